// The asciioutLAS class: finished LAS files rewritten into a wanted index
// direction, their STOP lines corrected.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "asciicore/asciicore.h"
#include "asciicore/las_rewriter.h"
#include "asciicore/tests/text_files.h"
#include "platform/random/random_source.h"
#include "testsupport/las_file.h"

namespace {

using asciicore::IasciioutLAS;
using asciicore_test::TextFiles;
using platform::ComPtr;
using platform::HRESULT;
using testsupport::las::LasFile;
using testsupport::las::LineEnd;

constexpr const char* kRisingDepths[] = {"1000.0000", "1000.5000", "1001.0000", "1001.5000",
                                         "1002.0000"};

// A LAS 2.0 file as the converter writes its index lines ("STRT .M"), with
// rows from 1000 to 1002 by 0.5 and a STOP line that says 1001.5.
LasFile rising_las(LineEnd ends = LineEnd::crlf, const char* step = "0.5000",
                   const char* start = "1000.0000", const char* stop = "1001.5000") {
  LasFile las(ends);
  las.section("VERSION INFORMATION")
      .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
      .parameter("WRAP", "", "NO", "One line per depth step")
      .section("WELL INFORMATION")
      .parameter("STRT ", "M", start, "START DEPTH")
      .parameter("STOP ", "M", stop, "STOP DEPTH")
      .parameter("STEP ", "M", step, "STEP")
      .parameter("NULL ", "", "-999.25", "NULL VALUE")
      .section("CURVE INFORMATION")
      .parameter("DEPT", "M", "", "DEPTH")
      .parameter("GR", "GAPI", "", "GAMMA RAY")
      .section("A  DEPT       GR");
  for (int row = 0; row < 5; ++row)
    las.record({kRisingDepths[row], std::to_string(45 + row) + ".25"});
  return las;
}

// The file's lines (ended by CR LF, or LF, or not at all at the end).
std::vector<std::string> las_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The first line that begins with `prefix`.
std::string las_line(const std::string& text, const std::string& prefix) {
  for (const std::string& line : las_lines(text)) {
    if (line.starts_with(prefix)) return line;
  }
  return "(no line " + prefix + ")";
}

// The first word of each line after the "~A" line.
std::vector<std::string> row_indexes(const std::string& text) {
  std::vector<std::string> indexes;
  bool in_data = false;
  for (const std::string& line : las_lines(text)) {
    if (in_data) indexes.push_back(line.substr(0, line.find(' ')));
    if (line.starts_with("~A")) in_data = true;
  }
  return indexes;
}

class LasRewriter : public testing::Test {
 protected:
  // Fix of the file at `path` (into `new_name` in the folder, or in place
  // when that is empty); the hr.
  HRESULT fix(const std::string& path, const std::string& new_name, const std::string& direction) {
    ComPtr<IasciioutLAS> las = asciicore_test::made<IasciioutLAS>(asciicore::CLSID_asciioutLAS);
    HRESULT hr = 1;
    EXPECT_EQ(las->Open(path, &hr), platform::S_OK);
    EXPECT_EQ(las->Fix(new_name.empty() ? "" : files_.path(new_name), direction, &hr),
              platform::S_OK);
    HRESULT closed = 1;
    las->Close(&closed);
    EXPECT_EQ(closed, platform::S_OK);
    return hr;
  }

