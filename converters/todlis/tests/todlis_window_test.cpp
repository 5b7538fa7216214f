// todlis's window in a fake window: how LIS inputs become rows (dates from
// their file headers, every input added), its output names and cells, Tape
// Input's verdicts, a conversion, and the start, drops and close guard.

#include "converters/todlis/todlis_program.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/todlis/command_ids.h"
#include "converters/todlis/tests/lis_inputs.h"
#include "converters/todlis/todlis_texts.h"
#include "converters/view/row_cells.h"
#include "converters/shell/tests/program_process.h"
#include "converters/view/tests/fake_host.h"
#include "converters/view/tests/menu_keys.h"
#include "platform/files/tests/scoped_environment.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace todlis {
namespace {

using converters::kInputFolderColumn;
using converters::kInputNameColumn;
using converters::kOutputFolderColumn;
using converters::kOutputNameColumn;

class TodlisWindowTest : public ::testing::Test {
 protected:
  TodlisWindowTest()
      : home_("HOME", folder_.path().string()),
        config_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()),
        drive_("VELTRANE_TAPE0", "sim:" + path("drive0.tap")) {
    host_.startup = [](converters::CStartupDlg&) { return false; };
  }

  std::unique_ptr<TodlisWindow> start(const std::vector<std::string>& words = {}) {
    CTodlisCommandLineInfo commandLine;
    commandLine.ParseCommandLine(words);
    auto window = std::make_unique<TodlisWindow>(host_, console_, wellio_, commandLine);
    converters::AddMenus(commands_, window->Traits());
    window->RegisterCommands(commands_);
    window->View().OnInitialUpdate(8);
    window->Start();
    return window;
  }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }
  std::string lis(const std::string& name) const {
    return folder_.write(name, converters_test::lis_disk_file()).string();
  }
  int add(CTodlisGridView& view, const std::string& input) {
    bool first_file = true;
    return view.AddInputRow(input, "", first_file);
  }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment home_;
  platform::test_support::ScopedEnvironment config_;
  platform::test_support::ScopedEnvironment drive_;
  converters_test::FakeHost host_;
  std::ostringstream console_;
  WellioRoutines wellio_;
  platform::ui::CommandTable commands_;
};

TEST_F(TodlisWindowTest, EveryCtrlKeyAMenuShowsRunsItsCommand) {
  auto window = start({"/i"});
  converters_test::expect_shown_keys_bound(commands_);
}

TEST_F(TodlisWindowTest, ALisInputBecomesARowWithItsHeaderDateAndADlisOutput) {
  auto window = start();
  CTodlisGridView& view = window->View();
  const std::string input = lis("run.lis");
  EXPECT_EQ(add(view, input), 1);
  EXPECT_EQ(view.GetCell(1, kInputFolderColumn), folder_.path().string() + "/");
  EXPECT_EQ(view.GetCell(1, kInputNameColumn), "run.lis");
  EXPECT_EQ(view.GetCell(1, converters::kDateColumn), "1999-12-31 00:00:00");
  EXPECT_EQ(view.GetCell(1, converters::kFileSizeColumn),
            converters::FileSizeText(std::filesystem::file_size(input)));
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "run.dlis");
  EXPECT_EQ(view.Grid().value(0, view.FindColumn(kOutputNameColumn)), "DLIS Name");
  EXPECT_TRUE(host_.boxes.texts().empty());
}

TEST_F(TodlisWindowTest, AnInputWithoutAFolderIsAddedWithAWarning) {
  auto window = start();
  CTodlisGridView& view = window->View();
  lis("run.lis");
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(folder_.path());
  const int added = add(view, "run.lis");
  std::filesystem::current_path(here);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"Invalid input filespec passed on command line"});
  EXPECT_EQ(view.GetCell(1, kInputFolderColumn), "");
  EXPECT_EQ(view.GetCell(1, kInputNameColumn), "");
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "LIStoDLIS.dlis");
}

TEST_F(TodlisWindowTest, AnInputThatIsMissingOrNoLisIsNoRow) {
  auto window = start({"/i", "/lis", path("nonexist.lis")});
  CTodlisGridView& view = window->View();
  const std::string las = folder_.write("well.lis", testsupport::text_bytes("~Version\nVERS. 2.0 :\n")).string();
  const std::string dlis = folder_.write("demo.lis", testsupport::demo_dlis()).string();
  EXPECT_EQ(add(view, las), 0);
  EXPECT_EQ(add(view, dlis), 0);
  EXPECT_EQ(view.Grid().row_count(), 0);
  EXPECT_EQ(host_.boxes.texts(), (std::vector<std::string>{path("nonexist.lis") + " - Invalid LIS File",
                                                            las + " - Invalid LIS File",
                                                            dlis + " - Invalid LIS File"}));
  // A TIF-framed LIS file is one.
  EXPECT_EQ(add(view, folder_.write("framed.lis", testsupport::tif(converters_test::lis_depth_log())).string()), 1);
}

