// LIS-to-DLIS logical files: opening the input files, the output file's
// ORIGIN, the writing of the sets and what the frame work's statuses do.

#include <gtest/gtest.h>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/lis_logical_files.h"
#include "wellio/convert/tests/lis_to_dlis_setup.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/set_creation.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/store/store_flags.h"

namespace wellio::test {
namespace {

LisRecords cons_of(const std::string& field_name) {
  return {{34, lis_table("CONS", {{"FN", {lis::text_component("VALU", field_name)}}})},
          {232, text_body("NOTE")}};
}

// After each LDCNVF: whether the input and output files are still in the
// store (a set can be found from the state block's contexts).
std::vector<std::pair<bool, bool>>& files_left_in_store() {
  static std::vector<std::pair<bool, bool>> left;
  return left;
}
bool store_holds_file(int32_t context) {
  int32_t block = -1;
  int32_t status = -1;
  ALLACX(context, block, status);
  INISET(block, status);
  const bool holds = status == 0;
  DEAACX(block, status);
  return holds;
}
void convert_and_look(std::string_view name, int32_t& status) {
  LDCNVF(name, status);
  const ConverterState& state = converter_state();
  files_left_in_store().emplace_back(store_holds_file(state.inputContext),
                                     store_holds_file(state.outputContext));
}

// A frame set-up that adds a set of its own to the output file, with a
// disabled object; or one that closes the output unit, so that no set can
// be written any more.
enum class ExtraSet { disabled, unwritable };
ExtraSet& extra_set() {
  static ExtraSet kind = ExtraSet::disabled;
  return kind;
}
void frame_setup_with_extra_set(int32_t& status) {
  double_frame_types(status);
  int32_t block = -1;
  int32_t ignored = 0;
  ALLACX(converter_state().outputContext, block, ignored);
  CRTSET(block, 5, " ", "EXTRA", 0, ignored);
  CRTOBJ(block, converter_state().carriedOriginNumber, 0, "X", ignored);
  ENBLOB(block, 0, ignored);
  DEAACX(block, ignored);
  if (extra_set() == ExtraSet::unwritable) CLSSU(converter_state().outputLu, 0, ignored);
}

void stop_after_frames(int32_t& status) {
  double_frames(status);
  LDSTOP(status);
  status = -19;
}

// The frame work of each file is a double here: these tests are about what
// the file conversion does with its statuses.
class LisLogicalFilesTest : public LisToDlisRun {
 protected:
  void SetUp() override {
    LisToDlisRun::SetUp();
    install_converter_services(frame_work_doubles());
  }
  void with_frame_setup(void (*setup)(int32_t&)) {
    ConverterServices services = frame_work_doubles();
    services.LDFRAM = setup;
    services.LDCNVF = convert_and_look;
    install_converter_services(services);
    files_left_in_store().clear();
  }
  std::string origin_value(int32_t file, std::string_view label, int which = 1) {
    return header_value(object_in(file, "ORIGIN", "*", which), label);
  }
};

TEST_F(LisLogicalFilesTest, UnitWithoutFilesHasNoFirstFile) {
  EXPECT_EQ(convert_lis(lis_input({})), converter_codes::kNoFirstLogicalFile);
  EXPECT_TRUE(logged("%LDOPNF-E Cannot find or open first Logical File")) << log_text();
  EXPECT_FALSE(output_left("out.dlis"));
}

TEST_F(LisLogicalFilesTest, EveryInputFileBecomesAnOutputFileOfOneFileSet) {
  EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = cons_of("FIELD ONE")},
                                   {.name = "MAIN  .002", .records = cons_of("FIELD TWO")},
                                   {.name = "MAIN  .003"}})),
            0);
  EXPECT_TRUE(logged(" No more input Logical Files"));
  const std::vector<int32_t> files = output_files();
  ASSERT_EQ(files.size(), 3u);
  std::vector<std::string> numbers;
  std::vector<std::string> fields;
  for (int32_t file : files) {
    numbers.push_back(origin_value(file, "FILE-NUMBER"));
    fields.push_back(origin_value(file, "FIELD-NAME"));
    EXPECT_EQ(origin_value(file, "FILE-SET-NUMBER"), origin_value(files[0], "FILE-SET-NUMBER"));
  }
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
  // No field name anywhere in the third file.
  EXPECT_EQ(fields, (std::vector<std::string>{"FIELD ONE", "FIELD TWO", "WILDCAT"}));
  // The transients are counted per file; the reel and tape headers are
  // copied into the first file only, the log saying so for each.
  EXPECT_EQ(object_names(files[1], "COMMENT"), (std::vector<std::string>{"0/0"}));
  EXPECT_EQ(header_objects(files[0], "372-LIS-RHR").size(), 1u);
  EXPECT_TRUE(header_objects(files[1], "372-LIS-RHR").empty());
  EXPECT_TRUE(header_objects(files[2], "372-LIS-THR").empty());
  const std::string log = log_text();
  std::size_t copied = 0;
  for (std::size_t at = log.find("Reel Header information copied"); at != std::string::npos;
       at = log.find("Reel Header information copied", at + 1)) {
    ++copied;
  }
  EXPECT_EQ(copied, 3u);
}

