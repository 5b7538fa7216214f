#pragma once
// The LIS side of writing sets. WRTSET hands a set of a LIS LU to the
// writer of its type, WRTCMT a comment to a LIS text-record writer; the LIS
// header, table and text-record writers put their routines in force with
// one call. Until then a set handed over is not written: "SET %C2 CANNOT BE
// WRITTEN DIRECTLY LU %I1" (WR 388, severity 3), set without a message, so
// that the caller reports the set as not written. Tests install doubles the
// same way. (The data format specifications of FRAME sets go to the frame
// layer, upper_layer_services().WRTFRM, which writes each FRAME object's
// record through W764 below.)

#include <cstdint>
#include <string_view>

namespace wellio {

struct LisWriterRoutines {
  // The set at the context on the LIS LU (its descriptor): text records
  // ("TR"), reel, tape and file headers ("RHR", "THR", "FHR"), type-47
  // records ("47DU").
  void (*W7STR)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*WRT132)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*WRT130)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*WRT128)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  void (*W747)(const int32_t& context, const int32_t& lu_descriptor, int32_t& status) = nullptr;
  // An information table (record type 34, or 42 for a set with flag 2 or 4).
  void (*W734)(const int32_t& context, const int32_t& lu, int32_t& status) = nullptr;
  // A comment record of type 232 (WRTFC) or 234 (WRTCC): the text without
  // its trailing blanks.
  void (*WRTFC)(const int32_t& lu, std::string_view text, int32_t& status) = nullptr;
  void (*WRTCC)(const int32_t& lu, std::string_view text, int32_t& status) = nullptr;
  // The data format specification record (type 64) of the FRAME object at
  // the context, to the LIS LU (its number).
  void (*W764)(const int32_t& context, const int32_t& lu, int32_t& status) = nullptr;
};

// The routines in force.
const LisWriterRoutines& lis_writer_routines();
// Puts routines in force; a member left null keeps the answer of a library
// without that LIS writer.
void install_lis_writer_routines(const LisWriterRoutines& routines);

}  // namespace wellio
