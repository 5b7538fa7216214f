#include "platform/ui/qt_help_service.h"

#include <QtCore/QCoreApplication>

#include <utility>

#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {

QtHelpService::QtHelpService(HelpBook book, std::string title)
    : QtHelpService(std::move(book), std::move(title),
                    path_from_qt(QCoreApplication::applicationDirPath())) {}

QtHelpService::QtHelpService(HelpBook book, std::string title, std::string program_folder)
    : desk_(std::move(book), std::move(program_folder)), title_(std::move(title)) {}

QtHelpService::~QtHelpService() = default;

void QtHelpService::show_contents() { viewer_window().show_place(desk_.contents()); }

void QtHelpService::show_context(unsigned long context) {
  viewer_window().show_place(desk_.context(context));
}

HelpViewer& QtHelpService::viewer_window() {
  if (!viewer_) viewer_ = std::make_unique<HelpViewer>(title_);
  return *viewer_;
}

}  // namespace platform::ui
