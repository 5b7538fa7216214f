/*
 * Composes LAS text line by line with LasFile and compares the whole text, its line count and its
 * bytes. The line end is chosen at construction and applies to each line, while the last one can
 * be dropped afterwards. Records whose line counts do not add up are refused.
 */
#include "testsupport/las_file.h"

#include <stdexcept>

#include <gtest/gtest.h>

namespace {

using testsupport::las::LasFile;
using testsupport::las::LineEnd;

TEST(LasFile, WritesSectionsParametersAndRecords) {
  LasFile las;
  las.section("Version Information")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .comment(" note")
      .parameter("A_RATHER_LONG_MNEMONIC", "UNITS", "A VALUE LONGER THAN TWENTY", "x")
      .section("A  DEPT  GR")
      .record({"1000.0", "45.2"})
      .record({"1000.5", "1", "2", "3"}, {1, 3})
      .line("");
  // Short fields are padded to a column; one too long for its column is kept whole and followed by
  // a single space. The counts {1, 3} break the four values of the second record into a line of
  // one and a line of three.
  EXPECT_EQ(las.text(),
            "~Version Information\r\n"
            "VERS.               2.0                 : CWLS LOG ASCII STANDARD - VERSION 2.0\r\n"
            "# note\r\n"
            "A_RATHER_LONG_MNEMONIC.UNITS A VALUE LONGER THAN TWENTY : x\r\n"
            "~A  DEPT  GR\r\n"
            "1000.0 45.2\r\n"
            "1000.5\r\n"
            "1 2 3\r\n"
            "\r\n");
  // The wrapped record counts as two lines and the empty line as one.
  EXPECT_EQ(las.lines().size(), 9u);
}

TEST(LasFile, EndsLinesAsAsked) {
  struct Case {
    LineEnd ends;
    bool final_end;
    const char* text;
  };
  const Case cases[] = {
      {LineEnd::crlf, true, "~V\r\nA\r\n"}, {LineEnd::lf, true, "~V\nA\n"},
      {LineEnd::cr, true, "~V\rA\r"},       {LineEnd::crlf, false, "~V\r\nA"},
      {LineEnd::lf, false, "~V\nA"},
  };
  for (const Case& c : cases) {
    LasFile las(c.ends);
    las.section("V").line("A");
    if (!c.final_end) las.without_final_line_end();
    EXPECT_EQ(las.text(), c.text);
    const std::string text = c.text;
    EXPECT_EQ(las.bytes(), testsupport::Bytes(text.begin(), text.end()));
  }
}

TEST(LasFile, ARecordsLineCountsMustAddUp) {
  LasFile las;
  // The counts add up to 2, once too few for three values and once too many for one. The refusal
  // must come before anything is added, as the last check shows.
  EXPECT_THROW(las.record({"1", "2", "3"}, {1, 1}), std::invalid_argument);
  EXPECT_THROW(las.record({"1"}, {1, 1}), std::invalid_argument);
  EXPECT_TRUE(las.lines().empty());
}

}  // namespace
