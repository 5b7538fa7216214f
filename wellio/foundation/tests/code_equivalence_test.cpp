/*
 * Runs pairs of variable code and type code through RPEQV1 and RPEQVN and checks which pairs each
 * of them accepts as needing no conversion. No pair in the table is accepted by both. A refusal is
 * an ordinary answer, so the status is 0 either way.
 */
#include "wellio/foundation/code_equivalence.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

struct Case {
  int32_t variable;
  int32_t code;
  bool byte_answer;  // RPEQV1
  bool wide_answer;  // RPEQVN
};

TEST(CodeEquivalence, TakesValuesWithoutConversionExactlyForMatchingCodes) {
  const Case cases[] = {
      {-1, 15, true, false},  {-1, 66, true, false},  {-1, 200, true, false},
      {-1, 128, true, false}, {-1, 255, true, false}, {-1, 256, false, false},
      {-1, 12, false, false}, {-2, 12, true, false},  {-2, 56, true, false},
      {-2, 130, true, false}, {-2, 15, false, false}, {-3, 16, false, true},
      {-3, 15, false, false}, {-4, 13, false, true},  {-4, 79, false, true},
      {-5, 17, false, true},  {41, 14, false, true},  {41, 73, false, true},
      {41, 2, false, false},  {42, 2, false, true},   {42, 7, false, false},
      {43, 7, false, false},
  };
  for (const Case& c : cases) {
    // Set to 99 before each call, so the 0 checked afterwards must have been written by the call
    // itself.
    int32_t status = 99;
    EXPECT_EQ(RPEQV1(c.variable, c.code, status), c.byte_answer) << c.variable << " " << c.code;
    EXPECT_EQ(status, 0);
    status = 99;
    EXPECT_EQ(RPEQVN(c.variable, c.code, status), c.wide_answer) << c.variable << " " << c.code;
    EXPECT_EQ(status, 0);
  }
}

}  // namespace
}  // namespace wellio
