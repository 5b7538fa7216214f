// Context blocks: allocation order, growth, copies, moves and the checks of
// their numbers.

#include "wellio/store/context_blocks.h"

#include <gtest/gtest.h>

#include "wellio/store/tests/store_fixture.h"

namespace wellio {
namespace {

using test::cursor;
using test::cursors_of;

// Checks how context blocks are numbered and reused: ALLACX hands them out and grows their table,
// DEAACX gives them back, and CPYCXT, MOVCXT, GETCXT and PUTCXT carry cursors between them. A
// block is seven words: its own number, or -1 while it is free, and then six cursors. Blocks 0 and
// 1 are in use from the start, so the first number a test gets is 2. The exact numbers expected
// below hold only while nothing else in the store has taken a block.
class ContextBlocksTest : public test::StoreTest {
 protected:
  // Gives the six cursors distinct values, so that one copied to the wrong place shows: a base of
  // 10 gives 11 to 16.
  static void position(int32_t context, int32_t base) {
    const int32_t cursors[6] = {base + 1, base + 2, base + 3, base + 4, base + 5, base + 6};
    int32_t status = -1;
    PUTCXT(cursors, context, status);
    ASSERT_EQ(status, 0);
  }
};

TEST_F(ContextBlocksTest, BlocksComeInOrderAndTheTableGrowsByHalf) {
  int32_t context = -1;
  int32_t status = -1;
  // 98 calls take blocks 2 to 99, which fills the table of 100 without growing it.
  for (int32_t k = 1; k <= 98; ++k) ALLACX(-1, context, status);
  EXPECT_EQ(context, 99);
  EXPECT_EQ(store_state().context_blocks, 100);
  ALLACX(-1, context, status);  // the 99th
  EXPECT_EQ(status, 0);
  EXPECT_EQ(context, 100);
  EXPECT_EQ(store_state().context_blocks, 150);
  // 150 blocks of 7 words each.
  EXPECT_EQ(store_state().context_words, 1050);
  EXPECT_EQ(cursors_of(100), (test::Cursors{100, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(cursor(149, 0), -1);
  EXPECT_EQ(cursor(50, 0), 50);  // blocks keep their words when the table moves
}

TEST_F(ContextBlocksTest, AFreedBlockIsTakenAgainOnlyAfterTheScanWraps) {
  int32_t context = -1;
  int32_t status = -1;
  for (int32_t k = 2; k <= 20; ++k) ALLACX(-1, context, status);
  EXPECT_EQ(context, 20);
  DEAACX(5, status);
  EXPECT_EQ(status, 0);
  // The scan goes on from block 20, the last one given, so the freed 5 is passed over for now.
  ALLACX(-1, context, status);
  EXPECT_EQ(context, 21);
  for (int32_t k = 22; k <= 99; ++k) ALLACX(-1, context, status);
  EXPECT_EQ(context, 99);
  // Only 5 is free, so the scan wraps round to it; the table does not grow while a block is free.
  ALLACX(-1, context, status);
  EXPECT_EQ(context, 5);
  EXPECT_EQ(store_state().context_blocks, 100);
}

TEST_F(ContextBlocksTest, ANewBlockCopiesItsParent) {
  const int32_t parent = new_context();
  EXPECT_EQ(cursors_of(parent), (test::Cursors{parent, -1, -1, -1, -1, -1, -1}));
  position(parent, 10);
  const int32_t child = new_context(parent);
  EXPECT_EQ(cursors_of(child), (test::Cursors{child, 11, 12, 13, 14, 15, 16}));
}

TEST_F(ContextBlocksTest, ReservedAndFreeBlocksAreNotFreed) {
  int32_t status = -1;
  for (int32_t reserved : {0, 1}) {
    DEAACX(reserved, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(cursor(reserved, 0), reserved);
  }
  const int32_t context = new_context();
  DEAACX(context, status);
  DEAACX(context, status);
  EXPECT_EQ(status, 0);
  // 100 is the first number past a table of 100 blocks, so the bound itself is tried as well as
  // numbers far outside it.
  for (int32_t unknown : {-5, 100, 1 << 20}) {
    DEAACX(unknown, status);
    EXPECT_EQ(status, 0);
  }
  EXPECT_EQ(test::context_blocks_in_use(), 2);
}

TEST_F(ContextBlocksTest, MovingABlockFreesItsSource) {
  int32_t status = -1;
  int32_t context = -1;
  for (int32_t k = 2; k <= 8; ++k) ALLACX(-1, context, status);
  position(7, 70);
  // Only the six cursors move: block 8 keeps its own number in word 0.
  MOVCXT(7, 8, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursors_of(8), (test::Cursors{8, 71, 72, 73, 74, 75, 76}));
  EXPECT_EQ(cursor(7, 0), -1);
  EXPECT_EQ(store_state().next_free_context, 7);

  // A reserved source hands over its cursors like any other but stays in use.
  position(1, 10);
  MOVCXT(1, 8, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursors_of(8), (test::Cursors{8, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(cursor(1, 0), 1);
}

TEST_F(ContextBlocksTest, CopiesFromFreeOrUnknownBlocksAreRefused) {
  const int32_t freed = new_context();
  const int32_t destination = new_context();
  position(destination, 20);
  int32_t status = -1;
  DEAACX(freed, status);
  const test::Cursors before = cursors_of(destination);

  struct Case {
    int32_t source;
    int32_t destination;
    const char* routine;
  };
  for (const Case& c : {Case{freed, destination, "CPYCXT"}, Case{500, destination, "CPYCXT"},
                        Case{destination, -3, "CPYCXT"}, Case{1, freed, "CPYCXT"}}) {
    test::signalled.clear();
    CPYCXT(c.source, c.destination, status);
    EXPECT_EQ(status, store_codes::kInvalidContext) << c.source << " " << c.destination;
    EXPECT_EQ(test::signalled,
              (std::vector<test::Signalled>{{store_codes::kInvalidContext, c.routine, {}}}));
    test::signalled.clear();
    // The refusal has to come before the source is freed: a move from `destination` to -3 would
    // otherwise lose the block compared with `before` below.
    MOVCXT(c.source, c.destination, status);
    EXPECT_EQ(status, store_codes::kInvalidContext);
    EXPECT_EQ(test::signalled.at(0).routine, "CPYCXT");
  }
  EXPECT_EQ(cursors_of(destination), before);
  EXPECT_EQ(cursor(freed, 0), -1);

  // 77 must be overwritten with -1, so that a caller never goes on with an old number after a
  // refusal.
  int32_t context = 77;
  ALLACX(150, context, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  EXPECT_EQ(context, -1);
}

TEST_F(ContextBlocksTest, CursorsGoOutAndInOnlyForBlocksInUse) {
  const int32_t context = new_context();
  position(context, 30);
  int32_t cursors[6] = {};
  int32_t status = -1;
  GETCXT(context, cursors, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursors[0], 31);
  EXPECT_EQ(cursors[5], 36);
  GETCXT(0, cursors, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(cursors[0], -1);

  DEAACX(context, status);
  test::signalled.clear();
  GETCXT(context, cursors, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  PUTCXT(cursors, 100, status);
  EXPECT_EQ(status, store_codes::kInvalidContext);
  ASSERT_EQ(test::signalled.size(), 2u);
  EXPECT_EQ(test::signalled[0].routine, "GETCXT");
  EXPECT_EQ(test::signalled[1].routine, "PUTCXT");
}

TEST(ContextBlocksInASmallPool, AFullTableThePoolCannotGrowGivesNoBlock) {
  test::ConsoleCapture console;
  // Started without the fixture, so that the pool has room for the first 100 blocks but not for
  // the larger table.
  test::start_store_in_a_small_pool(6500);
  int32_t status = -1;
  int32_t context = -1;
  for (int32_t k = 2; k < 100; ++k) ALLACX(-1, context, status);
  EXPECT_EQ(context, 99);
  ALLACX(-1, context, status);
  EXPECT_EQ(status, 3);
  EXPECT_EQ(context, -1);
  EXPECT_EQ(store_state().context_blocks, 100);
  EXPECT_NE(console.text().find("CANNOT EXTEND CONTEXT BLOCK"), std::string::npos);
}

}  // namespace
}  // namespace wellio
