/*
 * Checks that a handle table numbers its entries from 1, finds nothing under 0 or a number it has
 * not given out, and uses a removed entry's number again. Each test fills a table of its own, so
 * the expected numbers follow from its calls alone.
 */
#include "platform/handles/handle_table.h"

#include <gtest/gtest.h>

namespace {

TEST(HandleTable, HandsOutHandlesFromOneAndNeverZero) {
  platform::HandleTable<int> table;
  EXPECT_EQ(table.add(10), 1);
  EXPECT_EQ(table.add(20), 2);
  EXPECT_EQ(*table.find(1), 10);
  EXPECT_EQ(*table.find(2), 20);
  EXPECT_EQ(table.find(0), nullptr);
  EXPECT_EQ(table.find(3), nullptr);
  EXPECT_EQ(table.find(-1), nullptr);
}

TEST(HandleTable, FreedHandlesAreUnknownAndReused) {
  platform::HandleTable<int> table;
  table.add(10);
  table.add(20);
  table.remove(1);
  EXPECT_EQ(table.find(1), nullptr);
  EXPECT_EQ(table.size(), 1u);
  table.remove(1);  // twice is harmless
  // Handle 2 is still taken, so the freed 1 comes back before a 3.
  EXPECT_EQ(table.add(30), 1);
  EXPECT_EQ(*table.find(1), 30);
}

TEST(HandleTable, FindsTheHandleOfAValue) {
  platform::HandleTable<const void*> table;
  int a = 0, b = 0;
  table.add(&a);
  table.add(&b);
  EXPECT_EQ(table.handle_of(&b), 2);
  EXPECT_EQ(table.handle_of(nullptr), 0);
}

}  // namespace
