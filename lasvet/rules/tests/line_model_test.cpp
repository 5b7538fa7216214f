/*
 * Runs the line-level routines of the LAS rules over tables of literal input: classing a line,
 * taking a section title apart, reading an index in brackets, and turning a delimiter word into
 * its character. The routines get their whole input as arguments here, so the rows do not depend
 * on each other. Each failure prints the input of its row, which identifies the case. Where a
 * routine also writes to an output argument, the test fills that argument first with a value the
 * routine must replace.
 */
#include <gtest/gtest.h>

#include <string>

#include "lasvet/rules/las_version.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/section_titles.h"

namespace {

using namespace lasvet;

// A code of -1 means the line has the shape of a parameter line; the positive codes name other
// kinds of line or a defect. The shape alone decides: "1000.0 45.2 : 3" passes because a dot is
// followed later by a colon, while "DEPT: x. y" has them the wrong way round and gets 7.
TEST(LineModel, ClassifyLine) {
  struct Case {
    const char* line;
    int16_t code;
  };
  // Blanks before "#" or "~" are skipped but a TAB is not, so "\t# note" is no comment and gets 7.
  // With a dot and a colon added, the same start gets the TAB code 5.
  const Case cases[] = {
      {"DEPT.M  : depth", -1},
      {"  DEPT.M   1000.0 : depth", -1},
      {"TIME.  10:30 : Start time {hh:mm}", -1},
      {".M : x", 4},
      {"DE PT.M : x", 6},
      {"DEPT.M \t: x", 5},
      {"\tDEPT.M : x", 5},
      {"DEPT.:x", 7},
      {"DEPT.M x", 7},
      {"DEPT M : x", 7},
      {"DEPT: x. y", 7},
      {"     # note", 1},
      {"#", 1},
      {"\t# note", 7},
      {"\t# note.x : y", 5},
      {"  ~A  DEPT", 2},
      {"~", 2},
      {"", 3},
      {"     ", 3},
      {"\t", 7},
      {"1000.0 45.2 : 3", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(classifyLine(c.line), c.code) << "[" << c.line << "]";
}

TEST(LineModel, ParseSectionTitle) {
  struct Case {
    const char* line;
    const char* name;
    const char* association;
  };
  // The name ends at the first blank or bar, but not at a TAB. A bar with nothing behind it gives
  // an association of one blank, which keeps it distinct from a title without a bar, where the
  // association is empty.
  const Case cases[] = {
      {"~Version Information", "Version", ""},
      {"~A  DEPT  GR", "A", ""},
      {"~Log_Data[2] | Log_Definition[2]", "Log_Data[2]", "Log_Definition[2]"},
      {"  ~ Log_Data|Log_Definition more words", "Log_Data", "Log_Definition"},
      {"~Log_Data |", "Log_Data", " "},
      {"~Log_Data |   ", "Log_Data", " "},
      {"~Curve|a|b", "Curve", "a|b"},
      {"~", "", ""},
      {"~ |Curve", "", "Curve"},
      {"~   ", "", ""},
      {"Version", "", ""},
      {"#~Version", "", ""},
      {"~A\tDEPT", "A\tDEPT", ""},
  };
  for (const Case& c : cases) {
    // The old text shows that the association is overwritten even when there is none to report.
    std::string association = "old";
    EXPECT_EQ(parseSectionTitle(c.line, association), c.name) << c.line;
    EXPECT_EQ(association, c.association) << c.line;
  }
}

TEST(LineModel, ParseSectionIndex) {
  struct Case {
    const char* name;
    const char* base;
    int16_t number;
  };
  // A number of -1 covers two cases that the base tells apart: a name without brackets keeps its
  // base, a malformed index empties it. Empty brackets count as 0. The number must fit int16_t, so
  // 32767 is taken and 32768 is refused instead of wrapping round.
  const Case cases[] = {
      {"Log_Data[01]", "Log_Data", 1},
      {"Log_Data[]", "Log_Data", 0},
      {" Log_Data [7] ", "Log_Data", 7},
      {"Tops Data[3]", "Tops", 3},
      {"Log_Data[32767]", "Log_Data", 32767},
      {"Log_Data[32768]", "", -1},
      {"Log_Data[99999999999999999999]", "", -1},
      {"Log_Data[x]", "", -1},
      {"Log_Data[-1]", "", -1},
      {"Log_Data[1]x", "", -1},
      {"Log_Data[1][2]", "", -1},
      {"Log_Data]1[", "", -1},
      {"Log_Data[1", "", -1},
      {"Log_Data1]", "", -1},
      {"Log_Data", "Log_Data", -1},
      {"Parameter info", "Parameter", -1},
      {"", "", -1},
  };
  for (const Case& c : cases) {
    int16_t number = 99;
    EXPECT_EQ(parseSectionIndex(c.name, number), c.base) << c.name;
    EXPECT_EQ(number, c.number) << c.name;
  }
}

TEST(LineModel, NameRoutines) {
  struct Case {
    const char* text;
    const char* arrayBase;
    const char* sectionRoot;
  };
  // The array base is empty when both brackets are there but do not close the text, as in
  // "GR[1]X"; with only one bracket the text comes back whole. The section root is cut at the
  // first "_" or "[", whichever comes first. Neither routine trims blanks.
  const Case cases[] = {
      {"NMR[2]", "NMR", "NMR"},     {"Log_Data[2]", "Log_Data", "Log"},
      {"Core[1]_Data", "", "Core"}, {"GR", "GR", "GR"},
      {"GR[1", "GR[1", "GR"},       {"GR]", "GR]", "GR]"},
      {"GR][", "", "GR]"},          {"GR[1]X", "", "GR"},
      {" A [1]", " A ", " A "},     {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arrayBaseName(c.text), c.arrayBase) << c.text;
    EXPECT_EQ(sectionRootName(c.text), c.sectionRoot) << c.text;
  }
}

TEST(LineModel, DlmCharacter) {
  struct Case {
    const char* value;
    const char* delimiter;
  };
  // Only the words count, in either case: a literal comma, an unknown word or a word with a blank
  // before it falls back to the blank delimiter.
  const Case cases[] = {
      {"SPACE", " "}, {"COMMA", ","}, {"comma", ","},  {"TAB", "\t"},      {"Tab", "\t"},
      {"", " "},      {",", " "},     {" COMMA", " "}, {"SEMICOLON", " "},
  };
  for (const Case& c : cases) EXPECT_EQ(dlmCharacter(c.value), c.delimiter) << c.value;
}

}  // namespace
