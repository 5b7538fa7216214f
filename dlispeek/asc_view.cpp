/*
 * Hands a document's finished listing to the desktop's opener and reports a failure through the
 * window loop. Each update with an existing listing starts a thread, which the destructor joins.
 */
#include "dlispeek/asc_view.h"

#include <filesystem>

#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/document.h"
#include "dlispeek/window_loop.h"
#include "platform/ui/message_boxes.h"

CDluAscView::CDluAscView(CDluDoc& document, WindowLoop& loop, platform::ui::MessageBoxes& boxes,
                         DesktopOpener opener)
    : document_(document), loop_(loop), boxes_(boxes), opener_(std::move(opener)) {}

CDluAscView::~CDluAscView() {
  for (std::thread& opener : openers_) opener.join();
}

std::string CDluAscView::InitialText() const {
  return dlispeek_texts::kListingOf + document_.GetInputPath() + dlispeek_texts::kInBrowser;
}

void CDluAscView::OnUpdate() {
  const std::string path = document_.GetListingPath();
  std::error_code ignored;
  if (path.empty() || !std::filesystem::exists(path, ignored)) return;
  // The thread gets copies of the path and the opener and never touches the view. The posted box
  // captures no view either, as it may run after the view is gone.
  openers_.emplace_back([path, opener = opener_, &loop = loop_, &boxes = boxes_] {
    if (opener(path) == platform::DesktopOpen::opened) return;
    loop.Post([path, &boxes] {
      boxes.show(dlispeek_texts::kUnableToOpen + path, std::string(), platform::ui::BoxButtons::ok,
                 platform::ui::BoxIcon::none);
    });
  });
}
