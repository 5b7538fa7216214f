/*
 * Checks that text settings are kept per application and section in a file below the configuration
 * root, and that they share their storage with registry keys. get_setting hands back the caller's
 * fallback when a setting is absent or isn't text.
 */
#include "platform/formsrt/settings_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace {

using namespace platform::formsrt;
namespace registry = platform::registry;

class SettingsStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp_.create("settings").ok());
    // The folder must exist first, since its path becomes the configuration root. This keeps the
    // test's settings inside the temporary folder.
    moved_.emplace("VELTRANE_CONFIG_ROOT", temp_.path());
  }
  platform::PrivateTempDir temp_;
  std::optional<platform::test_support::ScopedEnvironment> moved_;
};

TEST_F(SettingsStore, SettingsAreTheSectionOfTheApplicationsFile) {
  EXPECT_EQ(get_setting("Lasvet", "Startup", "doWrap", "fallback"), "fallback");
  ASSERT_EQ(save_setting("Lasvet", "Startup", "doWrap", "-1"), registry::kSuccess);
  ASSERT_EQ(save_setting("Lasvet", "Startup", "lasFile", "/data/a well.las"), registry::kSuccess);
  // Application, section and name are found in any letter case, while the file below keeps the
  // spelling they were saved with.
  EXPECT_EQ(get_setting("LASVET", "startup", "DOWRAP", ""), "-1");
  EXPECT_EQ(get_setting("Lasvet", "Startup", "lasFile", ""), "/data/a well.las");
  EXPECT_EQ(get_setting("Lasvet", "Other", "lasFile", "none"), "none");

  std::ifstream in(temp_.path() + "/user/Lasvet.ini");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "[Startup]\ndoWrap=\"-1\"\nlasFile=\"/data/a well.las\"\n");
}

TEST_F(SettingsStore, ANumberIsNoTextSetting) {
  registry::Key key;
  // Goes past save_setting to store a number under the key that get_setting reads. The setting
  // exists then, but still gives the default.
  ASSERT_EQ(key.create(registry::Root::user, "Software\\Veltrane\\Lasvet\\Startup"), registry::kSuccess);
  ASSERT_EQ(key.set("writeLog", registry::Value::of_number(1)), registry::kSuccess);
  EXPECT_EQ(get_setting("Lasvet", "Startup", "writeLog", "default"), "default");
}

}  // namespace
