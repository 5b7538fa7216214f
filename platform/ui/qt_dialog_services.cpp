#include "platform/ui/qt_dialog_services.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include "platform/ui/file_filter.h"
#include "platform/ui/qt_text.h"

namespace platform::ui {
namespace {

QMessageBox::Icon qt_icon(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::warning:
      return QMessageBox::Warning;
    case BoxIcon::question:
      return QMessageBox::Question;
    case BoxIcon::information:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons qt_buttons(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok_cancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::yes_no:
      return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::retry_cancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

BoxAnswer answer_of(int button, BoxButtons buttons) {
  switch (button) {
    case QMessageBox::Ok:
      return BoxAnswer::ok;
    case QMessageBox::Cancel:
      return BoxAnswer::cancel;
    case QMessageBox::Yes:
      return BoxAnswer::yes;
    case QMessageBox::No:
      return BoxAnswer::no;
    case QMessageBox::Retry:
      return BoxAnswer::retry;
    default:
      // Closed without a button: the box's cancelling answer.
      return buttons == BoxButtons::yes_no ? BoxAnswer::no
             : buttons == BoxButtons::ok  ? BoxAnswer::ok
                                          : BoxAnswer::cancel;
  }
}

void set_up(QFileDialog& chooser, const FileRequest& request) {
  chooser.setWindowTitle(to_qt(request.title));
  QStringList filters;
  for (const FileFilter& filter : parse_file_filters(request.filter)) {
    filters.append(to_qt(chooser_filter_text(filter)));
  }
  if (!filters.isEmpty()) chooser.setNameFilters(filters);
  if (!request.default_extension.empty()) chooser.setDefaultSuffix(to_qt(request.default_extension));
  if (!request.folder.empty()) chooser.setDirectory(path_to_qt(request.folder));
  if (!request.file_name.empty()) chooser.selectFile(path_to_qt(request.file_name));
}

}  // namespace

BoxAnswer QtMessageBoxes::show(const std::string& text, const std::string& caption,
                               BoxButtons buttons, BoxIcon icon) {
  QString title = caption.empty() ? QApplication::applicationDisplayName() : to_qt(caption);
  QMessageBox box(qt_icon(icon), title, to_qt(text), qt_buttons(buttons), owner_);
  return answer_of(box.exec(), buttons);
}

std::vector<std::string> QtFileChoosers::open_files(const FileRequest& request) {
  QFileDialog chooser(owner_);
  set_up(chooser, request);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  chooser.setFileMode(request.multiple ? QFileDialog::ExistingFiles
                      : request.must_exist ? QFileDialog::ExistingFile
                                           : QFileDialog::AnyFile);
  std::vector<std::string> paths;
  if (chooser.exec() != QDialog::Accepted) return paths;
  for (const QString& path : chooser.selectedFiles()) paths.push_back(path_from_qt(path));
  return paths;
}

std::string QtFileChoosers::save_as(const FileRequest& request) {
  QFileDialog chooser(owner_);
  set_up(chooser, request);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::string();
  return path_from_qt(chooser.selectedFiles().front());
}

std::string QtFileChoosers::choose_folder(const std::string& title, const std::string& start) {
  return path_from_qt(QFileDialog::getExistingDirectory(owner_, to_qt(title), path_to_qt(start),
                                                        QFileDialog::ShowDirsOnly));
}

}  // namespace platform::ui
