// The tabs' commands that take inputs or open dialogs: Disk Input, Tape
// Input on tape images, Options, File Properties, Remove Rows, the output
// viewer, a Combine of the header row, statuses in a moved Status column,
// and the command states that keep one worker at a time.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"
#include "platform/tape/sim_tape.h"
#include "plexmoor/tests/view_fixtures.h"

namespace plexmoor {
namespace {

using platform::ui::BoxAnswer;
using test::ViewTest;

// Calls the two tabs' commands directly and checks what they leave behind: grid rows, row records,
// the application's settings, and the requests, boxes and status texts kept by the recording
// window. A test first scripts the answers of choosers, boxes and dialogs, then runs the command,
// because the dialogs answer inside the call. The fixture switches scanning off, points HOME into
// the test folder and swaps the viewer for a recorder. Its tape helpers write block images that
// the Tape Input command opens through a "sim:" name.
class CommandTest : public ViewTest {
 protected:
  CommandTest() : home_("HOME", folder_.path().string() + "/home") {
    // The Options test builds on this 0: the dialog must be shown with scan 0 before its answer
    // turns it to 1.
    app_.m_bScan = 0;
    // Only the target is noted and no program is started, so a test can compare the exact path,
    // blanks and quotes included.
    app_.SetViewerStarter([this](const std::string& target) {
      viewed_.push_back(target);
      return true;
    });
  }

  // A tape image of the blocks given, named as a tape.
  std::string write_tape_blocks(const std::string& name,
                                const std::vector<testsupport::Block>& blocks) const {
    const std::string image = path_of(name);
    platform::SimTape tape(image);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& block : blocks)
      EXPECT_TRUE((block.mark ? tape.write_file_marks(1) : tape.write_block(block.data)).ok());
    // Two marks in a row close the tape. With no blocks given they are all the image holds, which
    // is the case that must be reported as an empty tape.
    EXPECT_TRUE(tape.write_file_marks(2).ok());
    return "sim:" + image;
  }
  // A DLIS tape as drives write them: the label alone before a file mark,
  // then the visible records.
  std::string write_dlis_tape(const std::string& name, const std::vector<test::LogicalFile>& files) {
    std::vector<testsupport::Block> blocks = test::storage_unit(files).blocks();
    // The label is block 0, so the mark goes in at index 1 and the visible records move back by
    // one. The unit must have at least the label block.
    blocks.insert(blocks.begin() + 1, testsupport::file_mark());
    return write_tape_blocks(name, blocks);
  }
  // The Tape Input command choosing `tape`.
  void choose_tape(const std::string& tape) {
    // The name is captured by value, as the answer is given later, when the command runs. It stays
    // in place for every later Tape Input until a test replaces it.
    window_.onSelectTape = [tape](SelectTapeValues& values) {
      values.chosen = tape;
      return true;
    };
  }

