// The lines of output descriptions: constant, curve and step lines as they
// read, and as the writer makes them.

#include "asciicore/odf_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/asciicore_texts.h"
#include "asciicore/unit_table.h"

namespace {

using asciicore::ErrorTally;
using asciicore::Parameter;
using asciicore::StepZones;
using asciicore::tChannel;

// Empty slots are passed over, so a comparison checks the names and their order but not a gap
// between them.
std::vector<std::string> dlis_names(
    const std::array<std::string, asciicore::kOtherNameCount>& names) {
  std::vector<std::string> given;
  for (const std::string& name : names) {
    if (!name.empty()) given.push_back(name);
  }
  return given;
}

// Names of a from list are upper-cased while more of the line follows, so gr before prec becomes
// GR. The unit is upper-cased as well; the precision is kept as given, without the F a curve line
// may add.
TEST(ConstantLine, ReadsItsClausesInTheirOrder) {
  struct Case {
    const char* line;
    const char* name;
    std::vector<std::string> dlis_names;
    const char* unit;
    const char* precision;
    const char* description;
  };
  const Case cases[] = {
      {"GR in gapi from gr_edtc or gr prec 8.2 // Gamma ray",
       "GR",
       {"GR_EDTC", "GR"},
       "GAPI",
       "8.2",
       "Gamma ray"},
      // A from-name that ends the line stays as written.
      {"GR in gapi from gr_edtc or gr", "GR", {"GR_EDTC", "gr"}, "GAPI", "", ""},
      {"GR FROM gr_edtc", "GR", {"gr_edtc"}, "", "", ""},
      // Without "from" the name is the DLIS name and Name stays empty.
      {"BHT", "", {"BHT"}, "", "", ""},
      {"BHT prec F10.3 //  two blanks", "", {"BHT"}, "", "F10.3", " two blanks"},
      // The clauses come in one order: a unit after "prec" is no clause.
      {"BHT prec 5 in degc", "", {"BHT"}, "", "5", ""},
      // Ten names at most; the rest of the list ends the line's clauses.
      {"X from a or b or c or d or e or f or g or h or i or j or k prec 5",
       "X",
       {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
       "",
       "",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const Parameter constant = asciicore::read_constant_line(c.line);
    EXPECT_EQ(constant.Name, c.name);
    EXPECT_EQ(dlis_names(constant.OtherName), c.dlis_names);
    EXPECT_EQ(constant.RequiredUnit, c.unit);
    EXPECT_EQ(constant.Precision, c.precision);
    EXPECT_EQ(constant.Description, c.description);
    // No clause in the table sets these three, so they must keep false and zero.
    EXPECT_FALSE(constant.UseThisValue);
    EXPECT_EQ(constant.Origin, 0);
    EXPECT_EQ(constant.Copy, 0);
  }
}

// The numbers after the name are the copy, then the origin: RHOB;0;2 gives copy 0 and origin 2.
// OBName turns them round into 2 0 RHOB, and stays empty when the copy stands alone, as in RHOB;5.
// Unlike on a constant line, gAPI keeps its case.
TEST(CurveLine, ReadsItsNameCopyOriginAndClauses) {
  struct Case {
    const char* line;
    const char* name;
    std::vector<std::string> dlis_names;
    int32_t copy;
    int32_t origin;
    const char* obname;
    const char* unit;
    const char* precision;
    asciicore::AverageMethod method;
    const char* description;
  };
  const Case cases[] = {
      {"RHOB;0;2", "", {"RHOB"}, 0, 2, "2 0 RHOB", "", "", asciicore::eStraightLine, ""},
      {"RHOB;5", "", {"RHOB"}, 5, 0, "", "", "", asciicore::eStraightLine, ""},
      {"GR in gAPI from a or b using Closest // Gamma ray",
       "GR",
       {"a", "b"},
       0,
       0,
       "",
       "gAPI",
       "",
       asciicore::eClosest,
       "Gamma ray"},
      // Clauses in any order, known by their first letter.
      {"GR u average i gapi", "", {"GR"}, 0, 0, "", "gapi", "", asciicore::eAverage, ""},
      {"GR using linear", "", {"GR"}, 0, 0, "", "", "", asciicore::eStraightLine, ""},
      // A precision that ends the line gets an F before a digit; followed
      // by more it is upper-cased.
      {"GR prec 10.3", "", {"GR"}, 0, 0, "", "", "F10.3", asciicore::eStraightLine, ""},
      {"GR prec f10.3", "", {"GR"}, 0, 0, "", "", "f10.3", asciicore::eStraightLine, ""},
      {"GR prec f10.3 // x", "", {"GR"}, 0, 0, "", "", "F10.3", asciicore::eStraightLine, "x"},
      {"GR prec 10.3\tusing closest", "", {"GR"}, 0, 0, "", "", "10.3", asciicore::eClosest, ""},
      // An unknown clause ends the line.
      {"GR xyz in gapi", "", {"GR"}, 0, 0, "", "", "", asciicore::eStraightLine, ""},
      // A second from clause replaces the names, not the output name.
      {"GR from a f b", "GR", {"b"}, 0, 0, "", "", "", asciicore::eStraightLine, ""},
      // A from clause without a name changes nothing.
      {"GR from", "", {"GR"}, 0, 0, "", "", "", asciicore::eStraightLine, ""},
      // Names past the tenth are read past; the clauses go on after them.
      {"X from a or b or c or d or e or f or g or h or i or j or k prec 5",
       "X",
       {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"},
       0,
       0,
       "",
       "",
       "F5",
       asciicore::eStraightLine,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ErrorTally errors;
    const tChannel curve = asciicore::read_curve_line(c.line, errors);
    // Even an unknown clause or a from without a name is passed over without an error.
    EXPECT_EQ(errors.count, 0);
    EXPECT_EQ(curve.Name, c.name);
    EXPECT_EQ(dlis_names(curve.OtherName), c.dlis_names);
    EXPECT_EQ(curve.Copy, c.copy);
    EXPECT_EQ(curve.Origin, c.origin);
    EXPECT_EQ(curve.OBName, c.obname);
    EXPECT_EQ(curve.RequiredUnit, c.unit);
    EXPECT_EQ(curve.Precision, c.precision);
    EXPECT_EQ(curve.AveMethod, c.method);
    EXPECT_EQ(curve.Description, c.description);
    EXPECT_EQ(curve.Size, -1);
    EXPECT_EQ(curve.DimSize, 0);
  }
}

// A bad bracket is counted but the name is kept: NMR[x] adds one error and stays NMR[x]. Whole
// numbers, a range such as 1-3, all and an empty index pass. Blanks before and inside a matched
// pair go, so NMR [12] becomes NMR[12]. NMR]1[ has one bracket of each kind and fails on their
// order.
TEST(CurveLine, ChecksTheBracketsOfItsNameBeforeAnyDescriptionOrFromClause) {
  struct Case {
    const char* line;
    const char* dlis_name;
    int errors;
    const char* error;
  };
  const Case cases[] = {
      {"NMR[ 1 ] in ms", "NMR[1]", 0, ""},
      {"NMR [12]", "NMR[12]", 0, ""},
      {"NMR[1-3]", "NMR[1-3]", 0, ""},
      {"NMR[all]", "NMR[all]", 0, ""},
      {"NMR[]", "NMR[]", 0, ""},
      {"NMR[x]", "NMR[x]", 1, "Non-numeric value specified for Array index"},
      {"NMR[1.5]", "NMR[1.5]", 1, "Non-numeric value specified for Array index"},
      {"NMR[", "NMR[", 1, "Mismatched []"},
      {"NMR]1[", "NMR]1[", 1, "Mismatched []"},
      // A "]" alone still closes the name.
      {"NMR 1] in ms", "NMR 1]", 1, "Mismatched []"},
      // After "//" or " from" nothing is checked, nor does it stretch the
      // name.
      {"NMR // see [x", "NMR", 0, ""},
      {"NMR from X[ 1", "NMR", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ErrorTally errors;
    const tChannel curve = asciicore::read_curve_line(c.line, errors);
    EXPECT_EQ(errors.count, c.errors);
    EXPECT_EQ(errors.text, c.error);
    // With a from clause the name lies in Name, otherwise in the first DLIS slot; one column
    // serves both.
    EXPECT_EQ(curve.Name.empty() ? curve.OtherName[0] : curve.Name, c.dlis_name);
  }
}

// Starts arrive as 1200, 1100 and 1200 again but are kept sorted. The second 1200 changes the
// spacing from 0.25 to 0.2 instead of adding an entry, so four lines give a count of 3, with the
// default zone in slot 0.
TEST(StepLine, GivesTheDefaultStepAndZonesInOrderOfTheirStarts) {
  StepZones steps;
  ErrorTally errors;
  asciicore::read_step_line("0.5 in FEET", steps, errors);
  asciicore::read_step_line("0.25 in f increasingfrom 1200", steps, errors);
  asciicore::read_step_line("0.1 in F increasingfrom 1100", steps, errors);
  asciicore::read_step_line("0.2 in F increasingfrom 1200", steps, errors);  // replaces
  EXPECT_EQ(errors.count, 0);
  EXPECT_EQ(steps.units, "F");
  EXPECT_EQ(steps.default_spacing, 0.5);
  ASSERT_EQ(steps.count, 3);
  EXPECT_EQ(steps.starts[0], asciicore::kAbsentValue);
  EXPECT_EQ(steps.spacings[0], 0.5);
  EXPECT_EQ(steps.starts[1], 1100);
  EXPECT_EQ(steps.spacings[1], 0.1);
  EXPECT_EQ(steps.starts[2], 1200);
  EXPECT_EQ(steps.spacings[2], 0.2);
}

TEST(StepLine, CountsASpacingNotAboveZeroAndPassesOverLinesWithoutANumber) {
  StepZones steps;
  ErrorTally errors;
  asciicore::read_step_line("abc in F", steps, errors);
  EXPECT_EQ(steps.count, 0);
  // The error does not stop the line: -1 still becomes the default spacing and makes a zone, so a
  // caller has to look at the tally.
  asciicore::read_step_line("-1 in M", steps, errors);
  EXPECT_EQ(errors.count, 1);
  EXPECT_EQ(errors.text, "Bad Step Rate");
  EXPECT_EQ(steps.default_spacing, -1);
  EXPECT_EQ(steps.count, 1);
  asciicore::read_step_line("0 in M", steps, errors);
  EXPECT_EQ(errors.count, 2);
  // A spacing alone empties the units; one without "in" leaves them.
  asciicore::read_step_line("0.5 of M", steps, errors);
  EXPECT_EQ(steps.units, "M");
  asciicore::read_step_line("0.5", steps, errors);
  EXPECT_EQ(steps.units, "");
}

// The table has to be asked before the first letter is taken, or ms would be cut to M, the unit of
// metres. Neither way finds anything for xyz, which leaves the units empty, as does an in with
// nothing behind it.
TEST(StepLine, KeepsAUnitOfTheUnitTableWholeAndOtherwiseTakesItsFirstLetter) {
  struct Case {
    const char* line;
    const char* units;
  };
  const Case cases[] = {
      {"0.5 in FEET", "F"}, {"0.5 in F", "F"}, {"0.1 in metres", "M"},
      {"1 in ms", "MS"},    {"1 in MS", "MS"}, {"1 in seconds", "S"},
      {"2 in IN", "IN"},    {"2 in xyz", ""},  {"0.5 in", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    StepZones steps;
    ErrorTally errors;
    asciicore::read_step_line(c.line, steps, errors);
    EXPECT_EQ(steps.units, c.units);
    // The old format's step lines take their unit by the same rule.
    StepZones old;
    // Only the keyword changes to capitals; find stops at the first match, so 2 in IN becomes 2 IN
    // IN. Each case needs a lower-case in after a blank, as replace throws out_of_range when find
    // gives npos.
    asciicore::read_old_step_line(
        std::string(c.line).replace(std::string(c.line).find(" in"), 3, " IN"), old);
    EXPECT_EQ(old.units, c.units);
  }
}

// The units belong to the whole set, not to one zone, so F on a later line does not replace M. The
// old reader takes the spacing and unit but makes no zone of FROM 1000 TO 2000: the count stays 0.
TEST(StepLine, TheFirstUnitDecidesAndTheOldFormatMakesNoZone) {
  StepZones steps;
  ErrorTally errors;
  asciicore::read_step_line("0.5 in M", steps, errors);
  asciicore::read_step_line("0.5 in F increasingfrom 10", steps, errors);
  EXPECT_EQ(steps.units, "M");

  StepZones old;
  asciicore::read_old_step_line("0.5 IN FEET FROM 1000 TO 2000", old);
  EXPECT_EQ(old.default_spacing, 0.5);
  EXPECT_EQ(old.units, "F");
  EXPECT_EQ(old.count, 0);
}

// The default zone takes one of the hundred places and the loop fills the other 99. They go in
// from 1999 down to 1901, so insert has to do the sorting: 1901 ends in slot 1 and 1999 in slot
// 99.
TEST(StepZones, KeepsAHundredZonesAndDropsTheNext) {
  StepZones steps;
  EXPECT_TRUE(steps.insert(0.5, asciicore::kAbsentValue));
  for (int zone = 1; zone < asciicore::kMostStepZones; ++zone) {
    EXPECT_TRUE(steps.insert(0.25, 2000.0 - zone));
  }
  EXPECT_EQ(steps.count, 100);
  EXPECT_FALSE(steps.insert(0.1, 5000));
  // Being full outweighs the match on an equal start, so the zone at 1999 keeps its spacing of
  // 0.25.
  EXPECT_FALSE(steps.insert(0.1, 1999));  // even one that would replace
  EXPECT_EQ(steps.count, 100);
  EXPECT_EQ(steps.starts[1], 1901);
  EXPECT_EQ(steps.starts[99], 1999);
  EXPECT_EQ(steps.spacings[99], 0.25);
  // The default zone is still free to change.
  EXPECT_TRUE(steps.insert(0.1, asciicore::kAbsentValue));
  EXPECT_EQ(steps.default_spacing, 0.1);
}

// The limit covers the reason alone; the prefix comes on top. The cases stand on both sides of it:
// 255 characters pass whole, and of 258 the closing "cut" is lost.
TEST(CannotOpenError, KeepsAtMost255CharactersOfTheReason) {
  const std::string prefix(asciicore::kCannotOpen);
  struct Case {
    std::string reason;
    std::string kept;
  };
  const Case cases[] = {
      {"No such file or directory", "No such file or directory"},
      {"", ""},
      {std::string(255, 'r'), std::string(255, 'r')},
      {std::string(255, 'r') + "cut", std::string(255, 'r')},
      {std::string(300, 'x'), std::string(255, 'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(asciicore::cannot_open_error(c.reason), prefix + c.kept) << c.reason.size();
  }
}

// The from list ends at the first empty slot: slot 2 is empty, so slot 3 is not written. Blanks at
// the end of the description are dropped.
TEST(OdfLinesWritten, CarryTheNameItsDlisNamesAndClauses) {
  Parameter constant;
  constant.Name = "GR";
  constant.OtherName[0] = "GR_EDTC";
  constant.OtherName[1] = "GR";
  constant.OtherName[3] = "NOT_AFTER_A_GAP";
  constant.RequiredUnit = "GAPI";
  constant.Precision = "8.2";
  constant.Description = "Gamma ray  ";
  EXPECT_EQ(asciicore::constant_line(constant),
            "GR in GAPI from GR_EDTC or GR prec 8.2 // Gamma ray");

  // With Name empty the first DLIS name heads the line and only those after it follow from, so a
  // single name, like RHOB below, gets no from.
  Parameter plain;
  plain.OtherName[0] = "BHT";
  plain.OtherName[1] = "BHT2";
  EXPECT_EQ(asciicore::constant_line(plain), "BHT from BHT2");

  tChannel curve;
  curve.OtherName[0] = "RHOB";
  curve.Origin = 2;
  // Set to 7 to show that it is not written: the flag adds ;0;2, with Origin last and 0 in the
  // copy's place.
  curve.Copy = 7;
  curve.AveMethod = asciicore::eClosest;
  EXPECT_EQ(asciicore::curve_line(curve, true), "RHOB;0;2 using Closest");
  EXPECT_EQ(asciicore::curve_line(curve, false), "RHOB using Closest");
  // A curve line puts prec ahead of using, spells eAverage as Averaging and has two blanks before
  // the description mark, where a constant line has one.
  curve.AveMethod = asciicore::eAverage;
  curve.Description = "Bulk density";
  curve.Precision = "F10.3";
  EXPECT_EQ(asciicore::curve_line(curve, false),
            "RHOB prec F10.3 using Averaging  // Bulk density");
}

}  // namespace
