#pragma once
// The file dialog of the main window: the open and save choosers, with the
// settings that the window's one dialog keeps from call to call (a setting
// a call leaves alone keeps what the call before gave it).

#include <string>

#include "platform/ui/file_choosers.h"

namespace lasvet {

enum class FileDialogMode { open, save };

class FileDialog {
 public:
  explicit FileDialog(platform::ui::FileChoosers& choosers) : choosers_(choosers) {}

  // chooseFile. The extension is trimmed, in place: with a "." it becomes
  // what follows the first "." (at most 100 characters), without one its
  // first 3 characters, and "*" when that is empty; it is the default
  // extension ("*": none). The filter list is that of LAS files and their
  // kin; an extension of the list ("las", "grd", "rep", "zon", "txt", "exe",
  // "*", letters folded) picks the filter shown first and the title ("Open
  // " or "Save " and its name), any other leaves both as they were. A title
  // given replaces the title. The chooser starts in `folder` ("" where it
  // likes) with `fileName` proposed (none for a name ending in "/"); opening
  // takes only an existing file. The chosen path, "" when cancelled.
  std::string chooseFile(FileDialogMode mode, const std::string& folder, const std::string& fileName,
                         const std::string& title, std::string& extension);

 private:
  platform::ui::FileChoosers& choosers_;
  platform::ui::FileRequest kept_;
};

}  // namespace lasvet