  // Built from the base class's folder_, which exists before this member does. It holds HOME for
  // the whole test.
  platform::test_support::ScopedEnvironment home_;
  std::vector<std::string> viewed_;
};

TEST_F(CommandTest, DiskInputListsTheChosenFilesAndKeepsTheirFolder) {
  const std::string a = write_dlis("a.dlis", {test::depth_log(1, "A")});
  const std::string b = write_dlis("b.dlis", {test::depth_log(1, "B")});
  // The third path is never written, so one call covers both outcomes: two files become rows and
  // the missing one brings up a box without stopping the others.
  window_.choosers.script_open({a, b, path_of("gone.dlis")});
  // The tape settings are filled in first, so the checks below show that the command itself goes
  // back to disk and forgets the tape.
  app_.m_bInputOnDisk = 0;
  app_.m_strInputTape = "\\\\.\\Tape0";
  pack_.OnDiskInput();
  EXPECT_EQ(app_.m_bInputOnDisk, 1);
  EXPECT_EQ(app_.m_strInputTape, "");
  EXPECT_EQ(pack_.Grid().row_count(), 2);
  EXPECT_EQ(app_.m_strLastInputDir, folder());
  EXPECT_EQ(window_.boxes.texts().back(), "DLIS File not found!");
  const platform::ui::FileRequest& request = window_.choosers.requests().at(0);
  EXPECT_EQ(request.title, "");
  EXPECT_EQ(request.filter, "DLIS Files (*.dlis)|*.dlis|All Files (*.*)|*.*||");
  EXPECT_EQ(request.default_extension, "dlis");
  EXPECT_TRUE(request.multiple);
  EXPECT_TRUE(request.must_exist);
  // Without a last folder the chooser starts in the home folder.
  EXPECT_EQ(request.folder, folder() + "home");

  // The Extract tab's chooser has its title; LIS inputs have their own
  // filter; the last folder is where the chooser starts.
  app_.m_bDlisInput = 0;
  // No files are scripted for this second chooser, so only its request matters and the Extract
  // grid stays empty.
  unpack_.OnDiskInput();
  const platform::ui::FileRequest& lis = window_.choosers.requests().at(1);
  EXPECT_EQ(lis.title, "Select an Input fileset");
  EXPECT_EQ(lis.filter, "LIS Files (*.lis)|*.lis|TAP Files (*.tap)|*.tap|All Files (*.*)|*.*||");
  EXPECT_EQ(lis.default_extension, "lis");
  EXPECT_EQ(lis.folder, folder());
  EXPECT_EQ(unpack_.Grid().row_count(), 0);
}

// HOME is set here too, by the fixture, so the result also shows that the registry's folder goes
// before the home folder. The area and the client are joined: "/data/area" and "client" give
// "/data/area/client".
TEST_F(CommandTest, WithoutALastFolderTheChooserStartsInTheFocusClient) {
  platform::registry::Key key;
  ASSERT_EQ(key.create(platform::registry::Root::machine, "SOFTWARE\\Veltrane\\Orbel\\File Manager"),
            platform::registry::kSuccess);
  ASSERT_EQ(key.set("Default Area", platform::registry::Value::of_text("/data/area")),
            platform::registry::kSuccess);
  ASSERT_EQ(key.set("Focus Client", platform::registry::Value::of_text("client")),
            platform::registry::kSuccess);
  unpack_.OnDiskInput();
  EXPECT_EQ(window_.choosers.requests().at(0).folder, "/data/area/client");
}

TEST_F(CommandTest, ADlisTapeInLisModeIsListedOnceTheUserSwitchesToDlis) {
  const std::string tape = write_dlis_tape("in.tap", {test::depth_log(1, "A.1"), test::depth_log(2, "B.2")});
  app_.m_bDlisInput = 0;
  app_.m_strOutputTape = "\\\\.\\Tape1";
  choose_tape(tape);
  // One answer is scripted for two runs of the command. The first run gets Cancel and must change
  // neither the mode nor the grid; the second gets the boxes' unscripted answer, which has to lead
  // to the switch.
  window_.boxes.script(BoxAnswer::cancel);
  unpack_.OnTapeInput();
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>{"DLIS file type found. Change input mode to DLIS?"});
  EXPECT_EQ(app_.m_bDlisInput, 0);
  EXPECT_EQ(unpack_.Grid().row_count(), 0);
  // The chooser was shown the input tape and the output's drive.
  ASSERT_EQ(window_.tapeChoosersShown.size(), 1u);
  EXPECT_EQ(window_.tapeChoosersShown[0].allocated, "\\\\.\\Tape1");

  // OK switches, empties both tabs and lists the tape.
  ASSERT_EQ(pack_.AddInputFile(write_lis("x.lis", test::lis_unit({test::lis_depth_log("MAIN  .001")})), ""),
            1);
  // The Combine tab holds a LIS row by now. It has to go although the command runs on the Extract
  // tab, because its format no longer fits the new mode.
  unpack_.OnTapeInput();
  EXPECT_EQ(app_.m_bDlisInput, 1);
  EXPECT_EQ(app_.m_bInputOnDisk, 0);
  EXPECT_EQ(app_.m_strInputTape, tape);
  EXPECT_EQ(pack_.Grid().row_count(), 0);
  // One tape gives a row for each logical file on it, here A.1 and B.2, and both name the same
  // tape as input.
  ASSERT_EQ(unpack_.Grid().row_count(), 2);
  EXPECT_EQ(cell(unpack_, 1, 1), tape);
  EXPECT_EQ(cell(unpack_, 2, 2), "B.2");
  EXPECT_EQ(window_.panes.back()[0], "DLIS");
  EXPECT_EQ(window_.statusTexts.front(), "Checking Input Tape");
  EXPECT_EQ(window_.statusTexts.back(), "Ready");
  EXPECT_EQ(window_.waitCursor.back(), false);
}

