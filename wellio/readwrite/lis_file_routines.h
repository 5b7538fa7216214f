#pragma once
// The LIS side of opening, reading and closing logical files. OPNFIL,
// RDFILE, RDGDB and CLSFIL hand a LIS LU to these routines, which the LIS
// reader puts in force with one call. Until then they answer as a library
// without a LIS reader: no LIS file is found ("LOGICAL FILE %C2 NOT FOUND LU
// %I1", RD 372) or open ("LOGICAL FILE NOT OPEN LU %I1", RD 375), set
// without a message, and the CONS table has nothing to give (0). Tests
// install doubles the same way.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

struct LisFileRoutines {
  // Opens the next (file-number text "*") or the named logical file.
  void (*LSOPNF)(const int32_t& context, const int32_t& lu, const int32_t& lu_descriptor,
                 std::string_view file_number, std::string_view file_name, int32_t& sequence,
                 FixedText name, int32_t& status) = nullptr;
  // Reads the file's static records (mode 1: up to the first data record).
  void (*LSRDFL)(const int32_t& context, const int32_t& lu, const int32_t& mode, int32_t& last_type,
                 int32_t& status) = nullptr;
  // Reads the LU's current record into the store.
  void (*LSRDGB)(const int32_t& context, const int32_t& lu, int32_t& status) = nullptr;
  // Moves the LU to the next file header.
  void (*LSCLSF)(const int32_t& lu_descriptor, int32_t& status) = nullptr;
  // Completes the file's ORIGIN object from its CONS table.
  void (*R7CONS)(const int32_t& context, int32_t& status) = nullptr;
};

// The routines in force.
const LisFileRoutines& lis_file_routines();
// Puts routines in force; a member left null keeps the answer of a library
// without a LIS reader.
void install_lis_file_routines(const LisFileRoutines& routines);

}  // namespace wellio
