// The file table's conversions: the progress range and its moves on the
// timer's ticks, the end of a row, the overwrite question, the flip file
// (on the server's real classes, and when the flip fails), several rows at
// once, stopping, and opening the outputs.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <thread>

#include "asciiout/las_view.h"
#include "asciiout/tests/window_fixtures.h"
#include "asciiout/window_texts.h"

namespace asciiout_test {
namespace {

namespace fs = std::filesystem;
namespace texts = asciiout::texts;

class ConversionTest : public WindowTest {
 protected:
  // Adds a DLIS file of the test's folder as a row; its row. The file is
  // written when the test has not (the scripted server reads none of it,
  // but a row whose input is not there does not start).
  int add(const std::string& name) {
    if (!fs::exists(path_of(name))) write(name, log_file({}));
    EXPECT_EQ(table().AddDlisFile(path_of(name), ""), "");
    return table().Grid().row_count();
  }
  platform::ui::CellStyle completion(int row) {
    return table().Grid().style(row, table().FindColumn(asciiout::kCompletionColumn));
  }
  int state(int row) { return table().GetRowItemPtr(row)->state; }
  // The row converted on the server's own classes, its end waited for.
  void convert_to_the_end(int row) {
    table().Grid().select_rows(row, row, false);
    table().OnDoConversion();
    ASSERT_EQ(state(row), asciiout::kActive) << testing::PrintToString(window_.boxes.texts());
    while (table().TimerRunning()) {
      std::this_thread::yield();
      table().UpdateProgress();
    }
  }

  DlisScript script_;
};

TEST_F(ConversionTest, AnOpenStopGivesARangeOf1000ThatMovesOn) {
  dlis_ = &script_;
  script_.stop = -999.25;
  RunScript run;
  runs_.push_back(&run);
  include_channel("GR");
  const int row = add("run1.dlis");
  table().Grid().select_rows(row, row, false);
  table().OnDoConversion();

  EXPECT_EQ(window_.timers.at(asciiout::kProgressTimer), 1000);
  EXPECT_EQ(state(row), asciiout::kActive);
  // The run writes beside its output.
  EXPECT_EQ(run.output, path_of("run1.lasTemp1"));
  EXPECT_EQ(completion(row).progress_low, 1000);
  EXPECT_EQ(completion(row).progress_high, 2000);
  EXPECT_EQ(completion(row).value, "1000");
  EXPECT_EQ(completion(row).caption, "%ld F");
  EXPECT_TRUE(table().Grid().is_read_only(row, table().FindColumn(asciiout::kStartColumn)));
  EXPECT_TRUE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kStepColumn));

  run.index = 1500;
  table().UpdateProgress();
  EXPECT_EQ(completion(row).value, "1500");
  EXPECT_EQ(completion(row).progress_high, 2000);
  run.index = 2100;
  table().UpdateProgress();
  EXPECT_EQ(completion(row).progress_low, 2000);
  EXPECT_EQ(completion(row).progress_high, 3000);
  EXPECT_EQ(completion(row).value, "2100");

  run.index = 2350;
  run.running = false;
  table().UpdateProgress();
  EXPECT_EQ(state(row), asciiout::kDone);
  EXPECT_TRUE(run.closed);
  EXPECT_EQ(cell(row, asciiout::kStopColumn), "2350");
  EXPECT_EQ(completion(row).progress_high, 2350);
  EXPECT_FALSE(table().Grid().is_read_only(row, table().FindColumn(asciiout::kStartColumn)));
  EXPECT_TRUE(window_.timers.empty());
  EXPECT_FALSE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kStepColumn));
}

