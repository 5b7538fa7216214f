// Damaged inputs to the converters (fixed seed): a record's body cut,
// bit-flipped or overwritten, or the whole unit cut or bit-flipped. Every
// conversion ends with a converter status; one that succeeds wrote an
// output that reads back, through our reader and an independent one, one
// that fails wrote nothing.

#include <gtest/gtest.h>

#include "platform/random/random_source.h"
#include "wellio/convert/tests/round_trip_files.h"

namespace wellio::test {
namespace {

constexpr int kDamagedLisUnits = 20;
constexpr int kDamagedDlisUnits = 20;
constexpr int kDamagedDlisFrames = 20;

bool is_converter_status(int32_t status) {
  return status >= converter_codes::kErrorOpeningAliasFile && status <= converter_codes::kXnamOverflow;
}

// A LIS file of tables, transients, a data format specification with a
// fast channel, and frames.
LisInputFile sound_lis_file() {
  const LisRecords before = {
      {34, lis_table("CONS", {{"FN", {lis::text_component("VALU", "FIELD")}},
                              {"BHT", {lis::real_component("VALU", 150.5f),
                                       lis::text_component("TUNI", "DEGF")}}})},
      {34, lis_table("TOOL", {{"GR", {lis::text_component("DESC", "GAMMA"),
                                      lis::real_component("LENG", 30.0f)}}})},
      {34, lis_table("OUTP", {{"GR", {lis::text_component("DESC", "GAMMA RAY")}}})},
      {232, text_body("A COMMENT")}};
  const FrameRun run{.spacing = 0.5, .samples = {1, 4}};
  LisInputFile file = frames_file(run, depth_and({{"GR", 1}, {"WAVE", 4}}), 4, 5, before);
  file.records.insert(file.records.end() - 2, {232, text_body("AMONG THE FRAMES")});
  return file;
}

class DamagedConversionsTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services({});
  }
};

TEST_F(DamagedConversionsTest, DamagedLisInputsEndWithAConverterStatus) {
  const LisInputFile sound = sound_lis_file();
  ASSERT_EQ(convert_lis(lis_input({sound})), 0);
  EXPECT_EQ(read_dlis_frames(open_input(file_bytes("out.dlis"), "sound.dlis")).frames.size(), 100u);
  platform::SeededRandom random(33);
  int converted_whole = 0;
  for (int n = 1; n <= kDamagedLisUnits; ++n) {
    SCOPED_TRACE(n);
    LisInputFile file = sound;
    Bytes unit;
    if (n % 2 == 0) {
      damage_body(file.records[random.below(file.records.size())].second, random, random.below(3));
      unit = lis_input({file});
    } else {
      unit = lis_input({file});
      damage_body(unit, random, random.below(2));
    }
    const std::string output = "out" + std::to_string(n) + ".dlis";
    const int32_t status = convert_lis(unit, output);
    EXPECT_TRUE(is_converter_status(status)) << status;
    if (status == 0) ++converted_whole;
    if (status < 0) {
      EXPECT_FALSE(output_left(output));
      continue;
    }
    const dlis::FrameDataReading independent = dlis::read_frame_data(file_bytes(output));
    EXPECT_TRUE(independent.faults.empty()) << independent.faults.front();
    const int32_t back = open_input(file_bytes(output), "back" + std::to_string(n) + ".dlis");
    read_dlis_frames(back);
    int32_t released = 0;
    RETDLU(back, released);
  }
  EXPECT_GT(converted_whole, 0);
}

TEST_F(DamagedConversionsTest, DamagedDlisInputsEndWithAConverterStatus) {
  const Bytes sound = round_trip_dlis_unit(kDamagedDlisFrames);
  platform::SeededRandom random(29);
  int converted_whole = 0;
  for (int n = 1; n <= kDamagedDlisUnits; ++n) {
    SCOPED_TRACE(n);
    Bytes unit = sound;
    damage_body(unit, random, random.below(3));
    TextBuffer<255> log_name(path_of("to_lis.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    const std::string output = "out" + std::to_string(n) + ".lis";
    const int32_t converted = convert({unit}, output).front();
    DLEND(status);
    EXPECT_TRUE(is_converter_status(converted)) << converted;
    if (converted == 0) ++converted_whole;
    if (converted < 0) {
      EXPECT_FALSE(output_left(output));
      continue;
    }
    const lis::FrameDataReading independent = lis::read_frame_data(file_bytes(output));
    EXPECT_TRUE(independent.faults.empty()) << independent.faults.front();
    const int32_t back = read_back(output);
    read_dlis_frames(back);
    int32_t released = 0;
    RETDLU(back, released);
  }
  EXPECT_GT(converted_whole, 0);
}

}  // namespace
}  // namespace wellio::test
