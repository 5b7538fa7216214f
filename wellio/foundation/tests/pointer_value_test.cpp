/*
 * Registers the addresses of variables and arrays as integer words, then reads and writes through
 * those words. A word has an extent in bytes, and an access has to lie wholly inside it: a refused
 * read gives 0, a refused write changes nothing, and a report goes to the console. Words
 * registered inside another word hold a place relative to their owner, so they move and end with
 * it. Routines with a 1 in their name count elements from 1, the others from 0.
 */
#include "wellio/foundation/pointer_value.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <span>
#include <string>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value_access.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace {

TEST(PointerValue, TheSameAddressGivesTheSameWord) {
  int32_t variable = 0;
  double other = 0;
  int32_t p = PVLOC(variable);
  EXPECT_NE(p, 0);
  EXPECT_EQ(PVLOC(variable), p);
  EXPECT_NE(PVLOC(other), p);
  EXPECT_EQ(pointer_value_extent(p), 4u);
  EXPECT_EQ(pointer_value_extent(PVLOC(other)), 8u);
}

TEST(PointerValue, ReRegisteringAnAddressTakesTheNewExtent) {
  std::array<int32_t, 4> array{};
  // PVLOC sees a single int32_t here, so the extent is 4 bytes. Registering the whole array at the
  // same address keeps the word and widens it to 16, which brings element 3 (bytes 12 to 15)
  // within reach.
  int32_t p = PVLOC(array[0]);
  EXPECT_EQ(pointer_value_extent(p), 4u);
  EXPECT_EQ(register_pointer_value(array.data(), sizeof array), p);
  EXPECT_EQ(pointer_value_extent(p), 16u);
  PVPUTI(p, 3, 33);
  EXPECT_EQ(array[3], 33);
}

TEST(PointerValue, ReleasedWordsReachNothing) {
  int32_t variable = 5;
  int32_t p = PVLOC(variable);
  // Bytes 2 and 3 of the variable. This word is not released itself; its extent drops to 0 because
  // its owner's registration ends.
  int32_t inside = register_pointer_value_inside(p, 2, 2);
  release_pointer_value(p);
  EXPECT_EQ(pointer_value_extent(p), 0u);
  EXPECT_EQ(pointer_value_extent(inside), 0u);
  EXPECT_EQ(PVGETI(p, 0), 0);
  EXPECT_EQ(variable, 5);
}

// Two registrations of one address share its word: the first release
// leaves it to the other.
TEST(PointerValue, AWordLivesUntilEachRegistrationIsReleased) {
  int32_t variable = 5;
  const std::size_t before = registered_pointer_values();
  const int32_t first = PVLOC(variable);
  const int32_t second = PVLOC(variable);
  ASSERT_EQ(second, first);
  release_pointer_value(first);
  EXPECT_EQ(PVGETI(second, 0), 5);
  release_pointer_value(second);
  EXPECT_EQ(pointer_value_extent(first), 0u);
  EXPECT_EQ(registered_pointer_values(), before);
}

TEST(PointerValue, WordsInsideFollowTheirOwnerWhenItMoves) {
  char first[16] = "0123456789ABCDE";
  char second[32] = "abcdefghijklmnopqrstuvwxyz01234";
  int32_t owner = register_pointer_value(first, sizeof first);
  int32_t exact = register_pointer_value_inside(owner, 4, 3);
  // Without a length the word runs to its owner's end: 16 - 10 = 6 bytes now, and 32 - 10 = 22
  // once the owner has moved to the larger array.
  int32_t rest = register_pointer_value_inside(owner, 10);
  int32_t nested = register_pointer_value_inside(exact, 1, 10);  // cut to what `exact` has
  EXPECT_EQ(pointer_value_extent(exact), 3u);
  EXPECT_EQ(pointer_value_extent(rest), 6u);
  EXPECT_EQ(pointer_value_extent(nested), 2u);
  EXPECT_EQ(PVDREF(exact), 0);  // 4 bytes from a 3-byte extent: refused

  // Offsets are kept and applied to the new address: `exact` starts at byte 4 ('e') and `nested`
  // one byte further, at 5 ('f').
  move_pointer_value(owner, second, sizeof second);
  EXPECT_EQ(pointer_value_extent(rest), 22u);
  char text[3];
  PVGETC(exact, 3, 0, 3, FixedText(text));
  EXPECT_EQ(std::string(text, 3), "efg");
  PVGETC(nested, 2, 0, 2, FixedText(text));
  EXPECT_EQ(std::string(text, 2), "fg");
  // The owner's word now belongs to the new address, so registering that address finds it again.
  EXPECT_EQ(register_pointer_value(second, sizeof second), owner);
}

TEST(PointerValue, NumbersByElement) {
  std::array<int32_t, 3> integers{};
  std::array<float, 2> reals{};
  std::array<double, 2> doubles{};
  int32_t pi = PVLOC(std::span(integers));
  int32_t pr = PVLOC(std::span(reals));
  int32_t pd = PVLOC(std::span(doubles));

  PVPUTI(pi, 0, 7);
  PVPTI1(pi, 3, -9);
  PVPUTL(pi, 1, 1);
  PVPUTR(pr, 1, 2.5f);
  PVPTR1(pr, 1, -1.0f);
  PVPUTD(pd, 1, 1e300);
  PVPTD1(pd, 1, 0.25);
  EXPECT_EQ(integers, (std::array<int32_t, 3>{7, 1, -9}));
  EXPECT_EQ(reals, (std::array<float, 2>{-1.0f, 2.5f}));
  EXPECT_EQ(doubles, (std::array<double, 2>{0.25, 1e300}));

  EXPECT_EQ(PVGETI(pi, 2), -9);
  EXPECT_EQ(PVGTI1(pi, 1), 7);
  EXPECT_EQ(PVGETL(pi, 1), 1);
  EXPECT_EQ(PVGTL1(pi, 2), 1);
  EXPECT_EQ(PVGETR(pr, 1), 2.5f);
  EXPECT_EQ(PVGTR1(pr, 1), -1.0f);
  EXPECT_EQ(PVGETD(pd, 1), 1e300);
  EXPECT_EQ(PVGTD1(pd, 1), 0.25);
  EXPECT_EQ(PVDREF(pi), 7);
}

