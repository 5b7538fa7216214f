// Group 4 of versions 1.2 and 2.0: header lines, data lines, and the wrap
// structure against WRAP.

#include "lasvet/rules/line_structure_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// A section for a test file, as its title and its lines. The lines are spelled out in full and not
// built by parameter(), so a case can hold a malformed one.
struct StructureSection {
  std::string title;
  std::vector<std::string> lines;
};

// ~Version with the WRAP value, ~Well, ~Curve (DEPT, GR), the sections
// given, then ~A with the data lines.
LasFile structureFile(const std::string& wrap, const std::vector<StructureSection>& sections,
                      const std::vector<std::string>& data) {
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", wrap, "x");
  las.section("Well").parameter("STRT", "M", "1000.0", "x");
  las.section("Curve").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
  // These sections stand between ~Curve and ~A, so the last one given is the one right before the
  // data. Tests that need another order build their file themselves.
  for (const StructureSection& section : sections) {
    las.section(section.title);
    for (const std::string& line : section.lines) las.line(line);
  }
  las.section("A");
  for (const std::string& line : data) las.line(line);
  return las;
}

// Three records of a depth and one value, matching the two curves DEPT and GR. They give no
// finding of their own with WRAP set to NO, so a finding in a header test comes from the line
// under test.
const std::vector<std::string> kTwoFieldData = {"1000.0 1", "1000.5 2", "1001.0 3"};

// The form in which a finding on a single line is reported. Each entry opens with its own line
// break, so several findings in one slot are simply joined, and a test expects the sum of their
// entries.
std::string entry(const std::string& message, const std::string& line) {
  return "\r\n" + message + "\r\n" + line;
}

// Writes a file, prepares it and runs checkLineStructure2 on it. The tests below tell the slots
// apart by what lands in them: 0 takes mnemonics, 1 units, 4 the shape of lines and TABs, 5
// missing data lines and 6 the wrap structure.
class LineStructure : public test_support::LasFiles {
 protected:
  // The status is -1 for a file without findings, 1 for one with findings and 0 when the file
  // could not be read. The lines and fields are what the check hands back about the shape of a
  // record.
  struct Run {
    int16_t status;
    GroupOutcomes slots;
    int16_t lines = 0;
    int16_t fields = 0;
  };

  Run check(const LasFile& las, const std::string& wrap) {
    const std::string path = write("structure.las", las);
    prepare(path);
    Run run{0, {}};
    // The blanks stand for slots not yet judged. A slot that the check forgets to clear would keep
    // its blank and fail the comparison with an empty text. Slot 3 is not filled and has to stay
    // empty.
    for (int slot : {0, 1, 2, 4, 5, 6}) run.slots[static_cast<size_t>(slot)] = " ";
    run.status = checkLineStructure2(path, wrap, run.lines, run.fields, run.slots);
    return run;
  }
};

TEST_F(LineStructure, ACleanFilePassesAndHandsOnItsRecordShape) {
  // Comparing with a fresh GroupOutcomes requires that all the blanks set by check() are gone, not
  // just that no finding was added.
  const Run run = check(test_support::certifiable("2.0", true), "YES");
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.slots, GroupOutcomes{});
  EXPECT_EQ(run.lines, 2);
  EXPECT_EQ(run.fields, 3);
}

TEST_F(LineStructure, DataLinesThatAreNoData) {
  struct Case {
    const char* what;
    std::vector<std::string> data;
    std::string finding;
  };
  // The tests on a data line do not exclude each other: " #\t" is reported first as a comment and
  // then for its TAB. The entry for a blank line quotes an empty line and so ends in a line break.
  const Case cases[] = {
      {"a comment", {"1000.0 1", "# note", "1000.5 2"}, entry("Comment Line in ~Ascii Section", "# note")},
      {"a blank line", {"1000.0 1", "", "1000.5 2"}, entry("Blank Line in ~Ascii Section", "")},
      {"a TAB", {"1000.0 1", "1000.5\t2"}, entry("Tab character(s) found.", "1000.5\t2")},
      {"a commented TAB", {"1000.0 1", " #\t"},
       entry("Comment Line in ~Ascii Section", " #\t") + entry("Tab character(s) found.", " #\t")},
  };
  for (const Case& c : cases) {
    const Run run = check(structureFile("NO", {}, c.data), "NO");
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.slots[4], c.finding) << c.what;
    // The odd lines leave the wrap judgement alone: the records around them still read as one line
    // each.
    EXPECT_EQ(run.slots[6], "") << c.what;
  }
}

