#pragma once
// Test support for the pool and the string items: a fixture with the
// library's signalling started and the console captured, the lines that
// reports and signals print, and a walk that checks a whole pool.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/library_setup.h"

namespace wellio::pool_check {

// The first block of a small pool (64 handles, 64 items, 2,038 buckets).
inline constexpr int32_t kSmallFirstBlock = 2484;

// A message text with %I1, %I2 ... replaced by the integers.
inline std::string expand(std::string_view text, std::initializer_list<int32_t> args) {
  std::string line(text);
  int k = 1;
  for (int32_t value : args) {
    std::string mark = "%I" + std::to_string(k++);
    line.replace(line.find(mark), mark.size(), std::to_string(value));
  }
  return line;
}

// The console line of a direct report.
inline std::string report_line(int32_t code, std::string_view routine, std::string_view text,
                               std::initializer_list<int32_t> args = {}) {
  return " %EXCEPT-" + std::string(1, kSeverityLetters[severity_of(code)]) + "-" +
         std::string(routine) + ", " + expand(text, args) + "\n";
}

// The console line of a signalled catalogue message.
inline std::string message_line(int32_t code, std::string_view routine,
                                std::initializer_list<int32_t> args = {}) {
  return " %" + std::string(facility_name(facility_of(code))) + "-" +
         std::string(1, kSeverityLetters[severity_of(code)]) + "-" + std::string(routine) + ", " +
         expand(catalogue_text(message_number(code)), args) + "\n";
}

// Signalling as after the library's start-up, every message shown on the
// captured console, and a pool of the test's own.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_library_signalling();
    int32_t status = -1;
    WRTLOG(-1, -1, status);
    ASSERT_EQ(status, 0);
  }

  // Lays out a pool of `size` words; fails the test when it is refused.
  void layout(int32_t size) {
    words.assign(static_cast<std::size_t>(size), 0);
    int32_t status = -1;
    MMINI(pool(), size, status);
    ASSERT_EQ(status, 0);
  }

  int32_t* pool() { return words.data(); }

  test::ConsoleCapture console;
  std::vector<int32_t> words;
};

struct RawBlock {
  int32_t index;
  int32_t words;
};

