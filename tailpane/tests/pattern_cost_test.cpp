// A pattern's weight before it is compiled, and the refusal of patterns
// whose compiling would take the machine's memory.

#include "tailpane/pattern_cost.h"

#include <gtest/gtest.h>

#include <string>

#include "tailpane/regex_search.h"
#include "tailpane/viewer_texts.h"

namespace {

using tailpane::kMostPatternWeight;
using tailpane::PatternWeight;

TEST(PatternCostTest, PiecesAddAndRepetitionsMultiply) {
  struct Case {
    std::string pattern;
    uint64_t weight;
  };
  const Case cases[] = {
      {"", 0},
      {"abc", 3},
      {"a|b", 2},
      {"[]a-z[:alpha:]]x", 2},
      {"a+", 2},
      {"a++", 4},
      {"\\(ab\\)*c", 5},
      {"((a+)+)+", 8},
      {"a{3}", 4},
      {"a\\{2,5\\}", 6},
      {"a{2,}", 3},
      {"a{x}", 4},   // no count: the braces are characters
      {"*a", 2},     // nothing to repeat: the star is a character
      {"(ab", 2},    // an open group counts as far as it goes
      {"ab)", 3},    // a close without its open is a character
  };
  for (const Case& c : cases) EXPECT_EQ(PatternWeight(c.pattern), c.weight) << c.pattern;
}

TEST(PatternCostTest, HeavyPatternsAreCappedNotOverflowed) {
  EXPECT_EQ(PatternWeight("a" + std::string(200, '+')), kMostPatternWeight + 1);
  EXPECT_EQ(PatternWeight("a{32767}{32767}{32767}{32767}"), kMostPatternWeight + 1);
  EXPECT_EQ(PatternWeight("a{99999999999999999999999}"), kMostPatternWeight + 1);
}

TEST(PatternCostTest, TheEngineRefusesACostlyPatternUnderEveryPreset) {
  tailpane::RegexEngine engine;
  for (const tailpane::SyntaxPreset& preset : tailpane::syntax_presets()) {
    for (const std::string& pattern : {"a" + std::string(22, '+'), "a" + std::string(22, '*'),
                                       std::string("a{1000}{1000}"), std::string("x\\{300\\}\\{300\\}")}) {
      const std::optional<std::string> error = engine.compile(pattern, preset.value, true);
      ASSERT_TRUE(error.has_value()) << preset.name << " " << pattern;
      EXPECT_EQ(*error, tailpane::texts::kPatternTooCostly);
    }
    // An ordinary pattern still compiles and searches.
    ASSERT_FALSE(engine.compile("er+o", preset.value, true).has_value()) << preset.name;
  }
}

}  // namespace
