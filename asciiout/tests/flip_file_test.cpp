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

// An output named with all the bytes a name may have: the flip file, also
// the one made when its name is taken, keeps room for the server's marker
// beside it ("_smf") by giving up the end of the output's name.
TEST(FlipFile, OfAnOutputNamedAtTheLengthLimitFitsWithItsMarker) {
  testsupport::TempFolder folder;
  const std::string name = std::string(251, 'w') + ".las";
  const std::string ascii = (folder.path() / name).string();
  FlipFile flip;
  ASSERT_TRUE(flip.Create(ascii).ok());
  FlipFile taken;
  ASSERT_TRUE(taken.Create(ascii).ok());
  for (const FlipFile* made : {&flip, &taken}) {
    const std::string made_name = fs::path(made->path()).filename().string();
    EXPECT_TRUE(made_name.starts_with(std::string(200, 'w'))) << made_name;
    EXPECT_NE(made_name.find("Temp"), std::string::npos) << made_name;
    EXPECT_LE(made_name.size() + 4, std::size_t{255}) << made_name;
    EXPECT_EQ(fs::path(made->path()).parent_path(), folder.path());
  }
  EXPECT_NE(flip.path(), taken.path());
}

}  // namespace
}  // namespace asciiout