TEST_F(TodlisWindowTest, TheDlisNameNeverTakesTheInputsExtension) {
  auto window = start({"/l", lis("run.lis"), "/m", "/i"});
  CTodlisGridView& view = window->View();
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "LIStoDLIS.dlis");  // combined
  EXPECT_EQ(view.output_name(), "LIStoDLIS.dlis");
  EXPECT_EQ(host_.panes[1], "Comb");
  view.SetCell(1, kOutputNameColumn, "back.LIS");
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "back.dlis");
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"Output file extension can't be same as input"});
  view.SetCell(1, kOutputNameColumn, "plain");
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "plain.dlis");
}

TEST_F(TodlisWindowTest, ALisTapeBecomesARowAndADlisTapeIsRefused) {
  auto window = start();
  CTodlisGridView& view = window->View();
  converters::TapeDriveEntry drive{};
  std::strcpy(drive.device, "\\\\.\\Tape0");
  view.SetTapeDriveLister([drive](platform::ui::MessageBoxes&) { return std::vector{drive}; });
  host_.select_tape = [](converters::CSelectTapeDlg& dialog) { return dialog.OnOK(); };

  // Reel header, tape header, a file mark, then the file.
  std::vector<testsupport::Block> blocks = converters_test::lis_depth_log();
  blocks.insert(blocks.begin() + 2, testsupport::file_mark());
  converters_test::write_tape(path("drive0.tap"), blocks);
  ASSERT_TRUE(commands_.run(ids::kTapeInput));
  ASSERT_EQ(view.Grid().row_count(), 1);
  EXPECT_EQ(view.GetCell(1, kInputFolderColumn), "\\\\.\\Tape0");
  EXPECT_EQ(view.GetCell(1, kInputNameColumn), "WLS_001");
  EXPECT_EQ(view.GetCell(1, converters::kDateColumn), "1999-12-31 00:00:00");
  EXPECT_EQ(view.GetCell(1, kOutputFolderColumn), folder_.path().string() + "/");
  // The header's name, and the output cell's store gives it its extension.
  EXPECT_EQ(view.GetCell(1, kOutputNameColumn), "WLS_001.dlis");
  EXPECT_TRUE(host_.boxes.texts().empty());

  std::filesystem::remove(path("drive0.tap"));
  const testsupport::Bytes label =
      testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 8192);
  converters_test::write_tape(path("drive0.tap"), {label, std::nullopt});
  ASSERT_TRUE(commands_.run(ids::kTapeInput));
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{"DLIS file type found. Cannot Process."});
  EXPECT_EQ(view.Grid().row_count(), 1);
}

