// The application state: what a new program starts with, the status-pane
// texts, the settings it reads and writes, its exit code and help contexts.

#include <gtest/gtest.h>

#include <fstream>

#include "plexmoor/tests/plexmoor_fixtures.h"

namespace plexmoor {
namespace {

using test::PlexmoorTest;

// Adds nothing to the shared fixture; it only gives these tests their own suite name.
class ApplicationTest : public PlexmoorTest {};

TEST_F(ApplicationTest, StartsAsTheProgramDoes) {
  // A fresh object, not the fixture's app_, so nothing done by the fixture can colour the starting
  // values.
  CPlexmoorApp app;
  EXPECT_EQ(app.m_bDlisInput, 1);
  EXPECT_EQ(app.m_bScan, 1);
  EXPECT_EQ(app.m_bFeet, 1);
  EXPECT_EQ(app.m_bInputOnDisk, 1);
  EXPECT_EQ(app.m_bOutputOnDisk, 1);
  EXPECT_EQ(app.m_nFilterKind, kProducerFilter);
  EXPECT_EQ(app.m_bCombineMode, 0);
  EXPECT_EQ(app.m_fStartIndex, 0.0f);
  EXPECT_EQ(app.m_fStopIndex, 0.0f);
  EXPECT_EQ(app.m_nExitCode, 0);
  EXPECT_EQ(app.IsJobRunning(), 0);
  EXPECT_EQ(app.IsScanRunning(), 0);
  EXPECT_EQ(app.IsAbortRequested(), 0);
  EXPECT_EQ(app.IsWellioReady(), 0);
  EXPECT_EQ(app.IsWinNT(), 1);
  // Both flags were 0 just above, so the 1s read below must come from these calls.
  app.SetWellioReady();
  app.SetAbortRequested(1);
  EXPECT_EQ(app.IsWellioReady(), 1);
  EXPECT_EQ(app.IsAbortRequested(), 1);
}

TEST_F(ApplicationTest, PaneTextsFollowTheState) {
  // Kinds 0 to 3 have names; 7 and -1 stand for values past either end, which must give the
  // Unknown text.
  const std::pair<int, const char*> filters[] = {{0, "Filter: Producer"}, {1, "Filter: Basic"},
                                                 {2, "Filter: Customer"}, {3, "Filter: File List"},
                                                 {7, "Filter: Unknown"},  {-1, "Filter: Unknown"}};
  for (const auto& [kind, text] : filters) {
    app_.m_nFilterKind = kind;
    EXPECT_EQ(app_.GetFilterPaneText(), text) << kind;
  }
  // These three texts rely on the flags still being 1 in the fixture's app_; the second half sets
  // them to 0 for the other wording.
  EXPECT_EQ(app_.GetFormatPaneText(), "DLIS");
  EXPECT_EQ(app_.GetScanPaneText(), "Scan: On");
  EXPECT_EQ(app_.GetOutputPaneText(), "Output: Disk");
  app_.m_bDlisInput = 0;
  app_.m_bScan = 0;
  app_.m_bOutputOnDisk = 0;
  EXPECT_EQ(app_.GetFormatPaneText(), "LIS");
  EXPECT_EQ(app_.GetScanPaneText(), "Scan: Off");
  EXPECT_EQ(app_.GetOutputPaneText(), "Output: Tape");
}

TEST_F(ApplicationTest, StartupSettingsDefaultWhenNoneAreStored) {
  // Moved off its default first, so the 1 expected below shows that the read sets the field even
  // when nothing is stored.
  app_.m_bFeet = 0;
  const StartupSettings settings = app_.ReadStartupSettings();
  EXPECT_EQ(settings.showStartupDialog, 1);
  EXPECT_EQ(settings.displayOptions, 1);
  EXPECT_EQ(app_.m_bCombineMode, 0);
  EXPECT_EQ(app_.m_bFeet, 1);
  EXPECT_EQ(app_.m_strFilterFile, "");
}

TEST_F(ApplicationTest, StartupSettingsComeFromThePlexmoorFile) {
  const std::string filter = path_of("kept.flt");
  // The file has to exist, because the read drops a filter path whose file is gone.
  std::ofstream(filter) << "include chan id (GR)\n";
  const platform::registry::Profile profile = app_.GetProfile();
  EXPECT_EQ(profile.application(), "Plexmoor");
  // Each number written here is the opposite of the default checked in the previous test, so a
  // read that ignored the stored value would fail.
  profile.write_int("Settings", "Show Startup Dlg", 0);
  profile.write_int("Settings", "Display Options", 0);
  profile.write_int("Settings", "Startup Mode", 1);
  profile.write_int("Settings", "Depth Units", 0);
  profile.write_string("Settings", "FileFilterSpec", filter);
  StartupSettings settings = app_.ReadStartupSettings();
  EXPECT_EQ(settings.showStartupDialog, 0);
  EXPECT_EQ(settings.displayOptions, 0);
  EXPECT_EQ(app_.m_bCombineMode, 1);
  EXPECT_EQ(app_.m_bFeet, 0);
  EXPECT_EQ(app_.m_strFilterFile, filter);
  EXPECT_TRUE(std::filesystem::exists(folder_.path() / "config" / "user" / "Plexmoor.ini"));

  // A filter file that has gone leaves no filter file.
  std::filesystem::remove(filter);
  // The setting still holds the path and m_strFilterFile still has it from the first read, so this
  // read must clear the field.
  app_.ReadStartupSettings();
  EXPECT_EQ(app_.m_strFilterFile, "");
}

TEST_F(ApplicationTest, ExitStoresTheDepthUnitsAndGivesTheExitCode) {
  app_.m_bFeet = 0;
  EXPECT_EQ(app_.ExitInstance(0), 0);
  // The fallback is 1, so getting 0 proves that ExitInstance stored the value.
  EXPECT_EQ(app_.GetProfile().get_int("Settings", "Depth Units", 1), 0);
  app_.SetExitCode(54);
  // A non-zero code set on the application wins over the argument: 54 comes back, not 0.
  EXPECT_EQ(app_.ExitInstance(0), 54);
  app_.SetExitCode(0);
  // With the set code back at 0 the argument is passed through, here 7.
  EXPECT_EQ(app_.ExitInstance(7), 7);
}

TEST_F(ApplicationTest, HelpContextsMapToTheHelpFilesTopics) {
  // Each entry is the context asked for, the context expected and the expected direct flag.
  // Several requests can share a topic, as 131208 and 66550 both give 98346, and 12345 comes back
  // unchanged.
  const std::tuple<uint32_t, uint32_t, bool> cases[] = {
      {131172, 131202, false}, {131208, 98346, false},  {66550, 98346, false},
      {131209, 98344, false},  {131207, 98342, false},  {131211, 98348, false},
      {66569, 98348, false},   {262152, 126722, false}, {262153, 126723, false},
      {262164, 126726, true},  {387099, 387072, true},  {123170, 123171, false},
      {123173, 123171, false}, {123203, 131200, false}, {12345, 12345, false}};
  for (const auto& [asked, context, direct] : cases) {
    const HelpTopic topic = CPlexmoorApp::MapHelpContext(asked);
    EXPECT_EQ(topic.context, context) << asked;
    EXPECT_EQ(topic.direct, direct) << asked;
  }
}

TEST_F(ApplicationTest, FramesrvMisuseTextsReachTheConsole) {
  framesrv::Rp66File output;
  // The call must fail with 0 and also leave a message, which the next checks look for in the
  // captured console output.
  EXPECT_EQ(output.OpenStorageSet(path_of("out.dlis").c_str(), framesrv::Rp66File::Write, nullptr),
            0);
  EXPECT_NE(printed().find("framesrv.dll: "), std::string::npos) << printed();
  // The message has to end its line, so that whatever is printed next starts on a new one.
  EXPECT_EQ(printed().back(), '\n');
}

}  // namespace
}  // namespace plexmoor
