// Where a print to a file is proposed: beside the document, else in the
// fallback folder, else in the current folder.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "platform/ui/print_file_proposal.h"

namespace {

namespace fs = std::filesystem;

TEST(PrintFileProposalTest, TheDocumentsNameWithPdfBesideItElseInTheFallbackFolder) {
  const fs::path root = fs::temp_directory_path() / ("print_proposal_" + std::to_string(getpid()));
  fs::create_directories(root / "docs");
  fs::create_directories(root / "last");
  const std::string docs = (root / "docs").string();
  const std::string last = (root / "last").string();
  const std::string current = fs::current_path().string();
  struct Case {
    std::string document, fallback, proposed;
  };
  for (const Case& c : {
           Case{docs + "/run1.odf", last, docs + "/run1.pdf"},
           Case{docs + "/run.1.log", "", docs + "/run.1.pdf"},
           Case{docs + "/noextension", "", docs + "/noextension.pdf"},
           Case{docs + "/./run1.odf", "", docs + "/run1.pdf"},
           // A document without a folder, or whose folder is gone.
           Case{"Untitled", last, last + "/Untitled.pdf"},
           Case{root.string() + "/gone/run1.odf", last + "/", last + "/run1.pdf"},
           Case{"Untitled", root.string() + "/gone", current + "/Untitled.pdf"},
           Case{"Untitled", "", current + "/Untitled.pdf"},
       }) {
    EXPECT_EQ(platform::ui::ProposedPrintFile(c.document, c.fallback), c.proposed)
        << c.document << " " << c.fallback;
  }
  fs::remove_all(root);
}

}  // namespace
