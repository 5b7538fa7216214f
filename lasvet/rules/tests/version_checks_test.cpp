// Group 2: the ~Version section's presence, its VERS, WRAP and DLM lines,
// their values, order and number, for version 3.0 and for 1.2/2.0.

#include "lasvet/rules/version_checks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

struct VersionLine {
  std::string mnemonic;
  std::string value;
};

// Tests load a small file and then call checkVersionSection, which takes no path: it works on what
// load left in the run state, the section index and the version table.
class VersionChecks : public test_support::LasFiles {
 protected:
  // A file whose version section, titled `title`, holds the lines; then
  // ~Well and the data. Loaded as the sequence loads it for `version`.
  std::string load(float version, const std::string& title, const std::vector<VersionLine>& lines) {
    LasFile las;
    las.section(title);
    for (const VersionLine& line : lines) las.parameter(line.mnemonic, "", line.value, "x");
    las.section("Well").parameter("STRT", "M", "1000", "x").section("A").line("1000 1");
    const std::string path = write("version.las", las);
    // The order matters. The reset comes first, since it would wipe the fields set after it, and
    // the index has to be built before the section is looked up in it.
    runState() = RunState();
    runState().lasFile = path;
    runState().lasVersion = version;
    runState().dlmChar = " ";
    EXPECT_EQ(findLogSections(path), -1);
    std::string foundName;
    // The short title is used only when no full ~Version is found, so a file titled ~V still has
    // its lines in the table when the checks run.
    const bool full = lookupSection(path, "Version", foundName) > 0;
    readSectionLines(path, runState().versionTable, full ? "Version" : "V");
    return path;
  }
};

// Passes every version 3 check; the failing cases change one aspect of it.
const std::vector<VersionLine> kClean3 = {{"VERS", "3.0"}, {"WRAP", "NO"}, {"DLM", "COMMA"}};

TEST_F(VersionChecks, Version3) {
  // A blank slot marks a check that was not judged, in contrast to the empty text of a pass.
  const std::string blank = " ";
  struct Case {
    const char* what;
    std::string title;
    std::vector<VersionLine> lines;
    int16_t status;
    GroupOutcomes expected;  // slots 1 to 9
  };
  // A check that cannot be judged gives way to the one that explains why. Without a DLM line slot
  // 4 names it and slots 5 to 9 stay blank; with two DLM lines slot 9 reports them and only the
  // order check, slot 8, stays blank. Late lines are listed as VERS, WRAP, DLM and not in file
  // order, so VERS in 5th place comes before WRAP in 4th. VERS is judged by its text too: "3.0E0"
  // equals 3 but is refused. The title ~V does not count as a version section here.
  const Case cases[] = {
      {"clean", "Version", kClean3, -1, {}},
      {"VERS 2.0 after a sniffed 3.0",
       "Version",
       {{"VERS", "2.0"}, {"WRAP", "NO"}, {"DLM", "SPACE"}},
       1,
       {"", "", "", "",
        "Mismatched VERS value, 2.0and 3. Version intially determined and read from VERS are different."}},
      {"VERS 3.0E0",
       "Version",
       {{"VERS", "3.0E0"}, {"WRAP", "NO"}, {"DLM", "TAB"}},
       1,
       {"", "", "", "",
        "Invalid VERS value, 3.0E0. Version must be 1.2, 2 or 3 before other checks can be attempted"}},
      {"VERS not a number",
       "Version",
       {{"VERS", "three"}, {"WRAP", "NO"}, {"DLM", "SPACE"}},
       1,
       {"", "", "", "",
        "VERS value is invalid (not a number) or VERS not found to read value from. Value read was: three"}},
      {"WRAP YES",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "YES"}, {"DLM", "COMMA"}},
       1,
       {"", "", "", "", "", "Invalid WRAP value was, 'YES'"}},
      {"DLM a comma",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}, {"DLM", ","}},
       1,
       {"", "", "", "", "", "", "Invalid DLM value, comma character found instead of word COMMA"}},
      {"DLM empty",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}, {"DLM", ""}},
       1,
       {"", "", "", "", "", "", "Invalid DLM value, (No Value)"}},
      {"DLM a word",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}, {"DLM", "PIPE"}},
       1,
       {"", "", "", "", "", "", "Invalid DLM value, PIPE"}},
      {"DLM fifth",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}, {"CREA", "x"}, {"UWI", "x"}, {"DLM", "COMMA"}},
       1,
       {"", "", "", "", "", "", "", "DLM not 1st, 2nd or 3rd. It was 5th\r\n"}},
      {"VERS and WRAP late",
       "Version",
       {{"DLM", "COMMA"}, {"A", "x"}, {"B", "x"}, {"WRAP", "NO"}, {"VERS", "3.0"}},
       1,
       {"", "", "", "", "", "", "",
        "VERS not 1st, 2nd or 3rd. It was 5th\r\nWRAP not 1st, 2nd or 3rd. It was 4th\r\n"}},
      {"two DLM lines: the order check gives way",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}, {"DLM", "COMMA"}, {"DLM", "COMMA"}},
       1,
       {"", "", "", "", "", "", "", blank, "More than one VERS, WRAP or DLM parameter data line found"}},
      {"no DLM line",
       "Version",
       {{"VERS", "3.0"}, {"WRAP", "NO"}},
       1,
       {"", "", "", "DLM mnemonic missing. ", blank, blank, blank, blank, blank}},
      {"titled ~V",
       "V",
       kClean3,
       1,
       {"Version section not found", blank, blank, blank, blank, blank, blank, blank, blank}},
  };
  for (const Case& c : cases) {
    load(3.0f, c.title, c.lines);
    GroupOutcomes slots;
    std::string wrap = "old";
    EXPECT_EQ(checkVersionSection(wrap, slots), c.status) << c.what;
    EXPECT_EQ(slots, c.expected) << c.what;
    // A VERS value that disagrees is only reported; the version the run started with stays in
    // force.
    EXPECT_EQ(runState().lasVersion, 3.0f) << c.what;
  }
}

