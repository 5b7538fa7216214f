// The flip file: made beside the ASCII output under its own name, never over
// a file that has that name, and gone when the run is over.

#include "asciiout/flip_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "testsupport/fixtures.h"

namespace asciiout {
namespace {

namespace fs = std::filesystem;

TEST(FlipFile, IsTheOutputsNameWithTempAndGoesWithTheObject) {
  testsupport::TempFolder folder;
  const std::string ascii = (folder.path() / "out.las").string();
  {
    FlipFile flip;
    ASSERT_TRUE(flip.Create(ascii).ok());
    EXPECT_EQ(flip.path(), ascii + "Temp");
    EXPECT_TRUE(fs::exists(flip.path()));
    EXPECT_EQ(fs::file_size(flip.path()), 0u);
  }
  EXPECT_FALSE(fs::exists(ascii + "Temp"));
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(FlipFile, LeavesAFileOfItsNameAsItIs) {
  testsupport::TempFolder folder;
  const std::string ascii = (folder.path() / "out.las").string();
  folder.write("out.lasTemp", testsupport::text_bytes("someone's data"));
  {
    FlipFile flip;
    ASSERT_TRUE(flip.Create(ascii).ok());
    EXPECT_NE(flip.path(), ascii + "Temp");
    EXPECT_TRUE(flip.path().starts_with(ascii + "Temp.")) << flip.path();
    EXPECT_TRUE(fs::exists(flip.path()));
  }
  EXPECT_EQ(testsupport::read_file(ascii + "Temp"), testsupport::text_bytes("someone's data"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(FlipFile, ThatCannotBeMadeSaysWhy) {
  testsupport::TempFolder folder;
  FlipFile flip;
  const platform::FileStatus status = flip.Create((folder.path() / "no" / "out.las").string());
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_EQ(status.text, "No such file or directory");
  EXPECT_EQ(flip.path(), (folder.path() / "no" / "out.lasTemp").string());
  flip.Remove();  // nothing to remove, nothing removed
}

TEST(FlipFile, RemovesOnlyOnce) {
  testsupport::TempFolder folder;
  const std::string ascii = (folder.path() / "out.las").string();
  FlipFile flip;
  ASSERT_TRUE(flip.Create(ascii).ok());
  flip.Remove();
  EXPECT_FALSE(fs::exists(ascii + "Temp"));
  // A file made under the name afterwards is not the flip file's.
  folder.write("out.lasTemp", testsupport::text_bytes("later"));
  flip.Remove();
  EXPECT_TRUE(fs::exists(ascii + "Temp"));
}

}  // namespace
}  // namespace asciiout
