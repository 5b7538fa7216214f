/*
 * Cuts parameter lines of the form "mnemonic.unit value : description {format} | associations"
 * into their parts, first with a routine for each part and then with parameterLineFields, which
 * takes four of them at once. The position of the last colon before the format decides where the
 * value ends, so the tests dwell on lines with several colons. Splitting the associations also
 * depends on the delimiter in the shared runState(), which has to be set before the call.
 */
#include "lasvet/rules/parameter_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "platform/formsrt/forms_error.h"

namespace {

using namespace lasvet;

TEST(ParameterFields, CutsALineIntoItsFields) {
  struct Case {
    const char* line;
    const char* mnemonic;
    const char* unit;
    const char* value;
    const char* description;
    const char* format;
  };
  // The first dot ends the mnemonic and the last colon before the format ends the value, so
  // "12.5.2001" and "ANY OIL: CO" stay whole. Without a separating colon, "DEPT.M 0 Depth {F10.4}"
  // gives no unit or value, and the text before the brace becomes the description. "{AF10.4;x}"
  // loses its leading A and all from the semicolon on; a brace that is never closed gives no
  // format.
  const Case cases[] = {
      {"DEPT.M  1000.0 : Depth", "DEPT", "M", "1000.0", "Depth", ""},
      {"DEPT.  1000.0 : Depth", "DEPT", "", "1000.0", "Depth", ""},
      {"DEPT.M : Depth", "DEPT", "M", "", "Depth", ""},
      {"STRT.M 1000.0:", "STRT", "M", "1000.0", "", ""},
      {"TIME.  10:30 : Start time {hh:mm} | Run1", "TIME", "", "10:30", "Start time", "hh:mm"},
      {"DEPT.M 0 : Depth {F10.4}", "DEPT", "M", "0", "Depth", "F10.4"},
      {"DEPT.M 0 Depth {F10.4}", "DEPT", "", "", "DEPT.M 0 Depth", "F10.4"},
      {"GR.GAPI  45.2 : Gamma {AF10.4;x}", "GR", "GAPI", "45.2", "Gamma", "F10.4"},
      {"GR.GAPI  45.2 : Gamma {}", "GR", "GAPI", "45.2", "Gamma", ""},
      {"GR.GAPI  45.2 : Gamma { F10.4", "GR", "GAPI", "45.2", "Gamma", ""},
      {"RUN.  1 : description | GR SP", "RUN", "", "1", "description", ""},
      {"  COMP .   ANY OIL: CO : Company", "COMP", "", "ANY OIL: CO", "Company", ""},
      {"DATE.  12.5.2001 : Date", "DATE", "", "12.5.2001", "Date", ""},
      {"UWI .  100/01-02 : Unique well id", "UWI", "", "100/01-02", "Unique well id", ""},
      {"DEPT M : x", "", "", "", "x", ""},
      {"NOTE no dot", "", "", "", "", ""},
      {"", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lineMnemonic(c.line), c.mnemonic) << c.line;
    EXPECT_EQ(lineUnit(c.line), c.unit) << c.line;
    EXPECT_EQ(lineValue(c.line), c.value) << c.line;
    EXPECT_EQ(lineDescription(c.line), c.description) << c.line;
    EXPECT_EQ(lineFormat(c.line), c.format) << c.line;
  }
}

TEST(ParameterFields, TheValuesColonStandsBeforeAFormatHoldingColons) {
  struct Case {
    const char* line;
    int64_t colon;
    int64_t brace;
  };
  // Positions count from 1, and 0 means none. In the fifth row the last brace is at 18, so the
  // colon at 14 counts although another stands in the first braces. In the last row the only colon
  // lies behind the brace at 6, which gives 0.
  const Case cases[] = {
      {"TIME.  10:30 : Start time {hh:mm}", 14, 27},
      {"DEPT.M 0 : Depth {F10.4}", 10, 18},
      {"DEPT.M 0 : Depth", 10, 0},
      {"DEPT.M 0 Depth", 0, 0},
      {"T. 1 {hh:mm} : x {hh:mm}", 14, 18},
      {"T. 1 {hh:mm}", 0, 6},
  };
  for (const Case& c : cases) {
    // No row expects -1, so a brace position that was not written would show up.
    int64_t brace = -1;
    EXPECT_EQ(lastColonPosition(c.line, brace), c.colon) << c.line;
    EXPECT_EQ(brace, c.brace) << c.line;
  }
}

TEST(ParameterFields, AValueWhoseColonsAllStandInItsFormatIsAFailureForTheCaller) {
  const char* line = "DEPT.M 1 {a:b}";
  try {
    (void)lineValue(line);
    // Reached only when lineValue returns instead of throwing.
    ADD_FAILURE() << "no failure";
  } catch (const platform::formsrt::FormsError& error) {
    EXPECT_EQ(error.number(), 5);
  }
  // parameterLineFields takes the other fields all the same.
  std::vector<std::string> fields;
  EXPECT_EQ(parameterLineFields(line, fields), -1);
  // The value that could not be taken is left empty, and the description is the text before the
  // brace, as for a line without a colon. The result is still -1, so a caller cannot tell from it
  // that the value failed.
  EXPECT_EQ(fields, (std::vector<std::string>{"DEPT", "M", "", "DEPT.M 1"}));
}

TEST(ParameterFields, ParameterLineFieldsTakesWellFormedLinesOnly) {
  std::vector<std::string> fields = {"old"};
  EXPECT_EQ(parameterLineFields(" STRT.M   1670.0 : START DEPTH", fields), -1);
  EXPECT_EQ(fields, (std::vector<std::string>{"STRT", "M", "1670.0", "START DEPTH"}));
  // The same vector is used again on purpose: a refused line gives 0 and four empty fields, so
  // nothing from the line accepted before it can be taken for its own.
  for (const char* line :
       {"DE PT.M 1 : x", ".M 1 : x", "DEPT.M\t1 : x", "# DEPT.M 1 : x", "~A", ""}) {
    EXPECT_EQ(parameterLineFields(line, fields), 0) << line;
    EXPECT_EQ(fields, (std::vector<std::string>(4))) << line;
  }
}

TEST(ParameterFields, AssociationsFollowTheLastBarAndSplitAtTheDelimiter) {
  struct Case {
    const char* delimiter;
    const char* line;
    const char* text;
    std::vector<std::string> list;
  };
  // The text is trimmed at its ends before it is split. A blank delimiter merges runs, a comma
  // keeps empty names and inner blanks, and an empty delimiter leaves the text as one name. With
  // no associations the list still has one empty element, so its size does not tell whether there
  // are any.
  const Case cases[] = {
      {" ", "RUN.  1 : d | GR  SP ", "GR  SP", {"GR", "SP"}},
      {",", "RUN.  1 : d | GR, SP", "GR, SP", {"GR", " SP"}},
      {",", "RUN.  1 : d | a | GR,,SP", "GR,,SP", {"GR", "", "SP"}},
      {"\t", "RUN.  1 : d | GR\tSP", "GR\tSP", {"GR", "SP"}},
      {"", "RUN.  1 : d | GR, SP", "GR, SP", {"GR, SP"}},
      {" ", "RUN.  1 : d |", "", {""}},
      {" ", "RUN.  1 : d", "", {""}},
  };
  for (const Case& c : cases) {
    runState() = RunState();
    // Set after the reset, which would otherwise wipe the delimiter out again.
    runState().dlmChar = c.delimiter;
    std::vector<std::string> list = {"old", "old"};
    EXPECT_EQ(lineAssociations(c.line, list), c.text) << c.line;
    EXPECT_EQ(list, c.list) << c.line;
  }
}

}  // namespace
