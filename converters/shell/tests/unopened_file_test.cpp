// Why a file a batch run reads does not open: the program's own line for a
// name nothing stands under, else the file's role, its path and the true
// reason (a folder, or the system's text).

#include "converters/shell/unopened_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "testsupport/fixtures.h"

namespace converters {
namespace unopened_file_test {

constexpr char kMissing[] = "The /dlis input file %s does not exist.";
constexpr char kRole[] = "/dlis input file";

TEST(UnopenedFile, EachRefusalIsToldByItsOwnReason) {
  testsupport::TempFolder folder;
  const std::string f = folder.path().string();
  folder.write("in.dlis", testsupport::text_bytes("data"));
  std::filesystem::create_directory(folder.path() / "folder.dlis");
  // A link that leads back to itself: the system refuses it.
  std::filesystem::create_symlink("loop.dlis", folder.path() / "loop.dlis");
  struct Case {
    std::string path;
    std::optional<std::string> line;
  };
  const Case cases[] = {
      {f + "/in.dlis", std::nullopt},
      {f + "/none.dlis", "The /dlis input file " + f + "/none.dlis does not exist."},
      // A folder of the path that is a file: there is no such file either.
      {f + "/in.dlis/x.dlis", "The /dlis input file " + f + "/in.dlis/x.dlis does not exist."},
      {f + "/folder.dlis", "The /dlis input file " + f + "/folder.dlis is a folder, not a file."},
      {f + "/loop.dlis",
       "The /dlis input file " + f + "/loop.dlis cannot be opened: Too many levels of symbolic links."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnopenedFileLine(c.path, kMissing, kRole), c.line) << c.path;
  }
}

}  // namespace unopened_file_test
}  // namespace converters