  TextFiles files_;
};

TEST_F(LasRewriter, FlipsAnIncreasingFileIntoADecreasingNewFile) {
  const std::string input = rising_las().text();
  const std::string path = files_.write("rising.las", input);
  ASSERT_EQ(fix(path, "falling.las", "DECREASING"), platform::S_OK);
  const std::string output = TextFiles::read(files_.path("falling.las"));
  EXPECT_EQ(output, asciicore_test::golden("falling.las"));
  EXPECT_EQ(TextFiles::read(path), input);

  EXPECT_EQ(row_indexes(output), (std::vector<std::string>{"1002.0000", "1001.5000", "1001.0000",
                                                           "1000.5000", "1000.0000"}));
  // The last index line's value (STEP's "0.5000") sets the number format
  // of every rewritten value: width 7 with 4 decimals, and the space flag.
  EXPECT_EQ(las_line(output, "STEP"), "STEP .M     -0.5000                   :STEP   ");
  EXPECT_EQ(las_line(output, "STRT"), "STRT .M      1002.0000                :START DEPTH   ");
  EXPECT_EQ(las_line(output, "STOP"), "STOP .M      1000.0000                 :STOP DEPTH  ");
  // Every rewritten line keeps its length, so the header keeps its shape.
  const std::vector<std::string> before = las_lines(input);
  const std::vector<std::string> after = las_lines(output);
  ASSERT_EQ(after.size(), before.size());
  for (size_t line = 0; line < before.size(); ++line)
    EXPECT_EQ(after[line].size(), before[line].size());
}

TEST_F(LasRewriter, CorrectsOnlyTheStopLineOfAFileAlreadyInTheWantedDirection) {
  const std::string input = rising_las().text();
  const std::string path = files_.write("rising.las", input);
  for (const char* direction : {"INCREASING", "decreasing", ""}) {
    SCOPED_TRACE(direction);
    ASSERT_EQ(fix(path, "fixed.las", direction), platform::S_OK);
    const std::string old_stop = las_line(input, "STOP");
    const std::string new_stop = "STOP .M      1002.0000                 :STOP DEPTH  ";
    ASSERT_EQ(new_stop.size(), old_stop.size());
    std::string expected = input;
    expected.replace(expected.find(old_stop), old_stop.size(), new_stop);
    EXPECT_EQ(TextFiles::read(files_.path("fixed.las")), expected);
  }
}

TEST_F(LasRewriter, MovesTheLinesOfAWrappedStepTogether) {
  // A step's lines are known by the number of its values, whether they are
  // printed with a point or, under an integer format, without.
  for (const char* third : {"3.3", "7"}) {
    SCOPED_TRACE(third);
    LasFile las;
    las.section("Version")
        .parameter("VERS", "", "2.0", "CWLS LOG ASCII STANDARD - VERSION 2.0")
        .parameter("WRAP", "", "YES", "Multiple lines per depth step")
        .section("Well")
        .parameter("STRT ", "F", "100.00", "START DEPTH")
        .parameter("STOP ", "F", "101.00", "STOP DEPTH")
        .parameter("STEP ", "F", "0.50", "STEP")
        .section("Curves")
        .comment("MNEM.UNIT")
        .parameter("DEPT", "F", "", "DEPTH");
    for (const char* name : {"C1", "C2", "C3", "C4", "C5", "C6"}) las.parameter(name, "", "", name);
    las.section("A");
    for (const char* depth : {"100.00", "100.50", "101.00"}) {
      las.record({depth, "1.1", "2.2", third, "4.4", "5.5", "6.6"}, {5, 2});
    }
    const std::string path = files_.write("wrapped.las", las.text());
    ASSERT_EQ(fix(path, "flipped.las", "DECREASING"), platform::S_OK);
    const std::vector<std::string> lines = las_lines(TextFiles::read(files_.path("flipped.las")));
    const std::vector<std::string> data(lines.end() - 6, lines.end());
    const std::string values = std::string(" 1.1 2.2 ") + third + " 4.4";
    EXPECT_EQ(data, (std::vector<std::string>{"101.00" + values, "5.5 6.6", "100.50" + values,
                                              "5.5 6.6", "100.00" + values, "5.5 6.6"}));
    const std::string text = TextFiles::read(files_.path("flipped.las"));
    EXPECT_NE(las_line(text, "STRT").find("101.00"), std::string::npos);
    EXPECT_NE(las_line(text, "STOP").find("100.00"), std::string::npos);
  }

  // Without a curve section a step is one line.
  const std::string bare = files_.write(
      "bare.las", "~V\nWRAP. YES\n~W\nSTEP .F   1.0 :\n~A\n1.0 2.0\n3.0\n2.0 2.0\n4.0\n");
  ASSERT_EQ(fix(bare, "bare_flipped.las", "DECREASING"), platform::S_OK);
  const std::vector<std::string> bare_lines =
      las_lines(TextFiles::read(files_.path("bare_flipped.las")));
  EXPECT_EQ(std::vector<std::string>(bare_lines.end() - 4, bare_lines.end()),
            (std::vector<std::string>{"4.0", "2.0 2.0", "3.0", "1.0 2.0"}));
}

TEST_F(LasRewriter, AStepOfZeroIsJudgedByStartAndStop) {
  struct Case {
    const char* start;
    const char* stop;
    const char* direction;
    bool reversed;
  };
  const Case cases[] = {
      {"1000.0000", "1002.0000", "DECREASING", true},
      {"1000.0000", "1002.0000", "INCREASING", false},
      {"1002.0000", "1000.0000", "INCREASING", true},
      {"1002.0000", "1000.0000", "DECREASING", false},
      {"1000.0000", "1000.0000", "DECREASING", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start) + " " + c.stop + " " + c.direction);
    const std::string path =
        files_.write("zero.las", rising_las(LineEnd::crlf, "0.0000", c.start, c.stop).text());
    ASSERT_EQ(fix(path, "out.las", c.direction), platform::S_OK);
    const std::string output = TextFiles::read(files_.path("out.las"));
    EXPECT_EQ(row_indexes(output).front(), c.reversed ? "1002.0000" : "1000.0000");
    // A reversed zero step is written without a sign.
    if (c.reversed) {
      EXPECT_EQ(las_line(output, "STEP").substr(0, 24), "STEP .M      0.0000     ");
    }
  }
}

