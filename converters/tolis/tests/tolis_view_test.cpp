// tolis's grid view in a fake window: how DLIS inputs become rows, what
// the output cells take, what the Status cell shows, and its commands.

#include "converters/tolis/tolis_view.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "converters/shell/converter_status.h"
#include "converters/tolis/command_ids.h"
#include "converters/tolis/tests/view_fixture.h"
#include "converters/view/row_cells.h"
#include "converters/shell/tests/program_process.h"
#include "converters/view/tests/fake_viewer.h"
#include "testsupport/demo_samples.h"

namespace tolis {
namespace {

using converters::kInputFolderColumn;
using converters::kInputNameColumn;
using converters::kOutputFolderColumn;
using converters::kOutputNameColumn;
using test::TolisViewTest;

// A row that notes its number when it is released.
struct ReleaseRecordingRow : converters::RowRecord {
  ReleaseRecordingRow(std::vector<int>& released, int row) : released_rows(released), number(row) {}
  ~ReleaseRecordingRow() override { released_rows.push_back(number); }
  std::vector<int>& released_rows;
  int number;
};

TEST_F(TolisViewTest, ADlisInputBecomesARowBesideItsOutputWithItsDateTimeAndSize) {
  const std::string input = dlis("run1.dlis");
  EXPECT_EQ(add(input), 1);
  ASSERT_EQ(grid().row_count(), 1);
  EXPECT_EQ(cell(1, kInputFolderColumn), folder_.path().string() + "/");
  EXPECT_EQ(cell(1, kInputNameColumn), "run1.dlis");
  EXPECT_EQ(cell(1, converters::kDateColumn), "2024-05-14 10:30:00");
  EXPECT_EQ(cell(1, converters::kTimeColumn), "2024-05-14 10:30:00");
  EXPECT_EQ(cell(1, converters::kFileSizeColumn),
            converters::FileSizeText(std::filesystem::file_size(input)));
  EXPECT_EQ(cell(1, kOutputFolderColumn), folder_.path().string() + "/");
  EXPECT_EQ(cell(1, kOutputNameColumn), "run1.lis");
  EXPECT_EQ(status(1), "Not Done");
  EXPECT_EQ(host_.pane0_history, (std::vector<std::string>{"Scanning DLIS File", "Ready"}));
  EXPECT_TRUE(host_.boxes.texts().empty());
}

TEST_F(TolisViewTest, ANewRowFollowsTheSelectedRowOrGoesLast) {
  for (const char* name : {"r1.dlis", "r2.dlis", "r3.dlis", "r4.dlis"}) add(dlis(name));
  select(3, 3);
  add(dlis("after3.dlis"));
  EXPECT_EQ(cell(4, kInputNameColumn), "after3.dlis");
  grid().clear_selection();
  add(dlis("last.dlis"));
  EXPECT_EQ(cell(6, kInputNameColumn), "last.dlis");
}

TEST_F(TolisViewTest, OutputNamesFollowTheFormatAndTheCombinedOutput) {
  const struct {
    bool tif;
    bool combined;
    const char* name;
  } cases[] = {{false, false, "x.lis"},
               {true, false, "x.tap"},
               {false, true, "DLIStoLIS.lis"},
               {true, true, "DLIStoLIS.tap"}};
  const std::string input = dlis("x.dlis");
  for (const auto& c : cases) {
    view_.SetCommandLineOptions("", c.tif, true, c.combined);
    bool first_file = true;
    view_.AddInputRow(input, "", first_file);
    const int row = grid().row_count();
    EXPECT_EQ(cell(row, kOutputNameColumn), c.name);
    EXPECT_EQ(first_file, !c.combined);
  }
  // The first row of a combined output names the run's output.
  EXPECT_EQ(view_.output_name(), "DLIStoLIS.tap");
  EXPECT_EQ(view_.output_folder(), folder_.path().string() + "/");
  EXPECT_EQ(host_.panes[1], "8192");
  EXPECT_EQ(host_.panes[2], "TIF");
  EXPECT_EQ(host_.panes[3], "Comb");
}

TEST_F(TolisViewTest, AProposedOutputNamesTheRow) {
  add(dlis("in.dlis"), path("out/given.name.dlis"));
  EXPECT_EQ(cell(1, kOutputFolderColumn), path("out/"));
  EXPECT_EQ(cell(1, kOutputNameColumn), "given.name.lis");
}

TEST_F(TolisViewTest, AnInputTheServerCannotReadAddsNoRow) {
  const std::string text = alias("notes.dlis", "not a DLIS file\n");
  EXPECT_EQ(add(text), 0);
  EXPECT_EQ(grid().row_count(), 0);
  EXPECT_EQ(host_.boxes.texts(), std::vector<std::string>{text + " - Invalid DLIS File"});
  EXPECT_EQ(host_.panes[0], "Ready");
}

TEST_F(TolisViewTest, EditedOutputCellsAreFixedUpAndTheRowIsNotDoneAgain) {
  add(dlis("in.dlis"));
  const auto done_then = [&](int id, const std::string& text) {
    view_.SetRowStatus(1, converters::kConverterOk);
    return edit(1, id, text);
  };
  EXPECT_TRUE(done_then(kOutputFolderColumn, folder_.path().string()));
  EXPECT_EQ(cell(1, kOutputFolderColumn), folder_.path().string() + "/");
  EXPECT_EQ(status(1), "Not Done");
  EXPECT_TRUE(done_then(kOutputNameColumn, "renamed"));
  EXPECT_EQ(cell(1, kOutputNameColumn), "renamed.lis");
  EXPECT_EQ(status(1), "Not Done");
  EXPECT_TRUE(edit(1, kOutputNameColumn, "back.dlis"));
  EXPECT_EQ(cell(1, kOutputNameColumn), "back.lis");
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"Output file extension can't be same as input"});
  EXPECT_TRUE(edit(1, kOutputNameColumn, "kept.Dlis"));
  EXPECT_EQ(cell(1, kOutputNameColumn), "kept.Dlis");