TEST_F(VersionChecks, Versions12And20) {
  const std::string blank = " ";
  struct Case {
    const char* what;
    float version;
    std::string title;
    std::vector<VersionLine> lines;
    int16_t status;
    GroupOutcomes expected;
    // What the caller's wrap text must hold after the call.
    std::string wrap;
  };
  // There is no DLM here, so the value checks move up a slot: VERS is judged in slot 4 and WRAP in
  // slot 5. VERS is compared as a number, so "1.20" agrees with 1.2. WRAP is accepted in either
  // letter case and handed back as written. A second WRAP line is reported in both slot 6 and slot
  // 9. The short title ~V is enough for these versions.
  const Case cases[] = {
      {"clean 2.0", 2.0f, "Version Information", {{"VERS", "2.0"}, {"WRAP", "NO"}}, -1, {}, "NO"},
      {"clean 1.2 titled ~V, WRAP yes", 1.2f, "V", {{"VERS", "1.20"}, {"WRAP", "yes"}}, -1, {}, "yes"},
      {"VERS 3 in a 2.0 run",
       2.0f,
       "Version",
       {{"VERS", "3"}, {"WRAP", "NO"}},
       1,
       {"", "", "", "Mismatched VERS value, 3and 2. Version intially determined and read from VERS are different."},
       "NO"},
      {"VERS 1.5",
       2.0f,
       "Version",
       {{"VERS", "1.5"}, {"WRAP", "NO"}},
       1,
       {"", "", "", "Invalid VERS value, 1.5. Version must be 1.2, 2 or 3 before other checks can be attempted"},
       "NO"},
      {"WRAP maybe",
       2.0f,
       "Version",
       {{"VERS", "2.0"}, {"WRAP", "MAYBE"}},
       1,
       {"", "", "", "", "Invalid WRAP value was, 'MAYBE', must be NO or YES"},
       "MAYBE"},
      {"two WRAP lines",
       2.0f,
       "Version",
       {{"VERS", "2.0"}, {"WRAP", "NO"}, {"WRAP", "NO"}},
       1,
       {"", "", "", "", "", "More than one VERS, WRAP parameter data line found", "", "",
        "More than one VERS, WRAP parameter data line found"},
       "NO"},
      {"no VERS line",
       2.0f,
       "Version",
       {{"WRAP", "NO"}},
       1,
       {"", "VERS mnemonic missing. ", "", "", blank, blank},
       "NO"},
      {"no WRAP line", 2.0f, "Version", {{"VERS", "2.0"}}, 1, {"", "", "WRAP mnemonic missing. ", "", blank, blank}, " "},
      {"no version section",
       2.0f,
       "Other",
       {{"VERS", "2.0"}, {"WRAP", "NO"}},
       1,
       {"Version section not found", blank, blank, blank, blank, blank},
       "old"},
  };
  for (const Case& c : cases) {
    load(c.version, c.title, c.lines);
    GroupOutcomes slots;
    // The marker tells a text left alone from one written: without a version section it stays
    // "old", without a WRAP line it becomes a blank, and without a VERS line it still receives the
    // WRAP value.
    std::string wrap = "old";
    EXPECT_EQ(checkVersionSection(wrap, slots), c.status) << c.what;
    EXPECT_EQ(slots, c.expected) << c.what;
    EXPECT_EQ(wrap, c.wrap) << c.what;
    EXPECT_EQ(runState().lasVersion, c.version) << c.what;
  }
}

TEST_F(VersionChecks, ADlmValueHoldingATab) {
  // The file reader takes no value from a line holding a TAB, so such a
  // value reaches the table only from elsewhere.
  load(3.0f, "Version", kClean3);
  // The value of the third line, DLM. The blanks around the TAB show that it is reported as a TAB
  // even when it is not the whole value.
  runState().versionTable.cell(2, 3) = " \t ";
  GroupOutcomes slots;
  std::string wrap;
  EXPECT_EQ(checkVersionSection(wrap, slots), 1);
  EXPECT_EQ(slots, (GroupOutcomes{"", "", "", "", "", "", "Invalid DLM value, TAB character(s) found instead of word TAB"}));
}

TEST_F(VersionChecks, AFailureAnswersZeroWithTheSlotsAsTheyStood) {
  load(2.0f, "Version", {{"VERS", "2.0"}, {"WRAP", "NO"}});
  // A table without columns cannot be read.
  runState().versionTable = TextTable(0, 2);
  GroupOutcomes slots;
  std::string wrap;
  // 0 sets a failed run apart from -1 for a pass and 1 for findings. Slots 2 to 6 hold the blank
  // of checks not judged, so none of them can be taken for a pass.
  EXPECT_EQ(checkVersionSection(wrap, slots), 0);
  EXPECT_EQ(slots, (GroupOutcomes{"", " ", " ", " ", " ", " "}));
}

}  // namespace