TEST_F(ConversionTest, TheViewsUnlockOnlyWhenTheLastRowHasFinished) {
  dlis_ = &script_;
  RunScript first;
  RunScript second;
  runs_ = {&first, &second};
  include_channel("GR");
  add("run1.dlis");
  add("run2.dlis");
  table().Grid().select_rows(1, 2, false);
  table().OnDoConversion();
  ASSERT_FALSE(first.output.empty());
  ASSERT_FALSE(second.output.empty());

  first.running = false;
  table().UpdateProgress();
  // Rows are started from the last selected up: row 2 has the first run.
  EXPECT_EQ(state(2), asciiout::kDone);
  EXPECT_EQ(state(1), asciiout::kActive);
  EXPECT_TRUE(table().TimerRunning());
  EXPECT_TRUE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kStepColumn));
  EXPECT_TRUE(frame().ChannelStrip().IsReadOnly());
  EXPECT_TRUE(frame().Channels().Grid().is_read_only(1, frame().Channels().ColumnOfKind(asciiout::kChanUnit)));
  EXPECT_FALSE(frame().FileCommandsEnabled());

  second.final_status = platform::E_FAIL;
  second.running = false;
  table().UpdateProgress();
  EXPECT_FALSE(table().TimerRunning());
  EXPECT_FALSE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kStepColumn));
  EXPECT_FALSE(frame().ParameterStrip().IsReadOnly());
  EXPECT_FALSE(frame().Channels().Grid().is_read_only(1, frame().Channels().ColumnOfKind(asciiout::kChanUnit)));
  EXPECT_EQ(state(1), asciiout::kAborted);
}

