// The option driver: which input logical files it converts, its option
// lines, and what it gives back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wellio/convert/converter_state.h"
#include "wellio/convert/option_driver.h"
#include "wellio/convert/tests/convert_setup.h"
#include "wellio/foundation/dispatch_table.h"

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

TEST_F(OptionDriverTest, FileNumberConvertsOnlyThatFile) {
  EXPECT_EQ(drive({.files_to_convert = 4, .files_to_skip = 2, .file_number = 3}), 0);
  EXPECT_EQ(output_files(), std::vector<std::string>{"MAIN  .003"});
  EXPECT_EQ(remaining_, -1);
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

}  // namespace
}  // namespace wellio::test
