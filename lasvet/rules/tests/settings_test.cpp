/*
 * Tests how the start-up options travel between the run state and the settings store. The fixture
 * points the store at a temporary folder and resets the run state, so each test starts with
 * nothing stored. Tests then either store raw text and load it, or fill the run state, save it and
 * read the raw text back. An option is stored as -1 for on and 0 for off.
 */
#include "lasvet/rules/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "lasvet/rules/run_state.h"
#include "platform/files/file_system.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/formsrt/settings_store.h"

namespace {

using namespace lasvet;

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("lasvet-settings").ok());
    // The folder's path is known only once it has been created, hence the optional filled here
    // instead of a plain member.
    moved_.emplace("VELTRANE_CONFIG_ROOT", temp_.path());
    runState() = RunState();
  }
  static void store(const char* name, const char* value) {
    ASSERT_EQ(platform::formsrt::save_setting("Lasvet", "Startup", name, value), 0);
  }
  // The fallback "(none)" tells a name that was never stored from one stored with an empty value.
  static std::string stored(const char* name) {
    return platform::formsrt::get_setting("Lasvet", "Startup", name, "(none)");
  }

  platform::PrivateTempDir temp_;
  // Declared after temp_ and so destroyed before it: the override ends before the folder it names
  // goes.
  std::optional<platform::test_support::ScopedEnvironment> moved_;
};

TEST_F(Settings, LoadTakesAnOptionOnOnlyWhenItReadsAsMinusOne) {
  struct Case {
    const char* writeLog;  // nullptr: not stored
    const char* doWrap;
    bool writeLogOn;
    bool doWrapOn;
  };
  // The text is read as a number and rounded, halves going to the even neighbour, and only -1
  // means on. Blanks and trailing letters do not matter, so " - 1xyz" is on. Text without a number
  // turns off just its own option, but a number out of range turns off both, even when the other
  // is "-1".
  const Case cases[] = {
      {"-1", "-1", true, true},
      {"1", "-1", false, true},
      {nullptr, "0", false, false},
      {"-1", nullptr, true, false},
      {"-1.4", " - 1xyz", true, true},
      {"-0.5", "-1.5", false, false},  // -0 and -2 after rounding
      {"abc", "-1", false, true},
      {"99999", "-1", false, false},  // not a 16-bit number: both off
      {"-1", "1E400", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.writeLog ? c.writeLog : "(none)") + " / " + (c.doWrap ? c.doWrap : "(none)"));
    // A folder for each case keeps a value stored by an earlier case from standing in for one that
    // this case leaves out.
    platform::PrivateTempDir folder;
    ASSERT_TRUE(folder.create("case").ok());
    platform::test_support::ScopedEnvironment moved("VELTRANE_CONFIG_ROOT", folder.path());
    store("lasFile", "/data/well.las");
    if (c.writeLog) store("writeLog", c.writeLog);
    if (c.doWrap) store("doWrap", c.doWrap);
    runState().showDetails = false;
    // Every flag starts opposite to what a load that did nothing could pass with: options on,
    // details off.
    runState().writeLog = runState().doWrap = true;

    loadSettings();
    EXPECT_EQ(runState().writeLog, c.writeLogOn);
    EXPECT_EQ(runState().doWrap, c.doWrapOn);
    EXPECT_TRUE(runState().showDetails);
    EXPECT_EQ(runState().lasFile, "/data/well.las");
  }
}

TEST_F(Settings, NothingStoredLoadsAsOff) {
  runState().lasFile = "/old.las";
  loadSettings();
  EXPECT_EQ(runState().lasFile, "");
  EXPECT_FALSE(runState().writeLog);
  EXPECT_FALSE(runState().doWrap);
  EXPECT_TRUE(runState().showDetails);
}

TEST_F(Settings, SaveWritesTheFileAndTheOptions) {
  runState().lasFile = "/data/my well.las";
  runState().writeLog = true;
  runState().doWrap = false;
  saveSettings();
  EXPECT_EQ(stored("lasFile"), "/data/my well.las");
  EXPECT_EQ(stored("writeLog"), "-1");
  EXPECT_EQ(stored("doWrap"), "0");

  // Clearing the run state proves that the values below come from the store.
  runState() = RunState();
  loadSettings();
  EXPECT_EQ(runState().lasFile, "/data/my well.las");
  EXPECT_TRUE(runState().writeLog);
  EXPECT_FALSE(runState().doWrap);
}

TEST_F(Settings, SaveWritesNothingInBatchMode) {
  runState().batchMode = true;
  runState().lasFile = "/data/well.las";
  runState().writeLog = true;
  saveSettings();
  // Checks the folder itself as well as the setting: a save in batch mode must not even create the
  // store's directory.
  EXPECT_FALSE(platform::file_exists(temp_.path() + "/user"));
  EXPECT_EQ(stored("lasFile"), "(none)");
}

}  // namespace
