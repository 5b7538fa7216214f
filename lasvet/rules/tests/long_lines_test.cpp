// Lines of any length: a finding quotes at most the start of one, with its
// length.

#include "lasvet/rules/long_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lasvet::kLongestQuote;
using lasvet::quotedLine;

TEST(QuotedLine, ALineUpToTheLongestQuoteStandsWholeALongerOneIsCut) {
  const std::string longest(kLongestQuote, 'x');
  struct Case {
    std::string line;
    int64_t length;
    std::string quote;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"DEPT.M : depth", 14, "DEPT.M : depth"},
      {longest, 256, longest},
      {longest + "y", 257, longest + " ... (257 characters)"},
      // A line cut when it was read counts its whole length.
      {longest + "yz", 1000000, longest + " ... (1000000 characters)"},
      {"short", 1000000, "short ... (1000000 characters)"},
  };
  for (const Case& c : cases) EXPECT_EQ(quotedLine(c.line, c.length), c.quote) << c.length;
  EXPECT_EQ(quotedLine(longest + "y"), longest + " ... (257 characters)");
}

}  // namespace
