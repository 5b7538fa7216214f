/*
 * Checks that raising letters to upper case touches a to z alone, pads a longer result with blanks
 * and cuts at a shorter one's end.
 */
#include "wellio/foundation/letter_case.h"

#include <gtest/gtest.h>

namespace wellio {
namespace {

TEST(LetterCase, UpcaseRaisesOnlyAToZ) {
  TextBuffer<10> result;
  UPCASE(result.text_arg(), "abc-xyz");
  EXPECT_EQ(result.view(), "ABC-XYZ   ");
  TextBuffer<3> cut;
  // The byte e9 is no ASCII letter and stays; the z is a fourth character and falls off.
  UPCASE(cut.text_arg(), "ab\xe9z");
  EXPECT_EQ(cut.view(), "AB\xe9");
  // The brace and the backquote are the ASCII neighbours of z and a.
  TextBuffer<4> others;
  UPCASE(others.text_arg(), "{`}1");
  EXPECT_EQ(others.view(), "{`}1");
}

TEST(LetterCase, UpcasnRaisesTheFirstNOrTheIdentifier) {
  TextBuffer<12> result;
  UPCASN("abcdef", 3, result.text_arg());
  EXPECT_EQ(result.view(), "ABCdef      ");
  UPCASN("ab   cd", -1, result.text_arg());  // the fifth character is blank
  EXPECT_EQ(result.view(), "AB   cd     ");
  UPCASN("abcdefgh", 255, result.text_arg());
  EXPECT_EQ(result.view(), "ABCDEFGH    ");
  TextBuffer<2> short_result;
  UPCASN("abcdef", 6, short_result.text_arg());  // never beyond the result
  EXPECT_EQ(short_result.view(), "AB");
}

}  // namespace
}  // namespace wellio