TEST_F(LisLogicalFilesTest, FileWithoutFrameDataKeepsItsSets) {
  EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = cons_of("F"), .data = false}})),
            0);
  EXPECT_TRUE(logged(" There is no Frame Data in this File")) << log_text();
  const std::vector<int32_t> files = output_files();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(object_names(files[0], "PARAMETER"), (std::vector<std::string>{"FN/0"}));
  EXPECT_EQ(frame_work().setups, 0);
  EXPECT_EQ(frame_work().writes, 0);
}

TEST_F(LisLogicalFilesTest, SetWithoutEnabledObjectIsNotWritten) {
  extra_set() = ExtraSet::disabled;
  with_frame_setup(frame_setup_with_extra_set);
  EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = cons_of("F")}})), 0);
  const std::vector<int32_t> files = output_files();
  ASSERT_EQ(files.size(), 1u);
  const std::vector<std::string> types = set_types(files[0]);
  EXPECT_EQ(std::count(types.begin(), types.end(), "EXTRA"), 0);
  EXPECT_EQ(std::count(types.begin(), types.end(), "COMMENT"), 1);
}

TEST_F(LisLogicalFilesTest, SetThatCannotBeWrittenEndsTheRunAfterClosingTheFile) {
  extra_set() = ExtraSet::unwritable;
  with_frame_setup(frame_setup_with_extra_set);
  EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = cons_of("F")},
                                   {.name = "MAIN  .002"}})),
            converter_codes::kErrorWritingStaticData);
  // The frames are not copied, the buffers freed, both files cleared; the
  // second file is not converted.
  EXPECT_EQ(frame_work().writes, 0);
  EXPECT_EQ(frame_work().releases, 1);
  EXPECT_EQ(files_left_in_store(), (std::vector<std::pair<bool, bool>>{{false, false}}));
}

// What the frame set-up and the frame writing answer, and what the run
// gives.
struct FrameOutcome {
  int32_t setup;
  int32_t write;
  int32_t run;
  int writes;
};

TEST_F(LisLogicalFilesTest, FrameWorkStatuses) {
  const FrameOutcome outcomes[] = {
      {0, -19, 0, 1},   // end of the frame data
      // Mended: frame data without a FRAME set is data the run cannot read
      // (the design passed it over and gave 0).
      {10, -19, converter_codes::kErrorOnInput, 0},
      // Mended: the frame work's failures end the run (the design gave 0).
      {-6, -19, -6, 0},
      {-1, -19, -1, 0},
      {0, -5, -5, 1},   // gave up after read errors
      {0, -8, -8, 1},   // a frame could not be written
  };
  for (const FrameOutcome& o : outcomes) {
    SCOPED_TRACE(std::to_string(o.setup) + " " + std::to_string(o.write));
    frame_work() = {.setupStatus = o.setup, .writeStatus = o.write};
    with_frame_setup(double_frame_types);
    EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001", .records = cons_of("F")}})), o.run);
    EXPECT_EQ(frame_work().writes, o.writes);
    EXPECT_EQ(frame_work().releases, 1);
    EXPECT_EQ(files_left_in_store(), (std::vector<std::pair<bool, bool>>{{false, false}}));
  }
}

TEST_F(LisLogicalFilesTest, StopAmongTheFramesEndsTheRunWithZero) {
  ConverterServices services = frame_work_doubles();
  services.LDWRIT = stop_after_frames;
  install_converter_services(services);
  EXPECT_EQ(convert_lis(lis_input({{.name = "MAIN  .001"}, {.name = "MAIN  .002"}})), 0);
  EXPECT_EQ(frame_work().writes, 1);
  EXPECT_EQ(output_files().size(), 1u);
}

}  // namespace
}  // namespace wellio::test
