/*
 * Checks which byte offset a search starts from and what it then finds, in both builds. The first
 * four tests hand FindNext a build, a text, a selection, a SearchRequest and a RegexEngine, and
 * look at the kind of the SearchResult before they read its match or its error. The last test
 * calls fold_case, find_forward and find_backward directly; these take a start offset and a case
 * flag and know nothing of builds or selections.
 */
#include "tailpane/text_search.h"

#include <gtest/gtest.h>

namespace {

using tailpane::Build;
using tailpane::FindNext;
using tailpane::SearchRequest;
using tailpane::SearchResult;
using tailpane::TextSpan;

// The small matches begin at 0, 4 and 8 and the capitals at 12, so the offset found tells which
// start was used: with "abc" selected at 4 a forward search must answer 8, with a bare caret at 4
// it must answer 4.
TEST(TextSearchTest, ThePlainFindStartsWhereEachBuildsControlStarted) {
  //                       0123456789012345678
  const std::string text = "abc abc abc ABC";
  struct Case {
    Build build;
    TextSpan selection;
    bool forward;
    bool case_sensitive;
    int64_t found;  // -1: none
  };
  const Case cases[] = {
      // The selected "abc" is passed over; the next one is found.
      {Build::tailpane, {4, 7}, true, true, 8},
      {Build::tailpane, {4, 4}, true, true, 4},
      // Backward from a caret at 10: the last match beginning at 9 or before.
      {Build::tailpane, {10, 10}, false, true, 8},
      {Build::tailpane, {8, 8}, false, true, 4},
      {Build::tailpane, {0, 0}, false, true, -1},
      {Build::tailpane, {9, 9}, true, true, -1},
      {Build::tailpane, {9, 9}, true, false, 12},
      // tailpane98's control always searched forward, one byte after a
      // selection's start.
      {Build::tailpane98, {10, 10}, false, true, -1},
      {Build::tailpane98, {4, 4}, false, true, 4},
      {Build::tailpane98, {4, 7}, true, true, 8},
      {Build::tailpane98, {4, 5}, true, true, 8},
  };
  tailpane::RegexEngine engine;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.build == Build::tailpane98 ? "tailpane98 " : "tailpane ")
                                    << c.selection.start << "-" << c.selection.end
                                    << (c.forward ? " forward" : " backward"));
    SearchRequest request{"abc", c.forward, c.case_sensitive, false, 0};
    SearchResult result = FindNext(c.build, text, c.selection, request, engine);
    if (c.found < 0) {
      EXPECT_EQ(result.kind, SearchResult::Kind::not_found);
    } else {
      // The match is read only once the kind is known to be found. Its end is the start plus the
      // three bytes of "abc".
      ASSERT_EQ(result.kind, SearchResult::Kind::found);
      EXPECT_EQ(result.match.start, c.found);
      EXPECT_EQ(result.match.end, c.found + 3);
    }
  }
}

TEST(TextSearchTest, CaseSensitivityDecidesWhetherErrorAndERRORFindEachOther) {
  tailpane::RegexEngine engine;
  for (bool regex : {false, true}) {
    for (bool case_sensitive : {false, true}) {
      for (auto [what, text] : {std::pair{"ERROR", "an error"}, std::pair{"error", "an ERROR"}}) {
        SearchRequest request{what, true, case_sensitive, regex, 0};
        SearchResult result = FindNext(Build::tailpane, text, {0, 0}, request, engine);
        // One expectation serves all eight combinations of plain or regular expression, case
        // setting and capital or small pattern: the word is found exactly when case does not
        // count.
        EXPECT_EQ(result.kind == SearchResult::Kind::found, !case_sensitive)
            << what << " regex " << regex << " case " << case_sensitive;
      }
    }
  }
}

