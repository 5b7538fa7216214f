// The main frame's logic: where the three child frames go, dropped files,
// the close guard and the settings it writes, and the window's start with
// and without a command line.

#include <gtest/gtest.h>

#include "asciiout/main_frame.h"
#include "asciiout/tests/window_fixtures.h"
#include "asciiout/tile_layout.h"
#include "asciiout/window_texts.h"
#include "platform/registry/profile.h"

namespace asciiout_test {
namespace {

namespace texts = asciiout::texts;
using asciiout::FrameRect;

// The tests call the frame's handlers as the window would and read the result from the file table,
// the recorded message boxes and status texts, and the stored settings. The scripts come first:
// dlis_ and runs_ are filled before a file is added or a conversion starts, and window_ holds the
// answers for boxes and the startup dialog. settings() opens the profile afresh on each call, so
// it reads what the frame has written by then.
class MainFrameTest : public WindowTest {
 protected:
  platform::registry::Profile settings() const { return platform::registry::Profile("DLIS to ASCII"); }
};

TEST(TileChildFrames, TheFileTableTakesAQuarterAndTheSelectionsShareTheRest) {
  // The height 800 less 60 leaves 740, of which a quarter is 185. The other 555 is halved in whole
  // numbers to 277 each, which leaves one over. The width comes out 4 smaller than the one passed
  // in.
  const asciiout::TiledFrames frames = asciiout::TileChildFrames(1004, 800, 60);
  EXPECT_EQ(frames.fileTable, (FrameRect{0, 0, 1000, 185}));
  EXPECT_EQ(frames.channels, (FrameRect{0, 185, 1000, 277}));
  EXPECT_EQ(frames.parameters, (FrameRect{0, 462, 1000, 277}));
}

TEST_F(MainFrameTest, DroppedDlisFilesAreAddedAndOthersRefused) {
  DlisScript script;
  dlis_ = &script;
  // The extension counts in either case, and it must be that of the file itself: the ".dlis" in
  // the folder name "/logs.dlis" does not let "none" through. A refused file does not stop the
  // others.
  frame().OnDropFiles({"/logs/upper.DLIS", "/logs/short.dli", "/logs/none", "/logs.dlis/none"});
  EXPECT_EQ(table().Grid().row_count(), 1);
  EXPECT_EQ(cell(1, asciiout::kDlisName), "upper.DLIS");
  EXPECT_EQ(window_.boxes.texts(),
            (std::vector<std::string>{
                "File /logs/short.dli could not be added. It's filename does not indicate a DLIS file.",
                "File /logs/none could not be added. It's filename does not indicate a DLIS file.",
                "File /logs.dlis/none could not be added. It's filename does not indicate a DLIS file."}));
  EXPECT_EQ(window_.status.front(), texts::kOpeningDropped);

  // This name passes the extension check, so the refusal comes from the scripted validate step and
  // its error text is put into the box.
  script.failing = DlisStep::validate;
  frame().OnDropFiles({"/logs/bad.dlis"});
  EXPECT_EQ(window_.boxes.texts().back(), "File /logs/bad.dlis could not be added. The error is:\nNot a DLIS file");
}

TEST_F(MainFrameTest, ClosingWhileConvertingStaysOpenButSavesTheSettings) {
  DlisScript script;
  dlis_ = &script;
  RunScript run;
  runs_.push_back(&run);
  include_channel("GR");
  // The scripted server reads none of it, but a row starts only on an
  // input that is there.
  write("run1.dlis", log_file({}));
  table().AddDlisFile(path_of("run1.dlis"), "");
  table().Grid().select_rows(1, 1, false);
  table().OnDoConversion();

  EXPECT_FALSE(frame().OnClose());
  EXPECT_EQ(window_.boxes.texts().back(), "Conversions in progress. Cannot close application");
  // The close was refused, yet the file list has been written. The single name is also followed by
  // a comma.
  EXPECT_EQ(settings().get_string("Settings", "DLIS File Names", ""), path_of("run1.dlis") + ",");

  run.running = false;
  // The end of the run has to be noticed by UpdateProgress before the close guard lets go. The
  // modified flag is then cleared, as a changed description would bring up the question about
  // saving.
  table().UpdateProgress();
  doc().SetModifiedFlag(false);
  EXPECT_TRUE(frame().OnClose());
}

// A changed description is asked about with Yes, No and Cancel before Exit
// or New drops it: No drops it, Cancel (Esc too) keeps it and the window.
TEST_F(MainFrameTest, SaveChangesOffersCancelWhichKeepsTheDescription) {
  using platform::ui::BoxAnswer;
  struct Case {
    BoxAnswer answer;
    bool closes;
  };
  for (const Case c : {Case{BoxAnswer::no, true}, Case{BoxAnswer::cancel, false}}) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    include_channel("GR");
    doc().SetModifiedFlag(true);
    window_.boxes.script(c.answer);
    EXPECT_EQ(frame().OnClose(), c.closes);
    ASSERT_FALSE(window_.boxes.shown().empty());
    EXPECT_EQ(window_.boxes.shown().back().text, "Save changes to Untitled?");
    EXPECT_EQ(window_.boxes.shown().back().buttons, platform::ui::BoxButtons::yes_no_cancel);

    // OnClose only answers whether the window may close, so the same frame is still there to be
    // asked for a new description.
    window_.boxes.script(c.answer);
    frame().OnFileNew();
    EXPECT_EQ(doc().IsModified(), !c.closes);
    EXPECT_EQ(frame().Channels().Grid().row_count(), c.closes ? 0 : 1);
    // After Cancel the row and the flag are still there. Clearing the flag lets New empty the grid
    // without a question, so the next case starts with no rows.
    doc().SetModifiedFlag(false);
    frame().OnFileNew();
  }
}

TEST_F(MainFrameTest, AStartWithoutParametersShowsTheStartupDialog) {
  asciiout::CAsciiOutCommandLineInfo line;
  line.ParseCommandLine({});
  window_.startup = asciiout::StartupChoices{.doNotShowAgain = true};
  frame().StartWindow(line);
  EXPECT_EQ(window_.startupDialogs, 1);
  EXPECT_EQ(settings().get_int("Settings", "Show Startup Dlg", 1), 0);
  // The stored 0 keeps the second start from showing the dialog, so the count stays at 1.
  frame().StartWindow(line);
  EXPECT_EQ(window_.startupDialogs, 1);
}

TEST_F(MainFrameTest, StartupCancelKeepsTheDialogAndBothBoxesOpenDlisThenOdf) {
  asciiout::CAsciiOutCommandLineInfo line;
  line.ParseCommandLine({});
  frame().StartWindow(line);
  EXPECT_EQ(window_.startupDialogs, 1);
  // The default 7 is a value the dialog does not store. Getting it back shows that Cancel wrote
  // nothing, while the 1 read further down was really written.
  EXPECT_EQ(settings().get_int("Settings", "Show Startup Dlg", 7), 7);
  EXPECT_TRUE(window_.choosers.requests().empty());

  window_.startup = asciiout::StartupChoices{.dlisFiles = true, .odfFile = true};
  frame().StartWindow(line);
  EXPECT_EQ(window_.startupDialogs, 2);
  EXPECT_EQ(settings().get_int("Settings", "Show Startup Dlg", 7), 1);
  ASSERT_EQ(window_.choosers.requests().size(), 2u);
  EXPECT_EQ(window_.choosers.requests()[0].default_extension, "dlis");
  EXPECT_EQ(window_.choosers.requests()[1].default_extension, "odf");
}

TEST_F(MainFrameTest, InteractiveStartsPreloadTheCommandLine) {
  DlisScript script;
  dlis_ = &script;
  asciiout::CAsciiOutCommandLineInfo bare;
  bare.ParseCommandLine({"/interactive"});
  frame().StartWindow(bare);
  EXPECT_EQ(window_.startupDialogs, 0);
  EXPECT_EQ(frame().FileTableStrip().GetWrap(), 0);
  EXPECT_FALSE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kWrapColumn));

  asciiout::CAsciiOutCommandLineInfo line;
  // The second command line goes to the frame that the bare one has already started, and it sets
  // the strip as well as adding the file.
  line.ParseCommandLine({"/interactive", "/dlis", "/logs/run1.dlis", "/ascii", "/out/result.txt", "/style", "tab",
                         "/direction", "decreasing", "/indexformat", "F13.2", "/wrap", "yes"});
  frame().StartWindow(line);
  EXPECT_EQ(cell(1, asciiout::kAsciiFolder), "/out/");
  // The style is set after the file was added.
  EXPECT_EQ(cell(1, asciiout::kAsciiName), "result.las");
  int canadian = 0;
  EXPECT_EQ(frame().FileTableStrip().GetStyle(canadian), "SSTAB");
  EXPECT_EQ(frame().FileTableStrip().GetIndexDirection(), -1);
  EXPECT_EQ(frame().FileTableStrip().GetIndexFormatDigits(), "132");
  // Wrapping was asked for with "yes", but the tab style does not wrap: the getter gives 0 and the
  // cell is locked.
  EXPECT_EQ(frame().FileTableStrip().GetWrap(), 0);
  EXPECT_TRUE(frame().FileTableStrip().IsReadOnly(asciiout::OutputSettings::kWrapColumn));
}

}  // namespace
}  // namespace asciiout_test
