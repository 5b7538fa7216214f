/*
 * Exercises the hash table through its public calls: entering, looking up, refusing null and
 * repeated keys, and walking in order of entry. Addresses of local ints serve as values, so the
 * checks compare pointers.
 */
#include "platform/utilbase/fast_hash.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(FastHash, FindsWhatWasEnteredUnderACopyOfItsKey) {
  platform::utl_FastHash* table = platform::utl_FastHashInit(3);
  int bs = 1, ds = 2;
  std::string key = "BS 0";
  EXPECT_TRUE(platform::utl_FastHashEnter(table, key.c_str(), &bs));
  key = "DS 0";  // the table kept its own copy of the first key
  EXPECT_TRUE(platform::utl_FastHashEnter(table, key.c_str(), &ds));
  EXPECT_EQ(platform::utl_FastHashLookup(table, "BS 0"), &bs);
  EXPECT_EQ(platform::utl_FastHashLookup(table, "DS 0"), &ds);
  EXPECT_EQ(platform::utl_FastHashLookup(table, "BS 1"), nullptr);
  EXPECT_EQ(platform::utl_FastHashLookup(table, nullptr), nullptr);
  // A key already entered keeps its value.
  EXPECT_FALSE(platform::utl_FastHashEnter(table, "BS 0", &ds));
  EXPECT_FALSE(platform::utl_FastHashEnter(table, nullptr, &ds));
  EXPECT_EQ(platform::utl_FastHashLookup(table, "BS 0"), &bs);
  platform::utl_FastHashDelete(table);
  EXPECT_EQ(bs, 1);  // values are the caller's
}

TEST(FastHash, NextWalksFromMinusOneBackToMinusOne) {
  // An expected count of 0 only skips reserving space; the table still takes three entries below.
  platform::utl_FastHash* table = platform::utl_FastHashInit(0);
  const char* key = nullptr;
  void* value = nullptr;
  // On an empty table the first step already lies past the end.
  EXPECT_EQ(platform::utl_FastHashNext(table, -1, &key, &value), -1);
  int values[3] = {};
  const char* const keys[3] = {"CN 0", "WN 0", "FN 0"};
  for (int i = 0; i < 3; ++i) platform::utl_FastHashEnter(table, keys[i], &values[i]);
  std::vector<std::pair<std::string, void*>> walked;
  int32_t position = -1;
  // Each position returned feeds the next call: -1, 0, 1 and 2 give 0, 1, 2 and -1.
  while ((position = platform::utl_FastHashNext(table, position, &key, &value)) != -1) {
    walked.emplace_back(key, value);
    // Ends the test if the walk yields a fourth entry, so a walk that never reports its end cannot
    // loop forever.
    ASSERT_LT(walked.size(), 4u);
  }
  // Comparing the whole sequence checks the order of entry as well as the pairs.
  EXPECT_EQ(walked, (std::vector<std::pair<std::string, void*>>{
                        {"CN 0", &values[0]}, {"WN 0", &values[1]}, {"FN 0", &values[2]}}));
  platform::utl_FastHashDelete(table);
  platform::utl_FastHashDelete(nullptr);
}

}  // namespace