TEST(TextSearchTest, ARegularExpressionSearchStartsAsThePlainOneAndSkipsAMatchAtTheSelection) {
  // The three matches cover bytes 0 to 5, 6 to 12 and 13 to 16, each end excluded.
  const std::string text = "id=12 id=345 id=6";
  tailpane::RegexEngine engine;
  auto find = [&](Build build, TextSpan selection, const char* what, bool forward) {
    return FindNext(build, text, selection, {what, forward, true, true, 0x3B2DC}, engine);
  };
  // The selection starts with a match: the next one is found.
  SearchResult result = find(Build::tailpane, {0, 5}, "id=[0-9]+", true);
  ASSERT_EQ(result.kind, SearchResult::Kind::found);
  EXPECT_EQ(result.match.start, 6);
  EXPECT_EQ(result.match.end, 12);
  // Backward, in both builds, from one byte before the selection.
  for (Build build : {Build::tailpane, Build::tailpane98}) {
    // From a caret at 12 the highest start allowed is 11, and the nearest match beginning there or
    // before is the one at 6. Here tailpane98 does obey the direction, which its plain find
    // ignores.
    result = find(build, {12, 12}, "id=[0-9]+", false);
    ASSERT_EQ(result.kind, SearchResult::Kind::found);
    EXPECT_EQ(result.match.start, 6);
  }
  // Nothing can begin before the first byte.
  EXPECT_EQ(find(Build::tailpane, {0, 3}, "id", false).kind, SearchResult::Kind::not_found);
  // An empty match at the caret: searching again does not move it.
  result = find(Build::tailpane, {8, 8}, "x*", true);
  // The byte at 8 is the "=" of the second id, so x* matches no bytes there, and start and end are
  // both 8.
  ASSERT_EQ(result.kind, SearchResult::Kind::found);
  EXPECT_EQ(result.match.start, 8);
  EXPECT_EQ(result.match.end, 8);
  // A pattern that does not compile.
  result = find(Build::tailpane, {0, 0}, "a(b", true);
  EXPECT_EQ(result.kind, SearchResult::Kind::bad_pattern);
  EXPECT_EQ(result.error, "Unmatched ( or \\(");
}

TEST(TextSearchTest, AnEmptyTextGivesTailpane98NothingToSearch) {
  tailpane::RegexEngine engine;
  // A pattern that can match no bytes is what separates the builds on an empty text: tailpane
  // finds the empty match, tailpane98 reports not_found.
  SearchRequest request{"x*", true, true, true, 0};
  EXPECT_EQ(FindNext(Build::tailpane98, "", {0, 0}, request, engine).kind,
            SearchResult::Kind::not_found);
  EXPECT_EQ(FindNext(Build::tailpane, "", {0, 0}, request, engine).kind, SearchResult::Kind::found);
}

TEST(TextSearchTest, LettersFoldWithTheirLatin1CapitalsAndNothingElseDoes) {
  // Folding goes towards the capital, 0x20 lower: 0xE9 becomes 0xC9. The division sign lies among
  // the small letters of Latin-1 but has no capital, so subtracting 0x20 from that whole range
  // would be wrong.
  EXPECT_EQ(tailpane::fold_case('a'), 'A');
  EXPECT_EQ(tailpane::fold_case(0xE9), 0xC9);
  EXPECT_EQ(tailpane::fold_case(0xF7), 0xF7);  // the division sign
  EXPECT_EQ(tailpane::fold_case('1'), '1');
  // The capital word begins at 2 and the small one at 7. Backward from 6 only the capital one is
  // in reach, so the answer is -1 as soon as case counts.
  EXPECT_EQ(tailpane::find_forward("x CAF\xC9 caf\xE9", "caf\xE9", 0, false), 2);
  EXPECT_EQ(tailpane::find_forward("x CAF\xC9 caf\xE9", "caf\xE9", 0, true), 7);
  EXPECT_EQ(tailpane::find_backward("x CAF\xC9 caf\xE9", "caf\xE9", 6, false), 2);
  EXPECT_EQ(tailpane::find_backward("x CAF\xC9 caf\xE9", "caf\xE9", 6, true), -1);
}

}  // namespace
