// Logical files and passes: one LIS file per pass, the pass comment and
// numbering, refused repeat passes, the ends of a file's passes, and the
// reading of an input file's static data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "wellio/convert/converter_codes.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/logical_files.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/standard_device.h"

namespace wellio::test {
namespace {

class PassesTest : public ConvertTest {
 protected:
  // DLINIT with a log, the conversion of one input, the log's text.
  int32_t convert_logged(const Bytes& input, std::string& log, bool refuse_repeats = false) {
    TextBuffer<255> log_name(path_of("passes.log"));
    int32_t status = -1;
    DLINIT(log_name.text_arg(), "", status);
    EXPECT_EQ(status, 0);
    OPNLISO(path_of("out.lis"), 1024, 0, status);
    EXPECT_EQ(status, 0);
    converter_state().repeatPassesRefused = refuse_repeats ? 1 : 0;
    write("in.dlis", input);
    int32_t converted = -1;
    CNVDLIS(path_of("in.dlis"), 16384, 1, converted);
    CLOSLISO(status);
    DLEND(status);
    std::ifstream in(folder.path() / "passes.log");
    std::stringstream text;
    text << in.rdbuf();
    log = text.str();
    return converted;
  }
  std::vector<LisRecord> output() { return lis_records_of(file_bytes("out.lis")); }
  std::vector<std::string> file_names() {
    std::vector<std::string> names;
    for (const LisRecord& r : records_of_type(output(), 128)) names.push_back(r.body.substr(0, 10));
    return names;
  }
};

TEST_F(PassesTest, TwoFrameTypesInTwoPassesGiveTwoFiles) {
  double_frame_types() = 2;
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 3, .frames = 2}}), log), 0);
  EXPECT_EQ(file_names(), (std::vector<std::string>{"MAIN  .003", "MAIN  .004"}));
  EXPECT_EQ(double_passes_written(), (std::vector<int32_t>{1, 2}));
  // The second file opens with the pass comment (type 234), after its
  // header; the file number text names the pass.
  const std::vector<LisRecord> records = output();
  std::size_t second_header = 0;
  for (std::size_t k = 0, headers = 0; k < records.size(); ++k) {
    if (records[k].type == 128 && ++headers == 2) second_header = k;
  }
  ASSERT_GT(second_header, 0u);
  ASSERT_LT(second_header + 1, records.size());
  EXPECT_EQ(records[second_header + 1].type, 234);
  EXPECT_EQ(records[second_header + 1].body, "PASS = 2, ORIGINAL FILE NUMBER = 3");
  EXPECT_EQ(records_of_type(records, 234).size(), 1u);
  EXPECT_EQ(converter_state().inputFileNumberText.trimmed(), "3_2");
  EXPECT_EQ(records_of_type(records, 129).size(), 2u);  // each file has its trailer
}

TEST_F(PassesTest, RefusedRepeatPassEndsWith15) {
  double_frame_types() = 2;
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 2}}), log, true),
            converter_codes::kRepeatPassAborted);
  EXPECT_EQ(file_names(), std::vector<std::string>{"MAIN  .001"});
  EXPECT_NE(log.find(" %DLPRLF-W    Caller aborted repeat pass\n"), std::string::npos);
}

TEST_F(PassesTest, FileWithoutFramesIsOneFileWithoutData) {
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1}, {.number = 2}}), log), 0);
  EXPECT_EQ(file_names(), (std::vector<std::string>{"MAIN  .001", "MAIN  .002"}));
  EXPECT_NE(log.find("  There is no Frame Data in this File\n"), std::string::npos);
  EXPECT_TRUE(double_passes_written().empty());
  EXPECT_NE(log.find("  Opened input file 1, MAIN\n"), std::string::npos);
  EXPECT_NE(log.find("  Opened output File MAIN  .002\n"), std::string::npos);
}

TEST_F(PassesTest, GeneratedFileNames) {
  EXPECT_EQ(lis_file_name("SNAM  ", 7), "SNAM  .007");
  EXPECT_EQ(lis_file_name("SNAM  ", 1234), "SNAM  .123");
  EXPECT_EQ(lis_file_name("AB", 12), "AB    .012");
}

// Once the frame set-up fails no pass can convert frames: the file's
// passes end instead of repeating without end.
TEST_F(PassesTest, FailedFrameSetupStartsNoFurtherPass) {
  double_frame_types() = 2;
  double_frame_setup_status() = converter_codes::kNoFrameSets * -1;
  std::string log;
  // The first file's frames all stay behind: the run goes on to the second
  // file, then ends with the set-up's failure, and the output is not kept.
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 2}, {.number = 2}}), log),
            converter_codes::kNoFrameSets * -1);
  EXPECT_NE(log.find("  Opened output File MAIN  .002\n"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.lis"));
}

TEST_F(PassesTest, StopDuringAPassEndsTheFilesPasses) {
  double_frame_types() = 3;
  ConverterServices services = converter_doubles();
  services.DLWRIT = [](int32_t& status) {
    double_frame_writer(status);
    DLSTOP(status);
    status = converter_codes::kEndOfStorageSet;  // a stop reads as the end
  };
  install_converter_services(services);
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 2}, {.number = 2}}), log), 0);
  EXPECT_EQ(file_names(), std::vector<std::string>{"MAIN  .001"});
}

