#pragma once
// Native values as text, for listings and diagnostics.

#include <cstdint>

#include "framesrv/engine/e66_repcode.h"

namespace framesrv {

// Writes the elements first .. first + count - 1 of `values` (of `code`)
// into buffer, cut to size - 1 characters and a NUL (nothing for a size of
// 0), and answers the characters written. Elements are separated by a line
// feed when `newline` is set and the code's form allows it, else by a blank.
// Floating values print under the C locale.
int32_t e66_PrintValue(e66_Root* ctx, const void* values, int32_t code, uint32_t count,
                       char* buffer, uint32_t size, int32_t newline, uint32_t first);

// The printers of the descriptor table, with e66_PrintValue's arguments.
e66_PrintFunction print_short_float;
e66_PrintFunction print_float;
e66_PrintFunction print_members;
e66_PrintFunction print_integer;
e66_PrintFunction print_text;
e66_PrintFunction print_dtime;
e66_PrintFunction print_obname;
e66_PrintFunction print_reference;
e66_PrintFunction print_ratio;
e66_PrintFunction print_tagged;
e66_PrintFunction print_binary;
e66_PrintFunction print_float_ratio;

}  // namespace framesrv
