/*
 * Checks how support files are found: first with the real search path built around the running
 * test program, then with two temporary folders standing for a search path. A lookup gives the
 * full path of the first match, or the name unchanged when nothing matches, so the expectations
 * compare against the name itself for a miss. Names may use either slash as separator.
 */
#include "platform/utilbase/search_path.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

// Gives the running program's path through /proc, or an empty string when the link cannot be read;
// callers assert that it is not empty.
std::string this_program() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  // readlink writes no ending null, so the string is built from the returned length.
  return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

TEST(SearchPath, FoldersAreTheProgramsItsParentThenTheMachineFolder) {
  const std::string program = this_program();
  ASSERT_FALSE(program.empty());
  const std::string folder = platform::parent_folder(program);
  const std::vector<std::string> expected = {folder, platform::parent_folder(folder),
                                             "/etc/xdg/veltrane"};
  EXPECT_EQ(platform::search_path_folders(), expected);
  EXPECT_EQ(platform::program_folder(), folder);
}

TEST(SearchPath, FindsFilesBesideAndAboveTheProgram) {
  const std::string program = this_program();
  ASSERT_FALSE(program.empty());
  const std::string name = platform::file_name(program);
  const std::string folder = platform::parent_folder(program);
  // For a program /x/bin/t this is bin/t, which is not beside the program but is found from the
  // parent folder /x.
  const std::string below_parent = platform::file_name(folder) + "/" + name;
  EXPECT_EQ(platform::sms_searchPathName(name), program);
  EXPECT_EQ(platform::sms_searchPathName(below_parent), program);
  // The original programs wrote their support names with '\'.
  EXPECT_EQ(platform::sms_searchPathName(platform::file_name(folder) + "\\" + name), program);
  EXPECT_EQ(platform::sms_searchPathName("etc\\no-such-support-file.alias"),
            "etc\\no-such-support-file.alias");
}

// Provides two fresh, empty folders, with first_ ahead of second_ in folders_. A fatal failure in
// SetUp keeps the test body from running with folders that were not made.
class SearchFolders : public testing::Test {
 protected:
  void SetUp() override {
    for (platform::PrivateTempDir* dir : {&first_, &second_}) ASSERT_EQ(dir->create().code, 0);
    folders_ = {first_.path(), second_.path()};
  }
  // The temporary stream closes at the end of the statement, so the file is complete when this
  // returns.
  static void make_file(const std::string& path) { std::ofstream(path) << "x"; }

  platform::PrivateTempDir first_;
  platform::PrivateTempDir second_;
  std::vector<std::string> folders_;
};

// The file exists only in the second folder at first, so the search must go past the first; once
// both have it, the first wins. The two lookups also cover both separators.
TEST_F(SearchFolders, TheFirstFolderHoldingTheFileWins) {
  ASSERT_EQ(mkdir((second_.path() + "/etc").c_str(), 0700), 0);
  make_file(second_.path() + "/etc/default.alias");
  EXPECT_EQ(platform::search_folders_for("etc\\default.alias", folders_),
            second_.path() + "/etc/default.alias");
  ASSERT_EQ(mkdir((first_.path() + "/etc").c_str(), 0700), 0);
  make_file(first_.path() + "/etc/default.alias");
  EXPECT_EQ(platform::search_folders_for("etc/default.alias", folders_),
            first_.path() + "/etc/default.alias");
}

// A directory that matches the name neither counts as a hit nor ends the search: the file in the
// second folder is still found.
TEST_F(SearchFolders, AFolderOfThatNameIsNoFile) {
  ASSERT_EQ(mkdir((first_.path() + "/FILE").c_str(), 0700), 0);
  EXPECT_EQ(platform::search_folders_for("FILE", folders_), "FILE");
  make_file(second_.path() + "/FILE");
  EXPECT_EQ(platform::search_folders_for("FILE", folders_), second_.path() + "/FILE");
}

TEST_F(SearchFolders, NamesThatLeaveTheFoldersAreNotLookedUp) {
  make_file(second_.path() + "/secret");
  // With both temporary folders under one parent, this path would reach a real file from first_,
  // so getting the name back shows a refusal rather than a plain miss.
  const std::string up = "../" + platform::file_name(second_.path()) + "/secret";
  const std::string absolute = second_.path() + "/secret";
  const std::string cases[] = {up, "..\\" + platform::file_name(second_.path()) + "\\secret",
                               "a/../secret", absolute, ""};
  for (const std::string& name : cases) {
    EXPECT_EQ(platform::search_folders_for(name, {first_.path()}), name) << name;
  }
  // Dots inside a name are no climb.
  make_file(first_.path() + "/..alias");
  // Only a whole component of two dots climbs; ..alias is an ordinary file name.
  EXPECT_EQ(platform::search_folders_for("..alias", folders_), first_.path() + "/..alias");
}

}  // namespace
