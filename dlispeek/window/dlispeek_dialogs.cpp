/*
 * Builds the program's dialogs and the Save As chooser. Each dialog's constructor lays out Qt
 * widgets and registers them with add under a number, and from then on their texts, choices and
 * selections are set and read by that number. Numbers are per dialog, so 1004 and 1005 serve both
 * the About box and Listing Options. The dialogs are run by their caller, while RunSaveDluDialog
 * runs its chooser itself and fills the answer once it is accepted.
 */
#include "dlispeek/window/dlispeek_dialogs.h"

#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "dlispeek/dlispeek_texts.h"
#include "platform/ui/file_filter.h"
#include "platform/ui/qt_text.h"

namespace texts = dlispeek_texts;
using platform::ui::kIdCancel;
using platform::ui::kIdOk;
using platform::ui::path_from_qt;
using platform::ui::path_to_qt;
using platform::ui::to_qt;

namespace {

// The returned row belongs to no widget yet; the caller has to put it into the dialog's layout,
// which then owns it.
QHBoxLayout* ok_cancel(platform::ui::Dialog& dialog) {
  auto* row = new QHBoxLayout;
  auto* ok = dialog.add(kIdOk, new QPushButton(QStringLiteral("OK")));
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(dialog.add(kIdCancel, new QPushButton(QStringLiteral("Cancel"))));
  return row;
}

// The order of the pairs is the order on screen and also the order handed to make_radio_group, so
// moving a pair changes which index stands for which button.
QGroupBox* radio_group(platform::ui::Dialog& dialog, const char* title,
                       const std::vector<std::pair<int, const char*>>& buttons) {
  auto* box = new QGroupBox(QString::fromLatin1(title));
  auto* column = new QVBoxLayout(box);
  std::vector<int> ids;
  for (const auto& [id, text] : buttons) {
    column->addWidget(dialog.add(id, new QRadioButton(QString::fromLatin1(text))));
    ids.push_back(id);
  }
  dialog.make_radio_group(ids);
  return box;
}

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : Dialog(texts::kAboutCaption, parent) {
  auto* column = new QVBoxLayout(this);
  auto* group = new QGroupBox;
  auto* inside = new QVBoxLayout(group);
  inside->addWidget(add(1007, new QLabel(QStringLiteral("DLIS Glimmet"))));
  inside->addWidget(add(kAboutProductId, new QLabel(QStringLiteral("DLIS Glimmet"))));
  inside->addWidget(add(kAboutBuildId, new QLabel(QStringLiteral("Build"))));
  inside->addWidget(new QLabel(QStringLiteral("A verification listing of DLIS and LIS inputs.")));
  column->addWidget(group);
  auto* row = new QHBoxLayout;
  row->addWidget(add(1005, new QLabel(QStringLiteral("Static"))));
  // Registered and laid out like the others, but never shown.
  show_control(1005, false);
  auto* ok = add(kIdOk, new QPushButton(QStringLiteral("OK")));
  ok->setDefault(true);
  row->addWidget(ok);
  column->addLayout(row);
  // The labels were created with placeholder texts; the real ones can be set only now that both
  // ids are registered.
  set_text(kAboutProductId, AboutProductText());
  set_text(kAboutBuildId, AboutBuildText());
}

CListingOptionsDlg::CListingOptionsDlg(int channels, int parameters, QWidget* parent)
    : Dialog("Listing Options", parent) {
  auto* column = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  groups->addWidget(radio_group(*this, "Parameters",
                                {{kParametersNoneId, "None"}, {kParametersWsdId, "Wsd"}, {kParametersFullId, "Full"}}));
  groups->addWidget(radio_group(*this, "Channels",
                                {{kChannelsNoneId, "None"}, {kChannelsBriefId, "Brief"}, {kChannelsFullId, "Full"}}));
  column->addLayout(groups);
  column->addLayout(ok_cancel(*this));
  // A group is addressed by the id of its first button, the same id Channels() and Parameters()
  // read. The groups must exist before this: with parameters at 1, the second button, Wsd, is
  // checked.
  set_radio_choice(kParametersNoneId, parameters);
  set_radio_choice(kChannelsNoneId, channels);
}

CSelectTapeDlg::CSelectTapeDlg(const std::vector<std::string>& lines, QWidget* parent)
    : Dialog("Select Tape Device", parent) {
  auto* column = new QVBoxLayout(this);
  column->addWidget(add(kTapeListId, new QListWidget));
  column->addLayout(ok_cancel(*this));
  std::vector<std::string> sorted = lines;
  // Plain byte order, not numeric: "Tape10" comes before "Tape2".
  std::sort(sorted.begin(), sorted.end());
  for (const std::string& line : sorted) add_list_item(kTapeListId, line);
  if (!sorted.empty()) set_list_selection(kTapeListId, 0);
}

// Gives an empty string when no line is selected, as with an empty list.
std::string CSelectTapeDlg::Selected() const {
  const int chosen = list_selection(kTapeListId);
  return chosen < 0 ? std::string() : list_item(kTapeListId, chosen);
}

namespace {

// The path the chooser gave, as the system's bytes. Qt shows the bytes of a
// name that is no UTF-8 (a Latin-1 input's name) as stand-in characters, so
// what is still the proposal (all of it, its name without the extension,
// or its folder) keeps the proposal's own bytes.
std::string ChosenPath(const QString& chosen, const std::string& proposed) {
  const size_t slash = proposed.rfind('/');
  const size_t dot = proposed.rfind('.');
  // Length of the path up to its extension, or 0 when the name has none. "/data/run.dlis" has its
  // slash at 5 and dot at 9, so stem is 9 and folder 6; in "/a.b/run" the dot lies in the folder,
  // so stem is 0.
  const size_t stem = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : 0;
  const size_t folder = slash == std::string::npos ? 0 : slash + 1;
  // Longest first, so that as many of the proposal's own bytes as possible are kept. For that
  // proposal, a chosen "/data/run.htm" fails on the whole path, matches the stem "/data/run", and
  // only ".htm" is converted back from Qt.
  for (const size_t end : {proposed.size(), stem, folder}) {
    // An empty prefix matches everything, so a stem of 0 would end the search before the folder
    // was tried.
    if (end == 0) continue;
    const std::string kept = proposed.substr(0, end);
    const QString shown = path_to_qt(kept);
    if (chosen.startsWith(shown)) return kept + path_from_qt(chosen.mid(shown.size()));
  }
  return path_from_qt(chosen);
}

}  // namespace

// On false the answer is left untouched. Its chosen_extension stays empty when the user picked no
// file type in the chooser.
bool RunSaveDluDialog(QWidget* parent, const std::string& proposed, SaveAsAnswer& answer) {
  QFileDialog dialog(parent);
  // The handler below looks up the name field among the dialog's child widgets, which exist only
  // in Qt's own chooser, not in the system's.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The chooser would ask about replacing a file before Save As has looked
  // at it (the input, a file of the user's, a name without its extension
  // yet): Save As asks itself once the name is final and may be written.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const platform::ui::FileFilter& filter : platform::ui::parse_file_filters(texts::kSaveAsFilter)) {
    filters << to_qt(platform::ui::chooser_filter_text(filter));
  }
  dialog.setNameFilters(filters);
  const size_t slash = proposed.rfind('/');
  // The slash is kept, so a file directly under the root gives "/" and not an empty folder.
  if (slash != std::string::npos) dialog.setDirectory(path_to_qt(proposed.substr(0, slash + 1)));
  dialog.selectFile(path_to_qt(proposed.substr(slash == std::string::npos ? 0 : slash + 1)));
  std::string chosen;
  // Rewrites the typed name each time a file type is picked. The variable chosen outlives the
  // single call, so each later pick starts from what the earlier one left in it.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &chosen](const QString& filter) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) return;
    name->setText(path_to_qt(NameForFileType(path_from_qt(name->text()), platform::ui::from_qt(filter), chosen)));
  });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  answer.path = ChosenPath(dialog.selectedFiles().front(), proposed);
  answer.chosen_extension = chosen;
  return true;
}