// A conversion the server does not start aborts the row, and the box names
// the file and says why: the step's units only when they cannot be
// converted into the file's index units, any other refusal (the server
// also takes a setup as not valid for other reasons) with the call refused
// and the server's error.
TEST_F(ConversionTest, AConversionNotStartedSaysWhy) {
  struct Case {
    const char* what;
    platform::HRESULT initialize_hr;
    platform::HRESULT zone_hr;
    platform::HRESULT start_hr;
    bool zoned;
    std::string stepUnits;
    std::string reason;
  };
  const platform::HRESULT ok = platform::S_OK;
  const platform::HRESULT invalid = platform::E_INVALIDARG;
  const Case cases[] = {
      {"a setup refused with units of the other index kind", invalid, ok, ok, false, "S",
       "The file's index is F (depth) and the step is in S (time): give the step in units of the file's index "
       "(seconds for time, feet or meters for depth)."},
      {"a setup refused with units that fit", invalid, ok, ok, false, "F",
       "The conversion server refused the conversion's setup: a value it was given is not valid (error "
       "0x80070057)."},
      {"a zone refused with units that fit", ok, invalid, ok, true, "M",
       "The conversion server refused step zone 1: a value it was given is not valid (error 0x80070057)."},
      {"a zone refused with units of the other index kind", ok, invalid, ok, true, "S",
       "The file's index is F (depth) and the step is in S (time): give the step in units of the file's index "
       "(seconds for time, feet or meters for depth)."},
      {"a start refused as not valid", ok, ok, invalid, false, "F",
       "The conversion server refused the start: a value it was given is not valid (error 0x80070057)."},
      {"a start refused as running", ok, ok, platform::E_UNEXPECTED, false, "F",
       "The conversion server refused the start: the conversion was already running (error 0x8000FFFF)."},
      {"any other refusal", ok, ok, platform::E_FAIL, false, "F",
       "The conversion server refused the start: it failed (error 0x80004005)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frame_.reset();
    const size_t boxes = window_.boxes.texts().size();
    dlis_ = &script_;
    RunScript run;
    run.initialize_hr = c.initialize_hr;
    run.zone_hr = c.zone_hr;
    run.start_hr = c.start_hr;
    runs_ = {&run};
    include_channel("GR");
    const int row = add("run1.dlis");
    frame().FileTableStrip().StoreCell(asciiout::OutputSettings::kUnitsColumn, c.stepUnits);
    if (c.zoned) {
      doc().Units().SetZones({{.start = -999.25, .spacing = 1.0}, {.start = 1500.0, .spacing = 2.0}});
      frame().FileTableStrip().SetStepText("zoned");
    }
    table().Grid().select_rows(row, row, false);
    table().OnDoConversion();

    EXPECT_EQ(state(row), asciiout::kAborted);
    EXPECT_FALSE(table().TimerRunning());
    ASSERT_EQ(window_.boxes.texts().size(), boxes + 1);
    EXPECT_EQ(window_.boxes.texts().back(),
              "Could not start conversion for file " + path_of("run1.dlis") + " . " + c.reason +
                  " Going on to next DLIS file.");
  }
}

TEST_F(ConversionTest, RefusingTheOverwriteLeavesTheRowNotDoneAndTheFileAlone) {
  dlis_ = &script_;
  RunScript run;
  runs_.push_back(&run);
  include_channel("GR");
  add("run1.dlis");
  add("run2.dlis");
  const std::string existing = write("run2.las", testsupport::text_bytes("the user's file\n"));
  window_.boxes.script(BoxAnswer::cancel);
  table().Grid().select_rows(1, 2, false);
  table().OnDoConversion();
  EXPECT_EQ(window_.boxes.texts().at(0), existing + " exists. Overwrite?");
  EXPECT_EQ(state(2), asciiout::kNotDone);
  EXPECT_EQ(state(1), asciiout::kActive);
  EXPECT_EQ(run.output, path_of("run1.lasTemp1"));
  EXPECT_EQ(testsupport::read_file(existing), testsupport::text_bytes("the user's file\n"));
}

// The user agrees to replace an earlier output: the run writes beside it,
// and only a row that ends well replaces it (with the earlier file's
// permissions); a row that fails or is stopped leaves the earlier file as it
// was, and nothing beside it.
TEST_F(ConversionTest, AnEarlierOutputIsReplacedOnlyByARowThatEndsWell) {
  dlis_ = &script_;
  include_channel("GR");
  const int row = add("run1.dlis");
  const testsupport::Bytes earlier = testsupport::text_bytes("the earlier output\n");
  const testsupport::Bytes rows = testsupport::text_bytes("~A the rows of this run\n");
  struct Ending {
    std::string name;
    std::function<void(RunScript&)> end;
    int state;
    bool replaced;
  };
  const std::vector<Ending> endings = {
      {"ends well", [](RunScript& run) { run.running = false; }, asciiout::kDone, true},
      {"fails",
       [](RunScript& run) {
         run.final_status = platform::E_FAIL;
         run.running = false;
       },
       asciiout::kAborted, false},
      {"is stopped",
       [&](RunScript&) {
         table().Grid().select_rows(row, row, false);
         table().StopSelectedConversions();
       },
       asciiout::kAborted, false},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.name);
    const std::string output = write("run1.las", earlier);
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    RunScript run;
    runs_.push_back(&run);
    table().Grid().select_rows(row, row, false);
    table().OnDoConversion();
    ASSERT_EQ(state(row), asciiout::kActive) << testing::PrintToString(window_.boxes.texts());
    EXPECT_EQ(window_.boxes.texts().back(), output + " exists. Overwrite?");
    ASSERT_EQ(run.output, output + "Temp1");
    write("run1.lasTemp1", rows);  // what the server writes as it runs
    EXPECT_EQ(testsupport::read_file(output), earlier);

    ending.end(run);
    table().UpdateProgress();
    EXPECT_EQ(state(row), ending.state);
    EXPECT_EQ(testsupport::read_file(output), ending.replaced ? rows : earlier);
    EXPECT_EQ(fs::status(output).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& entry : fs::directory_iterator(folder_.path())) {
      EXPECT_FALSE(entry.path().string().starts_with(output + "Temp")) << entry.path();
    }
  }
}

