#pragma once
// For every program's help tests (offscreen): where the program's help
// viewer stands after a request, and whether its page is sound. The test
// programs run beside the programs (the build's bin folder), so the viewer
// finds the pages as the programs do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_help_service.h"
#include "platform/ui/tests/help_page_check.h"

namespace platform::ui::test_support {

// The viewer is shown at `anchor` ("" the top) of the program's page, a
// section the page has, and its status line says nothing.
inline testing::AssertionResult viewer_shows(const QtHelpService& help, const std::string& anchor) {
  const HelpViewer* viewer = help.viewer();
  if (viewer == nullptr) return testing::AssertionFailure() << "no help viewer was opened";
  if (!viewer->isVisible()) return testing::AssertionFailure() << "the help viewer is not shown";
  const HelpPlace top = help.desk().contents();
  if (top.page.empty()) return testing::AssertionFailure() << top.status;
  if (viewer->current_page() != top.page) {
    return testing::AssertionFailure()
           << "the viewer shows " << viewer->current_page() << ", not " << top.page;
  }
  if (viewer->current_anchor() != anchor) {
    return testing::AssertionFailure()
           << "the viewer is at \"" << viewer->current_anchor() << "\", not \"" << anchor << "\" ("
           << viewer->status_text() << ")";
  }
  if (!anchor.empty() && page_sections(read_page(top.page)).count(anchor) == 0) {
    return testing::AssertionFailure() << top.page << " has no section " << anchor;
  }
  if (!viewer->status_text().empty()) return testing::AssertionFailure() << viewer->status_text();
  return testing::AssertionSuccess();
}

// The program's page lies in the help folder beside the program, every
// section of its book is in it, and every link in it resolves.
inline testing::AssertionResult page_is_sound(const QtHelpService& help,
                                              const std::string& program_folder) {
  const HelpPlace top = help.desk().contents();
  const std::string expected = program_folder + "/help/" + help.desk().book().page_file();
  if (top.page != expected)
    return testing::AssertionFailure() << "the page is \"" << top.page << "\", not " << expected;
  const std::set<std::string> sections = page_sections(read_page(top.page));
  for (const HelpTopic& topic : help.desk().book().topics()) {
    if (sections.count(topic.anchor) == 0) {
      return testing::AssertionFailure()
             << "context " << topic.context << ": no section " << topic.anchor;
    }
  }
  const std::vector<std::string> broken = broken_links(top.page);
  if (!broken.empty())
    return testing::AssertionFailure() << "broken link " << broken.front() << " in " << top.page;
  return testing::AssertionSuccess();
}

}  // namespace platform::ui::test_support