  EXPECT_FALSE(edit(1, kOutputFolderColumn, ""));
  EXPECT_EQ(grid().last_warning(), "This cell cannot be blank");
  EXPECT_EQ(cell(1, kOutputFolderColumn), folder_.path().string() + "/");

  // Beside an output drive a name is emptied.
  view_.SetCell(1, kOutputFolderColumn, "\\\\.\\Tape1");
  EXPECT_TRUE(edit(1, kOutputNameColumn, "named.lis"));
  EXPECT_EQ(cell(1, kOutputNameColumn), "");
  EXPECT_FALSE(std::filesystem::exists(path("temp.lis")));
}

TEST_F(TolisViewTest, AFolderTypedIsMadeOrChosenAfresh) {
  add(dlis("in.dlis"));
  EXPECT_TRUE(edit(1, kOutputFolderColumn, path("made")));
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{path("made/") + " does not exist. Create it?"});
  EXPECT_TRUE(std::filesystem::is_directory(path("made")));
  EXPECT_TRUE(std::filesystem::is_empty(path("made")));
  EXPECT_EQ(cell(1, kOutputFolderColumn), path("made/"));

  host_.boxes.script(platform::ui::BoxAnswer::cancel);
  EXPECT_FALSE(edit(1, kOutputFolderColumn, path("refused")));
  EXPECT_EQ(grid().last_warning(), "Directory Creation Cancelled");
  EXPECT_FALSE(std::filesystem::exists(path("refused")));

  // A file where a folder should be: the user is asked for another folder.
  alias("plain.txt", "x");
  host_.choosers.script_folder(path("made"));
  EXPECT_TRUE(edit(1, kOutputFolderColumn, path("plain.txt/sub")));
  EXPECT_EQ(host_.choosers.folder_titles().back(), "Please select a directory. Not a directory");
  EXPECT_EQ(cell(1, kOutputFolderColumn), path("made/"));
  EXPECT_FALSE(edit(1, kOutputFolderColumn, path("plain.txt/sub")));
  EXPECT_EQ(grid().last_warning(), "File Browser Cancelled");
}

TEST_F(TolisViewTest, TheStatusCellShowsTheRowsStateInItsColour) {
  using platform::ui::Rgb;
  add(dlis("in.dlis"));
  const int column = view_.FindColumn(converters::kStatusColumn);
  const struct {
    int status;
    const char* text;
    Rgb colour;
  } cases[] = {
      {42, "Not Done", {178, 165, 140}},
      {22, "Done", {75, 182, 70}},
      {0, "Error opening alias file", {255, 50, 50}},
      {21, "(Channel) Buffer allocation failed", {255, 50, 50}},
      {40, "Aborted by user", {255, 50, 50}},
      {23, "Absent Value returned", {255, 255, 0}},
      {38, "XNAM mnemonic overflow", {255, 255, 0}},
      {39, "Active - Processing", {221, 152, 33}},
  };
  for (const auto& c : cases) {
    view_.SetRowStatus(1, c.status);
    const platform::ui::CellStyle style = grid().style(1, column);
    EXPECT_EQ(style.value_or_empty(), c.text) << c.status;
    EXPECT_EQ(style.interior, c.colour) << c.status;
  }
  // 41 shows the cell as it is.
  view_.SetRowStatus(1, converters::kScannedRow);
  EXPECT_EQ(grid().style(1, column).value_or_empty(), "");
  EXPECT_EQ(grid().value(0, column), "Status");
  EXPECT_EQ(grid().style(0, view_.FindColumn(kOutputNameColumn)).tooltip, "Output LIS file name");
}

