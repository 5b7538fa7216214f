// The LU's file position copied to and from the store's context blocks,
// with a store double whose table has ten blocks.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/upper_layer_services.h"

namespace wellio {
namespace {

constexpr int32_t kBlockWords = 7;
constexpr int32_t kBlocks = 10;
// One flat array holds the ten blocks of seven words, so word w of context c stands at 7 * c + w.
std::array<int32_t, kBlockWords * kBlocks> table;

int32_t* double_context_block(int32_t context) {
  // A null block is how the double says that a number is outside its table; the copying calls must
  // turn it into a status.
  if (context < 0 || context >= kBlocks) return nullptr;
  return table.data() + kBlockWords * context;
}

int32_t& context_word(int32_t context, int32_t word) { return table[kBlockWords * context + word]; }

class LuContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The foundation has to be started before the pool is used, and the double installed before a
    // test copies a position. Filling the table with -1 keeps one test's words from reaching the
    // next.
    test::start_foundation();
    table.fill(-1);
    install_store_services({.context_block = double_context_block});
    int32_t status = -1;
    GETDLU(lu, 0, status);
    ld = lu_row(lu)->descriptor;
  }
  // The double is installed for the whole process, so it is taken out again after each test.
  void TearDown() override { remove_upper_layer_services(); }
  // The pool's base is asked for at each use, not kept.
  int32_t& word(int32_t w) { return library_pool()[ld + w]; }
  int32_t lu = 0;
  int32_t ld = 0;
};

TEST_F(LuContextTest, CxtoluTakesTheLuAndFileCursors) {
  // Distinct values show which word goes where: the cursors must come from words 1 and 2, that is
  // 11 and 12.
  for (int32_t w = 0; w < kBlockWords; ++w) context_word(5, w) = 10 + w;
  int32_t status = -1;
  CXTOLU(ld, 5, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(word(lu_words::kLuCursor), 11);
  EXPECT_EQ(word(lu_words::kFileCursor), 12);
}

TEST_F(LuContextTest, LutocxGivesTheCursorsAndUnpositionsTheLowerLevels) {
  word(lu_words::kLuCursor) = 3;
  word(lu_words::kFileCursor) = 4;
  for (int32_t w = 0; w < kBlockWords; ++w) context_word(7, w) = 20 + w;
  int32_t status = -1;
  LUTOCX(ld, 7, status);
  EXPECT_EQ(status, 0);
  // Words 0 and 6 keep their 20 and 26, words 1 and 2 take the cursors, and words 3 to 5 become
  // -1, as a position below the file no longer holds once the file may have changed.
  const std::vector<int32_t> expected = {20, 3, 4, -1, -1, -1, 26};
  std::vector<int32_t> words;
  for (int32_t w = 0; w < kBlockWords; ++w) words.push_back(context_word(7, w));
  EXPECT_EQ(words, expected);
}

TEST_F(LuContextTest, ANumberOutsideTheTableIsRefusedAndNothingMoves) {
  word(lu_words::kLuCursor) = 3;
  // Just below the table, just past its end and far beyond it.
  for (int32_t context : {-1, kBlocks, 1 << 20}) {
    int32_t status = -1;
    CXTOLU(ld, context, status);
    EXPECT_EQ(status, kStatusInvalidContext) << context;
    LUTOCX(ld, context, status);
    EXPECT_EQ(status, kStatusInvalidContext) << context;
  }
  EXPECT_EQ(word(lu_words::kLuCursor), 3);
}

TEST_F(LuContextTest, WithoutAStoreTheOneContextKeepsThePosition) {
  remove_upper_layer_services();
  const UpperLayerServices& services = upper_layer_services();
  int32_t context = 0;
  int32_t status = -1;
  services.ALLACX(-1, context, status);
  word(lu_words::kLuCursor) = 3;
  word(lu_words::kFileCursor) = 4;
  LUTOCX(ld, context, status);
  EXPECT_EQ(status, 0);
  // The cursors are wiped so that the values checked below can only have come from the context.
  word(lu_words::kLuCursor) = 0;
  word(lu_words::kFileCursor) = 0;
  CXTOLU(ld, context, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(word(lu_words::kLuCursor), 3);
  EXPECT_EQ(word(lu_words::kFileCursor), 4);
  // With no store installed there is one context, so the number after it is refused.
  CXTOLU(ld, context + 1, status);
  EXPECT_EQ(status, kStatusInvalidContext);
}

}  // namespace
}  // namespace wellio
