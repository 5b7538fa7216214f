// The option driver: which input logical files it converts, its option
// lines, and what it gives back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/option_driver.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/record_io/lu_table.h"

namespace wellio::test {
namespace {

struct DriverChoice {
  int32_t files_to_convert;
  int32_t files_to_skip;
  int32_t file_number;
};

class OptionDriverTest : public ConvertTest {
 protected:
  // Runs DLDRV over an input of files 1 to 4 into out.lis; its status.
  int32_t drive(DriverChoice choice, std::string_view alias = "") {
    write("in.dlis", input_unit({{.number = 1, .frames = 1},
                                 {.number = 2, .frames = 1},
                                 {.number = 3, .frames = 1},
                                 {.number = 4, .frames = 1}}));
    TextBuffer<255> log_name(path_of("driver.log"));
    int32_t status = -1;
    DLDRV(path_of("in.dlis"), 16384, "", "", 0, choice.files_to_convert, choice.files_to_skip,
          choice.file_number, path_of("out.lis"), 1024, "", "", 1600, 0, 1, 0,
          log_name.text_arg(), alias, status);
    remaining_ = choice.files_to_convert;
    return status;
  }
  std::vector<std::string> output_files() const { return lis_file_names("out.lis"); }
  std::string log_text() const { return text_of("driver.log"); }
  int32_t remaining_ = 0;
};

// A file number converts that file alone, whatever the count and skip say;
// one the input does not hold ends as the end of the input does, with the
// output never opened. (The named-file search once went round the input
// for ever: the end of the unit re-opened the same unit.)
TEST_F(OptionDriverTest, FileNumberConvertsOnlyThatFile) {
  struct Case {
    int32_t file_number;
    int32_t status;
    std::vector<std::string> files;
  };
  const std::vector<Case> cases = {
      {3, 0, {"MAIN  .003"}},
      {5, converter_codes::kNoMoreLogicalFiles, {}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(folder.path() / "out.lis");
    EXPECT_EQ(drive({.files_to_convert = 4, .files_to_skip = 2, .file_number = c.file_number}),
              c.status);
    EXPECT_EQ(remaining_, c.status == 0 ? -1 : 1);
    if (c.files.empty()) {
      EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.lis"));
      EXPECT_NE(log_text().find(" No more input Logical Files\n"), std::string::npos) << log_text();
    } else {
      EXPECT_EQ(output_files(), c.files);
    }
    // Both LUs given back, the handler removed.
    int32_t status = -1;
    EXPECT_EQ(NUMHDW(make_code(1, 30, 0), status), 0);
    EXPECT_EQ(lu_row(converter_state().inputLu)->descriptor, 0);
    EXPECT_EQ(lu_row(converter_state().outputLu)->descriptor, 0);
  }
}

TEST_F(OptionDriverTest, SkipOneAndConvertTwo) {
  EXPECT_EQ(drive({.files_to_convert = 2, .files_to_skip = 1, .file_number = 0}), 0);
  EXPECT_EQ(output_files(), (std::vector<std::string>{"MAIN  .002", "MAIN  .003"}));
}

TEST_F(OptionDriverTest, OptionLinesAndABlankAliasName) {
  EXPECT_EQ(drive({.files_to_convert = 1, .files_to_skip = 0, .file_number = 0}), 0);
  const std::string log = log_text();
  EXPECT_NE(log.find("Copy encrypted Channels: NO\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Allow multiple passes  : YES\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Input blocksize        :  16384\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Alias file name        :\n"), std::string::npos) << log;
  // Everything given back: no handler left, the log unit closed.
  int32_t status = -1;
  EXPECT_EQ(NUMHDW(make_code(1, 30, 0), status), 0);
  EXPECT_EQ(converter_state().logUnit, -1);
  EXPECT_EQ(converter_state().inputContext, -1);
}

// An input on two tapes, files 1 and 2 on the first and 3 on the second:
// the driver goes on onto the further tape in the alternate drive, and a
// file number past the last ends after it.
TEST_F(OptionDriverTest, FurtherTapeInTheAlternateDrive) {
  const auto tape_image = [&](const std::string& name, int sequence,
                              const std::vector<uint32_t>& files) {
    dlis::DlisFile unit({.max_visible_record_length = 1024});
    unit.label(sequence);
    for (const uint32_t number : files) {
      unit.logical_file(number);
      unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(number, "MAIN"));
      unit.eflr(dlis::kOriginType, origin_with_names());
      unit.mark();
    }
    unit.mark();
    const std::string path = path_of(name);
    platform::SimTape tape(path, {.capacity = 1 << 20});
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& b : unit.blocks()) {
      EXPECT_TRUE((b.mark ? tape.write_file_marks(1) : tape.write_block(b.data)).ok());
    }
    tape.close();
    return "sim:" + path;
  };
  const std::string first = tape_image("one.tap", 1, {1, 2});
  const std::string second = tape_image("two.tap", 2, {3});
  for (const auto& [file_number, status, files] :
       {std::tuple{3, 0, std::vector<std::string>{"MAIN  .003"}},
        std::tuple{4, converter_codes::kNoMoreLogicalFiles, std::vector<std::string>{}}}) {
    std::filesystem::remove(folder.path() / "out.lis");
    TextBuffer<255> log_name(path_of("driver.log"));
    int32_t files_to_convert = 1;
    int32_t result = -1;
    DLDRV(first, 16384, second, "", 1, files_to_convert, 0, file_number, path_of("out.lis"), 1024,
          "", "", 1600, 0, 1, 0, log_name.text_arg(), "", result);
    EXPECT_EQ(result, status) << file_number << log_text();
    if (!files.empty()) {
      EXPECT_EQ(output_files(), files) << file_number;
    }
  }
}

// The 16 conditions a conversion meets as normal events among the frames
// are hidden; their neighbours in the catalogue keep their levels.
TEST_F(OptionDriverTest, MessageLevelsHideTheEverydayFrameConditions) {
  ConverterState& state = converter_state();
  state.inputLu = 3;
  state.outputLu = 4;
  const std::vector<int32_t> hidden = {253, 301, 329, 257, 242, 243, 244, 264,
                                       265, 288, 263, 261, 260, 31,  262, 254};
  const int32_t untouched = message_level(255);
  int32_t status = -1;
  DLDLVL(status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(state.inputLu, 0);
  EXPECT_EQ(state.outputLu, 0);
  for (const int32_t number : hidden) EXPECT_EQ(message_level(number), -1) << number;
  EXPECT_EQ(message_level(255), untouched);
}

}  // namespace
}  // namespace wellio::test
