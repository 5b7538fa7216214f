/*
 * Checks how text settings are read from the machine's registry key and how two of them combine
 * into the folder where dialogs start. The fixture points the configuration root and HOME at a
 * fresh private folder before a test touches a key, and store() then writes the values that the
 * reading functions should find. Unusable values read as empty text, which in turn sends the start
 * folder back to HOME.
 */
#include "converters/shell/file_manager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/registry/registry_answers.h"
#include "platform/registry/registry_key.h"

namespace {

using platform::registry::Key;
using platform::registry::Root;
using platform::registry::Value;
using platform::test_support::ScopedEnvironment;

class FileManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("file-manager").ok());
    root_.emplace("VELTRANE_CONFIG_ROOT", folder_.path());
    home_.emplace("HOME", folder_.path() + "/home");
  }

  // Creating the key again on a later call must succeed too. A failed assertion here leaves only
  // this helper, not the calling test.
  void store(const std::string& name, const Value& value) {
    Key key;
    ASSERT_EQ(key.create(Root::machine, "SOFTWARE\\Veltrane\\Orbel\\File Manager"), platform::registry::kSuccess);
    ASSERT_EQ(key.set(name, value), platform::registry::kSuccess);
  }

  // Declared first so that it is destroyed last, after both environment overrides have ended.
  // Those are optional because their values need the folder's path, known only in SetUp.
  platform::PrivateTempDir folder_;
  std::optional<ScopedEnvironment> root_;
  std::optional<ScopedEnvironment> home_;
};

TEST_F(FileManagerTest, ValuesAreTheMachinesTextsOfAtMost259Bytes) {
  EXPECT_EQ(converters::ReadFileManagerValue("Default Area"), "");  // no key
  store("Default Area", Value::of_text("/data/area"));
  store("Focus Client", Value::of_number(7));
  // 259 bytes is the longest text returned; at 260 the result is empty, not shortened.
  store("Longest", Value::of_text(std::string(259, 'x')));
  store("Too long", Value::of_text(std::string(260, 'x')));
  // The explicit length 5 keeps the embedded zero byte in the stored value; reading stops there
  // and gives "ab".
  store("Cut", Value::of_text(std::string("ab\0cd", 5)));
  EXPECT_EQ(converters::ReadFileManagerValue("Default Area"), "/data/area");
  EXPECT_EQ(converters::ReadFileManagerValue("default area"), "/data/area");
  // A number is not converted to "7".
  EXPECT_EQ(converters::ReadFileManagerValue("Focus Client"), "");
  EXPECT_EQ(converters::ReadFileManagerValue("Longest"), std::string(259, 'x'));
  EXPECT_EQ(converters::ReadFileManagerValue("Too long"), "");
  EXPECT_EQ(converters::ReadFileManagerValue("Cut"), "ab");
  EXPECT_EQ(converters::ReadFileManagerValue("Missing"), "");
  // The user's settings are not the machine's.
  Key user;
  ASSERT_EQ(user.create(Root::user, "SOFTWARE\\Veltrane\\Orbel\\File Manager"), platform::registry::kSuccess);
  ASSERT_EQ(user.set("Missing", Value::of_text("/user")), platform::registry::kSuccess);
  EXPECT_EQ(converters::ReadFileManagerValue("Missing"), "");
}

TEST_F(FileManagerTest, DialogsStartInTheFocusClientOfTheDefaultAreaOrAtHome) {
  EXPECT_EQ(converters::FileManagerStartFolder(), folder_.path() + "/home");
  store("Default Area", Value::of_text("/data/area"));
  // An area without a client is not enough to leave HOME.
  EXPECT_EQ(converters::FileManagerStartFolder(), folder_.path() + "/home");
  store("Focus Client", Value::of_text("client7"));
  EXPECT_EQ(converters::FileManagerStartFolder(), "/data/area/client7");
  // The client is still "client7" here, so an empty area alone brings HOME back.
  store("Default Area", Value::of_text(""));
  EXPECT_EQ(converters::FileManagerStartFolder(), folder_.path() + "/home");
}

}  // namespace