TEST_F(ConversionTest, WithoutSelectionOrIncludedChannelNothingStarts) {
  dlis_ = &script_;
  add("run1.dlis");
  table().Grid().clear_selection();
  table().OnDoConversion();
  table().Grid().select_rows(1, 1, false);
  table().OnDoConversion();
  EXPECT_EQ(window_.boxes.texts(), (std::vector<std::string>{texts::kSelectRows, texts::kNoIncludedChannel}));
  EXPECT_EQ(state(1), asciiout::kNotDone);
}

// The server's own classes on a decreasing file, converted increasing.
TEST_F(ConversionTest, ADecreasingFileIsFlippedIntoTheOutput) {
  write("down.dlis", log_file({.first = 2000.0, .step = -100.0, .frames = 11}));
  include_channel("GR");
  const int row = add("down.dlis");
  ASSERT_EQ(table().GetRowItemPtr(row)->direction, -1);
  frame().FileTableStrip().SetIndexDirection(1);
  frame().FileTableStrip().SetStepText("100");
  table().Grid().select_rows(row, row, false);
  table().OnDoConversion();
  ASSERT_EQ(state(row), asciiout::kActive) << testing::PrintToString(window_.boxes.texts());
  EXPECT_TRUE(fs::exists(path_of("down.lasTemp1")));

  while (table().TimerRunning()) {
    std::this_thread::yield();
    table().UpdateProgress();
  }
  EXPECT_EQ(state(row), asciiout::kDone) << testing::PrintToString(window_.boxes.texts());
  EXPECT_FALSE(fs::exists(path_of("down.lasTemp1")));
  const std::vector<double> indexes = row_indexes(testsupport::read_file(path_of("down.las")));
  ASSERT_EQ(indexes.size(), 11u);
  EXPECT_DOUBLE_EQ(indexes.front(), 1000.0);
  EXPECT_DOUBLE_EQ(indexes.back(), 2000.0);
}

// The server's own classes on a file whose reading passes frame records of
// an undescribed frame over, or cannot read a frame: the row is aborted,
// says why and keeps no output.
TEST_F(ConversionTest, ARowWhoseFileHoldsFramesItCannotTakeIsAbortedAndSaysWhy) {
  struct Case {
    std::string name;
    LogFile log;
    std::string reason;
  };
  const Case cases[] = {
      {"ghost", {.ghostRecords = 2},
       "2 of its frame data records name a frame type that no FRAME object of it describes; their "
       "frames cannot be read"},
      {"short", {.shortFrame = 5}, "one of its frames could not be read"},
      {"doubled", {.doubledFrame = 5},
       "a frame data record of it holds bytes after its one frame, which were not read"}};
  include_channel("GR");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.name + ".dlis", log_file(c.log));
    const int row = add(c.name + ".dlis");
    const size_t told = window_.boxes.texts().size();
    ASSERT_NO_FATAL_FAILURE(convert_to_the_end(row));
    EXPECT_EQ(state(row), asciiout::kAborted);
    const std::vector<std::string> boxes = window_.boxes.texts();
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(told), boxes.end()),
              std::vector<std::string>{"The input file " + path_of(c.name + ".dlis") + " is damaged: " +
                                       c.reason + ". Nothing was converted."});
    EXPECT_FALSE(fs::exists(path_of(c.name + ".las")));
    EXPECT_FALSE(fs::exists(path_of(c.name + ".lasTemp1")));
  }
}

