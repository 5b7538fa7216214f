#pragma once
// The Open dialog's memory: the file-type filters, the last folder and the
// last extension chosen. It lives as long as the program and is never saved:
// the next dialog starts where the last one ended, with the last extension's
// filter first.

#include <string>
#include <vector>

#include "platform/ui/file_choosers.h"

namespace tailpane {

class OpenDialogState {
 public:
  OpenDialogState();

  const std::vector<std::string>& filters() const { return filters_; }
  // The filters in order, each followed by "|".
  std::string filter_text() const;
  // The last folder, else the File Manager's folder, else the home folder.
  std::string start_folder() const;
  const std::string& last_folder() const { return last_folder_; }
  const std::string& last_extension() const { return last_extension_; }

  // Notes what the dialog gave: the first path's folder becomes the last
  // folder, and a new extension is promoted.
  void chosen(const std::vector<std::string>& paths);
  // Puts "<ext> Files (*.<ext>)|*.<ext>" (lower case) first, dropping the
  // first filter whose lower-cased text holds the extension.
  void PromoteFilter(const std::string& extension);

 private:
  std::vector<std::string> filters_;
  std::string last_folder_;
  std::string last_extension_;
};

// Shows the dialog and notes the choice; the chosen paths in the dialog's
// order, none when it was cancelled.
std::vector<std::string> run_open_dialog(OpenDialogState& state,
                                         platform::ui::FileChoosers& choosers);

}  // namespace tailpane
