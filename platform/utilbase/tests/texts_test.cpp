/*
 * Checks the two text makers and their different ownership: a saved text is a heap block the
 * caller frees, a combined one is borrowed until the thread's next call.
 */
#include "platform/utilbase/texts.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/utilbase/heap.h"

namespace {

TEST(Texts, SaveMakesAHeapCopy) {
  std::string original = "DEPT";
  char* copy = platform::utl_Save_(original.c_str(), __FILE__, __LINE__);
  // Changing the source afterwards shows that the copy has its own storage.
  original[0] = 'X';
  EXPECT_STREQ(copy, "DEPT");
  EXPECT_EQ(platform::utl_AddRef_(copy, 0, __FILE__, __LINE__), 1);
  platform::utl_Free_(copy, 1, __FILE__, __LINE__);
  EXPECT_EQ(platform::utl_Save_(nullptr, __FILE__, __LINE__), nullptr);
}

TEST(Texts, CombineJoinsUpToTheNull) {
  EXPECT_STREQ(platform::utl_Combine("C:", "/data/", "run1", ".dlis", nullptr),
               "C:/data/run1.dlis");
  EXPECT_STREQ(platform::utl_Combine("alone", nullptr), "alone");
  EXPECT_STREQ(platform::utl_Combine(nullptr), "");
  const std::string long_part(3000, 'L');
  // Joins 3000 + 1 + 3000 characters, so the buffer has to grow with its texts.
  EXPECT_EQ(std::string(platform::utl_Combine(long_part.c_str(), "+", long_part.c_str(), nullptr)),
            long_part + "+" + long_part);
}

}  // namespace