inline std::string walk_pool(const int32_t* pool, const std::vector<RawBlock>& raw = {}) {
  using namespace pool_layout;
  const int64_t size = pool[kSize];
  struct Span {
    int64_t first, end;
    std::string what;
  };
  std::vector<Span> spans;
  auto add = [&](int64_t first, int64_t words, std::string what) {
    spans.push_back({first, first + words, std::move(what)});
  };

  add(pool[kHashTable], pool[kBuckets], "hash table");
  add(pool[kChunkHeads], up3(pool[kGroupEntries]), "chunk heads");
  add(pool[kLongHeads], up3(pool[kGroupEntries]), "long heads");
  add(pool[kSiTable], up3(3 * static_cast<int64_t>(pool[kSiEntries])), "SI table");
  add(pool[kOhTable], up3(2 * static_cast<int64_t>(pool[kOhEntries])), "OH table");
  for (const RawBlock& block : raw) add(block.index, up3(block.words), "raw block");

  // Free blocks, linked both ways.
  int32_t previous = 0;
  int64_t count = 0;
  for (int32_t block = pool[kFreeHead]; block != 0; block = pool[block + kBlockNext]) {
    if (++count > size / 3) return "free list does not end";
    if (block < kHeaderWords || block + 3 > size) return "free block outside the pool";
    int32_t words = pool[block + kBlockSize];
    if (words < 3 || words % 3 != 0) return "free block of " + std::to_string(words) + " words";
    if (pool[block + kBlockPrevious] != previous) return "free block with a wrong back link";
    add(block, words, "free block " + std::to_string(block));
    previous = block;
  }

  // Handles: live ones own their blocks; the freed ones form one list; those
  // never handed out lie at the table's end and are on no list.
  if (pool[kOhUntouched] < 0 || pool[kOhUntouched] > pool[kOhEntries]) return "untouched handles";
  int64_t free_handles = 0;
  for (int32_t h = 1; h <= handed_out_handles(pool); ++h) {
    int64_t entry = entry_index(pool[kOhTable], 2, h);
    int32_t word = pool[entry];
    if ((word & kOhFree) != 0) {
      ++free_handles;
    } else if ((word & kOhOneWord) == 0) {
      add(pool[entry + 1], up3(word & kOhSizeBits), "object " + std::to_string(h));
    } else if ((word & kOhSizeBits) != 1) {
      return "one-word object of another size";
    }
  }
  std::set<int32_t> seen;
  for (int32_t h = pool[kFreeOh]; h != 0; h = pool[entry_index(pool[kOhTable], 2, h) + 1]) {
    if (h < 1 || h > handed_out_handles(pool) || !seen.insert(h).second)
      return "free handle list broken";
    if ((pool[entry_index(pool[kOhTable], 2, h)] & kOhFree) == 0) return "live handle on free list";
  }
  if (static_cast<int64_t>(seen.size()) != free_handles) return "free handle not on the free list";

  // The words tile the pool from word 23; what remains at the end is less
  // than one block.
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.first < b.first; });
  int64_t at = kHeaderWords;
  for (const Span& span : spans) {
    if (span.first < at) return span.what + " overlaps what lies before it";
    if (span.first > at)
      return "words " + std::to_string(at) + " to " + std::to_string(span.first) +
             " belong to nothing";
    at = span.end;
  }
  if (at > size || size - at >= 3) return "the pool's end is not covered";

  // String items: each entry handed out in exactly one hash chain or on the
  // free list.
  if (pool[kSiUntouched] < 0 || pool[kSiUntouched] > pool[kSiEntries]) return "untouched items";
  std::vector<int> places(static_cast<std::size_t>(handed_out_items(pool)) + 1, 0);
  for (int32_t bucket = 0; bucket < pool[kBuckets]; ++bucket) {
    int64_t steps = 0;
    for (int32_t e = chain_entry(pool[pool[kHashTable] + bucket]); e != 0;
         e = chain_entry(pool[entry_index(pool[kSiTable], 3, e)])) {
      if (e < 1 || e > handed_out_items(pool) || ++steps > pool[kSiEntries])
        return "hash chain broken";
      ++places[static_cast<std::size_t>(e)];
    }
  }
  int64_t steps = 0;
  for (int32_t e = pool[kFreeSi]; e != 0; e = pool[entry_index(pool[kSiTable], 3, e) + 2]) {
    if (e < 1 || e > handed_out_items(pool) || ++steps > pool[kSiEntries])
      return "free SI list broken";
    if (pool[entry_index(pool[kSiTable], 3, e)] != kSiFree) return "free SI entry with links";
    ++places[static_cast<std::size_t>(e)];
  }
  for (std::size_t e = 1; e < places.size(); ++e) {
    // A live entry of the second level is in no list.
    const int64_t at = entry_index(pool[kSiTable], 3, static_cast<int64_t>(e));
    const bool unlisted_live = e > static_cast<std::size_t>(kFirstLevelItems) &&
                               places[e] == 0 && pool[at + 1] != 0;
    if (places[e] != 1 && !unlisted_live)
      return "SI entry " + std::to_string(e) + " in " + std::to_string(places[e]) + " lists";
  }

  // The cache names a live handle and agrees with its entry.
  if (int32_t h = pool[kCachedOh]; h != 0) {
    if (h < 1 || h > handed_out_handles(pool)) return "cached handle out of range";
    int64_t entry = entry_index(pool[kOhTable], 2, h);
    if ((pool[entry] & kOhFree) != 0) return "cached handle is free";
    int64_t data = (pool[entry] & kOhOneWord) != 0 ? entry + 1 : pool[entry + 1];
    if (pool[kCachedData] != data || pool[kCachedSize] != (pool[entry] & kOhSizeBits)) {
      return "cache disagrees with handle " + std::to_string(h);
    }
  }
  return "";
}

}  // namespace wellio::pool_check