// The server's own classes on a file one of whose frames has a damaged
// index: the row ends Done with its output (the frame passed over), and a
// box says how many frames it lacks; a wild first frame gives the row no
// start past the others (the row starts at the frame after it, as the
// batch run does). A wild first of two frames has no
// third to tell it: the row ends Aborted without output, and the box says
// what was passed over.
TEST_F(ConversionTest, ARowWhoseFramePassedOverForItsIndexIsDoneAndSaysSo) {
  struct Case {
    std::string name;
    int frames;
    int wild;
    int state;
    std::vector<double> indexes;  // of the output's rows; none: no output
  };
  const Case cases[] = {
      {"mid-file", 6, 3, asciiout::kDone, {1000, 1100, 1200, 1300, 1400, 1500}},
      {"the first, the frames after it agreeing", 6, 0, asciiout::kDone, {1100, 1200, 1300, 1400, 1500}},
      {"the first of two", 2, 0, asciiout::kAborted, {}}};
  include_channel("GR");
  frame().FileTableStrip().SetStepText("100");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = "wild" + std::to_string(c.frames) + "_" + std::to_string(c.wild);
    write(name + ".dlis", log_file({.frames = c.frames, .wildIndexFrame = c.wild}));
    const int row = add(name + ".dlis");
    const size_t told = window_.boxes.texts().size();
    ASSERT_NO_FATAL_FAILURE(convert_to_the_end(row));
    EXPECT_EQ(state(row), c.state);
    const std::vector<std::string> boxes = window_.boxes.texts();
    const std::string passed_over = "In the input file " + path_of(name + ".dlis") +
                                    ", one frame whose index is damaged (no number, or out of the "
                                    "index's order) was passed over; ";
    EXPECT_EQ(std::vector<std::string>(boxes.begin() + static_cast<std::ptrdiff_t>(told), boxes.end()),
              std::vector<std::string>{
                  passed_over + (c.indexes.empty()
                                     ? "the frames left gave no row."
                                     : "the rows at their places were made from the frames around them.")});
    if (c.indexes.empty()) {
      EXPECT_FALSE(fs::exists(path_of(name + ".las")));
    } else {
      EXPECT_EQ(row_indexes(testsupport::read_file(path_of(name + ".las"))), c.indexes);
    }
    EXPECT_FALSE(fs::exists(path_of(name + ".lasTemp1")));
  }
}

// The server's own classes convert with the zones of a zoned strip: rows
// 100 apart up to 1500, then 200 apart.
TEST_F(ConversionTest, AZonedStripConvertsWithItsZones) {
  write("up.dlis", log_file({.first = 1000.0, .step = 100.0, .frames = 11}));
  include_channel("GR");
  const int row = add("up.dlis");
  asciiout::StepZone smallest;
  smallest.start = -999.25;
  smallest.spacing = 100.0;
  asciiout::StepZone deeper;
  deeper.start = 1500.0;
  deeper.spacing = 200.0;
  frame().FileTableStrip().SetStepText("100");
  doc().Units().SetZones({smallest, deeper});
  frame().FileTableStrip().SetStepText("zoned");
  ASSERT_EQ(frame().FileTableStrip().GetZonesOn(), 1);
  ASSERT_NO_FATAL_FAILURE(convert_to_the_end(row));
  EXPECT_EQ(state(row), asciiout::kDone) << testing::PrintToString(window_.boxes.texts());
  const std::vector<double> indexes = row_indexes(testsupport::read_file(path_of("up.las")));
  ASSERT_GE(indexes.size(), 8u);
  EXPECT_EQ(std::vector<double>(indexes.begin(), indexes.begin() + 6),
            (std::vector<double>{1000, 1100, 1200, 1300, 1400, 1500}));
  for (size_t k = 7; k < indexes.size(); ++k) EXPECT_DOUBLE_EQ(indexes[k] - indexes[k - 1], 200.0) << indexes[k];
}