TEST_F(LineStructure, HeaderLinesByTheirClassAndFields) {
  struct Case {
    const char* what;
    std::string line;
    size_t slot;
    std::string finding;
  };
  // A TAB in a header line is quoted as <Tab>, whereas the data section quotes it as it is. The
  // last four lines have the shapes that classifyLine codes as 4, 6, 5 and 7; the first two have a
  // colon inside the mnemonic or the unit.
  const Case cases[] = {
      {"an illegal mnemonic", "A:B.M   1 : x", 0, entry("Illegal mnemonic: ", "A:B.M   1 : x")},
      {"an illegal unit", "BHT.DE:G  35.5 : x", 1, entry("Illegal Unit: ", "BHT.DE:G  35.5 : x")},
      {"no mnemonic", ".M   1 : x", 0, entry("Missing Mnemonic", ".M   1 : x")},
      {"a blank in the mnemonic", "DE PT.M  1 : x", 0, entry("Mnemonic has embedded space(s)", "DE PT.M  1 : x")},
      {"a TAB", "GR.GAPI\t1\t: x", 4, entry("Tab characters used on the line: ", "GR.GAPI<Tab>1<Tab>: x")},
      {"no parameter shape", "just some text", 4, entry("Unknown or undetermined line type", "just some text")},
  };
  for (const Case& c : cases) {
    // The line stands in ~Well.
    LasFile las;
    las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
    las.section("Well").line(c.line);
    las.section("Curve").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
    las.section("A");
    for (const std::string& line : kTwoFieldData) las.line(line);
    const Run run = check(las, "NO");
    EXPECT_EQ(run.status, 1) << c.what;
    // Looks at all seven slots, so that a finding which also spills into a second slot fails the
    // test.
    for (size_t slot = 0; slot < 7; ++slot)
      EXPECT_EQ(run.slots[slot], slot == c.slot ? c.finding : "") << c.what << " slot " << slot;
  }
  // One line can fail several tests, each in its own check.
  const Run run = check(structureFile("NO", {{"Parameter", {"A:B.C:D  1 : x"}}, {"Other", {}}}, kTwoFieldData), "NO");
  // The mnemonic is "A:B" and the unit "C:D", so the one line is reported in slots 0 and 1, quoted
  // whole both times.
  EXPECT_EQ(run.slots[0], entry("Illegal mnemonic: ", "A:B.C:D  1 : x"));
  EXPECT_EQ(run.slots[1], entry("Illegal Unit: ", "A:B.C:D  1 : x"));
}