TEST_F(CommandTest, TapesOfOtherFormatsAreSaidAndNotListed) {
  struct Case {
    const char* name;
    std::vector<testsupport::Block> blocks;
    const char* box;
  };
  testsupport::Bytes tar(1024, ' ');
  // In a tar header the size field starts at 124 and the modification time at 136. Eleven octal
  // zeros in each make this otherwise blank block pass as a header.
  for (std::size_t at : {124u, 136u}) std::fill(tar.begin() + at, tar.begin() + at + 11, '0');
  const Case cases[] = {
      {"tar", {testsupport::data_block(tar), testsupport::data_block(testsupport::Bytes(1024, 0))},
       "Tape is Tar Format. Cannot Process."},
      {"empty", {}, "Tape is Empty."},
      {"odd", {testsupport::data_block(testsupport::Bytes(7, 1))}, "Unknown Tape Format, Cannot Process"},
  };
  for (const Case& c : cases) {
    choose_tape(write_tape_blocks(std::string(c.name) + ".tap", c.blocks));
    // Fresh boxes for each case, so that the comparison below sees this case's single text and
    // none from the round before.
    window_.boxes = {};
    unpack_.OnTapeInput();
    EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(unpack_.Grid().row_count(), 0) << c.name;
  }

  // A drive that cannot be made ready.
  choose_tape("sim:" + path_of("missing/none.tap"));
  window_.boxes = {};
  unpack_.OnTapeInput();
  // The image's folder does not exist, so opening fails. This is told in the status bar, unlike
  // the formats above, which get a box.
  EXPECT_EQ(window_.statusTexts.back(), "Error allocating Tape Drive.");
  // A cancelled chooser leaves the input on disk.
  window_.onSelectTape = nullptr;
  unpack_.OnTapeInput();
  EXPECT_EQ(app_.m_bInputOnDisk, 1);
  EXPECT_EQ(app_.m_strInputTape, "");
}

TEST_F(CommandTest, OptionsAndFilePropertiesOpenTheirDialogs) {
  ASSERT_EQ(unpack_.AddInputFile(write_dlis("a.dlis", {test::depth_log(1, "A")}), ""), 1);
  window_.onOptions = [](OptionsValues& values) {
    values.scan = 1;
    values.filterKind = kBasicFilter;
    return true;
  };
  unpack_.OnOptions();
  ASSERT_EQ(window_.optionsShown.size(), 1u);
  // The window keeps a copy of the values before the answer changes them, so this is the setting
  // the dialog opened with, not the 1 it returned.
  EXPECT_EQ(window_.optionsShown[0].scan, 0);
  EXPECT_EQ(app_.m_bScan, 1);
  EXPECT_EQ(app_.m_nFilterKind, kBasicFilter);
  // Cancel changes nothing.
  window_.onOptions = nullptr;
  unpack_.OnOptions();
  EXPECT_EQ(app_.m_nFilterKind, kBasicFilter);
  // The accepted dialog refreshed the option panes once; the cancelled one must not add a second
  // refresh.
  EXPECT_EQ(window_.panes.size(), 1u);

  // No row is selected yet, so there is no file to show and no dialog may open.
  unpack_.OnDisplayFileProperties();
  EXPECT_TRUE(window_.propertiesShown.empty());
  select(unpack_, {1});
  unpack_.OnDisplayFileProperties();
  ASSERT_EQ(window_.propertiesShown.size(), 1u);
  EXPECT_EQ(window_.propertiesShown[0].fileId, "A");
}

TEST_F(CommandTest, RemoveRowsTakesTheSelectedRowsAndTheirRecords) {
  for (const char* id : {"A", "B", "C", "D", "E"})
    ASSERT_EQ(unpack_.AddInputFile(write_dlis(std::string(id) + ".dlis", {test::depth_log(1, id)}), ""),
              1);
  // A weak pointer does not keep the record alive, so it expires only if removing the row drops
  // the last owner.
  const std::weak_ptr<LogicalFileRow> removed = unpack_.GetRowItemPtr(4);
  // Ranges in any order, overlapping.
  select(unpack_, {4});
  // With row 4 selected above, the ranges are 4, 2 and 4 to 5. Row 4 is named twice but must be
  // taken once: rows 2, 4 and 5 go, and A and C stay.
  unpack_.Grid().select_rows(2, 2, true);
  unpack_.Grid().select_rows(4, 5, true);
  unpack_.OnRemoveRows();
  ASSERT_EQ(unpack_.Grid().row_count(), 2);
  // Grid rows and records have to close up together. C moves from row 3 to row 2 in both, or later
  // commands would work on the wrong file.
  EXPECT_EQ(unpack_.GetRowItemPtr(1)->fileId, "A");
  EXPECT_EQ(unpack_.GetRowItemPtr(2)->fileId, "C");
  EXPECT_EQ(cell(unpack_, 2, 2), "C.dlis");
  EXPECT_TRUE(removed.expired());
}

