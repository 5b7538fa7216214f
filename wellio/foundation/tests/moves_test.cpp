/*
 * Checks the routines that move bytes, words, doubles and characters between arrays, texts and
 * memory named by a pointer value. They share one rule: copy the smaller of the two counts, then
 * pad up to the destination count. Array moves rely on the caller's counts, text moves stop at the
 * end of the text, and pointer value moves check the whole range first and report a bad one on the
 * console without moving anything.
 */
#include "wellio/foundation/moves.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/tests/pool_test_support.h"

namespace wellio {
namespace {

std::string as_text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// With counts 3 and 5, three bytes are copied and two are padded; the dots show bytes that must
// stay untouched. A source count of 0 still pads, while a negative count on either side stops the
// move.
TEST(Moves, BytesMoveTheSmallerCountAndPadTheRest) {
  struct Case {
    int32_t source_count;
    int32_t destination_count;
    const char* expected;  // the 8 destination bytes afterwards
  };
  const Case cases[] = {
      {3, 5, "ABC  ...."},                      // the pad fills the destination count
      {5, 3, "ABC....."},                       // no pad when the source is longer
      {0, 4, "    ...."},  {4, 0, "........"},  // a destination count of 0 does nothing
      {-1, 4, "........"},                      // negative counts do nothing
      {4, -1, "........"},
  };
  const uint8_t source[] = {'A', 'B', 'C', 'D', 'E'};
  for (const Case& c : cases) {
    std::vector<uint8_t> destination(8, '.');
    MOVBYT(c.source_count, source, 0, ' ', c.destination_count, destination.data(), 0);
    // substr trims the first expected text, written with nine characters, to the eight bytes
    // compared.
    EXPECT_EQ(as_text(destination), std::string(c.expected).substr(0, 8)) << c.source_count;
  }
}

TEST(Moves, BytesHonourBothOffsetsAndTheLowByteOfThePad) {
  const uint8_t source[] = {'x', 'y', 'A', 'B'};
  std::vector<uint8_t> destination(6, '.');
  MOVBYT(2, source, 2, 0x12A, 3, destination.data(), 1);  // pad 0x2A is '*'
  EXPECT_EQ(as_text(destination), ".AB*..");
}

TEST(Moves, WordsWithSourceCountZeroFillTheDestination) {
  std::array<int32_t, 4> words{1, 2, 3, 4};
  // The source may be null here because a count of 0 means it is not read. The fourth word lies
  // past the destination count and keeps its 4.
  MOVWRD(0, nullptr, -7, 3, words.data());
  EXPECT_EQ(words, (std::array<int32_t, 4>{-7, -7, -7, 4}));
  const int32_t source[] = {10, 20};
  MOVWRD(2, source, 0, 4, words.data());
  EXPECT_EQ(words, (std::array<int32_t, 4>{10, 20, 0, 0}));
}

TEST(Moves, DoubleElements) {
  std::array<double, 3> reals{};
  const double source[] = {1.5};
  MOVDBL(1, source, -1.0, 3, reals.data());
  EXPECT_EQ(reals, (std::array<double, 3>{1.5, -1.0, -1.0}));
}

TEST(Moves, NarrowingKeepsTheLeastSignificantByte) {
  const int32_t words[] = {0x41, 0x142};
  std::vector<uint8_t> bytes(5, '.');
  // 0x142 is cut to its low byte 0x42, which is 'B'.
  MOVWTB(2, words, ' ', 3, bytes.data(), 1);
  EXPECT_EQ(as_text(bytes), ".AB .");
}

TEST(Moves, WideningGivesUnsignedBytes) {
  const uint8_t bytes[] = {0x00, 0xFF, 0x80};
  std::array<int32_t, 4> words{};
  // Bytes widen without a sign, so 0xFF gives 255 and not -1. The pad is cut to a byte as well:
  // 0x1FE becomes 254.
  MOVBTW(2, bytes, 1, 0x1FE, 4, words.data());
  EXPECT_EQ(words, (std::array<int32_t, 4>{255, 128, 254, 254}));
}

TEST(Moves, TextSidesStayInsideTheirTexts) {
  char chars[4] = {'.', '.', '.', '.'};
  const uint8_t source[] = {'A', 'B', 'C', 'D', 'E', 'F'};
  // Four characters less the offset of 1 leave room for three, whatever the counts ask for.
  MOVBTC(6, source, 0, ' ', 10, FixedText(chars), 1);  // only 3 characters fit
  EXPECT_EQ(std::string(chars, 4), ".ABC");

  std::vector<uint8_t> bytes(6, '.');
  MOVCTB(5, "XY", 0, '-', 5, bytes.data(), 0);  // the text gives only what it has
  EXPECT_EQ(as_text(bytes), "XY---.");
}

TEST(Moves, PointerValueSourcesAndDestinations) {
  uint8_t buffer[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  int32_t p = PVLOC(buffer);

  std::vector<uint8_t> bytes(4, '.');
  MOVBYP(2, p, 6, '#', 4, bytes.data(), 0);
  EXPECT_EQ(as_text(bytes), "gh##");

  char chars[3];
  MOVPTC(3, p, 1, ' ', 3, FixedText(chars), 0);
  EXPECT_EQ(std::string(chars, 3), "bcd");

  const uint8_t source[] = {'X', 'Y'};
  // The next three moves write into the same buffer: "XY_" at 0, "Z_" at 3, and 'Q' (the low byte
  // of 0x151) with '!' at 6. Byte 5 is in none of the ranges and keeps its 'f'.
  MOVBPD(2, source, 0, '_', 3, p, 0);
  MOVCTP(1, "Z", 0, '_', 2, p, 3);
  const int32_t words[] = {0x151};
  MOVWBP(1, words, '!', 2, p, 6);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 8), "XY_Z_fQ!");

  std::array<int32_t, 3> wide{};
  MOVPBW(2, p, 0, 0, 3, wide.data());
  EXPECT_EQ(wide, (std::array<int32_t, 3>{'X', 'Y', 0}));
}

TEST(Moves, PointerValueMovesOutsideTheExtentDoNothing) {
  test::ConsoleCapture console;
  uint8_t buffer[4] = {'a', 'b', 'c', 'd'};
  int32_t p = PVLOC(buffer);
  std::vector<uint8_t> bytes(4, '.');

  // The destination is not even padded when the source range is bad.
  MOVBYP(3, p, 2, ' ', 4, bytes.data(), 0);  // bytes 2..4: one beyond the end
  EXPECT_EQ(as_text(bytes), "....");
  MOVBYP(1, 0, 0, ' ', 4, bytes.data(), 0);  // no pointer value at all
  EXPECT_EQ(as_text(bytes), "....");

  const uint8_t source[] = {'X'};
  // Bytes 2 to 4 are needed and the buffer ends at 3. The 'X' alone would fit, but the pad counts
  // towards the range, so nothing is written.
  MOVBPD(1, source, 0, ' ', 3, p, 2);  // the pad would run past the end
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 4), "abcd");

  // Builds the expected report, which carries the pointer value and the offset at which the move
  // would have started.
  auto line = [](std::string_view routine, int32_t word, int32_t byte) {
    return pool_check::report_line(memory_codes::kReportSevere, routine,
                                   report_texts::kBadPointerValue, {word, byte});
  };
  // One report for each refused move, in call order.
  EXPECT_EQ(console.text(), line("MOVBYP", p, 2) + line("MOVBYP", 0, 0) + line("MOVBPD", p, 2));
}

}  // namespace
}  // namespace wellio