// Moves one bad line through the sections and their orders. The expected text holds a single
// entry, so the test fails both when a section is skipped and when its lines are read twice.
TEST_F(LineStructure, EveryHeaderSectionIsReadInItsOwnBody) {
  // The colon in the unit "DE:G" makes this line a finding for slot 1 and no other slot.
  const std::string bad = "BHT.DE:G  35.5 : x";
  const std::string finding = entry("Illegal Unit: ", bad);
  const StructureSection well{"Well", {"STRT.M  1000.0 : x"}};
  const StructureSection curve{"Curve", {"DEPT.M  : x", "GR.GAPI  : x"}};
  const StructureSection curveWithBad{"Curve", {"DEPT.M  : x", "GR.GAPI  : x", bad}};
  const StructureSection data{"A", kTwoFieldData};
  struct Case {
    const char* what;
    std::string before;  // a line before the first title, when not empty
    std::vector<StructureSection> sections;  // after ~Version
    std::string finding;
  };
  const Case cases[] = {
      {"a clean ~P right before ~A", "", {well, curve, {"Parameter", {"BHT.DEGC  35.5 : x"}}, data}, ""},
      {"~P right before ~A", "", {well, curve, {"Parameter", {bad}}, data}, finding},
      {"~C right before ~A", "", {well, curveWithBad, data}, finding},
      // ~O holds free text: its lines are not judged.
      {"~O between ~P and ~A: ~O", "", {well, curve, {"Parameter", {}}, {"Other", {bad}}, data}, ""},
      {"~O between ~P and ~A: ~P", "", {well, curve, {"Parameter", {bad}}, {"Other", {}}, data}, finding},
      {"~A before ~P: the ~C before it", "", {well, curveWithBad, data, {"Parameter", {}}}, finding},
      {"~A before ~P: ~P", "", {well, curve, data, {"Parameter", {bad}}}, finding},
      {"a line before the first title", bad, {well, curve, data}, finding},
      // Sections of another kind are not read, wherever they stand.
      {"another kind before ~A", "", {well, curve, {"Parameter", {}}, {"Zones", {bad}}, data}, ""},
      {"another kind between headers", "", {well, {"Zones", {bad}}, curve, {"Parameter", {}}, data}, ""},
  };
  for (const Case& c : cases) {
    LasFile las;
    // This line goes in before ~Version and so belongs to no section, yet it is judged like a
    // header line.
    if (!c.before.empty()) las.line(c.before);
    las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
    for (const StructureSection& section : c.sections) {
      las.section(section.title);
      for (const std::string& line : section.lines) las.line(line);
    }
    const Run run = check(las, "NO");
    // The expected status follows from the finding: a row without one has to pass as a clean file,
    // not merely leave slot 1 empty.
    EXPECT_EQ(run.status, c.finding.empty() ? -1 : 1) << c.what;
    for (size_t slot = 0; slot < 7; ++slot)
      EXPECT_EQ(run.slots[slot], slot == 1 ? c.finding : "") << c.what << " slot " << slot;
  }
  // The entries follow the file's order: ~Well's before the ~Parameter's
  // that used to be skipped.
  const std::string other = "GR.GA:PI  1 : x";
  // Two different bad lines are needed here, since with the same line twice the order of the
  // entries could not be seen.
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
  las.section("Well").line(bad);
  las.section("Curve").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
  las.section("Parameter").line(other);
  las.section("A");
  for (const std::string& line : kTwoFieldData) las.line(line);
  EXPECT_EQ(check(las, "NO").slots[1], finding + entry("Illegal Unit: ", other));
}

TEST_F(LineStructure, OtherHoldsFreeTextWhereverItStands) {
  // Remarks and lines of any shape in ~Other (~O) are no findings; the
  // sections around it are judged as ever.
  const std::vector<std::string> remarks = {"     Note: The tools stuck at 625 metres.", "BHT.DE:G  35.5 : x",
                                            "just words", "\tTAB first", ".M : x", "DE PT.M : x"};
  const std::string badLine = "GR.GA:PI  1 : x";
  struct Case {
    const char* what;
    std::vector<StructureSection> sections;  // after ~Version, ~Well and ~Curve
    std::vector<std::string> data;
    std::string finding;  // in slot 1
  };
  // The section is known as ~Other by a short, a full or a longer title. A bad ~Parameter line on
  // either side of it is still found, so skipping the remarks neither starts too early nor runs on
  // too long.
  const Case cases[] = {
      {"~Other right before ~A", {{"Parameter", {}}, {"Other", remarks}}, kTwoFieldData, ""},
      {"~OTHER INFORMATION before ~Parameter", {{"OTHER INFORMATION", remarks}, {"Parameter", {}}}, kTwoFieldData,
       ""},
      {"~O before a bad ~Parameter", {{"O", remarks}, {"Parameter", {badLine}}}, kTwoFieldData,
       entry("Illegal Unit: ", badLine)},
      {"a bad ~Parameter before ~O", {{"Parameter", {badLine}}, {"O", remarks}}, kTwoFieldData,
       entry("Illegal Unit: ", badLine)},
  };
  for (const Case& c : cases) {
    const Run run = check(structureFile("NO", c.sections, c.data), "NO");
    EXPECT_EQ(run.status, c.finding.empty() ? -1 : 1) << c.what;
    for (size_t slot = 0; slot < 7; ++slot)
      EXPECT_EQ(run.slots[slot], slot == 1 ? c.finding : "") << c.what << " slot " << slot;
  }
  // ~Other after the data is not judged either.
  LasFile las = structureFile("NO", {}, kTwoFieldData);
  // The data section has to end at this title. If the remarks were read as data, the one with a
  // TAB would be reported in slot 4, as in the test of data lines above.
  las.section("Other");
  for (const std::string& remark : remarks) las.line(remark);
  const Run run = check(las, "NO");
  EXPECT_EQ(run.slots[4], "");
  EXPECT_EQ(run.slots[1], "");
}

