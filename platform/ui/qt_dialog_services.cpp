/*
 * Turns the program's own dialog requests into modal Qt dialogs and the outcome back into the
 * program's types. A message box maps its icon and buttons to Qt, runs, and maps the pressed
 * button back. The open and save choosers share one helper that fills in the request, then set
 * their own mode, and chosen paths return through the file system's encoding. A cancelled chooser
 * gives an empty result, not an error.
 */
#include "platform/ui/qt_dialog_services.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include "platform/ui/file_filter.h"
#include "platform/ui/program_identity.h"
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
    case BoxIcon::critical:
      return QMessageBox::Critical;
    default:
      return QMessageBox::NoIcon;
  }
}

// A value not listed shows a lone OK. A new button set needs a case here and a look at the
// fallback in answer_of, which would give cancel for it.
QMessageBox::StandardButtons qt_buttons(BoxButtons buttons) {
  switch (buttons) {
    case BoxButtons::ok_cancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::yes_no:
      return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::yes_no_cancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::retry_cancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::StandardButton qt_button(BoxAnswer answer) {
  switch (answer) {
    case BoxAnswer::cancel:
      return QMessageBox::Cancel;
    case BoxAnswer::yes:
      return QMessageBox::Yes;
    case BoxAnswer::no:
      return QMessageBox::No;
    case BoxAnswer::retry:
      return QMessageBox::Retry;
    default:
      return QMessageBox::Ok;
  }
}

// Needs the button set as well as the button, because the fallback has to be an answer the box
// offered: a yes/no box has no Cancel, so it falls back to no.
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

// Applies only the fields that are filled, so an empty one leaves Qt's own default; `untitled` is
// the caption for a request without a title.
void set_up(QFileDialog& chooser, const FileRequest& request, const char* untitled) {
  chooser.setWindowTitle(to_qt(request.title.empty() ? std::string(untitled) : request.title));
  QStringList filters;
  for (const FileFilter& filter : parse_file_filters(request.filter)) {
    filters.append(to_qt(chooser_filter_text(filter)));
  }
  if (!filters.isEmpty()) chooser.setNameFilters(filters);
  if (!request.default_extension.empty()) chooser.setDefaultSuffix(to_qt(request.default_extension));
  // The folder comes before the file name: selectFile with an absolute path moves the dialog to
  // that file's folder, and a later setDirectory would undo it.
  if (!request.folder.empty()) chooser.setDirectory(path_to_qt(request.folder));
  if (!request.file_name.empty()) chooser.selectFile(path_to_qt(request.file_name));
  // The index counts from 1, so 2 selects filters[1]; 0 or a number past the list selects nothing
  // here.
  if (request.filter_index >= 1 && request.filter_index <= filters.size()) {
    chooser.selectNameFilter(filters[request.filter_index - 1]);
  }
}

}  // namespace

BoxAnswer QtMessageBoxes::show(const std::string& text, const std::string& caption,
                               BoxButtons buttons, BoxIcon icon) {
  return show_preferring(text, caption, buttons, icon, default_answer(buttons));
}

BoxAnswer QtMessageBoxes::show_preferring(const std::string& text, const std::string& caption,
                                          BoxButtons buttons, BoxIcon icon, BoxAnswer preferred) {
  const QString title = to_qt(caption.empty() ? program_title() : caption);
  QMessageBox box(qt_icon(icon), title, to_qt(text), qt_buttons(buttons), owner_);
  // The lookup gives null when the preferred answer is not on the box, such as retry on a yes/no
  // box; the choice of default button is then left to Qt.
  if (auto* button = qobject_cast<QPushButton*>(box.button(qt_button(preferred)))) {
    box.setDefaultButton(button);
  }
  return answer_of(box.exec(), buttons);
}

std::vector<std::string> QtFileChoosers::open_files(const FileRequest& request) {
  QFileDialog chooser(owner_);
  set_up(chooser, request, kOpenChooserTitle);
  chooser.setAcceptMode(QFileDialog::AcceptOpen);
  // `multiple` wins over `must_exist`: a choice of several files takes existing ones only,
  // whatever the other flag says. Only a single choice can name a file that does not exist yet.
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
  set_up(chooser, request, kSaveChooserTitle);
  chooser.setAcceptMode(QFileDialog::AcceptSave);
  chooser.setFileMode(QFileDialog::AnyFile);
  // Qt's option is the negative one, hence the inversion.
  chooser.setOption(QFileDialog::DontConfirmOverwrite, !request.confirm_overwrite);
  if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty()) return std::string();
  return path_from_qt(chooser.selectedFiles().front());
}

std::string QtFileChoosers::choose_folder(const std::string& title, const std::string& start) {
  const std::string shown = title.empty() ? std::string(kFolderChooserTitle) : title;
  // Qt returns a null string on cancel, which becomes an empty path, the same sign save_as gives.
  return path_from_qt(QFileDialog::getExistingDirectory(owner_, to_qt(shown), path_to_qt(start),
                                                        QFileDialog::ShowDirsOnly));
}

}  // namespace platform::ui
