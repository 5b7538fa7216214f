// The programs' texts with their values: a name keeps its line whatever
// it holds, and every other value is printed as printf prints it.

#include "converters/shell/text_format.h"

#include <gtest/gtest.h>

namespace text_format_tests {

TEST(FormatText, ANameStaysOnItsLineAndOtherValuesPrintAsPrintfPrintsThem) {
  using converters::format_text;
  EXPECT_EQ(format_text("The file %s is missing.\n", "two\nlines\tand\rmore.dlis"),
            "The file two\\x0Alines\\x09and\\x0Dmore.dlis is missing.\n");
  EXPECT_EQ(format_text("%s: %s", "caf\xE9", "caf\xC3\xA9"), "caf\\xE9: caf\xC3\xA9");
  EXPECT_EQ(format_text("[%-6s|%4s|%.2s]", "ab", "c", "xyz"), "[ab    |   c|xy]");
  EXPECT_EQ(format_text("%d %5i %u %x %X %o %c %%", -3, 42, 7u, 255, 255, 8, 'z'), "-3    42 7 ff FF 10 z %");
  EXPECT_EQ(format_text("%lld %ld %zu", -9000000000LL, 123456789L, static_cast<std::size_t>(5)),
            "-9000000000 123456789 5");
  EXPECT_EQ(format_text("%.13g %f %08.3f %*d", 0.125, 1.5, 3.14159, 4, 7), "0.125 1.500000 0003.142    7");
  EXPECT_EQ(format_text("no values"), "no values");
}

}  // namespace text_format_tests
