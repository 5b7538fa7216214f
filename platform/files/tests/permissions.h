#pragma once
// The permission bits of a file or folder, for tests of what the file layer
// makes private.

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

namespace platform::test_support {

inline mode_t permissions_of(const std::string& path) {
  struct stat info;
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

}  // namespace platform::test_support