TEST_F(TodlisWindowTest, ARowConvertsWhileTheWindowStaysAndExitStaysEnabled) {
  auto window = start({"/l", lis("run.lis"), "/i"});
  CTodlisGridView& view = window->View();
  view.Grid().select_rows(1, 1, false);
  bool may_close = true;
  bool exit_enabled = false;
  host_.while_waiting = [&] {
    may_close = window->MayClose();
    exit_enabled = commands_.state(converters::kExitCommand).enabled;
  };
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_FALSE(may_close);
  EXPECT_TRUE(exit_enabled);
  EXPECT_EQ(view.Grid().value(1, view.FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_TRUE(std::filesystem::file_size(path("run.dlis")) > 0);
  EXPECT_TRUE(std::filesystem::exists(path("LtoD.log")));
}

// An input whose one data record holds no whole frame: its row says the
// input failed, never Done.
TEST_F(TodlisWindowTest, ARowWhoseFramesWereNotAllReadIsNotDone) {
  const testsupport::Bytes part = testsupport::unencapsulated(converters_test::lis_depth_log_of(
      [](testsupport::lis::LisFile& unit) { unit.record(testsupport::lis::kNormalDataType, testsupport::Bytes(4, 1)); }));
  auto window = start({"/l", folder_.write("part.lis", part).string(), "/i"});
  CTodlisGridView& view = window->View();
  view.Grid().select_rows(1, 1, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(view.Grid().value(1, view.FindColumn(converters::kStatusColumn)), "Error on input during RDFILE");
  EXPECT_EQ(converters_test::file_text(path("part.lis")), std::string(part.begin(), part.end()));
}

// An input whose data format specification gives GR a one-byte code no LIS
// frame holds: the row fails as one whose frames were not all read (it
// was Done, GR's values read one byte a sample), and no output is left.
TEST_F(TodlisWindowTest, ARowWhoseFormatDoesNotLayOutItsFramesIsNotDone) {
  const testsupport::Bytes input =
      converters_test::depth_log_with_format(converters_test::gr_with(4, 130), 0);
  auto window = start({"/l", folder_.write("format.lis", input).string(), "/i"});
  CTodlisGridView& view = window->View();
  view.Grid().select_rows(1, 1, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(view.Grid().value(1, view.FindColumn(converters::kStatusColumn)), "Error on input during RDFILE");
  EXPECT_FALSE(std::filesystem::exists(path("format.dlis")));
  EXPECT_EQ(converters_test::file_text(path("format.lis")), std::string(input.begin(), input.end()));
}

// An output that is the row's input, by its own name (a LIS file named as
// the output would be) or through a hard link, is refused: a box says so,
// the row is not converted, and the input is as it was.
TEST_F(TodlisWindowTest, AnOutputThatIsTheInputIsRefused) {
  const std::string input = lis("run.lis");
  std::filesystem::create_hard_link(input, path("run.dlis"));
  const std::string misnamed = lis("other.dlis");
  auto window = start({"/l", input, "/i"});
  CTodlisGridView& view = window->View();
  ASSERT_EQ(add(view, misnamed), 1);
  ASSERT_EQ(view.GetCell(2, kOutputNameColumn), "other.dlis");
  const std::string original = converters_test::file_text(input);
  view.Grid().select_rows(1, 2, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(host_.boxes.texts(), (std::vector<std::string>{path("run.dlis") + ": Input name can't be same as Output!",
                                                           path("other.dlis") + ": Input name can't be same as Output!"}));
  for (const int row : {1, 2}) EXPECT_NE(view.Grid().value(row, view.FindColumn(converters::kStatusColumn)), "Done");
  EXPECT_EQ(converters_test::file_text(input), original);
  EXPECT_EQ(converters_test::file_text(misnamed), original);
  EXPECT_TRUE(std::filesystem::equivalent(input, path("run.dlis")));
}

// A row whose output another run is writing (its file beside the name, of
// a running process: this test's parent) is refused with a box naming
// that file; the other run's file stays as it was, nothing is made under
// the name, and the next row converts into its own output.
TEST_F(TodlisWindowTest, AnOutputAnotherRunIsWritingIsRefused) {
  auto window = start({"/l", lis("held.lis"), "/i"});
  CTodlisGridView& view = window->View();
  ASSERT_EQ(add(view, lis("free.lis")), 1);
  const std::string other = path(".held.dlis.tmp-" + std::to_string(getppid()) + "-0");
  testsupport::write_file(other, testsupport::text_bytes("part"));
  view.Grid().select_rows(1, 2, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"The output file " + path("held.dlis") +
                                     " is being written by another run, into " + other +
                                     ". Can't overwrite"});
  const int status = view.FindColumn(converters::kStatusColumn);
  EXPECT_EQ(view.Grid().value(1, status), "Problem opening output Storage Unit");
  EXPECT_EQ(view.Grid().value(2, status), "Done");
  EXPECT_FALSE(std::filesystem::exists(path("held.dlis")));
  EXPECT_EQ(converters_test::file_text(other), "part");
  EXPECT_GT(std::filesystem::file_size(path("free.dlis")), 0u);
}

TEST_F(TodlisWindowTest, TheLogHoldsEveryRowsConversionOneAfterTheOther) {
  auto window = start({"/l", lis("a.lis"), "/i"});
  CTodlisGridView& view = window->View();
  ASSERT_EQ(add(view, lis("b.lis")), 1);
  view.Grid().select_rows(1, 2, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  const std::string log = converters_test::file_text(path("LtoD.log"));
  const std::size_t first = log.find("Opened input Storage Unit " + path("a.lis"));
  const std::size_t second = log.find("Opened input Storage Unit " + path("b.lis"));
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_NE(second, std::string::npos) << log;
  EXPECT_LT(first, second);
  // The converter's own files beside the log are gone.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".veltrane-log-")) << entry.path();
  }
}

// Abort Conversion (answered Yes) while a long row converts, into its own
// output and as the second row of a combined one: every row converted into
// the output says it was aborted, nothing is left under the output's name
// or beside it but the run's log, the inputs are as they were, and a
// second run converts the rows whole.
TEST_F(TodlisWindowTest, AnAbortedRunLeavesNoOutputAndASecondRunConvertsIt) {
  struct Case {
    const char* what;
    bool combined;
    std::string output;
  };
  const Case cases[] = {
      {"its own output", false, "long.dlis"},
      {"a combined output", true, "LIStoDLIS.dlis"},
  };
  const std::string first = lis("first.lis");
  const std::string second = folder_.write("long.lis", converters_test::lis_disk_file("WLS   .001", "99/12/31", 200000)).string();
  const std::string first_before = converters_test::file_text(first);
  const std::string second_before = converters_test::file_text(second);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> words = {"/l", first, "/i"};
    if (c.combined) words.insert(words.begin(), "/m");
    auto window = start(words);
    CTodlisGridView& view = window->View();
    ASSERT_EQ(add(view, second), 1);
    const int status = view.FindColumn(converters::kStatusColumn);
    std::set<std::string> before;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) before.insert(entry.path().filename());
    host_.boxes.script(platform::ui::BoxAnswer::yes);
    bool aborted = false;
    host_.while_waiting = [&] {
      if (aborted || view.Grid().value(2, status) != "Active - Processing") return;
      aborted = true;
      EXPECT_TRUE(commands_.run(ids::kAbortConversion));
    };
    view.Grid().select_rows(1, 2, false);
    ASSERT_TRUE(commands_.run(ids::kDoConversion));
    host_.while_waiting = nullptr;
    ASSERT_TRUE(aborted);
    EXPECT_EQ(view.Grid().value(1, status), c.combined ? "Aborted by user" : "Done");
    EXPECT_EQ(view.Grid().value(2, status), "Aborted by user");
    std::set<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) left.insert(entry.path().filename());
    std::set<std::string> expected = before;
    expected.insert("LtoD.log");
    if (!c.combined) expected.insert("first.dlis");
    EXPECT_EQ(left, expected);
    EXPECT_EQ(converters_test::file_text(first), first_before);
    EXPECT_EQ(converters_test::file_text(second), second_before);

    view.Grid().select_rows(1, 2, false);
    ASSERT_TRUE(commands_.run(ids::kDoConversion));
    EXPECT_EQ(view.Grid().value(1, status), "Done");
    EXPECT_EQ(view.Grid().value(2, status), "Done");
    EXPECT_GT(std::filesystem::file_size(path(c.output)), 0u);
    for (const char* name : {"first.dlis", "long.dlis", "LIStoDLIS.dlis"}) std::filesystem::remove(path(name));
  }
}

TEST_F(TodlisWindowTest, DroppedLisFilesAreAddedWithADlisOutputOthersAreNot) {
  auto window = start();
  window->OnDropFiles({lis("run.LIS"), lis("run.tap"), lis("noextension")});
  ASSERT_EQ(window->View().Grid().row_count(), 1);
  EXPECT_EQ(window->View().GetCell(1, kOutputNameColumn), "run.dlis");
}

TEST_F(TodlisWindowTest, OptionsWithAnEmptyLogNameGiveLtoDAndTheModePane) {
  auto window = start();
  host_.options = [](converters::COptionsDlg& dialog) {
    dialog.logName.clear();
    dialog.outputModeChoice = converters::COptionsDlg::kCombinedFile;
    return dialog.OnOK();
  };
  ASSERT_TRUE(commands_.run(ids::kOptions));
  EXPECT_EQ(window->View().log_path(), folder_.path().string() + "/LtoD.log");
  EXPECT_TRUE(window->View().combined());
  EXPECT_EQ(host_.panes[1], "Comb");
}

}  // namespace
}  // namespace todlis
namespace todlis {
namespace {

// Verify after three rows were converted together: enabled only for one
// data row selected that is done; the three still selected, a current
// cell without a selection and a row not done leave it greyed.
TEST_F(TodlisWindowTest, VerifyWantsOneSelectedRowThatIsDone) {
  auto window = start({"/l", lis("a.lis"), "/i"});
  CTodlisGridView& view = window->View();
  ASSERT_EQ(add(view, lis("b.lis")), 1);
  ASSERT_EQ(add(view, lis("c.lis")), 1);
  view.Grid().select_rows(1, 3, false);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  const int status = view.FindColumn(converters::kStatusColumn);
  for (int row = 1; row <= 3; ++row) ASSERT_EQ(view.Grid().value(row, status), "Done");
  view.SetRowStatus(3, converters::kNotDoneRow);
  struct Case {
    const char* what;
    std::function<void()> state;
    bool enabled;
  };
  const Case cases[] = {
      {"the three rows still selected", [] {}, false},
      {"one done row selected", [&] { view.Grid().select_rows(2, 2, false); }, true},
      {"a current cell alone",
       [&] {
         view.Grid().clear_selection();
         view.Grid().set_current(2, view.FindColumn(kOutputNameColumn));
       },
       false},
      {"one row not done selected", [&] { view.Grid().select_rows(3, 3, false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.state();
    EXPECT_EQ(commands_.state(ids::kVerify).enabled, c.enabled);
  }
}

}  // namespace
}  // namespace todlis
