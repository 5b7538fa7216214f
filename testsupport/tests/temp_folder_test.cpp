/*
 * Checks that each TempFolder has its own directory and removes it with its contents, and that
 * files read back byte for byte.
 */
#include "testsupport/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace testsupport {
namespace {

TEST(TempFolder, WritesFilesThatReadBackAndGoWithTheFolder) {
  // Declared outside the block so that the path can still be tested once temp is destroyed.
  std::filesystem::path folder;
  {
    TempFolder temp;
    folder = temp.path();
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Text-mode handling could alter the line-end bytes.
    std::filesystem::path file = temp.write("one.dlis", {0x00, 0xFF, 0x0A, 0x0D});
    EXPECT_EQ(file.parent_path(), folder);
    EXPECT_EQ(read_file(file), (Bytes{0x00, 0xFF, 0x0A, 0x0D}));
    temp.write("one.dlis", {0x01});
    EXPECT_EQ(read_file(file), (Bytes{0x01}));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(TempFolder, EveryFolderIsItsOwn) {
  TempFolder a;
  TempFolder b;
  EXPECT_NE(a.path(), b.path());
}

TEST(TempFolder, ReadingAMissingFileThrows) {
  TempFolder temp;
  EXPECT_THROW(read_file(temp.path() / "missing"), std::runtime_error);
  EXPECT_THROW(write_file(temp.path() / "no" / "such", {1}), std::runtime_error);
}

}  // namespace
}  // namespace testsupport
