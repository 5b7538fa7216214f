// The rows of a conversion, byte for byte: values of every size and sign,
// absent ones, values too wide for their format, integer formats, the
// default format, samples between steps, in every style and wrapped,
// compared with the files in tests/golden (written by the row writer
// before it printed values in place).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "asciicore/tests/header_test_files.h"
#include "asciicore/tests/text_files.h"

namespace asciicore {
namespace rows_golden_test {

using convert_test::curve;
using convert_test::Options;
using platform::ComPtr;
namespace rp66 = header_test::rp66;

// 120 rows at 0.5 m run from 1000 to 1059.5 m. The golden files depend on this count.
constexpr int kRows = 120;

// DEPT every 0.5 m from 1000 m; the curves' values from a fixed sequence
// spanning many magnitudes, both signs and some absent values.
convert_test::FileParts varied_values() {
  convert_test::FileParts parts;
  convert_test::Frame frame;
  // The order of the curves is the order of the values in each row pushed below.
  frame.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"GR", rp66::FSINGL, "gAPI"},
                  {"RHOB", rp66::FDOUBL, "g/cm3"}, {"CNT", rp66::SLONG, ""},
                  {"RT", rp66::FSINGL, "ohm.m"},   {"SP", rp66::FSINGL, "mV"}};
  // A fixed seed and unsigned 32-bit arithmetic, which wraps by definition, give the same sequence
  // on every platform, as a comparison byte for byte needs.
  uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    // Sixteen bits from the middle of the state, divided by 65536: a value from 0 up to but not
    // including 1.
    return static_cast<double>((state >> 8) & 0xffff) / 65536.0;
  };
  for (int k = 0; k < kRows; ++k) {
    // next() * 14 cut to an integer is 0 to 13, so the magnitude runs from 1e-6 to 1e7.
    const double magnitude = std::pow(10.0, static_cast<int>(next() * 14) - 6);
    const double sign = next() < 0.4 ? -1.0 : 1.0;
    const double value = sign * magnitude * (1 + next());
    // The number and order of the next() calls are part of the data. Braces evaluate from left to
    // right, so RHOB draws before SP, and a row with an absent SP (k = 5, 16, 27 and so on) draws
    // once less, which shifts all later rows. An absent GR (k = 3, 20, 37 and so on) leaves the
    // draws alone, since value is already computed; CNT and RT still use it. CNT stays within
    // about 2e7 either way and fits a 32-bit integer.
    frame.rows.push_back({1000.0 + 0.5 * k, k % 17 == 3 ? kAbsentValue : value,
                          2.0 + next() / 3, std::floor(value), value * 1000,
                          k % 11 == 5 ? kAbsentValue : -next() * 50});
  }
  parts.frames.push_back(std::move(frame));
  return parts;
}

// Two frame types off each other's grid: MAIN every 0.5 m from 1000 m,
// FAST every 0.2 m from 1000.1 m (some values absent), a step between them.
convert_test::FileParts two_frame_types() {
  convert_test::FileParts parts;
  convert_test::Frame main;
  main.curves = {{"DEPT", rp66::FDOUBL, "m"}, {"GR", rp66::FSINGL, "gAPI"},
                 {"RHOB", rp66::FDOUBL, "g/cm3"}};
  convert_test::Frame fast;
  fast.name = "FAST";
  // Has to agree with the 0.2 m between the TDEP values below.
  fast.spacing = 0.2;
  fast.curves = {{"TDEP", rp66::FDOUBL, "m"}, {"SP", rp66::FSINGL, "mV"},
                 {"CNT", rp66::SLONG, ""}};
  for (int k = 0; k < kRows; ++k) {
    // The remainder is taken before the multiplication: k = 1 gives 37 * 0.75 + 40 = 67.75. GR
    // stays within 40 to 85, in steps a float holds exactly.
    main.rows.push_back({1000.0 + 0.5 * k, k % 13 == 4 ? kAbsentValue : 40.0 + (k * 37) % 61 * 0.75,
                         2.0 + (k % 7) * 0.0625});
  }
  // 240 rows at 0.2 m end at 1047.9 m, while MAIN goes on to 1059.5 m, so the last stretch has
  // samples of one frame type only.
  for (int k = 0; k < 2 * kRows; ++k) {
    fast.rows.push_back({1000.1 + 0.2 * k, k % 9 == 2 ? kAbsentValue : -20.0 + (k * 11) % 23 * 1.5,
                         static_cast<double>((k * 7) % 50)});
  }
  parts.frames.push_back(std::move(main));
  parts.frames.push_back(std::move(fast));
  return parts;
}

