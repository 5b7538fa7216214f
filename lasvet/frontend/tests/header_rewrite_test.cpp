// The fixes that take the header apart into lines and write it again:
// missing lines inserted, broken lines mended.

#include "lasvet/frontend/header_rewrite.h"

#include <sstream>
#include <string>
#include <vector>

#include "lasvet/frontend/tests/frontend_runs.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

class HeaderRewrite : public test_support::FrontendRuns {
 protected:
  std::string prepared(const LasFile& las) { return FrontendRuns::prepared("well.las", las); }
  // The file's text from its data section's title on.
  std::string data(const std::string& path) const {
    const std::string text = read(path);
    return text.substr(text.find("~A"));
  }
};

TEST_F(HeaderRewrite, MissingVersAndWrapGoBeforeTheNextTitleWrapFirst) {
  LasFile las;
  las.section("VERSION INFORMATION").section("W");
  test_support::addWellLines(las);
  test_support::addCurvesAndData(las);
  const std::string path = prepared(las);
  const std::string before = data(path);
  ASSERT_EQ(insertMissingLines(path, kVersionLineSet), -1);
  const std::vector<std::string> after = linesOf(path);
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[0], "~VERSION INFORMATION");
  // No well-formed line gave columns: the dot at 6, the value from 15 and
  // the colon at 40.
  EXPECT_EQ(after[1], " WRAP.        No                       :WRAP MODE Single Line per depth step");
  EXPECT_EQ(after[2], " VERS.                                 :Kolvane LAS Version 2.0");
  EXPECT_EQ(after[3], " ~W");
  // Every header line after the first begins with a blank; the data are
  // as they were.
  for (size_t i = 1; i < after.size() && after[i].find("~A") == std::string::npos; ++i)
    EXPECT_EQ(after[i].front(), ' ') << after[i];
  EXPECT_EQ(data(path), before);
}

TEST_F(HeaderRewrite, NewLinesTakeTheColumnsOfTheSectionsLastWellFormedLine) {
  struct Case {
    const char* lastLine;
    size_t dot;  // 1-based columns of the new lines
    size_t colon;
  };
  const Case cases[] = {
      // Dot at column 5 and colon at 30 once the line begins with a blank.
      {"LOC.  12-34-12-34W5M        : LOCATION", 6, 30},
      // Its first colon before its dot: the colon goes to 40.
      {"XY:Z.   1 : A MNEMONIC WITH A COLON", 6, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLine);
    LasFile las;
    las.section("VERSION INFORMATION")
        .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
        .parameter("WRAP", "", "NO", "One line per depth step")
        .section("WELL INFORMATION")
        .parameter("STRT", "M", "1000.0", "START DEPTH")
        .line(c.lastLine);
    test_support::addCurvesAndData(las);
    const std::string path = prepared(las);
    ASSERT_EQ(insertMissingLines(path, kWellIndexLineSet), -1);
    const std::vector<std::string> after = linesOf(path);
    // STOP, STEP and NULL were missing: each new one above those before
    // it, all of them before the next title.
    ASSERT_GE(after.size(), 10u);
    EXPECT_EQ(after[6].substr(0, 6), " NULL.");
    EXPECT_EQ(after[7].substr(0, 6), " STEP.");
    EXPECT_EQ(after[8].substr(0, 6), " STOP.");
    EXPECT_EQ(after[9], " ~CURVE INFORMATION");
    EXPECT_EQ(after[8].find('.') + 1, c.dot);
    EXPECT_EQ(after[8].find(':') + 1, c.colon);
    EXPECT_EQ(after[8].substr(c.colon), "STOP Depth");
  }
}

TEST_F(HeaderRewrite, AMnemonicMustMatchWithItsLetterCase) {
  LasFile las;
  las.section("VERSION INFORMATION").parameter("vers", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0");
  las.section("WELL INFORMATION");
  test_support::addWellLines(las);
  test_support::addCurvesAndData(las);
  const std::string path = prepared(las);
  ASSERT_EQ(insertMissingLines(path, kVersionLineSet), -1);
  const std::vector<std::string> after = linesOf(path);
  EXPECT_EQ(after[1].substr(0, 6), " vers.");
  EXPECT_EQ(after[2].substr(0, 6), " WRAP.");
  EXPECT_EQ(after[3].substr(0, 6), " VERS.");
  EXPECT_EQ(after[4], " ~WELL INFORMATION");
}

TEST_F(HeaderRewrite, WithEveryLinePresentTheHeaderIsStillWrittenAgain) {
  const std::string path = prepared(test_support::certifiable());
  const std::vector<std::string> before = linesOf(path);
  ASSERT_EQ(insertMissingLines(path, kWellIndexLineSet), -1);
  const std::vector<std::string> after = linesOf(path);
  ASSERT_EQ(after.size(), before.size());
  // The header lines after the first gain their blank; the five data lines
  // stay.
  EXPECT_EQ(after[0], before[0]);
  for (size_t i = 1; i + 5 < after.size(); ++i) EXPECT_EQ(after[i], " " + before[i]);
  for (size_t i = after.size() - 5; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

TEST_F(HeaderRewrite, WithoutTheSetsTitleLineNothingIsInserted) {
  LasFile las;
  las.section("WELL INFORMATION");
  test_support::addWellLines(las);
  test_support::addCurvesAndData(las);
  const std::string path = prepared(las);
  const std::string before = read(path);
  EXPECT_EQ(insertMissingLines(path, kVersionLineSet), 0);
  EXPECT_EQ(insertMissingLines(path, 8), 0);
  EXPECT_EQ(read(path), before);
}

TEST_F(HeaderRewrite, EachBrokenLineIsMendedByItsClass) {
  LasFile las;
  las.line(".M   1 : first line without mnemonic")
      .section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section("WELL INFORMATION")
      .line(".M   100 : no mnemonic")
      .line("GR\t.GAPI   45 : a tab")
      .line("MY PARAM.M   1 : blanks in the mnemonic")
      .line("CSG.IN   9.625 : 9 5/8\" CASING")
      .line("free text")
      .comment(" a comment")
      .line("")
      .parameter("STRT", "M", "1000.0", "START DEPTH");
  test_support::addCurvesAndData(las);
  const std::string path = prepared(las);
  const std::string before = data(path);
  ASSERT_EQ(repairLineSyntax(path), -1);
  const std::vector<std::string> expected = {
      "XXXX.M   1 : first line without mnemonic",
      " ~VERSION INFORMATION",
      " VERS.               2.0                 : CWLS LOG ASCII STANDARD - VERSION 2.0",
      " WRAP.               NO                  : One line per depth step",
      " ~WELL INFORMATION",
      "X.M   100 : no mnemonic",
      " GR .GAPI   45 : a tab",
      " MY_PARAM.M   1 : blanks in the mnemonic",
      // A quote does not join this line with the next.
      " CSG.IN   9.625 : 9 5/8\" CASING",
      "# free text",
      " # a comment",
      " ",
      " STRT.M              1000.0              : START DEPTH",
  };
  const std::vector<std::string> after = linesOf(path);
  ASSERT_GE(after.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(after.begin(), after.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(data(path), before);
}

TEST_F(HeaderRewrite, AFileWithoutDataSectionIsLeftAlone) {
  LasFile las;
  las.section("VERSION INFORMATION").parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0");
  const std::string path = write("well.las", las);
  prepare(path);
  EXPECT_EQ(repairLineSyntax(path), 0);
  EXPECT_EQ(insertMissingLines(path, kVersionLineSet), 0);
  EXPECT_EQ(read(path), las.text());
}

}  // namespace
