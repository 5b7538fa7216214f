// The names of extracted files.

#include <gtest/gtest.h>

#include "plexmoor/output_naming.h"

namespace plexmoor {
namespace {

// Bytes other than ASCII letters, digits, "-" and "_" become one underscore each, with no runs
// merged: the six dots and slashes of "../../x" give six.
TEST(OutputNameTest, FileIdsKeepOnlyNameCharacters) {
  const std::pair<const char*, const char*> cases[] = {
      {"A.1", "A_1"},         {"RUN.001A", "RUN_001A"},
      {"../../x", "______x"}, {"/etc/passwd", "_etc_passwd"},
      {".hidden", "_hidden"}, {"a-b_C9", "a-b_C9"},
      {"x\\y:z*", "x_y_z_"},  {"\xe9t\xe9", "_t_"},
  };
  for (const auto& [id, part] : cases) EXPECT_EQ(OutputNamePart(id), part) << id;
}

TEST(OutputNameTest, TheExtensionComesFromTheInputsFileName) {
  // The last dot of the file name counts, not one in a folder's name. A leading dot counts too,
  // unlike in std::filesystem's extension(), which gives nothing for ".dlis".
  const std::pair<const char*, const char*> cases[] = {
      {"/data/x.dlis", ".dlis"},
      {"/data/x.tar.DLIS", ".DLIS"},
      {"/data.v2/x", ""},
      {"x", ""},
      {"run.", "."},
      {"/data/.dlis", ".dlis"},
  };
  for (const auto& [input, extension] : cases) EXPECT_EQ(InputExtension(input), extension) << input;
}

TEST(OutputNameTest, AnOutputNamingTheInputGetsOneA) {
  struct Case {
    const char* output;
    const char* input;
    const char* name;
  };
  // The second row matches although the letter case differs, and keeps the output's own case. The
  // "a" goes before the extension, or at the end when only the folder has a dot.
  const Case cases[] = {
      {"/d/A_1.dlis", "/d/A_1.dlis", "/d/A_1a.dlis"},
      {"/d/A_1.DLIS", "/d/a_1.dlis", "/d/A_1a.DLIS"},
      {"/d.v2/A_1", "/d.v2/A_1", "/d.v2/A_1a"},
      {"/d/B_2.dlis", "/d/A_1.dlis", "/d/B_2.dlis"},
  };
  for (const Case& c : cases) EXPECT_EQ(AvoidInputName(c.output, c.input), c.name) << c.output;
}

}  // namespace
}  // namespace plexmoor
