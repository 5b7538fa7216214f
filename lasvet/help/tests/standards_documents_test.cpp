// Where lasvet looks for the LAS standards documents: beside the program,
// then the XDG data folders; the first one holding the document wins, and
// a document found nowhere names every place looked at.

#include "lasvet/help/standards_documents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/tests/scoped_environment.h"
#include "testsupport/fixtures.h"

namespace {

using platform::test_support::ScopedEnvironment;

TEST(StandardsDocuments, TheProgramFolderThenTheXdgDataFolders) {
  ScopedEnvironment home("HOME", "/home/tester");
  ScopedEnvironment dataHome("XDG_DATA_HOME", std::nullopt);
  ScopedEnvironment dataDirs("XDG_DATA_DIRS", "/opt/share:relative:/usr/share");
  EXPECT_EQ(
      lasvet::standardsDocumentFolders("/opt/veltrane/bin"),
      (std::vector<std::string>{"/opt/veltrane/bin", "/home/tester/.local/share/veltrane/lasvet",
                                "/opt/share/veltrane/lasvet", "/usr/share/veltrane/lasvet"}));
  // A program folder the system cannot tell is left out.
  EXPECT_EQ(lasvet::standardsDocumentFolders("").front(),
            "/home/tester/.local/share/veltrane/lasvet");
}

TEST(StandardsDocuments, TheFirstFolderHoldingTheDocumentWinsElseEveryPlaceIsNamed) {
  testsupport::TempFolder folder;
  const std::string first = (folder.path() / "first").string();
  const std::string second = (folder.path() / "second").string();
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  // A folder of the document's name is no document.
  std::filesystem::create_directories(first + "/las20_standards.txt");
  folder.write("second/las20_standards.txt", testsupport::Bytes{'2'});
  const lasvet::DocumentSearch found =
      lasvet::findStandardsDocument("las20_standards.txt", {first, second});
  EXPECT_EQ(found.path, second + "/las20_standards.txt");

  const lasvet::DocumentSearch missing =
      lasvet::findStandardsDocument("las12_standards.txt", {first, second});
  EXPECT_EQ(missing.path, "");
  EXPECT_EQ(missing.searched, (std::vector<std::string>{first + "/las12_standards.txt",
                                                        second + "/las12_standards.txt"}));
}

}  // namespace