TEST_F(LasRewriter, AFileWhoseSecondLineIsATitleHasNoHeader) {
  const std::string input =
      "~ASCII export\n"
      "~A DEPT GR\n"
      "   # depth and gamma ray\n"
      "STRT .M   1000.0 : not a header here\n"
      "  1000.0 45.25\n"
      "  1000.5 46.25\n"
      "  1001.0 47.25\n";
  const std::string path = files_.write("bare.las", input);
  ASSERT_EQ(fix(path, "out.las", "DECREASING"), platform::S_OK);
  EXPECT_EQ(TextFiles::read(files_.path("out.las")),
            "~ASCII export\r\n"
            "~A DEPT GR\r\n"
            "# depth and gamma ray\r\n"
            "STRT .M   1000.0 : not a header here\r\n"
            "  1001.0 47.25\r\n"
            "  1000.5 46.25\r\n"
            "  1000.0 45.25\r\n");
  // Rows already in the wanted direction are copied as they are.
  ASSERT_EQ(fix(path, "same.las", "INCREASING"), platform::S_OK);
  EXPECT_EQ(las_lines(TextFiles::read(files_.path("same.las"))).back(), "  1001.0 47.25");
  // In place nothing is looked at and nothing changes.
  EXPECT_EQ(fix(path, "", "DECREASING"), platform::S_OK);
  EXPECT_EQ(TextFiles::read(path), input);
}

TEST_F(LasRewriter, InPlaceOnlyTheStopLineChangesAndAReversalIsRefused) {
  const std::string input = rising_las(LineEnd::lf).text();
  const std::string path = files_.write("rising.las", input);
  EXPECT_EQ(fix(path, "", "DECREASING"), platform::E_FAIL);
  EXPECT_EQ(TextFiles::read(path), input);

  ASSERT_EQ(fix(path, "", "INCREASING"), platform::S_OK);
  const std::string old_stop = las_line(input, "STOP");
  std::string expected = input;
  expected.replace(expected.find(old_stop), old_stop.size(),
                   "STOP .M      1002.0000                 :STOP DEPTH  ");
  EXPECT_EQ(TextFiles::read(path), expected);  // its own LF line ends kept
  EXPECT_EQ(files_.names(), std::vector<std::string>{"rising.las"});
}

TEST_F(LasRewriter, ReadsLfEndsAndWritesCrLfEnds) {
  const std::string path =
      files_.write("lf.las", rising_las(LineEnd::lf).without_final_line_end().text());
  ASSERT_EQ(fix(path, "crlf.las", "DECREASING"), platform::S_OK);
  EXPECT_EQ(TextFiles::read(files_.path("crlf.las")), asciicore_test::golden("falling.las"));
}

TEST_F(LasRewriter, FailsWithoutChangingAnythingWhenAFileCannotBeUsed) {
  const std::string input = rising_las().text();
  const std::string path = files_.write("rising.las", input);
  EXPECT_EQ(fix(files_.path("missing.las"), "out.las", "DECREASING"), platform::E_FAIL);
  EXPECT_EQ(fix(path, "no folder/out.las", "DECREASING"), platform::E_FAIL);
  EXPECT_EQ(files_.names(), std::vector<std::string>{"rising.las"});
  // A new file that is there already keeps its content when Fix fails.
  files_.write("old.las", "old");
  EXPECT_EQ(fix(files_.path("missing.las"), "old.las", "DECREASING"), platform::E_FAIL);
  EXPECT_EQ(TextFiles::read(files_.path("old.las")), "old");
  EXPECT_EQ(files_.names(), (std::vector<std::string>{"old.las", "rising.las"}));

  ComPtr<IasciioutLAS> las = asciicore_test::made<IasciioutLAS>(asciicore::CLSID_asciioutLAS);
  HRESULT hr = 1;
  las->Open("", &hr);
  EXPECT_EQ(hr, platform::E_INVALIDARG);
  las->Fix(files_.path("out.las"), "DECREASING", &hr);
  EXPECT_EQ(hr, platform::E_FAIL);
  EXPECT_EQ(las->Fix("", "", nullptr), platform::E_POINTER);
  EXPECT_EQ(TextFiles::read(path), input);
}