TEST_F(PassesTest, PositionNotRestoredIsMinus16) {
  double_frame_types() = 2;
  ConverterServices services = converter_doubles();
  services.DLWRIT = [](int32_t& status) {
    double_frame_writer(status);
    // An address of another LU cannot be returned to.
    converter_state().firstFrameAddress[3] ^= 0x1F000000;
  };
  install_converter_services(services);
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 2}}), log),
            converter_codes::kErrorReturningToRecord);
  EXPECT_NE(log.find(" %DLPRLF-E    Cannot restore Position for next pass\n"), std::string::npos);
}

TEST_F(PassesTest, FileHeaderNotWrittenEndsTheFileWithMinus20) {
  double_frame_types() = 2;
  ConverterServices services = converter_doubles();
  services.DLWRIT = [](int32_t& status) {
    double_frame_writer(status);
    CLSSU(converter_state().outputLu, 0, status);  // the next pass cannot make its file
    status = 0;
  };
  install_converter_services(services);
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 2}}), log),
            converter_codes::kErrorWritingStaticData);
  EXPECT_NE(log.find(" %DLOPOF-E    Cannot create or write the LIS File Header\n"),
            std::string::npos);
}

// A frame-type count beyond the table's 100 entries reads none past them.
TEST_F(PassesTest, FrameTypeCountBeyondTheTableReadsOnlyItsEntries) {
  ConverterServices services = converter_doubles();
  services.DLDATA = [](int32_t& status) {
    ConverterState& state = converter_state();
    state.frameTypeCount = 150;
    for (FrameTypeEntry& entry : state.frameTypes) entry.flags = 0x10;
    status = 0;
  };
  services.DLWRIT = [](int32_t& status) {
    ++converter_state().lisFramesWritten;
    status = 0;
  };
  install_converter_services(services);
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 1, .frames = 1}}), log), 0);
  EXPECT_EQ(file_names(), std::vector<std::string>{"MAIN  .001"});
}

TEST_F(PassesTest, LaterFileTakesNextNumberWhenItsOwnIsUsed) {
  std::string log;
  EXPECT_EQ(convert_logged(input_unit({{.number = 5}, {.number = 2}}), log), 0);
  EXPECT_EQ(file_names(), (std::vector<std::string>{"MAIN  .005", "MAIN  .006"}));
}

}  // namespace
}  // namespace wellio::test

namespace wellio::test {
namespace {

// A COMMENT set of one long text.
Bytes comment_body(std::size_t length) {
  dlis::Eflr body;
  body.set("COMMENT")
      .attribute(column("TEXT", rp66::ASCII))
      .object({1, 0, "K"})
      .attribute(values(rp66::ASCII, {std::string(length, 'X')}));
  return body.bytes();
}

// A unit whose device keeps failing once it has delivered a number of
// physical records.
int32_t& device_reads_left() {
  static int32_t left = -1;
  return left;
}
int32_t& device_reads_made() {
  static int32_t made = 0;
  return made;
}
int32_t failing_device_read(int32_t event, FileControlBlock* fcb, int32_t data, int32_t* address,
                            std::span<uint8_t> buffer, int32_t* count) {
  ++device_reads_made();
  if (device_reads_left() == 0) return 3;
  if (device_reads_left() > 0) --device_reads_left();
  return dls_StdRead(event, fcb, data, address, buffer, count);
}
void open_failing_input(const int32_t& lu, const int32_t& mode, int32_t& status) {
  CVOPEN(lu, mode, status);
  if (is_failure(status) || (mode & 0x300) != 0) return;
  LUSDIF(lu, device_events::kRead, device_routine_handle(ReadRoutine{failing_device_read}), 0,
         status);
}

// Mended: every failed read in a row counts, whatever its severity, so a
// unit that keeps failing ends the file's static data instead of looping.
TEST_F(PassesTest, UnitThatKeepsFailingEndsTheStaticData) {
  // Physical records the opening of the unit and of its first file take.
  const Bytes input =
      input_unit({{.number = 1, .sets = {{5, comment_body(3000)}}, .frames = 2}}, 256);
  write("count.dlis", input);
  {
    int32_t lu = 0;
    int32_t status = -1;
    GETDLU(lu, 0, status);
    converter_state().inputName.text_arg().assign(path_of("count.dlis"));
    converter_state().inputBlockSize = 16384;
    open_failing_input(lu, 0, status);
    ASSERT_EQ(status, 0);
    const int32_t context = new_context();
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    ASSERT_FALSE(is_failure(status));
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
  }
  device_reads_left() = device_reads_made();
  device_reads_made() = 0;
  ConverterServices services = converter_doubles();
  services.CVOPEN = open_failing_input;
  install_converter_services(services);
  std::string log;
  convert_logged(input, log);
  EXPECT_NE(log.find("  Exceeded maximum bad records.\n"), std::string::npos) << log;
  EXPECT_FALSE(output_left("out.lis"));
  EXPECT_TRUE(double_passes_written().empty());
  EXPECT_GT(device_reads_made(), 1000);
}

}  // namespace
}  // namespace wellio::test
