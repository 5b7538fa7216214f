/*
 * Toggles the startup dialog switch on a profile whose configuration root is a temporary folder,
 * and reads the result back both as the stored integer and through IsStartupDialogShown. The two
 * tests differ in what the toggle takes a missing value for.
 */
#include "converters/shell/startup_switch.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_answers.h"

namespace {

using platform::registry::Profile;
using platform::test_support::ScopedEnvironment;

class StartupSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("startup-switch").ok());
    // The variable needs the folder's path, so it is set only after the folder is made; the
    // optional allows that late construction.
    config_.emplace("VELTRANE_CONFIG_ROOT", folder_.path());
  }

  platform::PrivateTempDir folder_;
  std::optional<ScopedEnvironment> config_;
  Profile profile_{"DLIS to LIS Converter"};
};

TEST_F(StartupSwitchTest, AMissingValueIsCheckedAndItsFirstToggleStoresZero) {
  EXPECT_TRUE(converters::IsStartupDialogShown(profile_));
  ASSERT_EQ(converters::ToggleStartupDialog(profile_), platform::registry::kSuccess);
  // The default of -1 tells a stored 0 from a value that was never written.
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 0);
  EXPECT_FALSE(converters::IsStartupDialogShown(profile_));
  ASSERT_EQ(converters::ToggleStartupDialog(profile_), platform::registry::kSuccess);
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 1);
  EXPECT_TRUE(converters::IsStartupDialogShown(profile_));
}

TEST_F(StartupSwitchTest, AProgramThatReadsAMissingValueAsZeroForTheToggleStoresOne) {
  // With 0 passed for a missing value the toggle turns 0 into 1; without it, the first toggle
  // above turned an assumed 1 into 0.
  ASSERT_EQ(converters::ToggleStartupDialog(profile_, 0), platform::registry::kSuccess);
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 1);
  // A number other than 0 and 1: 5 counts as shown, so the next toggle stores 0 and not 6 or 1.
  ASSERT_EQ(profile_.write_int("Settings", "Show Startup Dlg", 5), platform::registry::kSuccess);
  EXPECT_TRUE(converters::IsStartupDialogShown(profile_));
  ASSERT_EQ(converters::ToggleStartupDialog(profile_, 0), platform::registry::kSuccess);
  EXPECT_EQ(profile_.get_int("Settings", "Show Startup Dlg", -1), 0);
}

}  // namespace
