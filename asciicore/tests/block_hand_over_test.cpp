// Blocks handed from one thread to another in order: a give that does not
// wait is refused, its block kept, while the most blocks wait, and the
// blocks' memory goes back to the giver.

#include "asciicore/block_hand_over.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace asciicore {
namespace {

TEST(BlockHandOver, AGiveThatDoesNotWaitIsRefusedWhileTheMostWaitAndBlocksComeInOrder) {
  BlockHandOver<std::vector<int>> blocks(2);
  std::vector<int> block{1};
  EXPECT_TRUE(blocks.try_give(block));
  EXPECT_TRUE(block.empty());
  block = {2};
  EXPECT_TRUE(blocks.try_give(block));
  block = {3, 3};
  EXPECT_FALSE(blocks.try_give(block));
  EXPECT_EQ(block, (std::vector<int>{3, 3}));

  std::vector<int> taken{9, 9, 9};
  ASSERT_TRUE(blocks.take(taken));
  EXPECT_EQ(taken, std::vector<int>{1});
  // Room again; the giver gets the block the taker gave back.
  EXPECT_TRUE(blocks.try_give(block));
  EXPECT_EQ(block, (std::vector<int>{9, 9, 9}));

  std::vector<std::vector<int>> rest;
  std::thread taker([&] {
    std::vector<int> next;
    while (blocks.take(next)) rest.push_back(next);
  });
  block = {4};
  blocks.give(block);
  blocks.finish();
  taker.join();
  EXPECT_EQ(rest, (std::vector<std::vector<int>>{{2}, {3, 3}, {4}}));
}

}  // namespace
}  // namespace asciicore
