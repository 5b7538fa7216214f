// The entry points: the start with its log and alias file, the output open,
// the convert of one input after another, stop requests, the end.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/entry_points.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/convert/tests/lis_to_dlis_setup.h"
#include "wellio/foundation/message_levels.h"

namespace wellio::test {
namespace {

std::string text_of_file(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class EntryPointsTest : public ConvertTest {
 protected:
  // DLINIT with a log in the test's folder (and an alias file when given).
  int32_t start_with_log(const std::string& alias = "") {
    TextBuffer<255> log(path_of("conv.log"));
    int32_t status = -1;
    DLINIT(log.text_arg(), alias, status);
    return status;
  }
  std::string log_after_end() {
    int32_t status = -1;
    DLEND(status);
    EXPECT_EQ(status, 0);
    return text_of_file(folder.path() / "conv.log");
  }
};

TEST_F(EntryPointsTest, BlankLogNameRunsWithoutLogAndWithoutConsole) {
  TextBuffer<40> log;
  int32_t status = -1;
  DLINIT(log.text_arg(), "", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(converter_state().logUnit, -1);
  EXPECT_EQ(console_unit(), -1);
  EXPECT_EQ(log.trimmed(), "");
}

TEST_F(EntryPointsTest, LogInMissingFolderTurnsNameIntoStar) {
  const int32_t console_before = console_unit();
  TextBuffer<255> log(path_of("no/such/folder/conv.log"));
  int32_t status = -1;
  DLINIT(log.text_arg(), "", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(log.trimmed(), "*");
  EXPECT_EQ(converter_state().logUnit, -1);
  EXPECT_EQ(console_unit(), console_before);
}

TEST_F(EntryPointsTest, LogBecomesTheConsoleAndEndGivesBothBack) {
  const int32_t console_before = console_unit();
  ASSERT_EQ(start_with_log(), 0);
  const int32_t unit = converter_state().logUnit;
  ASSERT_GE(unit, 0);
  EXPECT_EQ(console_unit(), unit);
  // A clean close is 0 (not the "log file not opened" condition), the unit
  // is given back and the console restored.
  int32_t status = -1;
  DLEND(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(converter_state().logUnit, -1);
  EXPECT_EQ(console_unit(), console_before);
  int32_t again = -1;
  EXPECT_EQ(GETFLU(again), unit);
  // Without a log the end is 0 too.
  LDEND(status);
  EXPECT_EQ(status, 0);
}

TEST_F(EntryPointsTest, UnreadableAliasFileIsMinus22AndLogged) {
  const std::string alias = path_of("missing.alias");
  EXPECT_EQ(start_with_log("\"" + alias + "\""), -22);
  EXPECT_NE(log_after_end().find(" %RALIAS-E Error opening alias file: " + alias + "\n"),
            std::string::npos);
}

TEST_F(EntryPointsTest, BadAliasLineIsMinus21WithTheReadersMessage) {
  const std::string text = "%CHANNEL\nBAD\n";
  write("bad.alias", Bytes(text.begin(), text.end()));
  EXPECT_EQ(start_with_log(path_of("bad.alias")), -21);
  EXPECT_NE(log_after_end().find(" %RALIAS-E Error reading alias file:\n"
                                 "           Invalid alias specification: \"BAD\"\n"),
            std::string::npos);
}

TEST_F(EntryPointsTest, AliasNameOfOneQuoteIsEmptyAndFailsToOpen) {
  std::string opened = "unset";
  ConverterServices services = converter_doubles();
  static std::string* seen = nullptr;
  seen = &opened;
  services.dlc_ReadAliasFile = [](std::string_view name, FixedText) {
    *seen = std::string(name);
    return -22;
  };
  install_converter_services(services);
  EXPECT_EQ(start_with_log("\""), -22);
  EXPECT_EQ(opened, "");
}

TEST_F(EntryPointsTest, OutputOpenLogsNameAndBlockSize) {
  ASSERT_EQ(start_with_log(), 0);
  int32_t status = -1;
  OPNLISO(path_of("out.lis"), 1024, 0, status);
  EXPECT_EQ(status, 0);
  CLOSLISO(status);
  const std::string log = log_after_end();
  EXPECT_NE(log.find(" Output                 : " + path_of("out.lis") + "\n"), std::string::npos);
  EXPECT_NE(log.find(" Output blocksize       :   1024\n"), std::string::npos);
}

// The output's name is taken by a folder, so the written output cannot be
// renamed to it.
TEST_F(EntryPointsTest, AnOutputThatCannotTakeItsNameFailsTheCloseWithALogLine) {
  std::filesystem::create_directory(folder.path() / "out.lis");
  ASSERT_EQ(start_with_log(), 0);
  int32_t status = -1;
  OPNLISO(path_of("out.lis"), 1024, 0, status);
  ASSERT_EQ(status, 0);
  CLOSLISO(status);
  EXPECT_TRUE(is_failure(status)) << status;
  EXPECT_EQ(converter_state().outputContext, -1);
  const std::string log = log_after_end();
  EXPECT_NE(log.find(" Output not given its name: " + path_of("out.lis") + ": "), std::string::npos)
      << log;
  // Nothing written beside the name is left, and the folder is as it was.
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"conv.log", "out.lis"}));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "out.lis"));
}

// A tape that ends after the headers (a simulated tape of 300 bytes): the
// trailers cannot be written, though the tape then unloads cleanly. The
// close answers the first failure.
TEST_F(EntryPointsTest, ATrailerThatCannotBeWrittenFailsTheClose) {
  const std::string path = path_of("out.tap");
  {
    platform::SimTape tape(path, {.capacity = 300});
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    tape.close();
  }
  int32_t status = -1;
  OPNLISO("sim:" + path, 1024, 0, status);
  ASSERT_EQ(status, 0);
  CLOSLISO(status);
  EXPECT_TRUE(is_failure(status)) << status;
  EXPECT_EQ(converter_state().outputContext, -1);
}

TEST_F(EntryPointsTest, TifFlagWritesTifEncapsulatedOutput) {
  for (const int32_t flag : {0, 1}) {
    const std::string name = "out" + std::to_string(flag) + ".lis";
    int32_t status = -1;
    OPNLISO(path_of(name), 1024, flag, status);
    ASSERT_EQ(status, 0);
    CLOSLISO(status);
    const Bytes bytes = file_bytes(name);
    ASSERT_GE(bytes.size(), 12u);
    // A TIF mark of type 0 with previous pointer 0 comes first; a plain
    // file begins with a physical record's length.
    const bool tif = bytes[0] == 0 && bytes[1] == 0 && bytes[4] == 0 && bytes[5] == 0;
    EXPECT_EQ(tif, flag > 0) << flag;
  }
}

TEST_F(EntryPointsTest, LisInputIsRefusedAndReleased) {
  int32_t status = -1;
  OPNLISO(path_of("out.lis"), 1024, 0, status);
  write("in.lis", two_file_unit().bytes());
  CNVDLIS(path_of("in.lis"), 16384, 1, status);
  EXPECT_EQ(status, converter_codes::kProblemOpeningInput);
  EXPECT_EQ(converter_state().inputContext, -1);
  EXPECT_EQ(lu_row(converter_state().inputLu)->descriptor, 0);
}

TEST_F(EntryPointsTest, InputWithoutLogicalFilesConvertsNothing) {
  dlis::DlisFile unit;
  unit.label();
  EXPECT_EQ(convert({unit.bytes()}), std::vector<int32_t>{0});
  EXPECT_TRUE(without_lis_headers(lis_records_of(file_bytes("out.lis"))).empty());
}

TEST_F(EntryPointsTest, StopBeforeConvertConvertsNothing) {
  int32_t status = -1;
  OPNLISO(path_of("out.lis"), 1024, 0, status);
  DLSTOP(status);
  EXPECT_EQ(status, 0);
  write("in.dlis", input_unit({{}}));
  CNVDLIS(path_of("in.dlis"), 16384, 1, status);
  EXPECT_EQ(status, 0);
  CLOSLISO(status);
  EXPECT_TRUE(records_of_type(lis_records_of(file_bytes("out.lis")), 128).empty());
}

TEST_F(EntryPointsTest, SecondInputContinuesTheNumbering) {
  const Bytes first = input_unit({{.number = 1}, {.number = 2}, {.number = 3}});
  const Bytes second = input_unit({{.number = 1}, {.number = 2}});
  EXPECT_EQ(convert({first, second}), (std::vector<int32_t>{0, 0}));
  std::vector<std::string> names;
  for (const LisRecord& r : records_of_type(lis_records_of(file_bytes("out.lis")), 128)) {
    names.push_back(r.body.substr(0, 10));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"MAIN  .001", "MAIN  .002", "MAIN  .003",
                                              "MAIN  .004", "MAIN  .005"}));
}

