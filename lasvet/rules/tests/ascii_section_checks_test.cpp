// Group 7 of versions 1.2 and 2.0: the data section's records, its place
// and its line lengths.

#include "lasvet/rules/ascii_section_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// ~Version, ~Curve with `curves` channels, ~A with the data lines, then the
// titles of the sections after it (each without a body).
LasFile asciiFile(const std::string& wrap, int curves, const std::vector<std::string>& data,
                  const std::vector<std::string>& after = {}) {
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", wrap, "x");
  las.section("Curve");
  // The channels are C0, C1 and so on. Their number is what the ~Curve count is compared with,
  // independently of the `fields` argument of the check.
  for (int c = 0; c < curves; ++c) las.parameter("C" + std::to_string(c), "M", "", "x");
  las.section("A");
  for (const std::string& line : data) las.line(line);
  for (const std::string& title : after) las.section(title);
  return las;
}

// A line of `length` characters: blanks, then the text.
std::string lineOf(size_t length, const std::string& text) { return std::string(length - text.size(), ' ') + text; }

class AsciiSection : public test_support::LasFiles {
 protected:
  // The status and the slots of one call, kept together so that a test can judge both.
  struct Run {
    int16_t status;
    GroupOutcomes slots;
  };

  // Writes the file, prepares the run state and runs the checks. `lines` is the number of lines in
  // a wrapped record and `fields` the number of fields expected in a record; both are passed as
  // given and need not match the file.
  Run check(const LasFile& las, const std::string& wrap, int16_t lines, int16_t fields, bool doWrap = false) {
    const std::string path = write("ascii.las", las);
    prepare(path);
    // Set on every call, because the run state is shared and would otherwise keep the previous
    // case's choice.
    runState().doWrap = doWrap;
    // The four slots start with the blank of a check not performed, so an empty slot afterwards
    // shows that the checks cleared it.
    Run run{0, {" ", " ", " ", " "}};
    run.status = checkAsciiSection(path, wrap, lines, fields, run.slots);
    return run;
  }
};

TEST_F(AsciiSection, CleanFilesPass) {
  EXPECT_EQ(check(test_support::certifiable(), "NO", 1, 3, true).status, -1);
  const Run wrapped = check(test_support::certifiable("2.0", true), "YES", 2, 3, true);
  EXPECT_EQ(wrapped.status, -1);
  // Compares all slots of the group, so none of the preset blanks may be left over.
  EXPECT_EQ(wrapped.slots, GroupOutcomes{});
}

