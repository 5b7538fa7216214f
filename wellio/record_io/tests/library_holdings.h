#pragma once
// Test helpers: what the library holds of the pool and the heap, so that a
// test can require a piece of work to give back everything it took (a leak
// checker does not see blocks that stay registered as pointer values), and
// the check that a status is one of the message catalogue's.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio::test {

struct Holdings {
  int32_t free_words = 0;           // the pool's (LMMSTS)
  std::size_t pointer_values = 0;   // heap blocks and callers' storage registered
  bool operator==(const Holdings&) const = default;
};

inline void PrintTo(const Holdings& h, std::ostream* out) {
  *out << h.free_words << " free pool words, " << h.pointer_values << " pointer values";
}

inline Holdings holdings() {
  Holdings h;
  int32_t blocks = 0;
  int32_t largest = 0;
  int32_t status = 0;
  LMMSTS(blocks, h.free_words, largest, status);
  EXPECT_EQ(status, 0);
  h.pointer_values = registered_pointer_values();
  return h;
}

// The library keeps some of what work on a unit takes for the next unit: the
// record layers' extent and logical-record descriptors on free lists shared
// by every LU (new ones are made only when those run dry), and an LU's
// descriptor when it is released. Taken beforehand, these let work on a
// unit take no new pool words for them, so that the pool's free words after
// it show what it did not give back.
inline void keep_what_the_library_keeps(int descriptors = 2000) {
  std::vector<int32_t> extents;
  std::vector<int32_t> records;
  for (int k = 0; k < descriptors; ++k) {
    int32_t status = 0;
    extents.push_back(take_extent(0, "TEST", false, status));
    records.push_back(take_logical_record(0, "TEST", false, status));
  }
  for (const int32_t x : extents) give_extent(x);
  for (const int32_t r : records) give_logical_record(r);
  int32_t lu = 0;
  int32_t status = 0;
  GETDLU(lu, 0, status);
  RETDLU(lu, status);
}

// A status the message catalogue holds (0 is success).
inline bool in_catalogue(int32_t status) { return status == 0 || VALIEC(status); }

}  // namespace wellio::test