// A flip file's name that is taken gets a suffix, the file there stays;
// a flip that cannot be done aborts the row.
TEST_F(ConversionTest, AFlipThatFailsAbortsTheRow) {
  dlis_ = &script_;
  script_.direction = "DECREASING";
  include_channel("GR");
  const int row = add("down.dlis");
  const std::string taken = write("down.lasTemp1", testsupport::text_bytes("keep\n"));
  frame().FileTableStrip().SetIndexDirection(1);
  const std::string output = path_of("down.las");
  // What goes wrong before the flip, and the box it gives.
  const std::vector<std::pair<std::function<void(const std::string& flip)>, std::string>> failures = {
      {[](const std::string& flip) { fs::remove(flip); }, "could not be opened for reading because:\n\n"},
      {[&output](const std::string&) {
         fs::remove(output);
         fs::create_directory(output);
       },
       "could not be written."},
  };
  for (const auto& [spoil, box] : failures) {
    SCOPED_TRACE(box);
    RunScript run;
    runs_.push_back(&run);
    table().Grid().select_rows(row, row, false);
    table().OnDoConversion();
    ASSERT_EQ(state(row), asciiout::kActive);
    EXPECT_TRUE(run.output.starts_with(taken + "."));
    EXPECT_TRUE(fs::exists(run.output));

    spoil(run.output);
    run.running = false;
    table().UpdateProgress();
    EXPECT_EQ(state(row), asciiout::kAborted);
    ASSERT_FALSE(window_.boxes.texts().empty());
    EXPECT_NE(window_.boxes.texts().back().find(box), std::string::npos) << window_.boxes.texts().back();
    EXPECT_FALSE(fs::exists(run.output));
    EXPECT_EQ(testsupport::read_file(taken), testsupport::text_bytes("keep\n"));
  }
}

// A tick that comes while a box of the timer's work is shown (its loop
// runs the window's timers) is left out: the row is finished once.
TEST_F(ConversionTest, ATickDuringABoxFinishesNoRowTwice) {
  dlis_ = &script_;
  script_.direction = "DECREASING";
  RunScript run;
  runs_.push_back(&run);
  include_channel("GR");
  const int row = add("down.dlis");
  frame().FileTableStrip().SetIndexDirection(1);
  table().Grid().select_rows(row, row, false);
  table().OnDoConversion();
  ASSERT_EQ(state(row), asciiout::kActive);
  fs::remove(run.output);
  run.running = false;
  window_.boxes.during = [this] { table().UpdateProgress(); };
  table().UpdateProgress();
  EXPECT_EQ(run.closes, 1);
  EXPECT_EQ(window_.boxes.texts().size(), 1u);
  EXPECT_EQ(state(row), asciiout::kAborted);
}

TEST_F(ConversionTest, StopAbortsOnlyRunningConversionsAndClearsTheSelection) {
  dlis_ = &script_;
  RunScript run;
  runs_.push_back(&run);
  include_channel("GR");
  add("run1.dlis");
  table().Grid().select_rows(1, 1, false);
  table().OnDoConversion();
  EXPECT_TRUE(table().IsSelectionConverting());
  table().StopSelectedConversions();
  EXPECT_TRUE(run.aborted);
  EXPECT_FALSE(table().Grid().has_selected_rows());
  table().UpdateProgress();
  EXPECT_EQ(state(1), asciiout::kAborted);
  EXPECT_EQ(table().AbortRow(1), platform::S_OK);
}

TEST_F(ConversionTest, ViewingAnOutputOpensItOrSaysWhyNot) {
  dlis_ = &script_;
  add("run1.dlis");
  table().Grid().select_rows(1, 1, false);
  table().OnViewAsciiFiles();
  EXPECT_EQ(window_.boxes.texts().back(), "Unable to locate " + path_of("run1.las"));
  EXPECT_TRUE(window_.opened.empty());

  write("run1.las", testsupport::text_bytes("~V\n"));
  table().OnViewAsciiFiles();
  EXPECT_EQ(window_.opened, std::vector<std::string>{path_of("run1.las")});
  const std::pair<platform::DesktopOpen, std::string> refusals[] = {
      {platform::DesktopOpen::no_program, "No program is associated with this file: "},
      {platform::DesktopOpen::refused, "Unable to open "},
      {platform::DesktopOpen::failed, "Unable to open "}};
  for (const auto& [answer, told] : refusals) {
    window_.openAnswer = answer;
    table().OnViewAsciiFiles();
    EXPECT_EQ(window_.boxes.texts().back(), told + path_of("run1.las"));
  }
}

}  // namespace
}  // namespace asciiout_test
