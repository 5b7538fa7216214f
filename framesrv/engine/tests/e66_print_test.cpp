/*
 * Checks the text that e66_PrintValue makes of arrays of values, from plain numbers through names,
 * references and dates to binary records. Two print helpers call it with a roomy buffer, check
 * that the returned length matches the text, and hand the text back for comparison. The tests that
 * call it directly look at what the helpers cannot show: small buffers, null values and sizes of 0
 * and 1. Binary records need blocks from e66_AllocValues, which the tests free after the last
 * print.
 */
#include "framesrv/engine/e66_print.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>
#include <vector>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/tests/codec_test_support.h"

namespace framesrv {
namespace {

using test::Bytes;
using test::bytes_of;

// Takes a raw pointer, so that arrays of structs and of char pointers can be passed as they are.
// The newline argument selects the separator and first is the index of the element to start with.
std::string print(const void* values, int32_t code, uint32_t count, int32_t newline = 0,
                  uint32_t first = 0) {
  char buffer[1000];
  std::memset(buffer, 'X', sizeof buffer);
  const int32_t written =
      e66_PrintValue(nullptr, values, code, count, buffer, sizeof buffer, newline, first);
  // The returned length leaves out the terminator.
  EXPECT_EQ(written, static_cast<int32_t>(std::strlen(buffer)));
  return buffer;
}

// For numbers given as bytes. The copy lives until the inner call returns, and the text is
// returned by value, so nothing points into it afterwards.
std::string print(const Bytes& values, int32_t code, uint32_t count, int32_t newline = 0,
                  uint32_t first = 0) {
  test::ExactBytes exact(values);
  return print(exact.data(), code, count, newline, first);
}

TEST(PrintValue, NumbersInTheirFormats) {
  struct Case {
    int32_t code;
    Bytes values;
    uint32_t count;
    int32_t newline;
    std::string text;
  };
  // FSHORT shows six significant digits with trailing zeros kept (1.50000, 32752.0), the other
  // floats six decimals. With newline set, line breaks go between elements and not inside the
  // braces, but ratios stay on one line. A ratio with numerator 0 prints nothing while its
  // separators remain, so 5/6, 0/9, 7/8 leaves two spaces in the middle.
  const Case cases[] = {
      {FSINGL, bytes_of<float>({1.5f}), 1, 0, "1.500000"},
      {FSHORT, bytes_of<float>({1.5f}), 1, 0, "1.50000"},
      {FSINGL, bytes_of<float>({0.0f}), 1, 0, "0.000000"},
      {FSHORT, bytes_of<float>({0.0f, 32752.0f}), 2, 1, "0.00000\n32752.0"},
      {ISINGL, bytes_of<float>({-2.25f}), 1, 0, "-2.250000"},
      {FDOUBL, bytes_of<double>({1.0e10}), 1, 0, "10000000000.000000"},
      {FSING1, bytes_of<float>({1.0f, 0.5f, 2.0f, 0.25f}), 2, 1,
       "{1.000000 0.500000}\n{2.000000 0.250000}"},
      {FDOUB2, bytes_of<double>({1, 2, 3}), 1, 0, "{1.000000 2.000000 3.000000}"},
      {CDOUBL, bytes_of<double>({1, -1}), 1, 0, "{1.000000 -1.000000}"},
      {ULONG, bytes_of<uint32_t>({1, 4294967295u, 0}), 3, 0, "1 4294967295 0"},
      {ULONG, bytes_of<uint32_t>({1, 2, 3}), 3, 1, "1\n2\n3"},
      {IUNORM, bytes_of<uint16_t>({65535}), 1, 0, "65535"},
      {ISNORM, bytes_of<int16_t>({-1}), 1, 0, "-1"},
      {SSHORT, bytes_of<int8_t>({-128}), 1, 0, "-128"},
      {USHORT, bytes_of<uint8_t>({255}), 1, 0, "255"},
      {LOGICL, bytes_of<int8_t>({-1, 0, 1}), 3, 0, "-1 0 1"},
      {STATUS, bytes_of<uint8_t>({1}), 1, 0, "1"},
      {ORIGIN, bytes_of<uint32_t>({7}), 1, 0, "7"},
      {RNORM, bytes_of<int16_t>({-3, 4}), 1, 1, "{ -3/4 }"},
      {IRLONG, bytes_of<int32_t>({5, 6, 0, 9, 7, 8}), 3, 1, "{ 5/6 }  { 7/8 }"},
      {RLONG, bytes_of<int32_t>({0, 2}), 1, 0, ""},
      {FRATIO, bytes_of<float>({1, 2}), 1, 0, "{ 1.000000/2.000000 }"},
      {DRATIO, bytes_of<double>({1, 2, 3, 4}), 2, 1, "{ 1.000000/2.000000 } { 3.000000/4.000000 }"},
      {TUNORM, bytes_of<uint32_t>({5, 65535}), 1, 0, "{5 65535}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(print(c.values, c.code, c.count, c.newline), c.text)
        << e66_RepcodeText(nullptr, c.code);
  }
}

TEST(PrintValue, TextsNamesAndDates) {
  char dept[] = "DEPT";
  char gr[] = "GR";
  char tool[] = "TOOL";
  char label[] = "LABEL";
  // The null in the middle prints as an empty text, and the separators on both sides stay.
  char* texts[3] = {dept, nullptr, gr};
  EXPECT_EQ(print(texts, ASCII, 3), "DEPT  GR");
  EXPECT_EQ(print(texts, IDENT, 3, 1), "DEPT\n\nGR");
  const e66_OBNAME names[2] = {{2, 0, dept}, {1, 255, nullptr}};
  EXPECT_EQ(print(names, OBNAME, 2), "{2 0 DEPT} {1 255 }");
  // A reference without a type prints nothing at all, even though its name is filled in. The
  // trailing space in the expected text is the separator before it.
  const e66_OBJREF refs[2] = {{tool, {2, 0, dept}}, {nullptr, {1, 0, gr}}};
  EXPECT_EQ(print(refs, OBJREF, 2), "{ TOOL {2 0 DEPT} } ");
  const e66_ATTREF attribute{tool, {2, 1, gr}, label};
  EXPECT_EQ(print(&attribute, ATTREF, 1), "{ TOOL {2 1 GR} LABEL }");
  const e66_TaggedText tagged{9, dept};
  EXPECT_EQ(print(&tagged, TIDENT, 1), "{9 DEPT}");
  // Years count from 1900, so 98 prints as 1998 and 100 as 2000. Dates are separated by a space
  // even when newline is set.
  const e66_DTIME dates[2] = {{98, 0, 1, 2, 2, 3, 55, 0}, {100, 0, 2, 29, 0, 0, 0, 0}};
  EXPECT_EQ(print(dates, DTIME, 2, 1), "Jan 02 02:03:55 1998 Feb 29 00:00:00 2000");
}

TEST(PrintValue, BinaryRecordsNeverShowMoreThanTheirData) {
  // A record carries a length and a pointer but not the size of the block, so the block comes from
  // the engine's own allocator.
  auto* data = static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, 3));
  data[0] = 7;
  data[1] = 8;
  data[2] = 9;
  // The first number is two more than the bytes shown: 4 shows 7 and 8 but not the 9, 2 shows
  // none, and 0 suppresses the record. Without a data block the second number is shown in place of
  // the byte, so {3, 69, nullptr} prints 69 twice.
  const e66_BINARY records[] = {
      {4, 65, data}, {2, 66, data}, {1, 67, nullptr}, {0, 68, data}, {3, 69, nullptr},
  };
  EXPECT_EQ(print(&records[0], BINARY, 1), "{ 4 65 7 8 }");
  EXPECT_EQ(print(&records[0], BINARY, 1, 1), "{ 4 65 7\n8 }");
  EXPECT_EQ(print(&records[1], BINARY, 1), "{ 2 66  }");
  EXPECT_EQ(print(&records[2], BINARY, 1), "{ 1 67  }");
  EXPECT_EQ(print(&records[3], BINARY, 1), "");
  EXPECT_EQ(print(&records[4], BINARY, 1), "{ 3 69 69 }");
  e66_FreeValues(nullptr, data, NOREPCODE, 0);
}

TEST(PrintValue, FirstCountAndMissingHandlers) {
  const Bytes values = bytes_of<int32_t>({10, 20, 30, 40});
  // The start index does not shorten the count: from index 1, two elements are printed, 20 and 30.
  EXPECT_EQ(print(values, SLONG, 2, 0, 1), "20 30");
  EXPECT_EQ(print(values, SLONG, 0), "");
  EXPECT_EQ(print(values, NOREPCODE, 1), "<no print handler: NOREPCODE>");
  EXPECT_EQ(print(values, 77, 1), "<no print handler: NOREPCODE>");
  char buffer[8] = "XXXXXXX";
  // Null values give length 0 and also empty the buffer, so a caller does not see old text.
  EXPECT_EQ(e66_PrintValue(nullptr, nullptr, SLONG, 1, buffer, sizeof buffer, 0, 0), 0);
  EXPECT_STREQ(buffer, "");
}

TEST(PrintValue, TheTextIsCutAtTheBufferSize) {
  const Bytes values = bytes_of<uint32_t>({123456, 7});
  char buffer[6] = "XXXXX";
  // The answer is the length after the cut, not the length the full text would have had. Six bytes
  // hold five digits and the terminator.
  EXPECT_EQ(e66_PrintValue(nullptr, values.data(), ULONG, 2, buffer, sizeof buffer, 0, 0), 5);
  EXPECT_STREQ(buffer, "12345");
  char one[1] = {'X'};
  EXPECT_EQ(e66_PrintValue(nullptr, values.data(), ULONG, 2, one, 1, 0, 0), 0);
  EXPECT_EQ(one[0], '\0');
  char untouched = 'X';
  // With size 0 there is no room even for the terminator, so the byte must stay as it was.
  EXPECT_EQ(e66_PrintValue(nullptr, values.data(), ULONG, 2, &untouched, 0, 0, 0), 0);
  EXPECT_EQ(untouched, 'X');
  // A record of a huge length with a small block stops at the block.
  auto* data = static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, 2));
  const e66_BINARY huge{4000000000u, 1, data};
  char text[64];
  e66_PrintValue(nullptr, &huge, BINARY, 1, text, sizeof text, 0, 0);
  // The two zeros are the whole block, which the test has not filled: the expected text relies on
  // e66_AllocValues handing out zeroed bytes.
  EXPECT_STREQ(text, "{ 4000000000 1 0 0 }");
  e66_FreeValues(nullptr, data, NOREPCODE, 0);
}

TEST(PrintValue, ADecimalCommaLocaleDoesNotReachTheText) {
  // Only where the machine has such a locale; the C locale is the test's own.
  const char* comma_locales[] = {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "fr_FR"};
  const char* chosen = nullptr;
  for (const char* name : comma_locales) {
    // setlocale returns null and changes nothing when the machine lacks the locale, so the loop
    // stops at the first one that took effect.
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      chosen = name;
      break;
    }
  }
  // On this path no locale was changed, so there is nothing to restore before skipping.
  if (chosen == nullptr) GTEST_SKIP() << "no locale with a decimal comma";
  const std::string text = print(bytes_of<double>({1.5}), FDOUBL, 1);
  // The locale belongs to the whole process. It is put back before the comparison, so that later
  // tests run with a decimal point whatever the outcome here.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(text, "1.500000");
}

}  // namespace
}  // namespace framesrv
