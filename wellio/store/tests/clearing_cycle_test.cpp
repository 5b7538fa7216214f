// A fixed-seed cycle of making files, sets, attributes and objects, changing
// their characteristics and clearing them again, set by set, file by file,
// LU by LU and all at once: the store stays whole throughout, and once its
// tables have grown to what the cycle needs, a cycle leaves the pool as it
// found it (no block, string item or heap block left behind).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/tests/pool_test_support.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

// What the pool holds apart from its free blocks.
struct PoolFacts {
  int32_t free_words = 0;
  int32_t live_items = 0;
  std::size_t pointer_values = 0;
  bool operator==(const PoolFacts&) const = default;
};

void PrintTo(const PoolFacts& f, std::ostream* out) {
  *out << f.free_words << " free words, " << f.live_items << " string items, "
       << f.pointer_values << " pointer values";
}

PoolFacts pool_facts() {
  using namespace pool_layout;
  PoolFacts facts;
  int32_t blocks = 0;
  int32_t largest = 0;
  int32_t status = 0;
  LMMSTS(blocks, facts.free_words, largest, status);
  const int32_t* pool = library_pool();
  int32_t free_items = 0;
  for (int32_t e = pool[kFreeSi]; e != 0; e = pool[entry_index(pool[kSiTable], 3, e) + 2]) {
    ++free_items;
  }
  facts.live_items = handed_out_items(pool) - free_items;
  facts.pointer_values = registered_pointer_values();
  return facts;
}

// A logical file of the cycle, found again by its LU and sequence number
// (blocks held across a clearing may name rows that are gone).
struct CycleFile {
  int32_t lu;
  int32_t sequence;
  std::vector<std::string> sets;
};

class ClearingCycleTest : public test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    third_lu_ = new_lu(open_modes::kDlisOutput);
  }

  // A new block on a file of the cycle (and on one of its sets when named).
  static int32_t block_on(const CycleFile& f, std::string_view set = {}) {
    const int32_t x = new_context();
    int32_t status = -1;
    FNDLU(x, f.lu, 2, status);
    EXPECT_EQ(status, 0);
    FNDFIL(x, f.sequence, "*", 2, status);
    EXPECT_EQ(status, 0) << f.sequence;
    if (!set.empty()) {
      FNDSET(x, set, "*", 2, status);
      EXPECT_EQ(status, 0) << set;
    }
    return x;
  }
  static void done(int32_t context) {
    int32_t status = 0;
    DEAACX(context, status);
  }

  // One cycle: every step drawn from the seed, the store cleared at its end.
  void cycle(uint64_t seed) {
    platform::SeededRandom random(seed);
    const auto pick = [&random](std::size_t n) {
      return static_cast<int32_t>(random.below(static_cast<uint64_t>(n)));
    };
    const int32_t lus[] = {dlis_lu, lis_lu, third_lu_};
    std::vector<CycleFile> files;
    int32_t sequence = 0;
    int32_t names = 0;
    for (int32_t step = 0; step < 160; ++step) {
      const int32_t action = files.empty() ? 0 : pick(10);
      int32_t status = -1;
      if (action <= 1 && files.size() < 24) {
        CycleFile f{lus[pick(3)], ++sequence, {}};
        const int32_t x = make_file(f.lu, f.sequence, "FILE " + std::to_string(f.sequence));
        EXPECT_EQ(add_origin(x, 2), 0);
        done(x);
        files.push_back(f);
      } else if (action <= 4) {
        CycleFile& f = files[static_cast<std::size_t>(pick(files.size()))];
        const int32_t x = block_on(f);
        const std::string name = "S" + std::to_string(++names);
        CRTSET(x, 3, name, "CHANNEL", 0, status);
        EXPECT_EQ(status, 0);
        const int32_t attributes = 1 + pick(4);
        for (int32_t a = 0; a < attributes; ++a) {
          constexpr int32_t kCodes[] = {0, 2, 7, 19, 20, 23};
          constexpr int32_t kCounts[] = {-1, 1, 3};
          constexpr std::string_view kUnits[] = {" ", "m", "0.5 in"};
          CRTATB(x, "A" + std::to_string(a), kUnits[pick(3)], kCodes[pick(6)], kCounts[pick(3)], 0,
                 status);
        }
        for (int32_t objects = pick(4); objects > 0; --objects) {
          CRTOBJ(x, 2, 0, "O" + std::to_string(++names), status);
          EXPECT_FALSE(is_failure(status));
        }
        done(x);
        f.sets.push_back(name);
      } else if (action <= 6) {
        CycleFile& f = files[static_cast<std::size_t>(pick(files.size()))];
        if (f.sets.empty()) continue;
        const std::size_t s = static_cast<std::size_t>(pick(f.sets.size()));
        const int32_t x = block_on(f, f.sets[s]);
        if (pick(2) == 0) {
          INIOBJ(x, status);
          if (status == 0) {
            const std::string label = "A" + std::to_string(pick(2));
            SETCT(x, label, 1 + pick(5), status);
            SETRP(x, label, pick(2) == 0 ? 9 : 2, status);
            SETUT(x, label, pick(2) == 0 ? "ft" : "s", status);
            if (pick(3) == 0) SETABS(x, label, status);
          }
          SMDTRP(x, 7, "A0", status);
        } else {
          CLRSET(x, status);
          EXPECT_EQ(status, 0);
          f.sets.erase(f.sets.begin() + static_cast<std::ptrdiff_t>(s));
        }
        done(x);
      } else if (action <= 8) {
        const std::size_t at = static_cast<std::size_t>(pick(files.size()));
        const int32_t x = block_on(files[at]);
        CLRFIL(x, status);
        EXPECT_EQ(status, 0);
        done(x);
        files.erase(files.begin() + static_cast<std::ptrdiff_t>(at));
      } else {
        const int32_t lu = files[static_cast<std::size_t>(pick(files.size()))].lu;
        const int32_t x = new_context();
        FNDLU(x, lu, 2, status);
        CLRLU(x, status);
        EXPECT_EQ(status, 0);
        done(x);
        std::erase_if(files, [lu](const CycleFile& f) { return f.lu == lu; });
      }
      if (step % 16 == 0) {
        const test::StoreCounts counts = test::expect_store_whole();
        EXPECT_EQ(counts.files, static_cast<int32_t>(files.size()));
      }
    }
    int32_t status = -1;
    CLRGDB(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(test::expect_store_whole().files, 0);
  }

  int32_t third_lu_ = 0;
};

TEST_F(ClearingCycleTest, ACycleLeavesThePoolAsItFoundIt) {
  cycle(0xC1EA5);  // grows the tables to what the cycle needs
  const int32_t blocks = test::context_blocks_in_use();
  const PoolFacts after_first = pool_facts();
  EXPECT_EQ(pool_check::walk_pool(library_pool()), "");
  for (int32_t again = 0; again < 2; ++again) {
    cycle(0xC1EA5);
    EXPECT_EQ(pool_facts(), after_first) << "cycle " << again + 2;
    EXPECT_EQ(pool_check::walk_pool(library_pool()), "");
    EXPECT_EQ(test::context_blocks_in_use(), blocks);
  }
}

}  // namespace
}  // namespace wellio
