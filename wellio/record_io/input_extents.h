#pragma once
// The LU's list of input extents: segments (DLIS) or physical records (LIS)
// read and taken apart, not yet part of a record (LU descriptor words 7 and
// 8, linked through extent word 6), and the step that hands a record the
// next of them.

#include <cstdint>
#include <string_view>

#include "wellio/record_io/record_descriptors.h"

namespace wellio {

// The LU's list of extents read and not yet handed to a record.
inline constexpr LinkedQueue kListedExtents = {lu_record_words::kExtentHead,
                                               lu_record_words::kExtentTail, extent_words::kLink};
// Appends an extent to the LU's list (inline: once a segment read).
inline void append_listed_extent(int32_t lu_descriptor, int32_t extent) {
  append_to_queue(lu_descriptor, kListedExtents, extent);
}
// Takes the head of the LU's list off it (0 when the list is empty).
inline int32_t take_listed_extent(int32_t lu_descriptor) {
  return take_from_queue(lu_descriptor, kListedExtents);
}

// How the two formats mark an extent's place in its record, and how they
// read on.
struct InputExtentRules {
  std::string_view routine;           // the name signals go under
  bool (*goes_on)(int32_t extent);    // the record goes on after it
  bool (*continues)(int32_t extent);  // it continues a record
  bool (*unusable)(int32_t extent);
  void (*read)(const int32_t& lu_descriptor, int32_t& extent, int32_t& status);
  int32_t passed_over;  // a read failure besides the end of a file that is read past
  int32_t quiet_end;    // a read failure besides the end of a tape that ends a record silently
};

// The extent that follows the record's cursor extent `c`, taken off the LU's
// list (read on while the list is empty), or 0 when the record ends before
// it: the record is then complete and `status` says why (66711 at its end,
// the read's failure, or the answer to a type error).
int32_t next_listed_extent(int32_t lu_descriptor, int32_t record, int32_t c,
                           const InputExtentRules& rules, int32_t& status);

}  // namespace wellio
