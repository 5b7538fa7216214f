/*
 * Both kinds of request take one path: the desk picks the place, viewer_window() supplies the
 * window, and the window shows it.
 */
#include "platform/ui/qt_help_service.h"

#include <QtCore/QCoreApplication>

#include <utility>

#include "platform/ui/help_viewer.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {

std::string help_window_title(const std::string& program_title) { return program_title + " Help"; }

// Call this one only after the application object exists, since Qt works out the program's folder
// from it.
QtHelpService::QtHelpService(HelpBook book, const std::string& program_title)
    : QtHelpService(std::move(book), program_title, path_from_qt(QCoreApplication::applicationDirPath())) {}

QtHelpService::QtHelpService(HelpBook book, const std::string& program_title, std::string program_folder)
    : desk_(std::move(book), std::move(program_folder)), title_(help_window_title(program_title)) {}

// Defined here because unique_ptr needs the complete HelpViewer to delete it, and the header only
// declares that class.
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
