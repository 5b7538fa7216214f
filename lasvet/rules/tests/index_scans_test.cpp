// The scans of index values in the data section, and the rounding of index
// values to five decimals.

#include "lasvet/rules/index_scans.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "lasvet/rules/run_state.h"
#include "lasvet/rules/tests/las_files.h"
#include "lasvet/rules/tests/recording_host.h"
#include "platform/formsrt/numbers.h"
#include "platform/random/random_source.h"

namespace {

using namespace lasvet;
using testsupport::las::LasFile;

// ~Version, ~Well, ~Curve (DEPT, GR), ~A with the lines, and the titles
// after it.
LasFile indexFile(const std::string& wrap, const std::vector<std::string>& data,
                  const std::vector<std::string>& after = {}) {
  // The titles in `after` put further sections behind the data, for the cases where a scan has to
  // stop at a title instead of the end of the file.
  LasFile las;
  las.section("Version").parameter("VERS", "", "2.0", "x").parameter("WRAP", "", wrap, "x");
  las.section("Well").parameter("STRT", "M", "1000.0", "x");
  las.section("Curve").parameter("DEPT", "M", "", "x").parameter("GR", "GAPI", "", "x");
  las.section("A");
  for (const std::string& line : data) las.line(line);
  for (const std::string& title : after) las.section(title);
  return las;
}

// One-line records "index 1" for each index.
std::vector<std::string> recordsAt(const std::vector<double>& indices) {
  std::vector<std::string> lines;
  // Five decimals give the lines one common length as long as the whole parts have equally many
  // digits. The cases that pass a record length depend on this.
  for (double index : indices) lines.push_back(platform::formsrt::Format(index, "0.00000") + " 1");
  return lines;
}

// `count` indices from `first` by `step`.
std::vector<double> steps(double first, double step, int count) {
  std::vector<double> indices;
  // Multiplying by the position, rather than adding the step again and again, keeps rounding
  // errors from building up along the list.
  for (int i = 0; i < count; ++i) indices.push_back(first + step * i);
  return indices;
}

// The reference is the long way: format the number with five decimals and read the text back.
// roundedValue has to give exactly the same double, so the comparison allows no tolerance.
TEST(IndexRounding, MatchesTheFiveDecimalTextReadBack) {
  // Halves at the fifth decimal, values that hold more digits than they
  // show, and magnitudes where the text has to be made.
  const double fixed[] = {0,       1000.000005, 1000.000004, 1000.00001, -0.000004, -0.000005, 1e-10,  0.125,
                          -999.25, 2.5e-6,      12345.678905, 9e10,      1e12,      -3.5e15,   1e300, 4503599627.370495};
  for (double value : fixed) {
    EXPECT_EQ(roundedValue(value), *platform::formsrt::Val(platform::formsrt::Format(value, "0.00000"))) << value;
  }
  // The seed is fixed so that a failing value comes up again in the next run.
  platform::SeededRandom random(37);
  for (int i = 0; i < 20000; ++i) {
    // Decimal texts with up to 8 decimals, a sixth of them ending in 5 at
    // the sixth decimal; and raw doubles of every size.
    const double whole = static_cast<double>(random.below(100000000)) - 50000000.0;
    const int decimals = static_cast<int>(random.below(9));
    // One value in three is a whole number below 2^30 scaled by a power of two from -50 to 29. The
    // others are whole numbers of up to eight digits divided by 10^0 to 10^8, so they have at most
    // eight decimals.
    const double value = i % 3 == 0 ? std::ldexp(static_cast<double>(random.below(1u << 30)), static_cast<int>(random.below(80)) - 50)
                                    : whole / std::pow(10.0, decimals);
    EXPECT_EQ(roundedValue(value), *platform::formsrt::Val(platform::formsrt::Format(value, "0.00000"))) << value;
  }
  EXPECT_EQ(fiveDecimalText(-999.25), "-999.25000");
  // Given a text, the function rounds just the number at its start: 1000.000004 becomes 1000.0 and
  // the 45 is left out.
  EXPECT_EQ(roundedValue("1000.000004 45"), 1000.0);
  // A text without a leading number gives 0 and no error.
  EXPECT_EQ(roundedValue("abc"), 0.0);
}

TEST(IndexRounding, AnIndexTextRoundsAsItsNumberDoes) {
  // Plain decimal texts take a short way; every text must give what its
  // leading number gives, the sign of a zero included.
  std::vector<std::string> texts = {"0",     "-0",        "-0.00000", ".5",          "5.",  "-.5",
                                    "+.5",   "+12",       "999999999.99999", "-999999999.99999", "1000000000.5",
                                    "0.000005", "0.00001", "00000000000012.5", "1.2.3", "1e3", "-", ".", "",
                                    " 1.5",  "1.5 ",      "1000.2500", "4503599627.37049", "-1.000005"};
  platform::SeededRandom random(41);
  // A text is put together from an optional sign, up to two zeros, up to 11 digits and, three
  // times in four, a point with up to seven decimals. Texts without a digit can come up too.
  for (int i = 0; i < 20000; ++i) {
    std::string text = std::array<const char*, 3>{"", "-", "+"}[random.below(3)];
    text += std::string(random.below(3), '0');
    const uint64_t whole = random.below(12);
    for (uint64_t d = 0; d < whole; ++d) text += static_cast<char>('0' + random.below(10));
    if (random.below(4) != 0) {
      text += '.';
      const uint64_t decimals = random.below(8);
      for (uint64_t d = 0; d < decimals; ++d) text += static_cast<char>('0' + random.below(10));
    }
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    // This is the general way: read the leading number, then round it. The direct call on the text
    // has to agree with it.
    const double general = roundedValue(leadingNumber(text));
    const double rounded = roundedValue(text);
    EXPECT_EQ(rounded, general) << "[" << text << "]";
    // 0.0 and -0.0 compare as equal, so the check above would not notice a lost sign.
    EXPECT_EQ(std::signbit(rounded), std::signbit(general)) << "[" << text << "]";
  }
}

// Repeated copies go as well, so "100" becomes "1", and case is ignored: "X" also removes "x".
// Just the first character of the second argument counts: "00.500" with "05" keeps its 5. An empty
// one removes nothing.
TEST(IndexRounding, StripEndsTakesAwayOneCharacterAtBothEnds) {
  struct Case {
    const char* text;
    const char* character;
    const char* stripped;
  };
  const Case cases[] = {
      {"0.1250", "0", ".125"}, {"100", "0", "1"}, {"0", "0", ""},   {"0.250", "0", ".25"},
      {"xaXbx", "X", "aXb"},   {"00.500", "05", ".5"}, {"1.5", "", "1.5"}, {"", "0", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(stripEnds(c.text, c.character), c.stripped) << c.text;
}

class IndexScans : public test_support::LasFiles {
 protected:
  // Writes the file and prepares the run state for it. The name is the same for each file, so a
  // new case replaces the file of the one before.
  std::string at(const LasFile& las) {
    const std::string path = write("index.las", las);
    prepare(path);
    return path;
  }
};

// The answer is -1 when the indices were read, 2 when the data title is the file's last line, and
// 0 on failure.
TEST_F(IndexScans, FirstAndLastIndex) {
  // With wrapped records the index stands alone on its line, and the last index, 1001.0, is not in
  // the last line of the file. The variants add a blank line or a comment at the end, neither of
  // which may be taken for part of a record.
  const std::vector<std::string> wrapped = {"1000.0", "1 2", "# note", "1000.5", "1 2", "1001.0", "1 2"};
  std::vector<std::string> wrappedEndingInBlank = wrapped;
  wrappedEndingInBlank.push_back("");
  std::vector<std::string> wrappedEndingInComment = wrapped;
  wrappedEndingInComment.push_back("#end");
  struct Case {
    const char* what;
    LasFile las;
    std::string wrap;
    int16_t answer;
    double first;
    double last;
    std::string firstText;
  };
  // The values are rounded to five decimals but the first text is handed back as it stands:
  // "1000.000004" comes with the value 1000.0. The wrap argument may be in lower case.
  const Case cases[] = {
      {"one-line records", indexFile("NO", {"", "# head", "  1000.000004 1", "1000.5 2", "1001.25 3", "", "#"}), "NO",
       -1, 1000.0, 1001.25, "1000.000004"},
      {"up to a title", indexFile("NO", {"1000.0 1", "1000.5 2"}, {"Other"}), "no", -1, 1000.0, 1000.5, "1000.0"},
      {"wrapped records", indexFile("YES", wrapped), "YES", -1, 1000.0, 1001.0, "1000.0"},
      {"wrapped, ending in a blank line", indexFile("YES", wrappedEndingInBlank), "YES", -1, 1000.0, 1001.0, "1000.0"},
      {"wrapped, ending in a comment", indexFile("YES", wrappedEndingInComment), "YES", -1, 1000.0, 1001.0, "1000.0"},
      {"a title as the last line", indexFile("NO", {}), "NO", 2, 0, 0, ""},
      {"no index in the data", indexFile("NO", {"abc def"}), "NO", -1, 0, 0, "abc"},
      {"an index beyond a double", indexFile("NO", {"1e999 1"}), "NO", 0, 0, 0, "1e999"},
  };
  for (const Case& c : cases) {
    const std::string path = at(c.las);
    // Starting from 7 shows whether the scan writes its results: with no data lines both values
    // have to become 0.
    std::array<double, 2> values{7, 7};
    std::string firstText;
    EXPECT_EQ(readFirstLastIndex(path, c.wrap, values, firstText), c.answer) << c.what;
    // After a failure just the answer is checked, not the values.
    if (c.answer == 0) continue;
    EXPECT_EQ(values[0], c.first) << c.what;
    EXPECT_EQ(values[1], c.last) << c.what;
    EXPECT_EQ(firstText, c.firstText) << c.what;
  }
  LasFile noData;
  noData.section("Version").parameter("VERS", "", "2.0", "x").section("Curve").parameter("DEPT", "M", "", "x");
  std::array<double, 2> values{};
  std::string text;
  // A file without a data section fails with 0, while a data title with nothing after it gives 2.
  EXPECT_EQ(readFirstLastIndex(at(noData), "NO", values, text), 0);
}

TEST_F(IndexScans, TheLastIndexOfALargeFileIsFoundInItsTail) {
  const std::string path = at(indexFile("NO", recordsAt(steps(1000.0, 0.25, 20000))));
  // Guards the case itself: if the file were small, the test would no longer say anything about
  // large ones.
  ASSERT_GT(std::filesystem::file_size(path), 200000u);
  std::array<double, 2> values{};
  std::string text;
  EXPECT_EQ(readFirstLastIndex(path, "NO", values, text), -1);
  EXPECT_EQ(values[0], 1000.0);
  // The last of the 20000 records is 1000 + 0.25 * 19999 = 5999.75. Quarters are exact in binary,
  // so an exact comparison is possible.
  EXPECT_EQ(values[1], 1000.0 + 0.25 * 19999);
}

// The scan answers -1 for a constant step, 3 for a changed one and 0 on failure. `lines` is the
// number of lines in a record.
TEST_F(IndexScans, IncrementsBetweenIndexLines) {
  struct Case {
    const char* what;
    LasFile las;
    int16_t lines;
    int16_t answer;
    float increment;
    std::string text;
  };
  // On a change the scan reports the place where it happens: 1001.0 to 1001.75 gives 0.75 and the
  // text "1001.75000", not the later 1002.5. Without a change the text is that of the last index.
  // Comments and blank lines do not count as lines of a wrapped record.
  const Case cases[] = {
      {"a constant step", indexFile("NO", recordsAt(steps(1000.0, 0.5, 5))), 1, -1, 0.5f, "1002.00000"},
      {"a changed step", indexFile("NO", recordsAt({1000.0, 1000.5, 1001.0, 1001.75, 1002.5})), 1, 3, 0.75f,
       "1001.75000"},
      {"a tenth, in single precision", indexFile("NO", recordsAt(steps(1000.0, 0.1, 30))), 1, -1, 0.1f, "1002.90000"},
      {"wrapped, a comment after an index line", indexFile("YES", {"1000.0", "# note", "1 2", "1000.5", "1 2", "", "1001.0", "1 2"}),
       2, -1, 0.5f, "1001.0"},
      {"up to a title", indexFile("NO", recordsAt({1000.0, 1000.5}), {"Other"}), 1, -1, 0.5f, "1000.50000"},
      {"records of no lines", indexFile("NO", recordsAt({1000.0, 1000.5, 1002.0})), 0, -1, 0.0f, ""},
      {"one record", indexFile("NO", recordsAt({1000.0})), 1, -1, 0.0f, ""},
      {"a title as the last line", indexFile("NO", {}), 1, 0, 0.0f, ""},
  };
  for (const Case& c : cases) {
    const std::string path = at(c.las);
    // No case expects 9, so an increment the scan failed to set would be noticed, also where 0 is
    // expected.
    float increment = 9;
    std::string text;
    EXPECT_EQ(scanIndexIncrement(path, c.lines, increment, text), c.answer) << c.what;
    EXPECT_EQ(increment, c.increment) << c.what;
    EXPECT_EQ(text, c.text) << c.what;
  }
}

TEST_F(IndexScans, TheIncrementScanShowsTheBusyPointer) {
  test_support::RecordingHost host;
  test_support::ScopedHost scoped(host);
  float increment = 0;
  std::string text;
  EXPECT_EQ(scanIndexIncrement(at(indexFile("NO", recordsAt({1000.0, 1000.5}))), 1, increment, text), -1);
  // The pointer has to be set exactly twice, and the default has to come last, or the window would
  // go on looking busy.
  EXPECT_EQ(host.pointers, (std::vector<int16_t>{kHourglassPointer, kDefaultPointer}));
}

TEST_F(IndexScans, IndexRangeForTheHeaderRepair) {
  const std::vector<std::string> oneLine = recordsAt(steps(1000.0, 0.5, 50));
  // The record length includes the two characters of the line end: "1000.00000 1" has 12
  // characters, which gives 14.
  const int32_t oneLineLength = static_cast<int32_t>(oneLine[0].size()) + 2;
  struct Case {
    const char* what;
    LasFile las;
    int16_t fields;
    int32_t length;
    int16_t answer;
    double first;
    double last;
  };
  // Fifty records by 0.5 end at 1000 + 0.5 * 49 = 1024.5. When the data holds fewer numbers than
  // one record has fields, the first index is still read and the last one becomes 0.
  const Case cases[] = {
      {"one-line records", indexFile("NO", oneLine), 2, oneLineLength, -1, 1000.0, 1024.5},
      {"wrapped records", indexFile("YES", {"1000.0", "1 2", "1000.5", "1 2", "1001.0", "1 2"}), 3, 12, -1, 1000.0, 1001.0},
      {"fewer numbers than fields", indexFile("NO", {"1000.0 1"}), 3, 10, -1, 1000.0, 0},
      {"no fields per record", indexFile("NO", oneLine), 0, oneLineLength, 0, 0, 0},
      {"a title as the last line", indexFile("NO", {}), 2, 10, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::array<double, 2> values{7, 7};
    EXPECT_EQ(readIndexRange(at(c.las), c.fields, c.length, values), c.answer) << c.what;
    // The values are checked just for ranges that were read.
    if (c.answer != -1) continue;
    EXPECT_EQ(values[0], c.first) << c.what;
    EXPECT_EQ(values[1], c.last) << c.what;
  }
}

TEST_F(IndexScans, IndexStepsForTheHeaderRepair) {
  // The indices run from 1000 to 1010 by 1.0 and then to 1015 by 0.5, which makes ten steps of
  // each size.
  std::vector<double> changing = steps(1000.0, 1.0, 11);
  for (double index : steps(1010.5, 0.5, 10)) changing.push_back(index);
  std::vector<double> smallChange = steps(1000.0, 1.0, 5);
  // The last step is 1.00001 instead of 1.0, a difference small enough for answer 1 rather than 3.
  smallChange.push_back(1005.00001);
  const std::vector<std::string> longSteady = recordsAt(steps(1000.0, 0.5, 40));
  const int32_t length = static_cast<int32_t>(longSteady[0].size()) + 2;
  struct Case {
    const char* what;
    LasFile las;
    int16_t fields;
    int16_t lines;
    int32_t length;
    int16_t answer;
    double step;
  };
  // Answer -1 with step 0 stands for data without one common step: a single record, or a file
  // steady at 1.0 in its first part and at 0.5 in its last. Answers 1 and 3 hand back the step
  // that differs, such as 0.5 between 1002.0 and 1002.5.
  const Case cases[] = {
      {"one record", indexFile("NO", recordsAt({1000.0})), 2, 1, length, -1, 0},
      {"steady throughout", indexFile("NO", longSteady), 2, 1, length, -1, 0.5},
      {"ten steps of 1.0, then ten of 0.5", indexFile("NO", recordsAt(changing)), 2, 1, length, -1, 0},
      {"a change within the margin", indexFile("NO", recordsAt(smallChange)), 2, 1, length, 1, 1.00001},
      {"a change beyond it", indexFile("NO", recordsAt({1000.0, 1001.0, 1002.0, 1002.5})), 2, 1, length, 3, 0.5},
      {"a short file takes the head as its tail", indexFile("NO", recordsAt(steps(1000.0, 0.25, 4))), 2, 1, 1000, -1,
       0.25},
      {"wrapped records", indexFile("YES", {"1000.0", "1", "1000.5", "1", "1001.0", "1"}), 2, 2, 9, -1, 0.5},
  };
  for (const Case& c : cases) {
    double step = 7;
    EXPECT_EQ(scanIndexSteps(at(c.las), c.fields, c.lines, c.length, step), c.answer) << c.what;
    EXPECT_DOUBLE_EQ(step, c.step) << c.what;
  }
}

// These cases answer 0, unlike a single complete record, which is accepted with step 0. In the
// wrapped case a record has two lines, and 1000.5 lacks its second.
TEST_F(IndexScans, IndexStepsWithoutRecordsOrCutShortFail) {
  struct Case {
    const char* what;
    LasFile las;
    int16_t lines;
  };
  const Case cases[] = {
      {"records of no lines", indexFile("NO", recordsAt({1000.0, 1001.0})), 0},
      {"the file ends inside a record", indexFile("YES", {"1000.0", "1", "1000.5"}), 2},
      {"no data lines", indexFile("NO", {"", ""}), 1},
      {"a title as the last line", indexFile("NO", {}), 1},
  };
  for (const Case& c : cases) {
    double step = 7;
    EXPECT_EQ(scanIndexSteps(at(c.las), 2, c.lines, 10, step), 0) << c.what;
  }
}

TEST_F(IndexScans, IndexStepsTellAPendingCancel) {
  const std::string path = at(indexFile("NO", recordsAt(steps(1000.0, 0.5, 5))));
  // The cancel is already pending when the scan begins, so it has to be noticed within these five
  // records.
  runState().escPressed = true;
  double step = 0;
  EXPECT_EQ(scanIndexSteps(path, 2, 1, 10, step), 4);
  // Although cancelled, the scan hands back the step it has found so far, 1000.5 - 1000.0 = 0.5.
  EXPECT_EQ(step, 0.5);
}

}  // namespace
