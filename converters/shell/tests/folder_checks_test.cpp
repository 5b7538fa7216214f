// The windows' write checks leave the user's files and folders as they
// were: no file of a fixed name is made, truncated or removed.

#include "converters/shell/folder_checks.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "testsupport/fixtures.h"

namespace converters {
namespace {

// Runs the write probes on real temporary folders and then looks at what the folder holds, so a
// probe that leaves, changes or removes something fails here. Each test sets up a folder of its
// own. names_in sorts its list because directory_iterator gives entries in no set order, and the
// expected lists are written alphabetically.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FolderChecks, AFolderIsTriedWithAFileOfItsOwnThatGoesAtOnce) {
  testsupport::TempFolder folder;
  // The names the checks once used are the user's own files here.
  for (const char* name : {"temp.log", "temp.lis", "temp.dlis"})
    folder.write(name, testsupport::text_bytes("keep"));
  EXPECT_TRUE(ProbeFolderWritable(folder.path().string()).ok());
  // The same folder with a trailing slash must be accepted too; the listing below then covers what
  // both probes left behind.
  EXPECT_TRUE(ProbeFolderWritable(folder.path().string() + "/").ok());
  EXPECT_EQ(names_in(folder.path()),
            (std::vector<std::string>{"temp.dlis", "temp.lis", "temp.log"}));
  for (const char* name : {"temp.log", "temp.lis", "temp.dlis"})
    EXPECT_EQ(testsupport::read_file(folder.path() / name), testsupport::text_bytes("keep"));
}

TEST(FolderChecks, AMissingFolderIsTold) {
  testsupport::TempFolder folder;
  EXPECT_EQ(ProbeFolderWritable(folder.path().string() + "/none/").code, ENOENT);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "none"));
}

TEST(FolderChecks, AFileIsTriedWithoutChangingItAndANewOneIsNotMade) {
  testsupport::TempFolder folder;
  const std::string log =
      folder.write("DtoL.log", testsupport::text_bytes("earlier run\n")).string();
  EXPECT_TRUE(ProbeFileWritable(log).ok());
  EXPECT_EQ(testsupport::read_file(folder.path() / "DtoL.log"),
            testsupport::text_bytes("earlier run\n"));
  // A file that is not there yet counts as writable when its folder takes files; the listing after
  // it shows that asking did not make it.
  EXPECT_TRUE(ProbeFileWritable(folder.path().string() + "/new.log").ok());
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"DtoL.log"});
  // Here the parent folder is missing, not just the file, so ENOENT comes back where the case
  // above was ok.
  EXPECT_EQ(ProbeFileWritable(folder.path().string() + "/none/new.log").code, ENOENT);
  EXPECT_FALSE(ProbeFileWritable(folder.path().string()).ok());  // a folder is no log
}

TEST(FolderChecks, AReadOnlyFileOrFolderIsRefused) {
  if (geteuid() == 0) GTEST_SKIP() << "the superuser writes anywhere";
  testsupport::TempFolder folder;
  const std::string log = folder.write("locked.log", testsupport::text_bytes("x")).string();
  std::filesystem::permissions(log, std::filesystem::perms::owner_read);
  EXPECT_EQ(ProbeFileWritable(log).code, EACCES);
  // Read and execute without write: the folder can still be listed and entered, but no file can be
  // made in it.
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(ProbeFolderWritable(folder.path().string()).code, EACCES);
  // Without write permission on the folder locked.log could not be removed from it, so the
  // permission comes back before the test ends.
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace converters
