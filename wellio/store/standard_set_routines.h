#pragma once
// The builders of the standard sets that the creators call when they
// complete a context (CRSTCX): the FILE-HEADER set of a dummy file and a
// dummy ORIGIN set, SCRTFH and SCRTDO of the standard sets
// (standard_sets.h). Tests of the store's core put doubles in force to make
// those sets smaller; `{}` members put the standard sets' own back.

#include <cstdint>
#include <string_view>

#include "wellio/record_io/value_blocks.h"

namespace wellio {

struct StandardSetRoutines {
  // A new file's FILE-HEADER set and object in a row CRSTCX linked as a
  // file of the LU.
  void (*SCRTFH)(const int32_t& context, const int32_t& lu, const int32_t& sequence,
                 std::string_view file_id, const int32_t& row, int32_t& status);
  // An ORIGIN set and its object in the context's file, in a row taken for
  // it. A FILE-SET-NUMBER below 0 is drawn and given back.
  void (*SCRTDO)(const int32_t& context, const int32_t& lu, const int32_t& row,
                 std::string_view file_set_name, const int32_t& file_number,
                 std::string_view file_type, std::string_view product, std::string_view version,
                 TextArray programs, const int32_t& program_count, std::string_view order_number,
                 const int32_t& descent_number, const int32_t& run_number, std::string_view well_id,
                 std::string_view well_name, std::string_view field_name,
                 const int32_t& producer_code, std::string_view producer_name,
                 std::string_view company, std::string_view name_space_name,
                 const int32_t& name_space_version, int32_t& file_set_number, int32_t& status);
};

// The builders in force.
const StandardSetRoutines& standard_set_routines();
// Puts builders in force; `{}` members keep the table's own.
void install_standard_set_routines(const StandardSetRoutines& routines);

}  // namespace wellio