TEST_F(AsciiSection, Findings) {
  // The text is padded on the left to the full length and still splits into two fields, so the
  // length is the one thing that can fail. "1000.0 1" has 8 characters and gets 247 blanks.
  const std::string long255 = lineOf(255, "1000.0 1");
  const std::string long79 = lineOf(79, "2");
  // The first line has the 15 fields expected and the second has 14, so the finding must quote the
  // second line.
  std::vector<std::string> fifteen = {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15", "1 2 3 4 5 6 7 8 9 10 11 12 13 14"};
  struct Case {
    const char* what;
    LasFile las;
    std::string wrap;
    int16_t lines;
    int16_t fields;
    bool doWrap;
    size_t slot;
    std::string finding;
  };
  // The longest lines that pass have 254 characters unwrapped and 78 wrapped; with a two-character
  // line end that makes 256 and 80. Unwrapped lengths are judged only with doWrap on, wrapped ones
  // also without it. In the wrapped case of 4 fields, two lines form a record: "1000.0" and "1 2"
  // give 3 fields, "1000.5" and "1 2 3" give 4. In the last case the record has the 2 fields asked
  // for, so just the ~Curve count in slot 0 differs.
  const Case cases[] = {
      {"255 characters under WRAP NO with the WRAP checks", asciiFile("NO", 2, {"1 2", long255}), "NO", 1, 2, true, 3,
       "Line too long for WRAP NO. Was 255 long. 256 is max.\r\n" + long255},
      {"255 characters under WRAP NO without them", asciiFile("NO", 2, {"1 2", long255}), "NO", 1, 2, false, 3, ""},
      {"254 characters under WRAP NO", asciiFile("NO", 2, {lineOf(254, "1000.0 1")}), "NO", 1, 2, true, 3, ""},
      {"79 characters in a wrapped record", asciiFile("YES", 2, {"1000.0", long79}), "YES", 2, 2, false, 3,
       "Line too long for WRAP YES. Was 79 long. 80 is max.\r\n" + long79},
      {"78 characters in a wrapped record", asciiFile("YES", 2, {"1000.0", lineOf(78, "2")}), "YES", 2, 2, true, 3,
       ""},
      {"an empty ~Other last", asciiFile("NO", 2, {"1 2"}, {"Other"}), "NO", 1, 2, false, 2,
       "~ASCII section is not last section in the file. ~Other was."},
      {"~Array last", asciiFile("NO", 2, {"1 2"}, {"Array"}), "NO", 1, 2, false, 2, ""},
      {"14 fields for 15 curves", asciiFile("NO", 15, fifteen), "NO", 1, 15, false, 1,
       "Space delimited column count differs from ~Curve channel count. Expected: 15. Found: 14\r\n"
       "1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
      {"a wrapped record of 4 fields", asciiFile("YES", 3, {"1000.0", "1 2", "1000.5", "1 2 3"}), "YES", 2, 3, false,
       1, "Space delimited column count differs from ~Curve channel count. Expected: 3. Found: 4\r\n1000.5 1 2 3"},
      // A file cut short: its last record is judged with the lines it has.
      {"the file ends inside a wrapped record", asciiFile("YES", 2, {"1000.0", "1", "1000.5"}), "YES", 2, 2, false,
       1, "Space delimited column count differs from ~Curve channel count. Expected: 2. Found: 1\r\n1000.5"},
      {"a trailing blank line starts a record", asciiFile("YES", 2, {"1000.0", "1", ""}), "YES", 2, 2, false, 1,
       "Space delimited column count differs from ~Curve channel count. Expected: 2. Found: 0\r\n"},
      {"more curves than the first line's fields", asciiFile("NO", 3, {"1 2"}), "NO", 1, 2, false, 0,
       "~Curve has 3 channel descriptions while ~A 1st line has 2 delimited channels. "},
  };
  for (const Case& c : cases) {
    const Run run = check(c.las, c.wrap, c.lines, c.fields, c.doWrap);
    EXPECT_EQ(run.status, c.finding.empty() ? -1 : 1) << c.what;
    // Slots other than the case's own must be empty, so a finding that spills into a neighbouring
    // check fails the test. For a case without a finding the slot number has no effect.
    for (size_t slot = 0; slot < 4; ++slot)
      EXPECT_EQ(run.slots[slot], slot == c.slot ? c.finding : "") << c.what << " slot " << slot;
  }
}

TEST_F(AsciiSection, AFindingThatEndsTheChecksLeavesTheLastSectionUnjudged) {
  // The second record has one field instead of two, and ~Other follows the data. Judged alone,
  // that last section would be a finding in slot 2.
  const Run run = check(asciiFile("NO", 2, {"1 2", "1"}, {"Other"}), "NO", 1, 2);
  EXPECT_EQ(run.slots[1], "Space delimited column count differs from ~Curve channel count. Expected: 2. Found: 1\r\n1");
  // The slot is empty and not blank: it was cleared before the checks ended.
  EXPECT_EQ(run.slots[2], "");
}

TEST_F(AsciiSection, RecordsOfNoLinesAreAFailure) {
  struct Case {
    const char* what;
    LasFile las;
    std::string wrap;
    int16_t lines;
  };
  // Wrapped records are put together from this many lines, so zero or fewer cannot form one. The
  // lower-case "yes" must count as wrapped too, since unwrapped records ignore the count and would
  // pass.
  const Case cases[] = {
      {"wrapped records of no lines", asciiFile("YES", 2, {"1000.0", "1"}), "YES", 0},
      {"wrapped records of fewer than no lines", asciiFile("YES", 2, {"1000.0", "1"}), "yes", -3},
  };
  for (const Case& c : cases) EXPECT_EQ(check(c.las, c.wrap, c.lines, 2).status, 0) << c.what;
  // One-line records do not use the count.
  EXPECT_EQ(check(asciiFile("NO", 2, {"1000.0 1"}), "NO", 0, 2).status, -1);
}

}  // namespace
