#pragma once
// CDluAscView's logic: the edit view of a document, used when the HTML view
// cannot be. It only says where the listing is, and opens the finished
// listing with the program the desktop chose for HTML files, on a
// short-lived thread of its own (platform::open_with_desktop, which asks
// the desktop only, never a shell); an opening that fails is reported on
// the window thread with "Unable to open " and the path.

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell/desktop_open.h"

class CDluDoc;
class WindowLoop;

namespace platform::ui {
class MessageBoxes;
}

using DesktopOpener = std::function<platform::DesktopOpen(const std::string&)>;

class CDluAscView {
 public:
  CDluAscView(CDluDoc& document, WindowLoop& loop, platform::ui::MessageBoxes& boxes,
              DesktopOpener opener = platform::open_with_desktop);
  // Waits for the opening threads it started.
  ~CDluAscView();
  CDluAscView(const CDluAscView&) = delete;
  CDluAscView& operator=(const CDluAscView&) = delete;

  // The view's text.
  std::string InitialText() const;
  // The listing file exists: it is opened on a thread of its own.
  void OnUpdate();

 private:
  CDluDoc& document_;
  WindowLoop& loop_;
  platform::ui::MessageBoxes& boxes_;
  DesktopOpener opener_;
  std::vector<std::thread> openers_;
};
