// LIS to DLIS, frame writing: every LIS frame as m DLIS frames of each
// frame type at their index steps, the frame count and index range in the
// log, transient records among the frames, records skipped, the stop
// request, read errors and frames that cannot be written.

#include <gtest/gtest.h>

#include "wellio/convert/lis_to_dlis_frame_writing.h"
#include "wellio/convert/storage_unit_open.h"
#include "wellio/convert/tests/lis_to_dlis_frame_files.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/storage_units.h"

namespace wellio::test {
namespace {

// What LDWRIT returned, around the real routine.
int32_t& frame_writing_status() {
  // The static outlives each test, so SetUp puts it back to 1; a 1 left after a conversion means
  // the spy stored no other result.
  static int32_t status = 1;
  return status;
}
void spied_frame_writing(int32_t& status) {
  LDWRIT(status);
  // The status is copied, not changed, so the conversion goes on with exactly what LDWRIT returned
  // while the test can still look at it afterwards.
  frame_writing_status() = status;
}
// The output unit closed under the frames: no frame can be written.
void frame_writing_on_a_closed_unit(int32_t& status) {
  // The close has to happen here, at the moment the conversion calls its LDWRIT service, because
  // the output LU is taken from the running converter's state. Going on through the spy keeps the
  // status recorded.
  CLSSU(converter_state().outputLu, 0, status);
  spied_frame_writing(status);
}

// The input LU opened without pass-through: the record layer does not hand
// over an encrypted record.
void open_without_pass_through(const int32_t& lu, const int32_t& mode, int32_t& status) {
  CVOPEN(lu, mode, status);
  // The flag is cleared after CVOPEN since it sits in the descriptor of the LU just opened. The
  // null test covers an LU without a row, and a mode with either bit of 0x300 set leaves the flag
  // alone.
  if ((mode & 0x300) == 0 && lu_row(lu) != nullptr) {
    at(lu_row(lu)->descriptor, lu_words::kFlags) &= ~lu_flags::kPassThrough;
  }
}

// A stop requested from the handler of the first set met among the frames.
int32_t stop_at_a_set(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                      const ArgWords&) {
  int32_t ignored = 0;
  LDSTOP(ignored);
  return 7;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" is
  // found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Fixture that runs whole conversions with LDWRIT spied on, then reads the frames of the output
// back. Services are swapped before convert_lis, and frames_back needs the out.dlis that a
// conversion left.
class LisToDlisFrameWritingTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    frame_writing_status() = 1;
    with_services([](ConverterServices&) {});
  }
  // Every call starts from a new lis_to_dlis_services() table, so a second call drops the changes
  // of the first, SetUp's included. The spy goes in before `change` runs; a change that replaces
  // LDWRIT must therefore call the spy itself to keep the status recorded.
  template <class Change>
  void with_services(Change change) {
    ConverterServices services = lis_to_dlis_services();
    services.LDWRIT = spied_frame_writing;
    change(services);
    install_converter_services(services);
  }
  DlisFrameReading frames_back() {
    return read_dlis_frames(open_input(file_bytes("out.dlis"), "frames.dlis"));
  }
};

TEST_F(LisToDlisFrameWritingTest, HundredFramesLogTheirCountAndIndexRange) {
  const FrameRun run{.spacing = 0.5, .samples = {1}};
  // Ten records of ten frames give frames 0 to 99, so the last index is 1000 + 99 x 0.5 = 1049.5.
  EXPECT_EQ(convert_lis(lis_input({frames_file(run, depth_and({{"GR", 1}}), 10, 10)})), 0);
  // LDWRIT ends a complete copy with kEndOfStorageSet, which convert_lis turns into 0.
  EXPECT_EQ(frame_writing_status(), converter_codes::kEndOfStorageSet);
  EXPECT_TRUE(logged("    Total Frames written = 100")) << log_text();
  EXPECT_TRUE(logged("      Starting Index value = 1000. ft"));
  EXPECT_TRUE(logged("        Ending Index value = 1049.5 ft"));
  const DlisFrameReading reading = frames_back();
  ASSERT_EQ(reading.frames.size(), 100u);
  EXPECT_EQ(reading.events.back(), "EOD");
  for (int f = 0; f < 100; ++f) {
    EXPECT_EQ(reading.frames[static_cast<std::size_t>(f)].values,
              (std::vector<double>{1000.0 + 0.5 * f, sample_value(f, 1, 0)}));
  }
}

TEST_F(LisToDlisFrameWritingTest, FourSamplesBecomeFourFramesAQuarterSpacingApart) {
  const FrameRun run{.samples = {1, 4}};
  EXPECT_EQ(convert_lis(lis_input({frames_file(run, depth_and({{"GR", 1}, {"WAVE", 4}}), 2, 2)})),
            0);
  // Two records of two LIS frames make 4; each gives one frame of type 1 and four of type 2, so 4
  // x 5 = 20.
  EXPECT_TRUE(logged("    Total Frames written = 20")) << log_text();
  const DlisFrameReading reading = frames_back();
  EXPECT_EQ(std::vector<std::string>(reading.events.begin(), reading.events.begin() + 10),
            (std::vector<std::string>{"F1", "F2", "F2", "F2", "F2", "F1", "F2", "F2", "F2", "F2"}));
  EXPECT_EQ(reading.events.size(), 22u);  // and the end-of-data records of both
  const std::vector<DlisFrame> fast = reading.of("2");
  ASSERT_EQ(fast.size(), 16u);
  for (int f = 0; f < 4; ++f) {
    const double x = 1000.0 + f;
    EXPECT_EQ(reading.of("1")[static_cast<std::size_t>(f)].values,
              (std::vector<double>{x, sample_value(f, 1, 0)}));
    for (int j = 1; j <= 4; ++j) {
      // The last sample lies on the LIS frame's own index and the earlier ones before it: for f =
      // 0 the indexes are 999.25, 999.5, 999.75 and 1000.
      EXPECT_EQ(fast[static_cast<std::size_t>(4 * f + j - 1)].values,
                (std::vector<double>{x - (4 - j) * 0.25, sample_value(f, 2, j - 1)}))
          << f << " " << j;
    }
  }
}

TEST_F(LisToDlisFrameWritingTest, TransientsAmongTheDataRecordsLandBetweenTheirFrames) {
  const FrameRun run{.samples = {1}};
  // No data records are made here; the test adds them by hand so that other records can stand
  // between them, with frame numbers running on from 0 to 4.
  LisInputFile file = frames_file(run, depth_and({{"GR", 1}}), 0, 0, {{232, text_body("BEFORE")}});
  file.records.push_back({0, frames_record(run, 0, 2)});
  file.records.push_back({232, text_body("MID NOTE")});
  file.records.push_back({0, frames_record(run, 2, 2)});
  file.records.push_back({224, text_body("SET SPEED")});
  file.records.push_back({0, frames_record(run, 4, 1)});
  EXPECT_EQ(convert_lis(lis_input({file})), 0);
  // The transients continue the numbers of those before the frames; an
  // operator command, a record LIS marks encrypted, is left out.
  EXPECT_EQ(frames_back().events,
            (std::vector<std::string>{"F1", "F1", "COMMENT 1 MID NOTE", "F1", "F1", "F1", "EOD"}));
  EXPECT_TRUE(logged("%LDTRAN-W    Encrypted LIS record left out, type 224")) << log_text();
}

TEST_F(LisToDlisFrameWritingTest, RecordThatCannotBeDecryptedIsSkippedSilently) {
  with_services([](ConverterServices& s) { s.CVOPEN = open_without_pass_through; });
  const FrameRun run{.samples = {1}};
  LisInputFile file = frames_file(run, depth_and({{"GR", 1}}), 1, 2);
  file.records.push_back({42, lis_table("CONS", {{"SEC", {lis::text_component("VALU", "X")}}})});
  // Frames after the skipped record show that the copy carries on past it.
  file.records.push_back({0, frames_record(run, 2, 2)});
  EXPECT_EQ(convert_lis(lis_input({file})), 0);
  EXPECT_EQ(log_text().find("%LDWRIT-W"), std::string::npos) << log_text();
  EXPECT_EQ(frames_back().events, (std::vector<std::string>{"F1", "F1", "F1", "F1", "EOD"}));
}

TEST_F(LisToDlisFrameWritingTest, StopDuringTheCopyKeepsTheFramesWritten) {
  int32_t status = 0;
  ADDHDW(frame_codes::kEflrMet, stop_at_a_set, 0, status);
  const FrameRun run{.samples = {1}};
  LisInputFile file = frames_file(run, depth_and({{"GR", 1}}), 1, 3);
  file.records.push_back({232, text_body("STOP HERE")});
  file.records.push_back({0, frames_record(run, 3, 3)});
  LisInputFile second = file;
  second.name = "MAIN  .002";
  const int32_t converted = convert_lis(lis_input({file, second}));
  // The handler is removed before frames_back, whose NXTFRM calls can meet the same code, and
  // before any later test runs.
  DELHDW(frame_codes::kEflrMet, stop_at_a_set, 0, status);
  EXPECT_EQ(converted, 0);
  EXPECT_EQ(frame_writing_status(), converter_codes::kEndOfStorageSet);
  // Only frames 0 to 2 precede the stop, hence 3 frames ending at 1000 + 2 = 1002; neither the
  // later data record nor the second file is converted.
  EXPECT_TRUE(logged("    Total Frames written = 3")) << log_text();
  EXPECT_TRUE(logged("        Ending Index value = 1002. ft"));
  EXPECT_EQ(output_files().size(), 1u);
  EXPECT_EQ(frames_back().events, (std::vector<std::string>{"F1", "F1", "F1", "EOD"}));
}

TEST_F(LisToDlisFrameWritingTest, TooManyReadErrorsEndTheFramesWithCannotReadFrames) {
  const FrameRun run{.samples = {1}};
  LisInputFile file = frames_file(run, depth_and({{"GR", 1}}), 1, 2);
  // A frame here takes 8 bytes, two LIS 68 values, so each 2-byte record is a read error. The
  // 1001st ends the copy, and the good record behind it is not reached: the total stays 2, not 4.
  for (int k = 0; k < 1001; ++k) file.records.push_back({0, Bytes{1, 2}});
  file.records.push_back({0, frames_record(run, 2, 2)});
  EXPECT_EQ(convert_lis(lis_input({file})), converter_codes::kCannotReadFrames);
  const std::string log = log_text();
  EXPECT_EQ(count_of(log, "%LDWRIT-W    Error reading Logical Record, EC =  "), 1001u);
  EXPECT_TRUE(logged("    Total Frames written = 2")) << log;
  EXPECT_FALSE(output_left("out.dlis"));
}

TEST_F(LisToDlisFrameWritingTest, FramesThatCannotBeWrittenFailTheFile) {
  with_services([](ConverterServices& s) { s.LDWRIT = frame_writing_on_a_closed_unit; });
  const FrameRun run{.samples = {1}};
  EXPECT_EQ(convert_lis(lis_input({frames_file(run, depth_and({{"GR", 1}}), 1, 2)})),
            converter_codes::kFrameWritingError);
  EXPECT_EQ(frame_writing_status(), converter_codes::kFrameWritingError);
  // The total still counts the record's two frames, although the output unit was closed before
  // LDWRIT ran.
  EXPECT_TRUE(logged("    Total Frames written = 2")) << log_text();
}

}  // namespace
}  // namespace wellio::test