TEST(PointerValue, AccessOutsideTheExtentReadsAndWritesNothing) {
  test::ConsoleCapture console;
  std::array<int32_t, 2> integers{1, 2};
  int32_t p = PVLOC(std::span(integers));
  // Element 2 would start at byte 8, just where the extent ends. Element -1, and element 0 counted
  // from 1, would both start at byte -4.
  PVPUTI(p, 2, 99);
  PVPUTI(p, -1, 99);
  PVPTI1(p, 0, 99);
  PVPUTD(p, 1, 1.0);  // 8 bytes from byte 8 of an 8-byte extent
  EXPECT_EQ(integers, (std::array<int32_t, 2>{1, 2}));
  EXPECT_EQ(PVGETI(p, 2), 0);
  EXPECT_EQ(PVGETD(p, 1), 0.0);
  EXPECT_EQ(PVGETI(0, 0), 0);
  EXPECT_EQ(PVGETI(12345, 0), 0);
  // The byte offset, INT32_MAX times 4, does not fit 32 bits, yet the access must still be refused
  // and reported.
  EXPECT_EQ(PVGETI(p, INT32_MAX), 0);

  const std::string text = console.text();
  auto reported = [&](std::string_view routine, int32_t word, int32_t byte) {
    return text.find(pool_check::report_line(memory_codes::kReportSevere, routine,
                                             report_texts::kBadPointerValue, {word, byte})) !=
           std::string::npos;
  };
  EXPECT_TRUE(reported("PVPUTI", p, 8));
  EXPECT_TRUE(reported("PVPUTI", p, -4));
  EXPECT_TRUE(reported("PVPTI1", p, -4));
  EXPECT_TRUE(reported("PVPUTD", p, 8));
  EXPECT_TRUE(reported("PVGETI", 0, 0));
  EXPECT_TRUE(reported("PVGETI", p, INT32_MAX));  // the byte number is shown clamped
}

TEST(PointerValue, TextElementsAreBlankPadded) {
  char chars[16];
  std::memset(chars, '.', sizeof chars);
  int32_t p = PVLOC(chars);
  // The put routines take count, element, element length; the get routines below take element
  // length, element, count.
  PVPUTC("ABC", 3, 2, 5, p);  // element 2 of length 5: bytes 10..14
  EXPECT_EQ(std::string(chars, 16), "..........ABC  .");
  PVPTC1("XYZ", 5, 1, 4, p);  // more asked for than the text has: blanks
  EXPECT_EQ(std::string(chars, 16), "XYZ ......ABC  .");
  // Cut to the element's 2 bytes, so the Z at byte 2 stays from the put before.
  PVPUTC("LONGER", 6, 0, 2, p);
  EXPECT_EQ(std::string(chars, 16), "LOZ ......ABC  .");

  char result[7];
  PVGETC(p, 5, 2, 7, FixedText(result));  // beyond L: blanks
  EXPECT_EQ(std::string(result, 7), "ABC    ");
  std::memset(result, '#', sizeof result);
  PVGTC1(p, 4, 1, 3, FixedText(result));  // only count characters are written
  EXPECT_EQ(std::string(result, 7), "LOZ####");
}

TEST(PointerValue, TerminatedTextElements) {
  char chars[8];
  std::memset(chars, '.', sizeof chars);
  int32_t p = PVLOC(chars);
  PVPUTZ("ABCD", 4, 0, 4, p);  // n = L: L - 1 characters and a NUL
  EXPECT_EQ(std::string(chars, 8), std::string("ABC\0....", 8));
  // Element 2 covers bytes 4 to 7: X, its NUL, an untouched '.' and the closing NUL.
  PVPTZ1("X", 1, 2, 4, p);  // a NUL after the text and one at the end
  EXPECT_EQ(std::string(chars, 8), std::string("ABC\0X\0.\0", 8));

  char element[5] = {'A', 'B', '\0', 'C', 'D'};
  int32_t q = PVLOC(element);
  char result[5];
  std::memset(result, '#', sizeof result);
  // Copying stops at the NUL, which becomes one blank. C and D are not read into the result, and
  // its last two bytes keep their filling.
  PVGETZ(q, 5, 0, 5, FixedText(result));
  EXPECT_EQ(std::string(result, 5), "AB ##");
  std::memset(result, '#', sizeof result);
  PVGTZ1(p, 4, 1, 5, FixedText(result));
  EXPECT_EQ(std::string(result, 5), "ABC #");
  std::memset(result, '#', sizeof result);
  PVGTZ1(p, 4, 1, 2, FixedText(result));  // no NUL within the count: no blank
  EXPECT_EQ(std::string(result, 5), "AB###");
}

}  // namespace
}  // namespace wellio