TEST_F(LasRewriter, HeaderValuesGiveClampedNumberFormatsNeverFormatTexts) {
  // The STEP line is the last index line: its value sets the format the
  // corrected STOP value is printed in.
  struct Case {
    std::string step;
    const char* stop;
  };
  const Case cases[] = {
      // Width 4: a one-digit width keeps the space flag.
      {"0.5", "STOP .M      1002.0 "},
      // A point after the blank: no decimals.
      {"1 .5", "STOP .M      1002 "},
      // Width 61 and 59 decimals: 40 and 20; the colon cuts the value.
      {"0." + std::string(59, '5'), "STOP .M                    1002.00000000:STOP DEPT"},
      {"%s%n%s.%d", "STOP .M        1002.00 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string input = rising_las(LineEnd::crlf, c.step.c_str()).text();
    const std::string path = files_.write("format.las", input);
    ASSERT_EQ(fix(path, "out.las", "INCREASING"), platform::S_OK);
    const std::string stop = las_line(TextFiles::read(files_.path("out.las")), "STOP");
    EXPECT_EQ(stop.size(), las_line(input, "STOP").size());
    EXPECT_EQ(stop.substr(0, std::string(c.stop).size()), c.stop);
  }
}

TEST_F(LasRewriter, DamagedFilesEndInAnAnswerAndChangeNoInput) {
  LasFile wrapped;
  wrapped.section("V").parameter("VERS", "", "2.0", "").parameter("WRAP", "", "YES", "");
  wrapped.section("W").parameter("STRT ", "M", "1.0", "").parameter("STOP ", "M", "3.0", "");
  wrapped.parameter("STEP ", "M", "1.0", "").section("C").parameter("D", "M", "", "");
  wrapped.parameter("A", "", "", "").section("A").record({"1.0", "2.5"}, {1, 1});
  wrapped.record({"2.0", "3.5"}, {1, 1}).record({"3.0", "4.5"}, {1, 1});
  const std::string sources[] = {rising_las().text(), wrapped.text(), "~A\n~B\n 5 6\n 4 3\n 2 1\n"};
  platform::SeededRandom random(6302);
  for (int round = 0; round < 120; ++round) {
    const std::string damaged = asciicore_test::damaged(sources[round % 3], random);
    const std::string path = files_.write("damaged.las", damaged);
    for (const char* direction : {"DECREASING", "INCREASING"}) {
      std::filesystem::remove(files_.path("out.las"));
      const HRESULT hr = fix(path, "out.las", direction);
      EXPECT_EQ(hr, platform::S_OK);
      EXPECT_EQ(TextFiles::read(path), damaged);
      // Every line of the input comes out once, CR LF ended, in some order.
      std::vector<std::string> in = las_lines(damaged);
      std::vector<std::string> out = las_lines(TextFiles::read(files_.path("out.las")));
      ASSERT_EQ(out.size(), in.size());
    }
    const HRESULT in_place = fix(path, "", "INCREASING");
    EXPECT_TRUE(in_place == platform::S_OK || in_place == platform::E_FAIL);
    EXPECT_EQ(las_lines(TextFiles::read(path)).size(), las_lines(damaged).size());
  }
}

// Rows enough for about `megabytes` MB, rising from 1000 by 0.5; each row
// holds its number (from 0) in its second column. With `wrapped` a row
// takes two lines, as a wrapped file's step of two curves does.
std::string rising_rows(double megabytes, bool wrapped) {
  std::string rows;
  char row[64];
  for (long k = 0; rows.size() < megabytes * (1 << 20); ++k) {
    std::snprintf(row, sizeof row, wrapped ? "%.4f %ld.0\r\n%ld.5\r\n" : "%.4f %ld.5\r\n",
                  1000.0 + 0.5 * static_cast<double>(k), k, k);
    rows += row;
  }
  return rows;
}

// The data lines of a LAS text, after its "~A" line.
std::vector<std::string> data_lines(const std::string& text) {
  const std::vector<std::string> lines = las_lines(text);
  auto data = lines.begin();
  while (data != lines.end() && !data->starts_with("~A")) ++data;
  return data == lines.end() ? std::vector<std::string>() : std::vector(data + 1, lines.end());
}

TEST_F(LasRewriter, ReversesRowsOfManyBlocksEveryStepWhole) {
  for (const bool wrapped : {false, true}) {
    SCOPED_TRACE(wrapped ? "wrapped" : "a line a row");
    LasFile header;
    header.section("V")
        .parameter("VERS", "", "2.0", "")
        .parameter("WRAP", "", wrapped ? "YES" : "NO", "");
    header.section("W").parameter("STRT ", "M", "1000.0000", "START DEPTH");
    header.parameter("STOP ", "M", "1000.0000", "STOP DEPTH")
        .parameter("STEP ", "M", "0.5000", "STEP");
    header.section("C").parameter("DEPT", "M", "", "").parameter("N", "", "", "");
    if (wrapped) header.parameter("M", "", "", "");
    header.section("A");
    const std::string input = header.text() + rising_rows(1.2, wrapped);
    const std::string path = files_.write("rising.las", input);
    ASSERT_EQ(fix(path, "falling.las", "DECREASING"), platform::S_OK);

    const std::vector<std::string> rows = data_lines(input);
    const size_t step = wrapped ? 2 : 1;
    std::vector<std::string> reversed;
    for (size_t k = rows.size(); k >= step; k -= step) {
      reversed.insert(reversed.end(), rows.begin() + static_cast<long>(k - step),
                      rows.begin() + static_cast<long>(k));
    }
    const std::string output = TextFiles::read(files_.path("falling.las"));
    EXPECT_EQ(data_lines(output), reversed);
    EXPECT_NE(las_line(output, "STRT").find(reversed.front().substr(0, 9)), std::string::npos);
    EXPECT_NE(las_line(output, "STOP").find("1000.0000"), std::string::npos);
  }
}

// The peak memory in kB of a child process that flips `path` into `flipped`
// (into decreasing depth, or in place when `flipped` is empty); -1 when the
// flip did not end well.
long flip_peak_kb(const std::string& path, const std::string& flipped, const char* direction) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    rusage usage{};
    const bool flipped_well =
        asciicore::rewrite_las_file(path, flipped, direction) == platform::S_OK &&
        getrusage(RUSAGE_SELF, &usage) == 0;
    const long peak = flipped_well ? usage.ru_maxrss : -1;
    const bool told = write(ends[1], &peak, sizeof peak) == sizeof peak;
    _exit(told ? 0 : 1);
  }
  close(ends[1]);
  long peak = -1;
  if (child < 0 || read(ends[0], &peak, sizeof peak) != sizeof peak) peak = -1;
  close(ends[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  return peak;
}

TEST_F(LasRewriter, MemoryDoesNotGrowWithTheFile) {
  // Files of 2 and 10 MB, flipped (read back in blocks) and corrected in
  // place (copied through): the larger needs no more memory than the
  // smaller, within 2 MB, where holding the file would take 8 MB more.
  const std::string header = rising_las().text();
  const std::string header_only = header.substr(0, header.find("~A"));
  const std::string small =
      files_.write("small.las", header_only + "~A\r\n" + rising_rows(2, false));
  const std::string large =
      files_.write("large.las", header_only + "~A\r\n" + rising_rows(10, false));
  for (const char* direction : {"DECREASING", "INCREASING"}) {
    SCOPED_TRACE(direction);
    const bool in_place = std::string(direction) == "INCREASING";
    const long small_peak =
        flip_peak_kb(small, in_place ? "" : files_.path("small_flipped.las"), direction);
    const long large_peak =
        flip_peak_kb(large, in_place ? "" : files_.path("large_flipped.las"), direction);
    ASSERT_GT(small_peak, 0);
    ASSERT_GT(large_peak, 0);
    EXPECT_LT(large_peak - small_peak, 2048) << small_peak << " kB, then " << large_peak << " kB";
  }
}

}  // namespace
