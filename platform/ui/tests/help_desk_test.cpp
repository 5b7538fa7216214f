// Where a help request leads: the page beside the program, else in the
// installation's share folder; a context number's section, or the top with
// a status line for a number the book does not know.

#include "platform/ui/help_desk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "platform/files/xdg_folders.h"

namespace {

using platform::join_path;
using platform::ui::HelpBook;
using platform::ui::HelpDesk;
using platform::ui::HelpPlace;

// The page's one section is "intro", which the book below never lists, so the anchors these tests
// expect come from the book and not from the page. A failed ASSERT here leaves only this helper,
// and the calling test runs on.
void write_page(const std::string& folder) {
  ASSERT_EQ(platform::make_folders(folder, 0700).code, 0);
  std::ofstream(join_path(folder, "prog.html"))
      << "<html><body><h2><a name=\"intro\">Intro</a></h2></body></html>\n";
}

// EXPECT is used because ASSERT needs a function that returns void.
platform::PrivateTempDir made_folder() {
  platform::PrivateTempDir folder;
  EXPECT_EQ(folder.create("help").code, 0);
  return folder;
}

class HelpDeskTest : public testing::Test {
 protected:
  // Must stay the first member: members are initialised in declaration order, and the paths below
  // are built from its path.
  platform::PrivateTempDir root_ = made_folder();
  const std::string bin_ = join_path(root_.path(), "bin");
  const std::string beside_ = join_path(bin_, "help");
  // A sibling of bin_, since the desk is given only bin_ and must reach this folder from there.
  const std::string shared_ = join_path(root_.path(), "share/veltrane/help");
  const HelpBook book_{"prog.html",
                       {{0x18024, "support"}, {1039, "support"}, {0x20080, "main-window"}}};
};

TEST_F(HelpDeskTest, ContextNumbersOpenTheirSectionsAndUnknownOnesTheTopWithAStatus) {
  write_page(beside_);
  const HelpDesk desk(book_, bin_);
  struct Case {
    unsigned long context;
    std::string anchor;
    std::string status;
  };
  // Two numbers may share a section. An unknown number is reported in decimal and then hex, so
  // 0x5E800 reads 387072 (0x5E800).
  const Case cases[] = {
      {0x18024, "support", ""},
      {1039, "support", ""},
      {0x20080, "main-window", ""},
      {0x5E800, "", "No help topic for context 387072 (0x5E800): showing the contents."},
      {0, "", "No help topic for context 0 (0x0): showing the contents."},
  };
  for (const Case& c : cases) {
    const HelpPlace place = desk.context(c.context);
    EXPECT_EQ(place.page, join_path(beside_, "prog.html")) << c.context;
    EXPECT_EQ(place.anchor, c.anchor) << c.context;
    EXPECT_EQ(place.status, c.status) << c.context;
  }
  const HelpPlace top = desk.contents();
  EXPECT_EQ(top.anchor, "");
  EXPECT_EQ(top.status, "");
}

TEST_F(HelpDeskTest, ThePageBesideTheProgramComesBeforeTheInstallationsShareFolder) {
  // With only the shared page written, the desk must fall back to it; once both exist, the one
  // beside the program wins.
  write_page(shared_);
  EXPECT_EQ(HelpDesk(book_, bin_).contents().page, join_path(shared_, "prog.html"));
  write_page(beside_);
  EXPECT_EQ(HelpDesk(book_, bin_).contents().page, join_path(beside_, "prog.html"));
}

TEST_F(HelpDeskTest, AMissingPageNamesTheFoldersSearched) {
  ASSERT_EQ(platform::make_folders(beside_, 0700).code, 0);  // a folder of that name is no page
  ASSERT_EQ(platform::make_folders(join_path(beside_, "prog.html"), 0700).code, 0);
  // The book knows this number, so the status can only be about the page.
  const HelpPlace place = HelpDesk(book_, bin_).context(0x18024);
  EXPECT_EQ(place.page, "");
  EXPECT_EQ(place.status,
            "The help page prog.html was not found in " + beside_ + ", " + shared_ + ".");
}

}  // namespace
