// The DLIS class's index: direction, start and stop, and the units they are
// given in.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "asciicore/tests/dlis_test_files.h"

namespace asciicore {
namespace {

using platform::ComPtr;
namespace rp66 = dlis_test::rp66;
using dlis_test::FileSpec;
using dlis_test::main_frame;
using dlis_test::named;
using dlis_test::standard_file;
using dlis_test::text;
using dlis_test::values;

class DlisIndex : public ::testing::Test {
 protected:
  ComPtr<IasciioutDLIS> opened(const FileSpec& spec) {
    return dlis_test::opened_dlis(folder_.write("well.dlis", dlis_test::file_bytes(spec)).string());
  }

  testsupport::TempFolder folder_;
};

// The frame MAIN with these attributes and frames from `first_index` on,
// 0.5 m apart in the frame's direction.
FileSpec indexed_file(std::optional<double> spacing, double index_min, double index_max,
                      double first_index) {
  FileSpec spec = standard_file();
  spec.set("FRAME").objects = {main_frame(spacing, index_min, index_max)};
  const double step = spacing.value_or(0.5);
  for (dlis_test::FrameRecord& record : spec.records) {
    record.samples = dlis_test::main_samples(first_index + step * (record.number - 1));
  }
  return spec;
}

TEST_F(DlisIndex, TheSpacingOrElseTheFirstIndexTellsTheDirection) {
  struct Case {
    const char* what;
    std::optional<double> spacing;
    double index_min;
    double index_max;
    double first_index;
    const char* direction;
    double stop;
  };
  const Case cases[] = {
      {"spacing up", 0.5, 1000, 1234.9, 1000, "INCREASING", 1234},
      {"spacing down", -0.5, 1000, 1234.9, 1234.5, "DECREASING", 1000},
      {"first at INDEX-MIN", std::nullopt, 1000, 1234, 1000, "INCREASING", 1234},
      {"first at INDEX-MAX", std::nullopt, 1000, 1234, 1234, "DECREASING", 1000},
      {"first at neither", std::nullopt, 1000, 1234, 1100, "DECREASING", 1000},
      // Without INDEX-MAX the first index settles nothing.
      {"no INDEX-MAX", std::nullopt, 1000, 0, 1000, "DECREASING", 1000},
      {"increasing, INDEX-MAX 0", 0.5, 1000, 0, 1000, "INCREASING", kAbsentValue},
      {"decreasing, INDEX-MIN 0", -0.5, 0, 1234, 1234, "DECREASING", kAbsentValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<IasciioutDLIS> object =
        opened(indexed_file(c.spacing, c.index_min, c.index_max, c.first_index));
    EXPECT_EQ(dlis_test::direction(object), c.direction);
    EXPECT_EQ(dlis_test::start_index(object), c.first_index);
    EXPECT_EQ(dlis_test::stop_index(object), c.stop);
    EXPECT_EQ(dlis_test::validate(object).count, 0);
  }
}

// A first frame whose index is wild gives no start when the two frames
// after it agree against it: the start is the next frame's, where the
// conversion starts. A file of two frames cannot tell, and keeps it.
TEST_F(DlisIndex, AWildFirstIndexTheNextFramesAgreeAgainstGivesNoStart) {
  struct Case {
    const char* what;
    double wild;
    uint32_t frames;
    double start;
  };
  const Case cases[] = {
      {"far past", 3e38, 3, 1000.5},
      {"far back", -3e38, 3, 1000.5},
      {"of two frames", 3e38, 2, 3e38},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSpec spec = standard_file();
    spec.records.resize(c.frames);
    spec.records.front().samples = dlis_test::main_samples(c.wild);
    ComPtr<IasciioutDLIS> object = opened(spec);
    EXPECT_EQ(dlis_test::start_index(object), c.start);
    EXPECT_EQ(dlis_test::direction(object), "INCREASING");
  }
}

TEST_F(DlisIndex, IndexUnitsPutBeforeTheLoadConvertWithinTheFamily) {
  struct Case {
    const char* units;
    double factor;  // file metres in the units
  };
  const Case cases[] = {
      {"", 1.0},                                                // none put: the file's, "M"
      {"F", 1 / 0.3048}, {".1IN", 1 / 0.00254}, {"DEGC", 1.0},  // another family
      {"FURLONG", 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    ComPtr<IasciioutDLIS> object = opened(standard_file());
    if (*c.units != '\0') object->put_IndexUnits(c.units);
    EXPECT_DOUBLE_EQ(dlis_test::start_index(object), 1000 * c.factor);
    EXPECT_DOUBLE_EQ(dlis_test::stop_index(object), 1234 * c.factor);
    std::string units;
    object->get_IndexUnits(&units);
    EXPECT_EQ(units, *c.units != '\0' ? c.units : "M");
  }
}

TEST_F(DlisIndex, WithoutFrameDataTheIndexUnitsComeFromTheFrameObject) {
  using testsupport::dlis::Attribute;
  struct Case {
    const char* what;
    const char* index_type;
    std::optional<Attribute> spacing;
    std::optional<Attribute> index_min;
    const char* units;
  };
  const Case cases[] = {
      {"spacing units as written", "BOREHOLE-DEPTH", values(rp66::FDOUBL, {0.5}, "m"),
       values(rp66::FDOUBL, {1000.0}, "ft"), "m"},
      {"a tenth of an inch", "BOREHOLE-DEPTH", values(rp66::FDOUBL, {5.0}, "0.1 in"), std::nullopt,
       ".1IN"},
      {"half milliseconds", "TIME", values(rp66::FDOUBL, {5.0}, "0.5 ms"), std::nullopt, ".5MS"},
      {"INDEX-MIN units in the LAS spelling", "BOREHOLE-DEPTH", values(rp66::FDOUBL, {0.5}),
       values(rp66::FDOUBL, {1000.0}, "ft"), "F"},
      {"a placeholder unit is none", "BOREHOLE-DEPTH", values(rp66::FDOUBL, {0.5}, "\x01"),
       values(rp66::FDOUBL, {1000.0}, "ft"), "F"},
      {"a time index without units", "TIME", values(rp66::FDOUBL, {0.5}), std::nullopt, "s"},
      // A depth index without units is in no unit the class could name.
      {"a depth index without units", "BOREHOLE-DEPTH", values(rp66::FDOUBL, {0.5}), std::nullopt,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileSpec spec = standard_file();
    spec.records.clear();
    spec.set("FRAME").objects = {{named("MAIN"),
                                  {dlis_test::names({"DEPT", "GR", "WAVE"}), text(c.index_type),
                                   c.spacing, c.index_min, values(rp66::FDOUBL, {1234.0}, "m")}}};
    ComPtr<IasciioutDLIS> object = opened(spec);
    std::string units = "unset";
    object->get_IndexUnits(&units);
    EXPECT_EQ(units, c.units);
  }
}

// The last frame's spacing decides the direction; the index units stay the
// first frame's, whose index gave the start and which conversions step by.
TEST_F(DlisIndex, TheLastFramesSpacingDecidesTheDirectionTheFirstFramesIndexTheUnits) {
  // DEPT in feet while MAIN's spacing is in metres.
  FileSpec feet = standard_file();
  feet.set("CHANNEL").objects[0].attributes[2] = values(rp66::UNITS, {"ft"});
  // After MAIN a frame without data, over GR, whose spacing is negative.
  FileSpec two_frames = feet;
  two_frames.set("FRAME").objects.push_back(
      {named("LAST"),
       {dlis_test::names({"GR"}), text("BOREHOLE-DEPTH"), values(rp66::FDOUBL, {-1.0}, "m"),
        std::nullopt, std::nullopt}});
  struct Case {
    const char* what;
    FileSpec spec;
    const char* direction;
    const char* units;
  };
  const Case cases[] = {
      {"the index channel's units", feet, "INCREASING", "F"},
      {"the last frame's direction, the first frame's units", two_frames, "DECREASING", "F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ComPtr<IasciioutDLIS> object = opened(c.spec);
    EXPECT_EQ(dlis_test::direction(object), c.direction);
    std::string units;
    object->get_IndexUnits(&units);
    EXPECT_EQ(units, c.units);
    EXPECT_EQ(dlis_test::start_index(object), 1000);
  }
}

TEST_F(DlisIndex, IndexSamplesOfEveryNumericTypeAreRead) {
  struct Case {
    rp66::RepCode code;
    testsupport::Bytes sample;
    double start;
  };
  auto sample = [](rp66::RepCode code, rp66::Element value) { return rp66::encode(code, {value}); };
  const Case cases[] = {
      {rp66::FSINGL, sample(rp66::FSINGL, 1000.5), 1000.5},
      {rp66::SLONG, sample(rp66::SLONG, int64_t{-1000}), -1000},
      {rp66::ULONG, sample(rp66::ULONG, int64_t{1000}), 1000},
      {rp66::SSHORT, sample(rp66::SSHORT, int64_t{-12}), -12},
      // A text index gives no start.
      {rp66::ASCII, sample(rp66::ASCII, "1000"), kAbsentValue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    FileSpec spec = standard_file();
    spec.set("CHANNEL").objects[0].attributes[1] = values(rp66::USHORT, {int64_t{c.code}});
    for (dlis_test::FrameRecord& record : spec.records) {
      testsupport::Bytes samples = c.sample;
      const testsupport::Bytes rest = dlis_test::main_samples(0);
      samples.insert(samples.end(), rest.begin() + 8, rest.end());
      record.samples = samples;
    }
    ComPtr<IasciioutDLIS> object = opened(spec);
    EXPECT_EQ(dlis_test::start_index(object), c.start);
    EXPECT_EQ(dlis_test::validate(object).count, 0);
  }
}

}  // namespace
}  // namespace asciicore