// Compares the WRAP value with the structure found in the data. The value is read without regard
// to case and reported in capitals, and a value other than YES or NO gives no mismatch.
TEST_F(LineStructure, TheDataAgainstTheWrapValue) {
  const std::string mismatch = "WRAP value does not match ~ASCII section structure. WRAP =";
  // Each record is a line with the depth alone and a line with seven values: 1 + 7 = 8 fields, one
  // for each of the eight curves declared below.
  const std::vector<std::string> wrapped = {"1000.0", "1 2 3 4 5 6 7", "1000.5", "1 2 3 4 5 6 7", "1001.0", "1 2 3 4 5 6 7"};
  struct Case {
    const char* what;
    std::string wrap;
    std::vector<std::string> data;
    std::string finding;
  };
  // The irregular rows hold 2, 3 and 1 fields, which fit neither structure, so the message says
  // that it could not be determined and names no WRAP value.
  const Case cases[] = {
      {"YES on one-line records", "YES", kTwoFieldData, mismatch + "YES while ~ASCII structure looks like NO"},
      {"yes on one-line records", "yes", kTwoFieldData, mismatch + "YES while ~ASCII structure looks like NO"},
      {"NO on wrapped records", "NO", wrapped, mismatch + "NO while ~ASCII structure looks like YES"},
      {"YES on wrapped records", "YES", wrapped, ""},
      {"another value", "MAYBE", kTwoFieldData, ""},
      {"irregular records", "NO", {"1 2", "1 2 3", "1"},
       "Error determining Wrap structure. Likely missing or extra channels at some depths."},
  };
  for (const Case& c : cases) {
    // Eight curves, so that records of 1 and 7 fields are read whole.
    LasFile las;
    las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", c.wrap, "x");
    las.section("Curve");
    for (const char* curve : {"DEPT", "A", "B", "C", "D", "E", "F", "G"}) las.parameter(curve, "M", "", "x");
    las.section("A");
    for (const std::string& line : c.data) las.line(line);
    // Only slot 6 is compared: the two-field data has fewer fields than the eight curves, and this
    // test makes no claim about the other slots or the status.
    EXPECT_EQ(check(las, c.wrap).slots[6], c.finding) << c.what;
  }
}

// An empty data section is reported twice, as missing lines in slot 5 and as an undetermined
// structure in slot 6. That message ends differently from the one for irregular records. Neither
// quotes a line, so they are not built with entry().
TEST_F(LineStructure, ADataTitleWithNothingAfterIt) {
  const Run run = check(structureFile("NO", {}, {}), "NO");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.slots[5], "No data lines in ASCII section");
  EXPECT_EQ(run.slots[6], "Error determining Wrap structure. Likely bad file.");
  EXPECT_EQ(run.lines, 0);
}

TEST_F(LineStructure, AFileThatCannotBeReadIsAFailure) {
  const std::string path = write("structure.las", structureFile("NO", {}, kTwoFieldData));
  prepare(path);
  // Removed only after prepare() has seen it, so the failure arises in the check itself.
  std::filesystem::remove(path);
  int16_t lines = 0;
  int16_t fields = 0;
  GroupOutcomes slots;
  slots[5] = " ";
  EXPECT_EQ(checkLineStructure2(path, "NO", lines, fields, slots), 0);
  // The failure is told by the status 0 alone; the slot keeps what the caller put there, so a
  // caller must look at the status before it reads the slots.
  EXPECT_EQ(slots[5], " ");
}

}  // namespace
