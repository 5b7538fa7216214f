// The wrap structure of a data section: one line a record, a repeating
// pattern of lines, or neither.

#include "lasvet/rules/wrap_structure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// A file whose ~Curve section defines `curves` channels and whose data
// section holds the lines as given.
LasFile wrapFile(int curves, const std::vector<std::string>& dataLines) {
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", "NO", "x");
  las.section("Well").parameter("STRT", "M", "1", "x");
  las.section("Curve");
  for (int c = 0; c < curves; ++c) las.parameter(c == 0 ? "DEPT" : "C" + std::to_string(c), "M", "", "x");
  las.section("A");
  for (const std::string& line : dataLines) las.line(line);
  return las;
}

// `count` lines of the field counts in `pattern` over and over, each field
// "1.5".
std::vector<std::string> linesOf(const std::vector<int>& pattern, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    std::string line = "1.5";
    for (int f = 1; f < pattern[static_cast<size_t>(i) % pattern.size()]; ++f) line += " 1.5";
    lines.push_back(line);
  }
  return lines;
}

class WrapStructure : public test_support::LasFiles {
 protected:
  struct Scan {
    int16_t answer;
    int16_t lines = -7;
    int32_t length = -7;
    int16_t fields = -7;
  };

  Scan scan(const LasFile& las, int16_t channels) {
    const std::string path = write("wrap.las", las);
    prepare(path);
    Scan result{0};
    result.answer = scanWrapStructure(path, result.lines, result.length, result.fields, channels);
    return result;
  }
};

TEST_F(WrapStructure, FindsHowRecordsAreLaidOut) {
  const std::string first = "1000.0 45.2 0.25 1.5 2.5";
  struct Case {
    const char* what;
    int curves;
    std::vector<std::string> data;
    int16_t answer;
    int16_t lines;
    int32_t length;
    int16_t fields;
  };
  const Case cases[] = {
      {"five fields on every line", 5, {first + "   ", first, first}, 1, 1, static_cast<int32_t>(first.size()) + 2, 5},
      {"one line only", 5, {"1 2 3"}, 1, 1, 7, 3},
      {"records of 1, 5 and 2 fields", 8, linesOf({1, 5, 2}, 30), 2, 3, 3 + 2 + 19 + 2 + 7 + 2, 8},
      {"records starting with 12 values", 15, linesOf({12, 3}, 30), 2, 2, 47 + 2 + 11 + 2, 15},
      {"a pattern that starts with 2", 10, linesOf({2, 3}, 12), 3, -7, -7, -7},
      {"counts without a pattern", 5, {"1 2 3 4 5", "1 2 3 4", "1 2 3 4 5", "1 2 3", "1 2 3 4 5", "1 2"}, 3, -7, -7, -7},
      {"blank lines only", 5, {"", "   "}, 3, -7, -7, -7},
      {"blank lines are passed over", 5, {"", "1 2 3 4 5", "  ", "1 2 3 4 5"}, 1, 1, 11, 5},
  };
  for (const Case& c : cases) {
    const Scan found = scan(wrapFile(c.curves, c.data), static_cast<int16_t>(c.curves - 1));
    EXPECT_EQ(found.answer, c.answer) << c.what;
    EXPECT_EQ(found.lines, c.lines) << c.what;
    EXPECT_EQ(found.length, c.length) << c.what;
    EXPECT_EQ(found.fields, c.fields) << c.what;
  }
}

TEST_F(WrapStructure, ReadsOnlyTheStartOfTheData) {
  // A channel count of 4: the scan decides after the third line of several
  // fields (3/5 of the count is 2.4), so a bad line further down is not
  // seen.
  std::vector<std::string> data(4, "1 2 3 4 5");
  data.push_back("1 2");
  EXPECT_EQ(scan(wrapFile(5, data), 4).answer, 1);
  // Four lines of one field end the scan too.
  EXPECT_EQ(scan(wrapFile(5, {"1", "2", "3", "4", "1 2 3"}), 4).fields, 1);
  // Comment and title lines are split like data lines.
  EXPECT_EQ(scan(wrapFile(5, {"# a note", "1 2 3 4 5"}), 4).answer, 3);
}

TEST_F(WrapStructure, WithoutAChannelCountTheCurveSectionIsCounted) {
  const Scan found = scan(wrapFile(8, linesOf({1, 5, 2}, 12)), 0);
  EXPECT_EQ(found.answer, 2);
  EXPECT_EQ(found.lines, 3);
  // The curve lines are in the run state's wrap-structure table, from row 0.
  EXPECT_EQ(runState().wrapStructure.rows(), 8);
  EXPECT_EQ(runState().wrapStructure.cell(0, 0), "DEPT");
}

TEST_F(WrapStructure, AMissingDataSectionOrOneWithoutBodyFails) {
  LasFile noData;
  noData.section("Version").parameter("VERS", "", "2.0", "x").section("Curve").parameter("DEPT", "M", "", "x");
  EXPECT_EQ(scan(noData, 1).answer, 0);
  EXPECT_EQ(scan(wrapFile(2, {}), 1).answer, 0);
  LasFile dataLast = wrapFile(2, {"1"});
  EXPECT_EQ(scan(dataLast.without_final_line_end(), 1).answer, 0);
  // A field count past 16 bits.
  std::string wide = "1";
  for (int f = 0; f < 33000; ++f) wide += " 2";
  EXPECT_EQ(scan(wrapFile(2, {wide}), 1).answer, 0);
}

TEST_F(WrapStructure, AKeyPressStopsTheScanWhichDecidesOnTheLinesSplit) {
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  host.onYield = [&] {
    if (host.yields == 3) runState().escPressed = true;
  };
  const Scan found = scan(wrapFile(5, {"1 2 3 4 5", "1 2 3 4 5", "1 2 3", "1 2"}), 4);
  EXPECT_EQ(host.yields, 3);
  EXPECT_EQ(found.answer, 1);
  EXPECT_EQ(found.fields, 5);
  // A failure while the key is pressed is told apart; the pointer is reset.
  EXPECT_EQ(scan(wrapFile(2, {}), 1).answer, 4);
  EXPECT_EQ(host.pointers, std::vector<int16_t>{kDefaultPointer});
}

}  // namespace