TEST_F(EntryPointsTest, FirstInputFlagStartsNumberingAgain) {
  const Bytes input = input_unit({{.number = 1}, {.number = 2}});
  EXPECT_EQ(convert({input, input}, "out.lis", 1), (std::vector<int32_t>{0, 0}));
  std::vector<std::string> names;
  for (const LisRecord& r : records_of_type(lis_records_of(file_bytes("out.lis")), 128)) {
    names.push_back(r.body.substr(0, 10));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"MAIN  .001", "MAIN  .002", "MAIN  .001",
                                              "MAIN  .002"}));
}

// LIS to DLIS: every logical file of the input is converted in turn until
// there are no more; a stop request ends the loop.
class LisToDlisTest : public EntryPointsTest {
 protected:
  void SetUp() override {
    EntryPointsTest::SetUp();
    install_converter_services(lis_to_dlis_services());
    TextBuffer<40> log;
    int32_t status = -1;
    LDINIT(log.text_arg(), status);
    EXPECT_EQ(status, 0);
    OPNDLOT(path_of("out.dlis"), status);
    EXPECT_EQ(status, 0);
    // Two logical files of no frame data.
    write("in.lis", lis_unit_of({{"MAIN  .001", 0, "REPEAT.002"}, {"REPEAT.002", 0, ""}}).bytes());
  }
  // The logical files of the DLIS output: their FILE-HEADER IDs.
  std::vector<std::string> output_file_ids() {
    std::vector<std::string> ids;
    logical_files_of(open_input(file_bytes("out.dlis"), "back.dlis"), &ids);
    return ids;
  }
};

