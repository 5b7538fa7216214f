/*
 * Exercises private temporary folders, temporary files and the write probe on the real file
 * system. Tests that need a place to work make a folder of their own, and its destructor clears up
 * whatever they leave in it. The tests that steer where folders go change TMPDIR for the whole
 * process and rely on scope: the variable must be set before create is called, and it is put back
 * when the scope ends.
 */
#include "platform/files/temp_files.h"

#include <errno.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/tests/permissions.h"
#include "platform/files/tests/scoped_environment.h"

namespace {

using platform::test_support::permissions_of;

// Sets TMPDIR for one test and puts the old value back.
class ScopedTmpdir : public platform::test_support::ScopedEnvironment {
 public:
  // A null pointer unsets TMPDIR, while "" sets it to an empty value; a std::string can't be built
  // from null, hence the choice here.
  explicit ScopedTmpdir(const char* value)
      : ScopedEnvironment("TMPDIR", value ? std::optional<std::string>(value) : std::nullopt) {}
};

TEST(PrivateTempDir, IsMadeUnderTmpdirForTheUserAlone) {
  // outer is declared first and so destroyed last: the inner folder goes first, then TMPDIR gets
  // its old value, then outer is removed.
  platform::PrivateTempDir outer;
  ASSERT_TRUE(outer.create("outer").ok());
  ScopedTmpdir tmpdir(outer.path().c_str());

  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("dlu").ok());
  EXPECT_EQ(platform::parent_folder(folder.path()), outer.path());
  EXPECT_EQ(platform::file_name(folder.path()).rfind("dlu-", 0), 0u);
  EXPECT_EQ(permissions_of(folder.path()), 0700u);
}

TEST(PrivateTempDir, FallsBackToSlashTmp) {
  // The cast gives both items one type, without which the type of the list could not be deduced.
  // Unset and empty must both lead to /tmp.
  for (const char* value : {static_cast<const char*>(nullptr), ""}) {
    ScopedTmpdir tmpdir(value);
    platform::PrivateTempDir folder;
    ASSERT_TRUE(folder.create().ok());
    EXPECT_EQ(platform::parent_folder(folder.path()), "/tmp");
  }
}

TEST(PrivateTempDir, GoesAwayWithEverythingInIt) {
  std::string made;
  {
    // file is declared after folder, so it is destroyed before the folder is removed with its
    // contents: a subfolder holding a file, and a file beside it.
    platform::PrivateTempDir folder;
    ASSERT_TRUE(folder.create().ok());
    made = folder.path();
    std::string sub = platform::join_path(made, "sub");
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    platform::File file;
    ASSERT_TRUE(platform::make_temp_file(sub, "dlu", file).ok());
    ASSERT_TRUE(file.write("listing", 7).ok());
    ASSERT_TRUE(platform::make_temp_file(made, "dlu", file).ok());
  }
  EXPECT_FALSE(platform::file_exists(made));
}

TEST(PrivateTempDir, RemoveAndMoveHandOverTheFolder) {
  platform::PrivateTempDir first;
  ASSERT_TRUE(first.create().ok());
  std::string made = first.path();

  platform::PrivateTempDir second = std::move(first);
  // The moved-from object must give up its path, or two objects would claim the same folder.
  EXPECT_EQ(first.path(), "");
  EXPECT_EQ(second.path(), made);
  EXPECT_TRUE(first.remove().ok());  // nothing to remove
  EXPECT_TRUE(platform::file_exists(made));

  EXPECT_TRUE(second.remove().ok());
  EXPECT_EQ(second.path(), "");
  EXPECT_FALSE(platform::file_exists(made));
}

TEST(PrivateTempDir, AMissingTmpdirIsReported) {
  ScopedTmpdir tmpdir("/nonexistent-veltrane-folder");
  platform::PrivateTempDir folder;
  platform::FileStatus status = folder.create();
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_EQ(folder.path(), "");
}

TEST(MakeTempFile, MakesDistinctPrivateFilesOpenForReadingAndWriting) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create().ok());
  platform::File first, second;
  ASSERT_TRUE(platform::make_temp_file(folder.path(), "dlu", first).ok());
  ASSERT_TRUE(platform::make_temp_file(folder.path(), "dlu", second).ok());
  EXPECT_NE(first.path(), second.path());
  EXPECT_EQ(platform::parent_folder(first.path()), folder.path());
  EXPECT_EQ(platform::file_name(first.path()).rfind("dlu", 0), 0u);
  EXPECT_EQ(permissions_of(first.path()), 0600u);

  ASSERT_TRUE(first.write("abc", 3).ok());
  // The write leaves the position at 3, the end of the file; without going back the read would
  // find nothing.
  ASSERT_TRUE(first.seek(0).ok());
  char buffer[3];
  size_t done = 0;
  ASSERT_TRUE(first.read(buffer, sizeof buffer, done).ok());
  EXPECT_EQ(std::string(buffer, done), "abc");
}

TEST(MakeTempFile, AMissingFolderIsReported) {
  platform::File file;
  platform::FileStatus status =
      platform::make_temp_file("/nonexistent-veltrane-folder", "dlu", file);
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_FALSE(file.is_open());
}

TEST(ProbeFolderWritable, AnswersForTheFolderAndLeavesNoNameInIt) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create().ok());
  EXPECT_TRUE(platform::probe_folder_writable(folder.path(), ".probe-").ok());
  // This has to come before the plain file below is made, since the folder is not empty after
  // that.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

  EXPECT_EQ(
      platform::probe_folder_writable(platform::join_path(folder.path(), "missing"), ".probe-")
          .code,
      ENOENT);
  platform::File made;
  ASSERT_TRUE(platform::make_temp_file(folder.path(), "plain", made).ok());
  EXPECT_FALSE(platform::probe_folder_writable(made.path(), ".probe-").ok())
      << "a file is no folder";
}

}  // namespace
