/*
 * Checks the D-Bus service file through which the bus can start the viewer: its text, its place
 * and its writing. write_service_file() puts the text for a program at the path that XDG_DATA_HOME
 * or HOME gives, so the test points these at a temporary folder before it writes.
 */
#include "tailpane/service_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "tailpane/tests/viewer_fakes.h"

namespace {

using platform::test_support::ScopedEnvironment;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ServiceFileTest, TheBusStartsTheProgramThatWroteItForAutomation) {
  EXPECT_EQ(tailpane::service_file_text("/opt/veltrane/bin/tailpane98"),
            "[D-BUS Service]\nName=org.veltrane.Tailpane\nExec='/opt/veltrane/bin/tailpane98' "
            "-Automation\n");
  // Quotes and blanks in the path survive the bus's reading of Exec.
  EXPECT_EQ(tailpane::service_file_text("/home/o'neil/my tools/tailpane"),
            "[D-BUS Service]\nName=org.veltrane.Tailpane\nExec='/home/o'\\''neil/my "
            "tools/tailpane' -Automation\n");
  // A path the file cannot hold gives no text.
  for (const std::string bad :
       {"/opt/caf\xE9/tailpane", "/opt/\xED\xA0\x80/tailpane", "/opt/a\nb", ""}) {
    // The first two are not valid UTF-8, a line break would end the Exec line early, and an empty
    // path names no program.
    EXPECT_EQ(tailpane::service_file_text(bad), "") << bad;
  }
  // The same accented letter encoded as UTF-8 is accepted.
  EXPECT_NE(tailpane::service_file_text("/opt/caf\xC3\xA9/tailpane"), "");
}

TEST(ServiceFileTest, TheFileGoesIntoTheUsersDataFolderAndIsRewrittenOnlyWhenItDiffers) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("service-file").ok());
  {
    ScopedEnvironment data("XDG_DATA_HOME", std::nullopt);
    ScopedEnvironment home("HOME", folder.path());
    EXPECT_EQ(tailpane::service_file_path(),
              folder.path() + "/.local/share/dbus-1/services/org.veltrane.Tailpane.service");
  }
  ScopedEnvironment data("XDG_DATA_HOME", folder.path() + "/data");
  const std::string path = tailpane::service_file_path();
  EXPECT_EQ(path, folder.path() + "/data/dbus-1/services/org.veltrane.Tailpane.service");
  ASSERT_TRUE(tailpane::write_service_file("/usr/bin/tailpane").ok());
  EXPECT_EQ(read_text(path), tailpane::service_file_text("/usr/bin/tailpane"));
  struct stat first {};
  ASSERT_EQ(stat(path.c_str(), &first), 0);
  // The text is the same, so nothing should be written; an equal inode shows that no new file took
  // its place.
  ASSERT_TRUE(tailpane::write_service_file("/usr/bin/tailpane").ok());
  struct stat second {};
  ASSERT_EQ(stat(path.c_str(), &second), 0);
  EXPECT_EQ(first.st_ino, second.st_ino);  // not replaced
  ASSERT_TRUE(tailpane::write_service_file("/usr/bin/tailpane98").ok());
  EXPECT_EQ(read_text(path), tailpane::service_file_text("/usr/bin/tailpane98"));
  // A path that gives no text comes back as an error code from the writer.
  EXPECT_EQ(tailpane::write_service_file("/opt/caf\xE9/tailpane").code, EILSEQ);
}

}  // namespace