TEST_F(CommandTest, TheViewerGetsTheOutputOrElseTheInputAsOnePath) {
  // A name with blanks and quotes reaches the viewer as it stands.
  const std::string input = write_dlis("it's \"a\" run.dlis", {test::depth_log(1, "A")});
  ASSERT_EQ(unpack_.AddInputFile(input, ""), 1);
  select(unpack_, {1});
  window_.boxes.script(BoxAnswer::cancel);
  unpack_.OnOutputFileView();
  const std::string output = folder() + "A.dlis";
  EXPECT_EQ(window_.boxes.texts(), std::vector<std::string>{"The File " + output +
                                                            "\n does not yet exist. Open Input file?"});
  EXPECT_TRUE(viewed_.empty());
  // The same question comes again, now with no scripted answer, and the input is opened in place
  // of the missing output.
  unpack_.OnOutputFileView();
  EXPECT_EQ(viewed_, std::vector<std::string>{input});
  // The temporary stream is closed at the end of this statement, so the output exists when the
  // next command looks for it.
  std::ofstream(output) << "x";
  unpack_.OnOutputFileView();
  EXPECT_EQ(viewed_.back(), output);

  // A tape output is viewed once the user says it is rewound.
  ASSERT_TRUE(unpack_.Grid().set_value(1, 3, "\\\\.\\Tape1"));
  window_.boxes = {};
  window_.boxes.script(BoxAnswer::no);
  unpack_.OnOutputFileView();
  unpack_.OnOutputFileView();
  EXPECT_EQ(window_.boxes.texts(),
            std::vector<std::string>(2, "Ensure Output Tape is Rewound in the drive and Ready. Continue?"));
  EXPECT_EQ(viewed_.back(), "\\\\.\\Tape1");
  // The input, the disk output and the tape make three; the two refused questions started no
  // viewer.
  EXPECT_EQ(viewed_.size(), 3u);
}

TEST_F(CommandTest, CombiningTheHeaderRowOnlyClearsTheSelection) {
  for (const char* id : {"A", "B"})
    ASSERT_EQ(pack_.AddInputFile(write_dlis(std::string(id) + ".dlis", {test::depth_log(1, id)}), ""), 1);
  // The range is row 0, the header, from column 1 to column 12. It is a selection, yet it holds no
  // file, so no box, output or job may follow.
  pack_.Grid().select({0, 1, 0, 12}, false);
  pack_.OnCombine();
  EXPECT_TRUE(pack_.Grid().selection().empty());
  EXPECT_TRUE(window_.boxes.texts().empty());
  EXPECT_FALSE(has_file("CombinedFile.dlis"));
  EXPECT_EQ(app_.IsJobRunning(), 0);
}

TEST_F(CommandTest, AStatusColumnMovedToTheFrontStillGetsTheStatuses) {
  for (const char* id : {"A", "B"})
    ASSERT_EQ(pack_.AddInputFile(write_dlis(std::string(id) + ".dlis", {test::depth_log(1, id)}), ""), 1);
  ASSERT_TRUE(pack_.Grid().move_column(12, 1));
  // Ids stay with their columns while positions shift: id 12 now stands at position 1 and the old
  // first column at 2.
  EXPECT_EQ(pack_.FindColumnById(12), 1);
  EXPECT_EQ(pack_.FindColumnById(1), 2);
  select(pack_, {1, 2});
  pack_.OnCombine();
  // Read by position and not through cell(), which would look the column up by its id. This shows
  // that the status really went to the moved column.
  EXPECT_EQ(pack_.Grid().value(1, 1), "Done") << testing::PrintToString(window_.boxes.texts());
  EXPECT_EQ(pack_.Grid().value(2, 1), "Done");
  EXPECT_EQ(pack_.Grid().value(0, 1), "Status");
  EXPECT_EQ(test::read_back(folder() + "CombinedFile.dlis").size(), 2u);
}

TEST_F(CommandTest, OneWorkerAtATime) {
  ASSERT_EQ(pack_.AddInputFile(write_dlis("a.dlis", {test::depth_log(1, "A")}), ""), 1);
  select(pack_, {1});
  ASSERT_TRUE(pack_.Grid().set_current(1, 1));
  for (const int command : {kDiskInputCommand, kTapeInputCommand, kCombineCommand, kCopyCommand})
    EXPECT_TRUE(pack_.IsCommandEnabled(command)) << command;
  // While a scan runs, nothing that starts a worker.
  app_.SetScanRunning(1);
  // The scan counts as a worker although no job is running, so listing, combining and extracting
  // are all held back until it ends. Abort has to stay enabled, or the scan could not be stopped.
  for (const int command : {kDiskInputCommand, kTapeInputCommand, kCombineCommand, kExtractCommand})
    EXPECT_FALSE(pack_.IsCommandEnabled(command)) << command;
  EXPECT_TRUE(pack_.IsCommandEnabled(kAbortCommand));
  app_.SetScanRunning(0);
  // Copy takes the inputs' and outputs' names and the progress.
  ASSERT_TRUE(pack_.Grid().set_current(1, 5));
  EXPECT_FALSE(pack_.IsCommandEnabled(kCopyCommand));
  ASSERT_TRUE(pack_.Grid().set_current(1, 11));
  EXPECT_TRUE(pack_.IsCommandEnabled(kCopyCommand));
}

}  // namespace
}  // namespace plexmoor
