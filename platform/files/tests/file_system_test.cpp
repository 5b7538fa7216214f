/*
 * Checks the calls that ask about names on disk or change them: existence, removal, free space and
 * file identity. Each test lays out files and links in a private folder of its own, makes the
 * platform call, and compares the answer with what the layout should give. Failures are told apart
 * by errno, so the expected codes are those of Linux.
 */
#include "platform/files/file_system.h"

#include <errno.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test works on a folder that
  // was never made.
  void SetUp() override { ASSERT_TRUE(folder_.create("file-system-test").ok()); }

  std::string path(const char* name) const { return platform::join_path(folder_.path(), name); }

  // ASSERT_ macros return without a value, so a helper that returns a string has to use EXPECT_:
  // after a failure the path still comes back.
  std::string make_file(const char* name) {
    platform::File file;
    EXPECT_TRUE(file.open(path(name), platform::OpenMode::write).ok());
    EXPECT_TRUE(file.write("data", 4).ok());
    return path(name);
  }

  platform::PrivateTempDir folder_;
};

TEST_F(FileSystemTest, ExistsFollowsLinks) {
  std::string file = make_file("run1.dlis");
  std::string link = path("link");
  std::string dangling = path("dangling");
  ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
  // The target is never made: the link itself exists, and only following it shows that nothing is
  // there.
  ASSERT_EQ(symlink(path("gone").c_str(), dangling.c_str()), 0);

  EXPECT_TRUE(platform::file_exists(file));
  EXPECT_TRUE(platform::file_exists(folder_.path()));
  EXPECT_TRUE(platform::file_exists(link));
  EXPECT_FALSE(platform::file_exists(dangling));
  EXPECT_FALSE(platform::file_exists(path("missing")));
  EXPECT_FALSE(platform::file_exists(""));
}

TEST_F(FileSystemTest, RemoveReportsWhatWentWrong) {
  std::string file = make_file("run1.dlis_smf");
  EXPECT_TRUE(platform::remove_file(file).ok());
  EXPECT_FALSE(platform::file_exists(file));

  // Removing a name that is already gone is an error, not a quiet success.
  platform::FileStatus again = platform::remove_file(file);
  EXPECT_EQ(again.code, ENOENT);
  EXPECT_EQ(again.text, "No such file or directory");

  // The folder is empty by now, so a removal that also took folders would succeed and the next
  // check would catch it.
  EXPECT_EQ(platform::remove_file(folder_.path()).code, EISDIR);
  EXPECT_TRUE(platform::file_exists(folder_.path()));
}

TEST_F(FileSystemTest, RemovingAFileThatIsStillOpenWorks) {
  std::string file = make_file("run1.dlis_smf");
  platform::File reader;
  ASSERT_TRUE(reader.open(file, platform::OpenMode::read).ok());
  // On POSIX this drops only the name; the data lives until the last descriptor closes, so the
  // reader still gets all four bytes.
  EXPECT_TRUE(platform::remove_file(file).ok());
  EXPECT_FALSE(platform::file_exists(file));
  char buffer[4];
  size_t done = 0;
  ASSERT_TRUE(reader.read(buffer, sizeof buffer, done).ok());
  EXPECT_EQ(std::string(buffer, done), "data");
}

TEST_F(FileSystemTest, FreeSpaceIsKnownAlsoForFilesNotYetMade) {
  // The last two paths lack even their parent folders, so the answer has to come from an ancestor
  // that exists.
  const std::string paths[] = {
      folder_.path(),
      make_file("input.dlis"),
      path("output.dlis"),
      path("not/yet/made/output.dlis"),
      "relative/not/yet/made.dlis",
  };
  for (const std::string& p : paths) {
    uint64_t bytes = 0;
    platform::FileStatus status = platform::free_space_bytes(p, bytes);
    ASSERT_TRUE(status.ok()) << p << ": " << status.text;
    EXPECT_GT(bytes, 0u) << p;
  }
}

TEST_F(FileSystemTest, FreeSpaceBelowAPlainFileFails) {
  std::string file = make_file("input.dlis");
  // Starts at 1 so that the 0 expected below proves the failing call set it.
  uint64_t bytes = 1;
  platform::FileStatus status = platform::free_space_bytes(file + "/output.dlis", bytes);
  EXPECT_EQ(status.code, ENOTDIR);
  EXPECT_EQ(bytes, 0u);
}

TEST_F(FileSystemTest, SameFileLooksThroughLinks) {
  std::string file = make_file("input.dlis");
  std::string other = make_file("other.dlis");
  std::string hard = path("hard.dlis");
  std::string soft = path("soft.dlis");
  ASSERT_EQ(link(file.c_str(), hard.c_str()), 0);
  ASSERT_EQ(symlink(file.c_str(), soft.c_str()), 0);

  struct Case {
    std::string first;
    std::string second;
    bool same;
  };
  // Comparing the strings would fail the hard link, the symbolic link and the "./" spelling. The
  // last case is the reverse: equal strings of a file that does not exist are not the same file.
  const Case cases[] = {
      {file, file, true},
      {file, hard, true},
      {file, soft, true},
      {file, path("./input.dlis"), true},
      {file, other, false},
      {file, path("missing.dlis"), false},
      {path("missing.dlis"), path("missing.dlis"), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::same_file(c.first, c.second), c.same) << c.first << " ~ " << c.second;
  }
}

}  // namespace
