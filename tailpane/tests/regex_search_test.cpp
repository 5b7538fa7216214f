/*
 * Checks the regex engine and its table of named syntax presets. A preset name gives a syntax
 * value, compile() takes it with the pattern and a case flag and returns an error text or nothing,
 * and search() then runs the compiled pattern. An engine works with the pattern compiled last, so
 * the tests reuse one engine and compile again before the next searches. Spans are byte offsets,
 * the end one past the match.
 */
#include "tailpane/regex_search.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using tailpane::RegexEngine;
using tailpane::TextSpan;

TEST(RegexSearchTest, ThePresetsKeepTheirStoredValues) {
  const std::vector<std::pair<std::string, unsigned long>> expected = {
      {"emacs", 0},
      {"awk", 0x3E081},
      {"POSIX awk", 0x3B2DD},
      {"grep", 0xB06},
      {"egrep", 0xA91C},
      {"POSIX egrep", 0xBB1C},
      {"POSIX basic", 0x102C6},
      {"POSIX extended", 0x3B2DC},
  };
  ASSERT_EQ(tailpane::syntax_presets().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(tailpane::syntax_presets()[i].name, expected[i].first);
    // A value no preset has, so a lookup that writes nothing is noticed; starting from 0 would
    // hide that for emacs.
    unsigned long syntax = 0x12345;
    tailpane::SyntaxFromName(expected[i].first, syntax);
    EXPECT_EQ(syntax, expected[i].second) << expected[i].first;
  }
  // Names compare exactly; an unknown one leaves the value alone.
  for (const char* unknown : {"Emacs", "posix extended", "perl", ""}) {
    unsigned long syntax = 0xB06;
    tailpane::SyntaxFromName(unknown, syntax);
    EXPECT_EQ(syntax, 0xB06u) << unknown;
  }
}

TEST(RegexSearchTest, APatternCompilesOrGivesTheLibrarysReasonBySyntax) {
  struct Case {
    const char* pattern;
    const char* syntax;
    const char* error;  // nullptr: compiles
  };
  // The same text can be valid or not depending on the syntax: a bare parenthesis opens a group in
  // the extended syntaxes, while emacs needs the backslash.
  const Case cases[] = {
      {"a(b", "emacs", nullptr},  // a literal parenthesis
      {"a(b", "POSIX extended", "Unmatched ( or \\("},
      {"a(b", "egrep", "Unmatched ( or \\("},
      {"a\\(b", "emacs", "Unmatched ( or \\("},
      {"a\\", "grep", "Trailing backslash"},
      {"[a", "POSIX basic", "Unmatched [, [^, [:, [., or [="},
      {"a{1", "POSIX extended", "Unmatched \\{"},
      {"a{1", "grep", nullptr},
      {"x{2,1}", "POSIX extended", "Invalid content of \\{\\}"},
  };
  RegexEngine engine;
  for (const Case& c : cases) {
    unsigned long syntax = 0;
    tailpane::SyntaxFromName(c.syntax, syntax);
    std::optional<std::string> error = engine.compile(c.pattern, syntax, true);
    if (c.error) {
      ASSERT_TRUE(error.has_value()) << c.pattern << " " << c.syntax;
      EXPECT_EQ(*error, c.error);
    } else {
      // The message is evaluated only when the check fails, and then the error holds a value.
      EXPECT_FALSE(error.has_value()) << *error;
    }
  }
}

TEST(RegexSearchTest, SearchesGoForwardFromOrBackwardFromTheStart) {
  const std::string text = "abc abc abc";
  RegexEngine engine;
  ASSERT_FALSE(engine.compile("abc", 0, true));
  // Matches begin at 0, 4 and 8. Forward from 1 the next is 4; backward from 7 the nearest is also
  // 4; forward from 9 none is left.
  auto span = engine.search(text, 1, true);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->start, 4);
  EXPECT_EQ(span->end, 7);
  span = engine.search(text, 7, false);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->start, 4);
  EXPECT_FALSE(engine.search(text, 9, true));
  // An empty match at the start position.
  ASSERT_FALSE(engine.compile("x*", 0, true));
  span = engine.search(text, 5, true);
  ASSERT_TRUE(span);
  EXPECT_EQ(span->start, 5);
  EXPECT_EQ(span->end, 5);
}

TEST(RegexSearchTest, LettersAreComparedInCapitalsWhenCaseDoesNotCount) {
  RegexEngine engine;
  ASSERT_FALSE(engine.compile("error", 0, false));
  EXPECT_TRUE(engine.search("an ERROR here", 0, true));
  // The case rule is fixed at compile time, so changing it means compiling again.
  ASSERT_FALSE(engine.compile("ERROR", 0, true));
  EXPECT_FALSE(engine.search("an error here", 0, true));
  EXPECT_TRUE(engine.matches_at_start("ERROR here"));
  EXPECT_FALSE(engine.matches_at_start(" ERROR"));
}

// Bytes are matched as bytes even when the program's locale is UTF-8.
TEST(RegexSearchTest, BytesMatchAsLatin1WhateverTheLocale) {
  if (!std::setlocale(LC_ALL, "C.UTF-8")) GTEST_SKIP() << "no UTF-8 locale";
  RegexEngine engine;
  ASSERT_FALSE(engine.compile("caf\xE9.", 0, true));
  // "un " takes 3 bytes and the word 4, and the dot matches the byte FF at 7, so the span is 3 to
  // 8. These bytes are not valid UTF-8, so a match by characters would not find them.
  auto span = engine.search("un caf\xE9\xFF et", 0, true);
  // The locale belongs to the whole process, and a failed ASSERT leaves the test at once, so it is
  // set back before the checks.
  std::setlocale(LC_ALL, "C");
  ASSERT_TRUE(span);
  EXPECT_EQ(span->start, 3);
  EXPECT_EQ(span->end, 8);
}

// A text longer than one call can take is searched in windows cut at line
// ends; with small windows every match within a line is found as in one call.
TEST(RegexSearchTest, WindowedSearchesFindWhatOneSearchFinds) {
  // Lines are 10 to 12 bytes long, so a 64-byte window holds at least five. WARN comes every
  // seventh line, so reaching the next one can take more than one window.
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += (i % 7 == 3 ? "WARN at " : "note at ") + std::to_string(i * 13) + "\n";
  const char* patterns[] = {"WARN", "^note at 2", "[0-9]+$", "at 4[0-9]*", "x*", "never"};
  RegexEngine engine;
  for (const char* pattern : patterns) {
    // This is the POSIX extended value, under which the plus sign repeats.
    ASSERT_FALSE(engine.compile(pattern, 0x3B2DC, true));
    // Steps of 7 do not match the line lengths, so searches also start in the middle of lines.
    for (int64_t start = 0; start <= static_cast<int64_t>(text.size()); start += 7) {
      for (bool forward : {true, false}) {
        auto whole = engine.search(text, start, forward);
        auto windowed = engine.search(text, start, forward, 64);
        SCOPED_TRACE(testing::Message()
                     << pattern << " from " << start << (forward ? " forward" : " backward"));
        ASSERT_EQ(whole.has_value(), windowed.has_value());
        if (whole) {
          EXPECT_EQ(whole->start, windowed->start);
          EXPECT_EQ(whole->end, windowed->end);
        }
      }
    }
  }
}

}  // namespace