TEST_F(TolisViewTest, SelectedRowsHaveTheirHeadersPainted) {
  for (const char* name : {"a.dlis", "b.dlis", "c.dlis"}) add(dlis(name));
  select(2, 3);
  const platform::ui::Rgb selected{116, 150, 190};
  const platform::ui::Rgb normal{156, 190, 230};
  EXPECT_EQ(grid().style(1, 0).interior, normal);
  EXPECT_EQ(grid().style(2, 0).interior, selected);
  EXPECT_EQ(grid().style(3, 0).interior, selected);
  select(1, 1);
  EXPECT_EQ(grid().style(1, 0).interior, selected);
  EXPECT_EQ(grid().style(3, 0).interior, normal);
}

TEST_F(TolisViewTest, RemoveRowsTakesTheRangesFromTheLastRowUp) {
  std::vector<int> released;
  grid().insert_rows(1, 8);
  for (int row = 1; row <= 8; ++row)
    view_.SetRowRecord(row, std::make_shared<ReleaseRecordingRow>(released, row));
  select(2, 4);
  select(7, 7, true);
  ASSERT_TRUE(commands_.run(ids::kRemoveRows));
  EXPECT_EQ(released, (std::vector<int>{7, 4, 3, 2}));
  EXPECT_EQ(grid().row_count(), 4);
  EXPECT_FALSE(grid().can_undo());
  grid().remove_rows(1, 4);  // the rest go while `released` is there
}

TEST_F(TolisViewTest, DoConversionWithoutASelectionTellsHowToSelect) {
  add(dlis("in.dlis"));
  ASSERT_FALSE(commands_.run(ids::kDoConversion));  // greyed
  view_.OnDoConversion();
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{
                "You must select one or more rows in the grid.\nCTRL-click row headers in the "
                "grid,\n or press and sweep down over rows"});
  EXPECT_FALSE(view_.IsConverting());
}

TEST_F(TolisViewTest, ALogThatCannotBeWrittenStopsTheRunBeforeAnyRow) {
  add(dlis("in.dlis"));
  view_.SetCommandLineOptions(alias("my.alias", "# aliases\n"), false, true, false);
  host_.options = [](converters::COptionsDlg& dialog) {
    dialog.logFolder = "/nonexistent-folder/";
    return dialog.OnOK();
  };
  view_.OnOptions();
  select(1, 1);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(host_.boxes.texts(),
            std::vector<std::string>{"File /nonexistent-folder/DtoL.log could not be opened for "
                                     "writing because:\n\nNo such file or directory\n\n"});
  EXPECT_EQ(status(1), "Not Done");
  EXPECT_FALSE(std::filesystem::exists(path("in.lis")));
  EXPECT_EQ(grid().style(1, 0).interior, (platform::ui::Rgb{156, 190, 230}));
}

