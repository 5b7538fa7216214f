/*
 * Checks the path helpers as plain text and against the running system. Joining and splitting go
 * through tables of inputs and expected results, where doubled, trailing and missing slashes are
 * the cases that matter. The absolute path and the length limit are compared with what getcwd and
 * access answer, so those tests depend on the working folder and on the system's own limit.
 */
#include "platform/files/paths.h"

#include <errno.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Paths, JoinPutsOneSlashBetween) {
  struct Case {
    const char* folder;
    const char* tail;
    const char* joined;
  };
  const Case cases[] = {
      {"/data", "run1.dlis", "/data/run1.dlis"},
      {"/data/", "run1.dlis", "/data/run1.dlis"},
      {"data", "sub/run1.dlis", "data/sub/run1.dlis"},
      {"/data", "/elsewhere/run1.dlis", "/elsewhere/run1.dlis"},
      {"", "run1.dlis", "run1.dlis"},
      {"/data", "", "/data"},
      {"/", "run1.dlis", "/run1.dlis"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::join_path(c.folder, c.tail), c.joined) << c.folder << " + " << c.tail;
  }
}

TEST(Paths, ParentFolderAndFileNameSplitAPath) {
  struct Case {
    const char* path;
    const char* parent;
    const char* name;
  };
  // Slashes around a name don't count: "/data/sub/" gives "/data" and "sub", while the root is its
  // own parent and has no name.
  const Case cases[] = {
      {"/data/run1.dlis", "/data", "run1.dlis"},
      {"data/run1.dlis", "data", "run1.dlis"},
      {"run1.dlis", ".", "run1.dlis"},
      {"/run1.dlis", "/", "run1.dlis"},
      {"/data/sub/", "/data", "sub"},
      {"data//run1.dlis", "data", "run1.dlis"},
      {"/", "/", ""},
      {"", ".", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::parent_folder(c.path), c.parent) << c.path;
    EXPECT_EQ(platform::file_name(c.path), c.name) << c.path;
  }
}

TEST(Paths, AbsolutePathResolvesAgainstTheCurrentFolder) {
  char buffer[4096];
  ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
  const std::string here = buffer;

  std::string folder;
  ASSERT_TRUE(platform::current_folder(folder).ok());
  EXPECT_EQ(folder, here);

  std::string absolute;
  ASSERT_TRUE(platform::absolute_path("sub/run1.dlis", absolute).ok());
  EXPECT_EQ(absolute, platform::join_path(here, "sub/run1.dlis"));
  ASSERT_TRUE(platform::absolute_path("/data/run1.dlis", absolute).ok());
  EXPECT_EQ(absolute, "/data/run1.dlis");

  // absolute still holds "/data/run1.dlis" here, so the empty text below shows that a failure
  // clears the result.
  platform::FileStatus status = platform::absolute_path("", absolute);
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_EQ(absolute, "");

  ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
  EXPECT_EQ(here, buffer);  // no folder change on the way
}

}  // namespace

namespace paths_test {

TEST(Paths, APathIsTooLongPastTheBytesTheSystemTakes) {
  // Each part is one byte long, so only the whole length can break a limit. The loop stops at an
  // even size, so the limit must be odd: for 4095 it stops at 4094 and the last "d" fills it.
  std::string longest;
  while (longest.size() + 2 < platform::kLongestPath) longest += "d/";
  longest += "d";
  ASSERT_EQ(longest.size(), platform::kLongestPath);
  EXPECT_FALSE(platform::path_too_long(longest));
  EXPECT_TRUE(platform::path_too_long(longest + "q"));
  // The system agrees: the longest is refused for a missing folder, one
  // byte more for its length.
  EXPECT_EQ(::access(longest.c_str(), F_OK), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(::access((longest + "q").c_str(), F_OK), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
}

}  // namespace paths_test
