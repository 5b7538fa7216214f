#include "wellio/foundation/large_pages.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <vector>

#include "wellio/foundation/large_page_table.h"
#include "wellio/foundation/string_item_index.h"
#include "wellio/foundation/tests/large_page_mappings.h"

namespace wellio {
namespace large_pages_test {

using large_page_mappings::bytes_asked_for_large_pages;

struct Slot {
  uint32_t hash;
  int32_t entry;
};

// Below a large page's size a table comes from the heap; from it on, from
// large pages of its own. Either way every entry starts empty, every entry
// can be written and read back, and a table moved keeps its entries.
TEST(LargePageTable, EveryTableStartsEmptyAndKeepsWhatIsWritten) {
  struct Case {
    std::size_t entries;
    bool in_large_pages;
  };
  constexpr std::size_t kPerLargePage = kLargePageBytes / sizeof(Slot);
  for (const Case& c : {Case{1, false}, Case{kPerLargePage - 1, false}, Case{kPerLargePage, true},
                        Case{3 * kPerLargePage + 5, true}}) {
    SCOPED_TRACE(c.entries);
    LargePageTable<Slot> table(c.entries);
    ASSERT_EQ(table.size(), c.entries);
    EXPECT_EQ(table.in_large_pages(), c.in_large_pages);
    const auto at = reinterpret_cast<std::uintptr_t>(table.begin());
    if (c.in_large_pages) {
      EXPECT_EQ(at % kLargePageBytes, 0u);
      EXPECT_EQ(bytes_asked_for_large_pages(table.begin(), c.entries * sizeof(Slot)),
                c.entries * sizeof(Slot));
    } else {
      EXPECT_EQ(bytes_asked_for_large_pages(table.begin(), c.entries * sizeof(Slot)), 0u);
    }
    std::size_t nonzero = 0;
    for (const Slot& slot : table) nonzero += (slot.hash != 0 || slot.entry != 0) ? 1 : 0;
    EXPECT_EQ(nonzero, 0u);
    for (std::size_t e = 0; e < c.entries; ++e) {
      table[e] = {static_cast<uint32_t>(e * 7), static_cast<int32_t>(e + 1)};
    }
    LargePageTable<Slot> moved(std::move(table));
    EXPECT_TRUE(table.empty());
    std::size_t kept = 0;
    for (std::size_t e = 0; e < c.entries; ++e) {
      kept += moved[e].hash == e * 7 && moved[e].entry == static_cast<int32_t>(e + 1) ? 1 : 0;
    }
    EXPECT_EQ(kept, c.entries);
    LargePageTable<Slot> other(2);
    other.swap(moved);
    EXPECT_EQ(other.size(), c.entries);
    EXPECT_EQ(moved.size(), 2u);
  }
}

// The pages held are those touched; a range that holds no whole large page
// is asked for none.
TEST(LargePages, PagesHeldAreThoseTouched) {
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  constexpr std::size_t kPages = 16;
  void* range =
      mmap(nullptr, kPages * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(range, MAP_FAILED);
  auto* bytes = static_cast<unsigned char*>(range);
  EXPECT_EQ(pages_held(bytes, kPages * page).held, 0u);
  for (std::size_t p = 0; p < kPages; p += 4) bytes[p * page + 10] = 1;
  const PagesHeld all = pages_held(bytes, kPages * page);
  EXPECT_EQ(all.pages, kPages);
  EXPECT_EQ(all.held, kPages / 4);
  // A range that starts and ends inside pages counts every page it touches.
  const PagesHeld inside = pages_held(bytes + page / 2, 4 * page);
  EXPECT_EQ(inside.pages, 5u);
  EXPECT_EQ(inside.held, 2u);
  EXPECT_EQ(pages_held(bytes, 0).pages, 0u);
  EXPECT_EQ(advise_large_pages(range, kPages * page), 0u);
  munmap(range, kPages * page);
}

// An index whose slots grew into large pages finds every entry as it did in
// the heap's, before and after the freed ones are dropped.
TEST(LargePageTable, AStringItemIndexInLargePagesFindsEveryEntry) {
  StringItemIndex index;
  constexpr int32_t kEntries = 150000;
  // Hashes spread over the table, every two entries sharing one.
  const auto hash_of_entry = [](int32_t entry) {
    return static_cast<uint32_t>(entry / 2 + 1) * 2654435761u;
  };
  const auto finds = [&](int32_t entry) {
    StringItemIndex::Candidates candidates = index.candidates(hash_of_entry(entry));
    for (int32_t found = candidates.next(); found != 0; found = candidates.next()) {
      if (found == entry) return true;
    }
    return false;
  };
  std::vector<int32_t> missing;
  for (int32_t entry = 1; entry <= kEntries; ++entry) {
    index.add(hash_of_entry(entry), entry);
    if (entry == 1000 || entry == kEntries) {
      for (int32_t e = 1; e <= entry; ++e) {
        if (!finds(e)) missing.push_back(e);
      }
    }
  }
  EXPECT_EQ(missing, std::vector<int32_t>{});
  index.forget_free([](int32_t entry) { return entry % 2 == 0; });
  for (int32_t entry = 1; entry <= kEntries; ++entry) {
    if (finds(entry) != (entry % 2 == 1)) missing.push_back(entry);
  }
  EXPECT_EQ(missing, std::vector<int32_t>{});
}

}  // namespace large_pages_test
}  // namespace wellio
