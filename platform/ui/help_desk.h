#pragma once
// Where a help request leads: the page file (found beside the program, then
// in the installation's share folder), the section in it and what the
// viewer's status line says. Plain C++; the viewer only shows the answer.
//
// The page of a program lies in `<program folder>/help/` (the build tree:
// each program's page is made there) or in
// `<program folder>/../share/veltrane/help/` (an installation).

#include <string>
#include <vector>

#include "platform/ui/help_book.h"

namespace platform::ui {

struct HelpPlace {
  std::string page;    // the page's path; empty when it was not found
  std::string anchor;  // the section; empty for the top of the page
  std::string status;  // for the status line; empty when all went as asked
};

// The folders searched for help pages, in order, for a program folder.
std::vector<std::string> help_page_folders(const std::string& program_folder);

class HelpDesk {
 public:
  HelpDesk(HelpBook book, std::string program_folder);

  const HelpBook& book() const { return book_; }
  // The top of the page.
  HelpPlace contents() const;
  // The section of a context number; an unknown number gives the top of
  // the page, and the status line says so.
  HelpPlace context(unsigned long context) const;

 private:
  HelpPlace at(std::string anchor, std::string status) const;

  HelpBook book_;
  std::string program_folder_;
};

}  // namespace platform::ui
