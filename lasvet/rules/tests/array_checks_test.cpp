// Group 9 of version 3.0: the elements of array channels in the column
// definition sections.

#include "lasvet/rules/array_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// A definition line: mnemonic, unit and format.
struct ArrayDefinition {
  std::string mnemonic;
  std::string unit;
  std::string format;
};

// Builds each test file from lists of definitions, so that a case states just the channels that
// matter to it.
class ArrayChecks : public test_support::LasFiles {
 protected:
  // A file with one definition section (and its data section) per list.
  std::string load(const std::vector<std::vector<ArrayDefinition>>& sections) {
    // The version section comes first and states 3.0, the version whose group 9 is tested.
    LasFile las;
    las.section("Version").parameter("VERS", "", "3.0", "x");
    int family = 0;
    for (const std::vector<ArrayDefinition>& definitions : sections) {
      // Numbering the families keeps their titles apart: two lists give Set1_Definition and
      // Set1_Data, then Set2_Definition and Set2_Data.
      const std::string name = "Set" + std::to_string(++family);
      las.section(name + "_Definition");
      // The format travels in braces at the end of the description, so {"NMR[2]", "MS", "AF;5"} is
      // written with the description "x {AF;5}".
      for (const ArrayDefinition& d : definitions) las.parameter(d.mnemonic, d.unit, "", "x {" + d.format + "}");
      las.section(name + "_Data | " + name + "_Definition").line("1");
    }
    return load3("arrays.las", las);
  }
};

TEST_F(ArrayChecks, TheElementsOfArrays) {
  const ArrayDefinition depth = {"DEPT", "M", "F"};
  struct Case {
    const char* what;
    std::vector<std::vector<ArrayDefinition>> sections;
    GroupOutcomes expected;
  };
  // Slot n holds check 9.(n+1). A first element other than 1 is reported with a comma after it, a
  // gap with a line end. Units are compared with the first element's without regard to case: "ms"
  // passes after "MS", while "S" is a finding.
  const Case cases[] = {
      {"elements 1 to 3", {{depth, {"NMR[1]", "MS", "AF;0"}, {"NMR[2]", "MS", "AF;5"}, {"NMR[3]", "MS", "AF;10"}}}, {}},
      {"no array", {{depth, {"GR", "GAPI", "F"}}}, {}},
      {"element 2 first", {{{"NMR[2]", "MS", "AF;5"}, {"NMR[3]", "MS", "AF;10"}, {"T[2]", "S", "A"}}}, {"", "NMR[2],"}},
      {"another channel between elements",
       {{{"NMR[1]", "MS", "AF;0"}, {"GR", "GAPI", "F"}, {"NMR[2]", "MS", "AF;5"}}},
       {"", "", "NMR[2]\r\n"}},
      {"an element missing", {{{"NMR[1]", "MS", "AF;0"}, {"NMR[3]", "MS", "AF;5"}}}, {"", "NMR[3]\r\n"}},
      {"fewer format parts",
       {{{"NMR[1]", "MS", "AF10.4;1;2"}, {"NMR[2]", "MS", "AF10.4;1"}}},
       {"", "", "", "NMR[2], format was: {AF10.4;1}\r\n"}},
      {"another unit",
       {{{"NMR[1]", "MS", "AF;0"}, {"NMR[2]", "ms", "AF;5"}, {"NMR[3]", "S", "AF;10"}}},
       {"", "", "", "", "NMR[3], unit was: S, first was: MS\r\n"}},
      // Checks 9.2 to 9.5 are not performed then, nor is a later section
      // looked at.
      {"an element without its number", {{{"NMR", "MS", "AF"}, {"T[2]", "S", "AF"}}, {{"X[5]", "S", "AF"}}},
       {"NMR\r\n", " ", " ", " ", " "}},
      {"each section afresh, each array once",
       {{{"NMR[2]", "MS", "AF"}}, {{"NMR[2]", "MS", "AF"}, {"T[1]", "S", "AF"}, {"T[2]", "S", "AF"}}},
       {}},
  };
  for (const Case& c : cases) {
    const std::string path = load(c.sections);
    GroupOutcomes slots;
    // The preset blanks show which checks ran: a check that passes must empty its slot, and one
    // that was not performed leaves its blank.
    for (size_t slot = 0; slot < 5; ++slot) slots[slot] = " ";
    // A default GroupOutcomes has empty text in every slot, which is the pass that goes with
    // status -1.
    const bool passes = c.expected == GroupOutcomes();
    EXPECT_EQ(checkArrayChannels3(path, slots), passes ? -1 : 1) << c.what;
    EXPECT_EQ(slots, c.expected) << c.what;
  }

  // Without a definition section the slots keep what the caller preset.
  LasFile none;
  none.section("Version").parameter("VERS", "", "3.0", "x");
  // The run state is shared between tests, so the version is set here before the sections are
  // looked up.
  runState().lasVersion = kLasVersion3;
  ASSERT_EQ(findLogSections(write("none.las", none)), -1);
  GroupOutcomes preset;
  preset[0] = " ";
  // The status is 1 although nothing was found, because the untouched blank is not an empty
  // outcome.
  EXPECT_EQ(checkArrayChannels3(pathOf("none.las"), preset), 1);
  EXPECT_EQ(preset[0], " ");
}

TEST_F(ArrayChecks, TheElementNumberOfAMnemonic) {
  struct Case {
    const char* mnemonic;
    int64_t index;
  };
  // Fractions round half to even, so 1.5 and 2.5 both give 2. The number may exceed 16 bits
  // (99999) and needs no name before it ("[3]"), while an empty, negative or huge one gives -1.
  const Case cases[] = {{"NMR[1]", 1},    {" NMR[02] ", 2}, {"NMR[1.5]", 2},   {"NMR[2.5]", 2},    {"NMR[99999]", 99999},
                        {"NMR", -1},      {"NMR[x]", -1},   {"NMR[1]x", -1},   {"NMR]1[", -1},     {"NMR[]", -1},
                        {"NMR[-1]", -1},  {"NMR[1e300]", -1}, {"NMR[1", -1},   {"[3]", 3}};
  for (const Case& c : cases) EXPECT_EQ(arrayIndex(c.mnemonic), c.index) << c.mnemonic;
}

}  // namespace
