/*
 * Checks where the XDG base folders are found and how missing folders are made. The lookups read
 * the environment at each call, so the tests set variables with scoped guards before asking, and
 * the guards put them back. Table rows pair absolute, unset, empty and relative values with the
 * folder expected. The tests that make folders work inside a private temporary folder and look at
 * the permission bits left on disk.
 */
#include "platform/files/xdg_folders.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/xdg_data_folders.h"
#include "platform/files/tests/permissions.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

using platform::test_support::permissions_of;
using platform::test_support::ScopedEnvironment;

TEST(XdgFolders, VariablesCountOnlyWhenAbsolute) {
  // A fixed HOME makes the fallback paths below predictable, whoever runs the test.
  ScopedEnvironment home("HOME", "/home/tester");
  struct Case {
    std::optional<std::string> value;
    const char* config_home;
    const char* state_home;
  };
  const Case cases[] = {
      {"/srv/conf", "/srv/conf", "/srv/conf"},
      {std::nullopt, "/home/tester/.config", "/home/tester/.local/state"},
      {"", "/home/tester/.config", "/home/tester/.local/state"},
      {"relative/conf", "/home/tester/.config", "/home/tester/.local/state"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment config("XDG_CONFIG_HOME", c.value);
    ScopedEnvironment state("XDG_STATE_HOME", c.value);
    EXPECT_EQ(platform::xdg_config_home(), c.config_home) << c.value.value_or("(unset)");
    EXPECT_EQ(platform::xdg_state_home(), c.state_home) << c.value.value_or("(unset)");
  }
}

TEST(XdgFolders, FirstConfigDirIsTheFirstAbsoluteEntry) {
  struct Case {
    std::optional<std::string> value;
    const char* first;
  };
  // An entry counts only when it starts with a slash, so "relative:/opt/b" and ":/opt/b" both pass
  // over their first entry; the default stands in when no entry is left.
  const Case cases[] = {
      {"/opt/a:/opt/b", "/opt/a"},
      {"relative:/opt/b", "/opt/b"},
      {":/opt/b", "/opt/b"},
      {"relative", "/etc/xdg"},
      {"", "/etc/xdg"},
      {std::nullopt, "/etc/xdg"},
  };
  for (const Case& c : cases) {
    ScopedEnvironment dirs("XDG_CONFIG_DIRS", c.value);
    EXPECT_EQ(platform::xdg_first_config_dir(), c.first) << c.value.value_or("(unset)");
  }
}

TEST(XdgFolders, DataFoldersFollowTheVariablesOrTheirDefaults) {
  ScopedEnvironment home("HOME", "/home/tester");
  struct Case {
    std::optional<std::string> home_value;
    std::optional<std::string> dirs_value;
    const char* data_home;
    std::vector<std::string> data_dirs;
  };
  // The relative entry in the middle of the first row is dropped without ending the list, which
  // leaves /opt/a and /opt/b in order.
  const Case cases[] = {
      {"/srv/data", "/opt/a:relative:/opt/b", "/srv/data", {"/opt/a", "/opt/b"}},
      {std::nullopt, std::nullopt, "/home/tester/.local/share", {"/usr/local/share", "/usr/share"}},
      {"", "", "/home/tester/.local/share", {"/usr/local/share", "/usr/share"}},
      {"relative", "relative", "/home/tester/.local/share", {"/usr/local/share", "/usr/share"}},
  };
  for (const Case& c : cases) {
    ScopedEnvironment data_home("XDG_DATA_HOME", c.home_value);
    ScopedEnvironment data_dirs("XDG_DATA_DIRS", c.dirs_value);
    EXPECT_EQ(platform::xdg_data_home(), c.data_home) << c.home_value.value_or("(unset)");
    EXPECT_EQ(platform::xdg_data_dirs(), c.data_dirs) << c.dirs_value.value_or("(unset)");
  }
}

TEST(XdgFolders, ProgramStateFolderIsMadeForTheOwnerAlone) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("xdg").ok());
  const std::string state = platform::join_path(temp.path(), "state");
  // The state folder does not exist yet, so the call below has three levels to make: state,
  // veltrane and lasvet.
  ScopedEnvironment variable("XDG_STATE_HOME", state);

  std::string folder;
  ASSERT_TRUE(platform::program_state_folder("lasvet", folder).ok());
  EXPECT_EQ(folder, state + "/veltrane/lasvet");
  for (const std::string& made : {state, state + "/veltrane", folder}) {
    EXPECT_EQ(permissions_of(made), 0700u) << made;
  }

  // A second call finds what the first made.
  std::string again;
  ASSERT_TRUE(platform::program_state_folder("lasvet", again).ok());
  EXPECT_EQ(again, folder);
}

TEST(XdgFolders, MakeFoldersKeepsWhatExistsAndRefusesAFileInTheWay) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("xdg").ok());
  // 0750 differs from both modes asked for below, so finding it unchanged shows that an existing
  // folder keeps its bits.
  ASSERT_EQ(chmod(temp.path().c_str(), 0750), 0);

  // The trailing slash must not count as one more folder to make.
  const std::string deep = temp.path() + "/a/b/c/";
  ASSERT_TRUE(platform::make_folders(deep, 0755).ok());
  EXPECT_EQ(permissions_of(temp.path() + "/a/b/c"), 0755u);
  EXPECT_EQ(permissions_of(temp.path()), 0750u);

  platform::File blocker;
  ASSERT_TRUE(blocker.open(temp.path() + "/file", platform::OpenMode::write).ok());
  EXPECT_EQ(platform::make_folders(temp.path() + "/file/below", 0700).code, ENOTDIR);
  EXPECT_EQ(platform::make_folders("", 0700).code, ENOENT);
}

TEST(XdgFolders, ARelativeHomeGivesWayToThePasswordDatabase) {
  // getpwuid returns storage that a later call may overwrite; home_folder uses getpwuid_r with its
  // own buffer, so user stays valid.
  const struct passwd* user = getpwuid(getuid());
  ASSERT_NE(user, nullptr);
  ScopedEnvironment state("XDG_STATE_HOME", std::nullopt);
  ScopedEnvironment home("HOME", "not/absolute");
  EXPECT_EQ(platform::xdg_state_home(), platform::join_path(user->pw_dir, ".local/state"));
  EXPECT_EQ(platform::home_folder(), user->pw_dir);
  // This second guard saves "not/absolute" as the old value and, being destroyed first, puts it
  // back before home restores the value from before the test.
  ScopedEnvironment absolute("HOME", "/home/tester");
  EXPECT_EQ(platform::home_folder(), "/home/tester");
}

}  // namespace
