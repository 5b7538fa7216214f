/*
 * Turns a help request into a page, section and status line. Both kinds of request end in at(),
 * which searches the folders afresh each time, so a page that appears while the program runs is
 * found next time.
 */
#include "platform/ui/help_desk.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

#include "platform/files/paths.h"
#include "platform/files/xdg_folders.h"

namespace platform::ui {

namespace {

bool is_regular_file(const std::string& path) {
  struct stat info {};
  // stat follows links, so a link to a page counts; a folder of that name does not.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::vector<std::string> help_page_folders(const std::string& program_folder) {
  return {join_path(program_folder, "help"),
          join_path(join_path(join_path(parent_folder(program_folder), "share"),
                              std::string(kSuiteFolderName)),
                    "help")};
}

HelpDesk::HelpDesk(HelpBook book, std::string program_folder)
    : book_(std::move(book)), program_folder_(std::move(program_folder)) {}

HelpPlace HelpDesk::contents() const { return at("", ""); }

HelpPlace HelpDesk::context(unsigned long context) const {
  if (std::optional<std::string> anchor = book_.anchor_for(context))
    return at(std::move(*anchor), "");
  // With 64-bit numbers the longest text is 90 characters, so it fits.
  char status[128];
  std::snprintf(status, sizeof status,
                "No help topic for context %lu (0x%lX): showing the contents.", context, context);
  return at("", status);
}

HelpPlace HelpDesk::at(std::string anchor, std::string status) const {
  std::string searched;
  for (const std::string& folder : help_page_folders(program_folder_)) {
    const std::string page = join_path(folder, book_.page_file());
    if (is_regular_file(page)) return {page, std::move(anchor), std::move(status)};
    searched += (searched.empty() ? "" : ", ") + folder;
  }
  // The anchor and the caller's status are dropped here: an unknown context then reports only the
  // missing page.
  return {"", "", "The help page " + book_.page_file() + " was not found in " + searched + "."};
}

}  // namespace platform::ui
