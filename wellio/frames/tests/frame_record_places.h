#pragma once
// What a frame read leaves in the frame layer's records, in a form two
// units on the same bytes can compare: the frame record's cursor and
// extents as positions and offsets (the descriptors themselves differ
// between units), and each binding's kept failure. The tests that read a
// frame cut across two records in place compare these with a unit that
// reads it the record's way.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "wellio/frames/frame_layout.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio::test {

// The frame record's cursor and extents.
struct RecordPlace {
  int32_t cursor_position = 0;
  int32_t cursor_offset_in_data = 0;
  int32_t cursor_extent_position = 0;
  int32_t cursor_extent_bytes = 0;
  int32_t first_extent_position = 0;
  int32_t last_extent_position = 0;
  int32_t length = 0;
  int32_t flags = 0;
  bool operator==(const RecordPlace&) const = default;
};
inline void PrintTo(const RecordPlace& p, std::ostream* out) {
  *out << "{cursor " << p.cursor_position << " +" << p.cursor_offset_in_data << " in extent at "
       << p.cursor_extent_position << " (" << p.cursor_extent_bytes << " bytes), extents at "
       << p.first_extent_position << ".." << p.last_extent_position << ", length " << p.length
       << ", flags " << p.flags << "}";
}

// The place of descriptor `d`'s current frame record; all zero when it has
// none.
inline RecordPlace record_place(int32_t d) {
  const int32_t r = frame_word(d, fd_words::kCurrentRecord);
  if (r == 0) return {};
  const int32_t x = at(r, lr_words::kCursorExtent);
  return {at(r, lr_words::kCursorPosition),
          at(r, lr_words::kCursorOffset) - at(x, extent_words::kDataStart),
          at(x, extent_words::kPosition),
          at(x, extent_words::kDataBytes),
          at(at(r, lr_words::kFirstExtent), extent_words::kPosition),
          at(at(r, lr_words::kLastExtent), extent_words::kPosition),
          at(r, lr_words::kLength),
          at(r, lr_words::kFlags)};
}

// The bindings of `d`'s list A, in its order (none while it is not built).
inline std::vector<int32_t> list_a(int32_t d) {
  std::vector<int32_t> bindings;
  for (int32_t b = frame_word(d, fd_words::kTransferListA); b > 0;
       b = frame_word(b, cv_words::kNextInList)) {
    bindings.push_back(b);
  }
  return bindings;
}

// Each binding of list A's kept status and element.
inline std::vector<std::array<int32_t, 2>> kept_failures(int32_t d) {
  std::vector<std::array<int32_t, 2>> failures;
  for (const int32_t b : list_a(d)) {
    failures.push_back(
        {frame_word(b, cv_words::kFailedStatus), frame_word(b, cv_words::kFailedElement)});
  }
  return failures;
}

}  // namespace wellio::test
