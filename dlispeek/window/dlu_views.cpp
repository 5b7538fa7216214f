#include "dlispeek/window/dlu_views.h"

#include <QtCore/QUrl>

#include <filesystem>

#include "dlispeek/document.h"
#include "platform/ui/qt_text.h"

CDluView::CDluView(CDluDoc& document, QWidget* parent) : QTextBrowser(parent), document_(document) {
  setAcceptDrops(false);
  setOpenExternalLinks(false);
  OnUpdate();
}

void CDluView::OnUpdate() {
  const std::string path = document_.GetListingPath();
  // A listing the job has only just begun (its file opened, nothing
  // written yet) has nothing to show: the view keeps what it shows.
  std::error_code unread;
  if (path.empty() || std::filesystem::file_size(path, unread) == 0 || unread) return;
  const QUrl listing = QUrl::fromLocalFile(platform::ui::path_to_qt(path));
  if (source() == listing) {
    reload();
  } else {
    setSource(listing);
  }
}

CDluAscViewWidget::CDluAscViewWidget(CDluDoc& document, WindowLoop& loop, platform::ui::MessageBoxes& boxes,
                                     QWidget* parent)
    : QPlainTextEdit(parent), view_(document, loop, boxes) {
  setReadOnly(true);
  setAcceptDrops(false);
  // The view's lines end in "\n", as the platform's text boxes take them.
  std::string text = view_.InitialText();
  for (size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
  setPlainText(platform::ui::to_qt(text));
  view_.OnUpdate();
}
