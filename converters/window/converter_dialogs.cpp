/*
 * Puts Qt widgets over the widget-free dialog models and carries values between the two. The
 * constructors lay out the controls, register those used later under ids, and attach handlers to
 * the ids; Run then shows the dialog and waits for it to close. In the Options dialog a user's
 * action goes from the controls into the model, through the model's handler, and back out to the
 * controls. The Startup dialog writes to its model only on OK, and the alias and About dialogs
 * only show texts.
 */
#include "converters/window/converter_dialogs.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

#include "converters/shell/shell_texts.h"
#include "platform/ui/help_key.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/read_only_look.h"

namespace converters {

namespace {

using platform::ui::kIdCancel;
using platform::ui::kIdOk;
using platform::ui::to_qt;
namespace ids = dialog_ids;

// The dialog becomes the button's Qt parent and deletes it, so callers just place the returned
// pointer in a layout.
QPushButton* button(platform::ui::Dialog& dialog, int id, const char* text) {
  return dialog.add(id, new QPushButton(to_qt(text), &dialog));
}

// OK, Cancel (when `cancel`) and Help (when `help_id` is not 0), in a row;
// F1 anywhere in the dialog presses its Help.
QDialogButtonBox* buttons(platform::ui::Dialog& dialog, bool cancel, int help_id) {
  auto* box = new QDialogButtonBox(&dialog);
  QPushButton* ok = button(dialog, kIdOk, kOkButton);
  // The default button is the one Enter presses.
  ok->setDefault(true);
  box->addButton(ok, QDialogButtonBox::AcceptRole);
  if (cancel)
    box->addButton(button(dialog, kIdCancel, kCancelButton), QDialogButtonBox::RejectRole);
  if (help_id != 0) {
    QPushButton* help = button(dialog, help_id, kHelpButton);
    box->addButton(help, QDialogButtonBox::HelpRole);
    // F1 clicks the button instead of calling the help itself, so key and mouse both run whatever
    // command the dialog attached to help_id.
    platform::ui::on_help_key(dialog, [help] { help->click(); });
  }
  return box;
}

// Read-only rather than disabled, so the user can still select and copy a long path; the text
// comes in through set_text under the id.
QLineEdit* read_only_edit(platform::ui::Dialog& dialog, int id) {
  auto* edit = dialog.add(id, new QLineEdit(&dialog));
  edit->setReadOnly(true);
  platform::ui::show_read_only(*edit, true);
  return edit;
}

// A group box of radio buttons, one exclusive group named by the first id.
QGroupBox* radio_box(platform::ui::Dialog& dialog, const char* title,
                     const std::vector<std::pair<int, const char*>>& choices) {
  auto* box = new QGroupBox(to_qt(title), &dialog);
  auto* layout = new QVBoxLayout(box);
  std::vector<int> group;
  for (const auto& [id, text] : choices) {
    layout->addWidget(dialog.add(id, new QRadioButton(to_qt(text), box)));
    group.push_back(id);
  }
  // Later calls name the whole group by its first id: kSeparateFiles stands for itself and
  // kCombinedFile together. Putting another choice first in a list therefore means changing the id
  // in ReadChoices and Refresh too.
  dialog.make_radio_group(group);
  return box;
}

}  // namespace

// ---- Options

OptionsDialog::OptionsDialog(COptionsDlg& model, const OptionsLabels& labels, QWidget* owner)
    : dialog_(labels.caption, owner), model_(model), tolis_(model.kind() == OptionsKind::tolis) {
  auto* layout = new QVBoxLayout(&dialog_);
  auto* choices = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(
      radio_box(dialog_, labels.device_group,
                {{ids::kTapeDevice, kTapeDeviceChoice}, {ids::kDiskDevice, kDiskChoice}}));
  auto* tape = new QGroupBox(to_qt(kOutputTapeGroup), &dialog_);
  auto* tape_layout = new QVBoxLayout(tape);
  tape_layout->addWidget(dialog_.add(ids::kTapeLabel, new QLabel(tape)));
  tape_layout->addWidget(
      dialog_.add(ids::kSelectTapeText, new QLabel(to_qt(kSelectTapeDrive), tape)));
  auto* drives = dialog_.add(ids::kDriveList, new QListWidget(tape));
  // Leaves room for about four lines; a longer list of drives scrolls.
  drives->setMaximumHeight(drives->fontMetrics().height() * 4);
  tape_layout->addWidget(drives);
  left->addWidget(tape);
  left->addWidget(radio_box(
      dialog_, labels.mode_group,
      {{ids::kSeparateFiles, kSeparateFilesChoice}, {ids::kCombinedFile, kCombinedFileChoice}}));
  choices->addLayout(left);
  // The block size, format and alias controls exist for tolis alone, which is why ReadChoices and
  // Refresh test tolis_ before they touch those ids.
  if (tolis_) {
    auto* right = new QVBoxLayout;
    right->addWidget(radio_box(
        dialog_, labels.block_size_group,
        {{ids::kSmallBlocks, labels.small_blocks}, {ids::kLargeBlocks, labels.large_blocks}}));
    right->addWidget(
        radio_box(dialog_, labels.format_group,
                  {{ids::kLisFormat, labels.lis_format}, {ids::kTifFormat, labels.tif_format}}));
    // Takes up the spare height, so the two groups stay at the top beside a taller left column.
    right->addStretch(1);
    choices->addLayout(right);
  }
  layout->addLayout(choices);

  auto* log = new QGroupBox(to_qt(kLogFileGroup), &dialog_);
  auto* log_layout = new QGridLayout(log);
  log_layout->addWidget(button(dialog_, ids::kSelectFolder, kSelectFolderButton), 0, 0);
  log_layout->addWidget(read_only_edit(dialog_, ids::kLogFolder), 0, 1);
  log_layout->addWidget(new QLabel(to_qt(kLogNameLabel), log), 1, 0);
  log_layout->addWidget(dialog_.add(ids::kLogName, new QLineEdit(log)), 1, 1);
  layout->addWidget(log);
  if (tolis_) {
    auto* alias = new QGroupBox(to_qt(labels.alias_group), &dialog_);
    auto* alias_layout = new QGridLayout(alias);
    alias_layout->addWidget(button(dialog_, ids::kSelectAlias, labels.select_alias), 0, 0);
    alias_layout->addWidget(read_only_edit(dialog_, ids::kAliasFolder), 0, 1);
    alias_layout->addWidget(new QLabel(to_qt(labels.alias_name), alias), 1, 0);
    alias_layout->addWidget(read_only_edit(dialog_, ids::kAliasName), 1, 1);
    layout->addWidget(alias);
  }
  layout->addWidget(buttons(dialog_, true, ids::kOptionsHelp));
  dialog_.setMinimumWidth(dialog_.fontMetrics().averageCharWidth() * 70);

  // Wraps a model handler in the round trip between controls and model. ReadChoices has to come
  // first: the mode, block size and format buttons have no handler of their own, so Refresh would
  // otherwise put back the model's old values and undo the user's clicks. It must not come after
  // the handler either, because OnTapeDevice may switch the mode to a combined file and the old
  // button would then overwrite that.
  const auto then_refresh = [this](auto handler) {
    return [this, handler] {
      ReadChoices();
      handler();
      Refresh();
    };
  };
  dialog_.on_command(ids::kTapeDevice, then_refresh([this] { model_.OnTapeDevice(); }));
  dialog_.on_command(ids::kDiskDevice, then_refresh([this] { model_.OnDiskDevice(); }));
  dialog_.on_command(ids::kDriveList, then_refresh([this] {
                       model_.OnDriveSelected(dialog_.list_selection(ids::kDriveList));
                     }));
  dialog_.on_command(ids::kSelectFolder, then_refresh([this] { model_.OnSelectFolder(); }));
  dialog_.on_command(ids::kSelectAlias, then_refresh([this] { model_.OnSelectAliasFile(); }));
  // Keeps the typed name in the model, as the next Refresh writes logName over the edit; without
  // this, choosing a drive would lose the typing.
  dialog_.on_command(ids::kLogName, [this] { model_.logName = dialog_.text(ids::kLogName); });
  dialog_.on_command(ids::kOptionsHelp, [this] { model_.OnHelp(); });
  dialog_.on_ok([this] {
    ReadChoices();
    // Must precede OnOK, which completes the name in the model: an empty one becomes the default
    // and "run" becomes "run.log".
    model_.logName = dialog_.text(ids::kLogName);
    model_.OnOK();
    Refresh();
    return true;
  });
  // Comes last because Refresh needs the controls registered above, and it shows what OnInitDialog
  // decided about drives and mode.
  model_.OnInitDialog();
  Refresh();
}

// The device choice is left out on purpose of this copy: the model's own handlers settle it, and
// may fall back to disk when there is no usable drive. Refresh then moves the buttons to match.
void OptionsDialog::ReadChoices() {
  model_.outputModeChoice = dialog_.radio_choice(ids::kSeparateFiles);
  if (tolis_) {
    model_.blockSizeChoice = dialog_.radio_choice(ids::kSmallBlocks);
    model_.formatChoice = dialog_.radio_choice(ids::kLisFormat);
  }
}

void OptionsDialog::Refresh() {
  const COptionsDlg::Controls& controls = model_.controls();
  dialog_.set_radio_choice(ids::kTapeDevice, model_.deviceChoice);
  dialog_.set_radio_choice(ids::kSeparateFiles, model_.outputModeChoice);
  dialog_.enable_control(ids::kTapeDevice, controls.deviceButtonsEnabled);
  dialog_.enable_control(ids::kDiskDevice, controls.deviceButtonsEnabled);
  if (tolis_) {
    dialog_.set_radio_choice(ids::kSmallBlocks, model_.blockSizeChoice);
    dialog_.set_radio_choice(ids::kLisFormat, model_.formatChoice);
    dialog_.set_text(ids::kAliasFolder, model_.aliasFolder);
    dialog_.set_text(ids::kAliasName, model_.aliasFileName);
  }
  dialog_.set_text(ids::kTapeLabel, controls.tapeLabel);
  dialog_.show_control(ids::kTapeLabel, controls.tapeLabelShown);
  dialog_.show_control(ids::kSelectTapeText, controls.selectTextShown);
  dialog_.show_control(ids::kDriveList, controls.driveListShown);
  // The list is rebuilt only when its lines differ from the model's, so an ordinary refresh does
  // not disturb the user's selection.
  bool same_lines =
      dialog_.list_count(ids::kDriveList) == static_cast<int>(controls.driveLines.size());
  // Testing same_lines in the condition skips the loop when the counts differ, so list_item is not
  // asked for a line the list lacks, and ends it at the first difference.
  for (std::size_t k = 0; same_lines && k < controls.driveLines.size(); ++k) {
    same_lines = dialog_.list_item(ids::kDriveList, static_cast<int>(k)) == controls.driveLines[k];
  }
  if (!same_lines) {
    dialog_.clear_list(ids::kDriveList);
    for (const std::string& line : controls.driveLines)
      dialog_.add_list_item(ids::kDriveList, line);
    // A rebuilt list starts with no line selected, so no drive looks chosen before the user picks
    // one.
    dialog_.set_list_selection(ids::kDriveList, -1);
  }
  dialog_.set_text(ids::kLogFolder, model_.logFolder);
  dialog_.set_text(ids::kLogName, model_.logName);
}

bool OptionsDialog::Run() { return dialog_.exec() == QDialog::Accepted; }

// ---- Select Input Tape Device

SelectTapeDialog::SelectTapeDialog(CSelectTapeDlg& model, QWidget* owner)
    : dialog_(kSelectTapeCaption, owner), model_(model) {
  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(dialog_.add(ids::kInputDriveList, new QListWidget(&dialog_)));
  layout->addWidget(buttons(dialog_, true, 0));
  dialog_.on_command(ids::kInputDriveList, [this] {
    model_.OnSelectionChanged(dialog_.list_selection(ids::kInputDriveList));
  });
  // When the model refuses the output's drive, the dialog is rejected here, so Run answers false
  // just as it does after Cancel. The false result keeps OK from accepting it as well.
  dialog_.on_ok([this] {
    if (model_.OnOK()) return true;
    dialog_.reject();
    return false;
  });
}

// The model is initialised here rather than in the constructor, because without drives the dialog
// must end before it is ever shown. The lines exist only after that call, so the list is filled
// next.
bool SelectTapeDialog::Run() {
  if (!model_.OnInitDialog()) return false;
  for (const std::string& line : model_.driveLines())
    dialog_.add_list_item(ids::kInputDriveList, line);
  // Highlights the first drive, the one OnInitDialog has already stored in selectedDevice, so
  // pressing OK at once returns what the user sees.
  dialog_.set_list_selection(ids::kInputDriveList, model_.selection());
  return dialog_.exec() == QDialog::Accepted;
}

// ---- Startup

StartupDialog::StartupDialog(CStartupDlg& model, const ProgramTraits& traits,
                             platform::ui::HelpService& help, QWidget* owner)
    : dialog_(traits.startup_caption, owner), model_(model) {
  auto* layout = new QVBoxLayout(&dialog_);
  auto* welcome = new QLabel(to_qt(traits.startup_welcome), &dialog_);
  welcome->setWordWrap(true);
  layout->addWidget(welcome);
  auto* begin = new QLabel(to_qt(kStartupBegin), &dialog_);
  begin->setWordWrap(true);
  layout->addWidget(begin);
  auto* settings = new QGroupBox(to_qt(kStartupGroup), &dialog_);
  auto* settings_layout = new QVBoxLayout(settings);
  settings_layout->addWidget(
      dialog_.add(ids::kOpenOptions, new QCheckBox(to_qt(kOpenOptionsCheck), settings)));
  settings_layout->addWidget(
      dialog_.add(ids::kDoNotShow, new QCheckBox(to_qt(kDoNotShowCheck), settings)));
  layout->addWidget(settings);
  auto* advice = new QLabel(to_qt(traits.startup_advice), &dialog_);
  advice->setWordWrap(true);
  layout->addWidget(advice);
  layout->addWidget(buttons(dialog_, true, ids::kStartupHelp));
  dialog_.setMinimumWidth(dialog_.fontMetrics().averageCharWidth() * 60);

  // Any nonzero value shows as checked, and OK writes back exactly 1 or 0. Cancel leaves the model
  // as the caller filled it.
  dialog_.set_checked(ids::kOpenOptions, model_.openOptions != 0);
  dialog_.set_checked(ids::kDoNotShow, model_.doNotShow != 0);
  // The number is copied into the handler, so the handler does not depend on traits later on; help
  // is held by reference and must outlive the dialog.
  const uint32_t help_context = traits.startup_help_context;
  dialog_.on_command(ids::kStartupHelp, [&help, help_context] { help.show_context(help_context); });
  dialog_.on_ok([this] {
    model_.openOptions = dialog_.checked(ids::kOpenOptions) ? 1 : 0;
    model_.doNotShow = dialog_.checked(ids::kDoNotShow) ? 1 : 0;
    return true;
  });
}

bool StartupDialog::Run() { return dialog_.exec() == QDialog::Accepted; }

// ---- Alias File information

AliasInfoDialog::AliasInfoDialog(const CAliasInfoDlg& model, const AliasInfoLabels& labels,
                                 platform::ui::HelpService& help, QWidget* owner)
    : dialog_(labels.caption, owner) {
  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(new QLabel(to_qt(labels.creation), &dialog_));
  layout->addWidget(read_only_edit(dialog_, ids::kCreationText));
  layout->addWidget(new QLabel(to_qt(labels.channels), &dialog_));
  layout->addWidget(dialog_.add(ids::kChannelList, new QListWidget(&dialog_)));
  layout->addWidget(new QLabel(to_qt(labels.advice), &dialog_));
  // There is no Cancel, since the dialog only shows information and gives the caller no answer.
  layout->addWidget(buttons(dialog_, false, ids::kAliasInfoHelp));
  // The texts are copied into the controls here, so a later change to the model does not show in
  // an open dialog.
  dialog_.set_text(ids::kCreationText, model.creationText);
  for (const std::string& channel : model.channels)
    dialog_.add_list_item(ids::kChannelList, channel);
  dialog_.on_command(ids::kAliasInfoHelp,
                     [&help] { help.show_context(CAliasInfoDlg::kHelpContext); });
}

// The result of exec is dropped: closing by OK or by any other way means the same.
void AliasInfoDialog::Run() { dialog_.exec(); }

// ---- About

AboutDialog::AboutDialog(const ProgramTraits& traits, QWidget* owner)
    : dialog_(traits.about_caption, owner) {
  auto* layout = new QVBoxLayout(&dialog_);
  layout->addWidget(dialog_.add(ids::kProduct, new QLabel(&dialog_)));
  layout->addWidget(dialog_.add(ids::kBuild, new QLabel(&dialog_)));
  layout->addWidget(buttons(dialog_, false, 0));
  // Starting from a std::string makes each + join texts; the two labels were created empty and get
  // their words through their ids.
  dialog_.set_text(ids::kProduct, std::string(kProductName) + " " + kProductVersion);
  dialog_.set_text(ids::kBuild, std::string(kBuildPrefix) + kBuildName + kBuildSuffix);
}

void AboutDialog::Run() { dialog_.exec(); }

}  // namespace converters