TEST_F(LisToDlisTest, EveryFileIsConvertedAndTheEndIsZero) {
  int32_t status = -1;
  CNVLIS(path_of("in.lis"), 16384, status);
  EXPECT_EQ(status, 0);
  const ConverterState& state = converter_state();
  EXPECT_EQ(state.organisationPrefix.trimmed(), "372-");
  EXPECT_EQ(state.organisationPrefixLength, 4);
  EXPECT_EQ(state.producerCompany.trimmed(), "Veltrane");
  EXPECT_EQ(state.direction, 1);
  EXPECT_EQ(state.lis49AsCode6, 1);
  EXPECT_EQ(state.nextOutputFileNumber, 3);
  CLOSDLOT(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(state.outputContext, -1);
  EXPECT_EQ(output_file_ids(), (std::vector<std::string>{"MAIN  .001", "REPEAT.002"}));
}

TEST_F(LisToDlisTest, AnOutputThatCannotTakeItsNameFailsTheClose) {
  int32_t status = -1;
  CLOSDLOT(status);  // the set-up's output
  ASSERT_EQ(status, 0);
  std::filesystem::create_directory(folder.path() / "named.dlis");
  OPNDLOT(path_of("named.dlis"), status);
  ASSERT_EQ(status, 0);
  CNVLIS(path_of("in.lis"), 16384, status);
  ASSERT_EQ(status, 0);
  CLOSDLOT(status);
  EXPECT_TRUE(is_failure(status)) << status;
  EXPECT_EQ(converter_state().outputContext, -1);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "named.dlis"));
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".named.dlis")) << entry.path();
}

// Data records with no data format specification before them in their
// file (each file's data record here): no frame of them can be read, so the
// run fails as on any input it could not read whole, and the log says why;
// it ended 0 with the files' frames left out.
TEST_F(EntryPointsTest, LisFrameDataBeforeAnyFormatSpecificationFailsTheRun) {
  install_converter_services(lis_to_dlis_services());
  TextBuffer<255> log(path_of("conv.log"));
  int32_t status = -1;
  LDINIT(log.text_arg(), status);
  ASSERT_EQ(status, 0);
  OPNDLOT(path_of("out.dlis"), status);
  ASSERT_EQ(status, 0);
  write("in.lis", two_file_unit().bytes());
  CNVLIS(path_of("in.lis"), 16384, status);
  EXPECT_EQ(status, converter_codes::kErrorOnInput);
  CLOSDLOT(status);
  LDEND(status);
  const std::string text = text_of_file(folder.path() / "conv.log");
  const std::string line =
      "%LDFRAM-E    Frame data records before any DFSR of the file: their frames cannot be read\n";
  EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST_F(LisToDlisTest, StopRequestEndsTheLoop) {
  int32_t status = -1;
  LDSTOP(status);
  EXPECT_EQ(status, 0);
  CNVLIS(path_of("in.lis"), 16384, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(converter_state().nextOutputFileNumber, 1);
  CLOSDLOT(status);
}

TEST_F(LisToDlisTest, DlisInputIsRefused) {
  write("in.dlis", input_unit({{}}));
  int32_t status = -1;
  CNVLIS(path_of("in.dlis"), 16384, status);
  EXPECT_EQ(status, converter_codes::kProblemOpeningInput);
  EXPECT_EQ(converter_state().inputContext, -1);
}

}  // namespace
}  // namespace wellio::test