class RowsGolden : public ::testing::Test {
 protected:
  // Writes the parts as a DLIS file, converts it through the COM object and returns the text of
  // the output. Options come by value, so the paths set here do not reach the caller's copy. The
  // default parts are built anew on each call but come out the same.
  std::string convert(const std::string& name, Options options, int32_t show_absent,
                      const convert_test::FileParts& parts = varied_values()) {
    options.file =
        folder_.write("varied.dlis", dlis_test::file_bytes(convert_test::file_spec(parts)))
            .string();
    options.output = (folder_.path() / name).string();
    ComPtr<IasciioutConvert> object = convert_test::new_convert();
    EXPECT_EQ(convert_test::initialize(object, options), platform::S_OK);
    // Set after initialize and before run, so that it is in force when the rows are written.
    object->put_ShowAbsentValues(show_absent);
    EXPECT_EQ(convert_test::run(object), platform::S_OK);
    EXPECT_EQ(convert_test::status(object), platform::S_OK);
    return asciicore_test::TextFiles::read(options.output);
  }

  // A fixed moment keeps anything dated in the output equal from run to run. The clock is declared
  // before the override that refers to it, so it is built first and destroyed last.
  platform::FixedClock clock_{platform::WallTime{header_test::kWritingMoment, 0}};
  platform::ScopedClockOverride fixed_{clock_};
  testsupport::TempFolder folder_;
};

TEST_F(RowsGolden, EveryValueIsWrittenAsItWasBeforeInEveryStyle) {
  struct Case {
    std::string golden;
    std::string format;
    double step;
    int32_t show_absent;
    int32_t wrap;
  };
  // The curves are sampled every 0.5 m, so a step of 0.25 puts every second row between two
  // samples, where the averaging methods differ.
  const Case cases[] = {
      {"rows20.las", "LAS20", 0.5, 0, 1},
      {"rows20_quarter.las", "LAS20", 0.25, 1, 1},
      {"rows20_wrapped.las", "LAS20", 0.25, 0, 1},
      {"rows_comma.txt", "SSCOM", 0.25, 0, 1},
      {"rows_tab.txt", "SSTAB", 0.5, 1, 1},
      {"rows_space.txt", "SSSPACE", 0.5, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Options options;
    options.format = c.format;
    options.step = c.step;
    options.wrap = c.wrap;
    // The same curve appears several times with different methods and formats, to set them side by
    // side in one row. F4.2 is too narrow on purpose: an SP of -12.34 needs six characters. X1 is
    // no valid spec and brings in the default format.
    options.channels = {curve("GR"),
                        curve("GR", eClosest, "F8.1"),
                        curve("GR", eAverage, "F6.4"),
                        curve("RHOB", eStraightLine, "F10.4"),
                        curve("CNT", eClosest, "I6"),
                        curve("CNT", eStraightLine, "F12.0"),
                        curve("RT", eStraightLine, "F15.9"),
                        curve("RT", eClosest, "F20.12"),
                        curve("SP", eStraightLine, "X1"),
                        curve("SP", eAverage, "F4.2")};
    // The wrap option is the same in all the cases; what sets this one apart is its 24 channels
    // instead of 10, which make the row long.
    if (c.golden == "rows20_wrapped.las") {
      for (int k = 0; k < 14; ++k) options.channels.push_back(curve("RHOB", eClosest, "F10.5"));
    }
    EXPECT_EQ(convert(c.golden, options, c.show_absent), asciicore_test::golden(c.golden));
  }
}

TEST_F(RowsGolden, SamplesOfTwoFrameTypesOffTheStepGridAreWrittenAsBefore) {
  struct Case {
    std::string golden;
    std::string format;
    double step;
    int32_t show_absent;
  };
  // The cases come in pairs that differ only in show_absent. A step of 0.15 m fits neither the 0.5
  // m nor the 0.2 m spacing, so most rows fall between the samples of both frame types.
  const Case cases[] = {
      {"two_frames_shown.las", "LAS20", 0.5, 1},
      {"two_frames_not_shown.las", "LAS20", 0.5, 0},
      {"two_frames_fine_shown.txt", "SSCOM", 0.15, 1},
      {"two_frames_fine_not_shown.txt", "SSCOM", 0.15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    Options options;
    options.format = c.format;
    options.step = c.step;
    options.channels = {curve("GR"),
                        curve("GR", eClosest, "F8.2"),
                        curve("GR", eAverage, "F9.4"),
                        curve("RHOB", eStraightLine, "F10.4"),
                        curve("SP"),
                        curve("SP", eClosest, "F8.2"),
                        curve("SP", eAverage, "F9.4"),
                        curve("CNT", eClosest, "I6"),
                        curve("CNT", eAverage, "F8.3")};
    EXPECT_EQ(convert(c.golden, options, c.show_absent, two_frame_types()),
              asciicore_test::golden(c.golden));
  }
}

}  // namespace rows_golden_test
}  // namespace asciicore