TEST_F(TolisViewTest, ARowConvertsAndItsOutputCanBeVerified) {
  add(dlis("in.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 1);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  EXPECT_EQ(status(1), "Done");
  EXPECT_TRUE(std::filesystem::file_size(path("in.lis")) > 0);
  EXPECT_TRUE(std::filesystem::exists(path("DtoL.log")));
  EXPECT_FALSE(view_.IsConverting());
  EXPECT_EQ(host_.panes[0], "Ready");
  EXPECT_EQ(view_.output_folder(), folder_.path().string() + "/");
  EXPECT_TRUE(enabled(ids::kViewLogFile));
  EXPECT_TRUE(enabled(ids::kVerify));

  converters_test::FakeViewer viewer(folder_.path().string());
  ASSERT_TRUE(commands_.run(ids::kVerify));
  EXPECT_EQ(viewer.next_arguments(), std::vector<std::string>{path("in.lis")});
}

// The demo's DLIS file with another storage-set identifier (the label's
// last 60 bytes).
testsupport::Bytes demo_of_set(std::string set) {
  testsupport::Bytes bytes = testsupport::demo_dlis();
  set.resize(60, ' ');
  std::copy(set.begin(), set.end(), bytes.begin() + 20);
  return bytes;
}

// The reel name of a LIS file's reel header: bytes 35 to 42 of the file.
std::string reel_name(const std::string& path) {
  const std::string bytes = converters_test::file_text(path);
  return bytes.size() < 42 ? std::string() : bytes.substr(34, 8);
}

// Two rows of one run: each LIS output's reel header names its own input's
// storage set (the second one named the first input's).
TEST_F(TolisViewTest, EachOutputOfOneRunNamesItsOwnInputsStorageSet) {
  add(folder_.write("one.dlis", demo_of_set("FIRSTSET OF ONE")).string());
  add(folder_.write("two.dlis", demo_of_set("SECONDST OF TWO")).string());
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 2);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  ASSERT_EQ(status(1), "Done");
  ASSERT_EQ(status(2), "Done");
  EXPECT_EQ(reel_name(path("one.lis")), "FIRSTSET");
  EXPECT_EQ(reel_name(path("two.lis")), "SECONDST");
}

// A row whose input is cut short is not converted: a box says where it
// ends, its Status cell is a failure, no output is left, and the run goes
// on with the next row.
TEST_F(TolisViewTest, ARowWhoseInputIsCutShortIsNotConverted) {
  testsupport::Bytes half = testsupport::demo_dlis();
  half.resize(half.size() / 2);
  const std::string cut = folder_.write("half.dlis", half).string();
  add(cut);
  add(dlis("whole.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 2);
  ASSERT_TRUE(commands_.run(ids::kDoConversion));
  const std::vector<std::string> boxes = host_.boxes.texts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].starts_with("The input file " + cut + " is cut short: it ends at byte " +
                                   std::to_string(half.size()) + ", inside a record"))
      << boxes[0];
  EXPECT_EQ(status(1), "Error on input during RDFILE");
  EXPECT_EQ(grid().style(1, view_.FindColumn(converters::kStatusColumn)).interior,
            (platform::ui::Rgb{255, 50, 50}));
  EXPECT_FALSE(std::filesystem::exists(path("half.lis")));
  EXPECT_EQ(status(2), "Done");
  EXPECT_TRUE(std::filesystem::exists(path("whole.lis")));
  // The run's log holds the whole input's conversion only.
  const std::string log = converters_test::file_text(path("DtoL.log"));
  EXPECT_EQ(log.find("half.dlis"), std::string::npos) << log;
  EXPECT_NE(log.find("whole.dlis"), std::string::npos) << log;
}

// A row whose input's first logical record is no FILE-HEADER (the demo's
// first segment given another type) is not converted: its reader would
// pass the first logical file over and the row say "Done". A box names the
// file and why, no output is left, and the run goes on with the next row.
TEST_F(TolisViewTest, ARowWhoseFirstLogicalFileHasNoFileHeaderIsNotConverted) {
  testsupport::Bytes headless = testsupport::demo_dlis();
  headless[87] = 1;
  const std::string input = folder_.write("headless.dlis", headless).string();
  add(input);
  add(dlis("whole.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 2);
  expect_first_row_refused("The input file " + input +
                               " is damaged: its first logical file has no FILE-HEADER, so its readers would "
                               "pass that file over. Nothing was converted.",
                           "headless.lis", converters::kInputReadError);
}

// A row whose input is an RP66 version 2 storage unit is not converted:
// the converter's reader would take its label for a version 1 one and
// convert nothing as a success. A box names the file and why, its Status
// cell says the input did not open, no output is left, and the run goes
// on with the next row.
TEST_F(TolisViewTest, ARowWhoseInputIsAVersion2UnitIsNotConverted) {
  const std::string unit =
      folder_.write("v2.dlis", testsupport::demo_dlis_v2(testsupport::DemoSets::version2)).string();
  add(unit);
  add(dlis("whole.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 2);
  expect_first_row_refused(
      "The input file " + unit +
          " is an RP66 version 2 storage unit (label V2.00), which this converter "
          "does not read. Nothing was converted.",
      "v2.lis");
}

// A row whose input name ends in a blank is not converted: the converter
// would drop the blank and convert the file named without it (here no
// DLIS file).
TEST_F(TolisViewTest, ARowWhoseInputNameEndsInABlankIsNotConverted) {
  const std::string cut = dlis("blank.dlis ");
  folder_.write("blank.dlis", testsupport::text_bytes("not DLIS\n"));
  add(cut, path("b.lis"));
  add(dlis("whole.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  select(1, 2);
  expect_first_row_refused(
      "The input file \"" + cut +
          "\" ends in a blank, which the converter drops: it would take another file. "
          "Rename it.",
      "b.lis");
}

// A row whose output another run is writing (its file beside the name, of
// a running process: this test's parent) is not converted into it.
TEST_F(TolisViewTest, ARowWhoseOutputAnotherRunIsWritingIsNotConverted) {
  add(dlis("held.dlis"));
  add(dlis("whole.dlis"));
  view_.SetCommandLineOptions(alias("demo.alias", "# demo\n%CHANNEL\nGAMMA_RAY GR\n"), false, true,
                              false);
  const std::string other = path(".held.lis.tmp-" + std::to_string(getppid()) + "-0");
  testsupport::write_file(other, testsupport::text_bytes("part"));
  select(1, 2);
  expect_first_row_refused("The output file " + path("held.lis") +
                               " is being written by another run, into " + other +
                               ". Can't overwrite",
                           "held.lis", converters::kOutputNotOpened);
  EXPECT_EQ(converters_test::file_text(other), "part");
}

}  // namespace
}  // namespace tolis
