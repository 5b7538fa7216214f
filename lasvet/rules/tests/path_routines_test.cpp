/*
 * Checks the path helpers with tables of cases: a row holds an input and the exact text or answer
 * expected, and a failure prints that input. The text helpers need no files. The existence check
 * does, so it first fills a private folder with plain files, a pipe and links, and then asks for
 * one name after another.
 */
#include "lasvet/rules/path_routines.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/temp_files.h"

namespace {

using namespace lasvet;

// The folder expected for a path without a slash, "C:a.las" among them. Empty when getcwd fails.
std::string currentFolder() {
  char buffer[4096];
  return getcwd(buffer, sizeof buffer) == nullptr ? std::string() : buffer;
}

TEST(PathRoutines, FolderOfPath) {
  struct Case {
    std::string path;
    std::string folder;
    std::string trimmed;
  };
  const Case cases[] = {
      {"/data/a.las", "/data", "/data/a.las"},
      {"  /data/a.las  ", "/data", "/data/a.las"},
      {"/a.las", "/", "/a.las"},
      {"/data/", "/data/", "/data/"},
      {"/", "/", "/"},
      {"a.las", currentFolder(), "a.las"},
      {"C:a.las", currentFolder(), "C:a.las"},
      {"logs/a.las", "logs", "logs/a.las"},
  };
  for (const Case& c : cases) {
    // The helper trims its argument in place, so it gets a copy: "  /data/a.las  " must be left as
    // "/data/a.las".
    std::string path = c.path;
    EXPECT_EQ(folderOfPath(path), c.folder) << c.path;
    EXPECT_EQ(path, c.trimmed) << c.path;
  }
}

TEST(PathRoutines, FileNameOfPath) {
  // Behind a folder a name is cut to its first 200 characters, so 250 become 200; without a folder
  // all 250 come back.
  const std::string longName(250, 'n');
  struct Case {
    std::string path;
    std::string name;
  };
  const Case cases[] = {
      {"/data/a.las", "a.las"},
      {" /data/a.las ", "a.las"},
      {"/data/", ""},
      {"a.las", "a.las"},
      {"/data/" + longName, longName.substr(0, 200)},
      {longName, longName},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string path = c.path;
    EXPECT_EQ(fileNameOfPath(path), c.name) << c.path;
  }
}

// The last extension of the file name is changed; the rule this replaces
// cut the name at its first "." and so put logs into other folders.
TEST(PathRoutines, ChangeExtensionReplacesTheFileNamesLastExtension) {
  struct Case {
    const char* name;
    const char* extension;
    const char* changed;
  };
  const Case cases[] = {
      {"/data/v1.2/well.las", "log", "/data/v1.2/well.log"},
      {"/my.data/a.las", "log", "/my.data/a.log"},
      {"a.b.las", "log", "a.b.log"},
      {"a", "", "a"},
      {"a.las", "", "a"},
      {"a.las", "  ", "a  "},
      {"/data/well", "log", "/data/well.log"},
      {"/data/.profile", "log", "/data/.profile.log"},
      {"/data/a.las", "~#~", "/data/a.~#~"},
      {"   ", "log", "   "},
      {"", "log", ""},
  };
  // An empty extension takes the dot away too ("a.las" gives "a"), while two blanks are appended
  // without a dot. A dot that starts the name begins no extension: ".profile" gains ".log".
  for (const Case& c : cases) {
    EXPECT_EQ(changeExtension(c.name, c.extension), c.changed) << c.name << " + " << c.extension;
  }
}

TEST(PathRoutines, FileExistsOnlyForARegularFileNamedLiterally) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("paths").ok());
  const std::string folder = temp.path();
  std::ofstream(folder + "/well.las") << "~V\r\n";
  std::ofstream(folder + "/w*.las") << "~V\r\n";
  std::ofstream(folder + "/.hidden.las") << "~V\r\n";
  ASSERT_EQ(mkfifo((folder + "/pipe.las").c_str(), 0600), 0);
  ASSERT_EQ(symlink((folder + "/well.las").c_str(), (folder + "/link.las").c_str()), 0);
  // Links are followed: the target of this one is never created, so it counts as missing, while
  // the link to well.las counts as a file.
  ASSERT_EQ(symlink((folder + "/gone.las").c_str(), (folder + "/dangling.las").c_str()), 0);

  struct Case {
    std::string path;
    bool exists;
  };
  const Case cases[] = {
      {folder + "/well.las", true},
      {folder + "/.hidden.las", true},
      {folder + "/link.las", true},
      {folder + "/w*.las", true},
      {folder + "/*.las", false},
      {folder + "/well.la?", false},
      {folder, false},
      {folder + "/pipe.las", false},
      {"/dev/null", false},
      {folder + "/dangling.las", false},
      {folder + "/missing.las", false},
      {folder + "/well.las/", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fileExists(c.path), c.exists) << c.path;
}

}  // namespace
