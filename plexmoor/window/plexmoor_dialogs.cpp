/*
 * Builds plexmoor's modal dialogs from Qt widgets, runs them and reports whether the user
 * accepted. Controls are registered under numeric ids, and from then on are read and set through
 * those ids, so a control has to be added before its value is set. The start-up dialog copies its
 * values in before it runs and out after OK. Options and the tape chooser instead pass the user's
 * actions to a logic object while they are open, and Options then redraws its controls from that
 * object. File Properties and About display what they are given and return nothing.
 */
#include "plexmoor/window/plexmoor_dialogs.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "platform/ui/help_key.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/read_only_look.h"
#include "plexmoor/options_dialog.h"
#include "plexmoor/plexmoor_texts.h"

namespace plexmoor {

namespace {

using platform::ui::Dialog;
using platform::ui::kIdCancel;
using platform::ui::kIdOk;
using platform::ui::to_qt;

// The dialogs' Help button.
constexpr int kOptionsHelpId = COptionsDlg::kHelpButton;
// The File Properties fields' width, in characters.
constexpr int kFieldWidthChars = 24;

// The text must not be null, since a std::string is built from it.
QString qt_text(const char* text) { return to_qt(std::string(text)); }

// OK, Cancel and, with a Help id, Help, right-aligned in a row; F1
// anywhere in the dialog presses Help.
QHBoxLayout* buttons_row(Dialog& dialog, int helpId = 0) {
  // The row has no parent yet; the caller must add it to a layout of the dialog, which then owns
  // it.
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = dialog.add(kIdOk, new QPushButton(QObject::tr("OK")));
  // Enter in the dialog presses OK through this.
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(dialog.add(kIdCancel, new QPushButton(QObject::tr("Cancel"))));
  // Zero stands for no Help button, so it can't serve as a real Help id. RunSelectTapeDialog
  // relies on this and ties F1 to its help itself.
  if (helpId != 0) {
    auto* help = dialog.add(helpId, new QPushButton(QObject::tr("Help")));
    row->addWidget(help);
    // F1 goes through the button's click, so the command the caller registers under helpId serves
    // both the key and the button. The pointer is captured by value because the local variable is
    // gone when the key is pressed.
    platform::ui::on_help_key(dialog, [help] { help->click(); });
  }
  return row;
}

// Radio buttons in a box, one a line, registered as one group.
QGroupBox* radio_box(Dialog& dialog, const char* title,
                     const std::vector<std::pair<int, const char*>>& choices) {
  auto* box = new QGroupBox(qt_text(title));
  auto* layout = new QVBoxLayout(box);
  // The ids are collected in the order of the choices, which makes the first choice the group's
  // first id. That is the id callers use later to read or set the whole group, so putting another
  // choice first means changing those calls too.
  std::vector<int> ids;
  for (const auto& [id, text] : choices) {
    layout->addWidget(dialog.add(id, new QRadioButton(qt_text(text))));
    ids.push_back(id);
  }
  dialog.make_radio_group(ids);
  return box;
}

// The Options dialog's controls as its logic says.
void show_options(Dialog& dialog, const COptionsDlg& options) {
  // Rewrites the controls from the logic's state, whatever changed. It runs once before the dialog
  // opens and again after the actions that go through handle in RunOptionsDialog.
  const OptionsValues& values = options.values;
  dialog.set_radio_choice(COptionsDlg::kLisRadio, values.format);
  dialog.set_radio_choice(COptionsDlg::kTapeRadio, values.outputDevice);
  dialog.set_radio_choice(COptionsDlg::kNoScanRadio, values.scan);
  dialog.set_radio_choice(COptionsDlg::kProducerRadio, values.filterKind);
  dialog.set_radio_choice(COptionsDlg::kMetersRadio, values.depthUnits);
  dialog.set_text(COptionsDlg::kFilterFileEdit, values.filterFile);
  dialog.set_text(COptionsDlg::kChosenTapeLabel, values.outputTape);
  // Controls are enabled by single id, not by group, so a button added to a group must be added to
  // its list here as well.
  for (const int id : {COptionsDlg::kProducerRadio, COptionsDlg::kBasicRadio,
                       COptionsDlg::kCustomerRadio, COptionsDlg::kFileRadio})
    dialog.enable_control(id, options.filterRadiosEnabled);
  for (const int id : {COptionsDlg::kNoScanRadio, COptionsDlg::kScanRadio})
    dialog.enable_control(id, options.scanRadiosEnabled);
  for (const int id : {COptionsDlg::kTapeRadio, COptionsDlg::kDiskRadio})
    dialog.enable_control(id, options.deviceRadiosEnabled);
  dialog.enable_control(COptionsDlg::kSelectFileButton, options.selectFileEnabled);
  dialog.show_control(COptionsDlg::kChosenTapeLabel, options.tapeLabelShown);
  dialog.show_control(COptionsDlg::kTapePrompt, options.tapePromptShown);
  dialog.show_control(COptionsDlg::kTapeList, options.tapeListShown);
  dialog.set_text(COptionsDlg::kTapeNote, options.tapeNote);
  dialog.show_control(COptionsDlg::kTapeNote, options.tapeNoteShown);
  // The list is refilled when its length differs from the logic's: with 0 lines shown and 3 in the
  // logic it is built, with 3 and 3 it is left alone. This function also runs after a click in
  // this very list, and clearing it then would throw away the selection the user has just made.
  if (dialog.list_count(COptionsDlg::kTapeList) != static_cast<int>(options.tapeLines.size())) {
    dialog.clear_list(COptionsDlg::kTapeList);
    for (const std::string& line : options.tapeLines) dialog.add_list_item(COptionsDlg::kTapeList, line);
  }
}

}  // namespace

// Changes values only when the user accepts; after a cancel they are as the caller passed them.
bool RunStartupDialog(QWidget* parent, StartupValues& values, const std::function<void()>& help) {
  // The dialog lives on the stack and is gone at return. The widgets made with new below become
  // its children through the layouts and are deleted with it.
  Dialog dialog(texts::kStartupCaption, parent);
  auto* layout = new QVBoxLayout(&dialog);
  auto* welcome = dialog.add(kStartupTextId, new QLabel(qt_text(texts::kStartupWelcome)));
  welcome->setWordWrap(true);
  layout->addWidget(welcome);
  auto* modes = new QHBoxLayout;
  modes->addWidget(dialog.add(kExtractModeId, new QRadioButton(qt_text(texts::kExtractTab))));
  modes->addWidget(dialog.add(kCombineModeId, new QRadioButton(qt_text(texts::kCombineTab))));
  modes->addStretch();
  layout->addLayout(modes);
  dialog.make_radio_group({kExtractModeId, kCombineModeId});
  auto* note = new QLabel(qt_text(texts::kStartupTabNote));
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addWidget(dialog.add(kOpenOptionsId, new QCheckBox(qt_text(texts::kOpenOptionsBox))));
  layout->addWidget(dialog.add(kDoNotShowId, new QCheckBox(qt_text(texts::kDoNotShowBox))));
  layout->addLayout(buttons_row(dialog, kStartupHelpId));
  dialog.on_command(kStartupHelpId, help);
  // Comes after the last control, because the height is taken from the layout's own hint and must
  // count them all; the width alone is fixed.
  dialog.resize(420, dialog.sizeHint().height());

  dialog.set_radio_choice(kExtractModeId, values.mode);
  // The flags are integers and a value other than 0 counts as set. They return as 1 or 0, so a 5
  // that came in goes out as 1 after OK.
  dialog.set_checked(kOpenOptionsId, values.openOptions != 0);
  dialog.set_checked(kDoNotShowId, values.doNotShow != 0);
  if (dialog.exec() != QDialog::Accepted) return false;
  values.mode = dialog.radio_choice(kExtractModeId);
  values.openOptions = dialog.checked(kOpenOptionsId) ? 1 : 0;
  values.doNotShow = dialog.checked(kDoNotShowId) ? 1 : 0;
  return true;
}

// The logic object is changed while the dialog is open, so after a cancel options.values may
// differ from what it was. A caller must take the values over only when this returns true.
bool RunOptionsDialog(QWidget* parent, COptionsDlg& options, const std::function<void()>& help) {
  Dialog dialog(texts::kOptionsCaption, parent);
  auto* grid = new QGridLayout;
  // The boxes are placed by row and column, optionally followed by the rows and columns they span.
  // The grid gets its parent later, when it is added to the dialog's layout.
  grid->addWidget(radio_box(dialog, texts::kInputFormatGroup,
                            {{COptionsDlg::kLisRadio, texts::kFormatLisPane},
                             {COptionsDlg::kDlisRadio, texts::kFormatDlisPane}}),
                  0, 0);
  grid->addWidget(radio_box(dialog, texts::kScanInputGroup,
                            {{COptionsDlg::kNoScanRadio, texts::kNoChoice},
                             {COptionsDlg::kScanRadio, texts::kYesChoice}}),
                  1, 0);
  grid->addWidget(radio_box(dialog, texts::kDepthUnitsGroup,
                            {{COptionsDlg::kMetersRadio, texts::kMetersChoice},
                             {COptionsDlg::kFeetRadio, texts::kFeetChoice}}),
                  2, 0);
  grid->addWidget(radio_box(dialog, texts::kOutputDeviceGroup,
                            {{COptionsDlg::kTapeRadio, texts::kScsiTapeChoice},
                             {COptionsDlg::kDiskRadio, texts::kDiskChoice}}),
                  0, 1);
  auto* tapeBox = new QGroupBox(qt_text(texts::kOutputTapeGroup));
  auto* tapeLayout = new QVBoxLayout(tapeBox);
  // Created empty; show_options fills it with the output tape.
  tapeLayout->addWidget(dialog.add(COptionsDlg::kChosenTapeLabel, new QLabel));
  tapeLayout->addWidget(
      dialog.add(COptionsDlg::kTapePrompt, new QLabel(qt_text(texts::kSelectTapeDrivePrompt))));
  tapeLayout->addWidget(dialog.add(COptionsDlg::kTapeList, new QListWidget));
  tapeLayout->addWidget(dialog.add(COptionsDlg::kTapeNote, new QLabel));
  tapeLayout->addStretch();
  // Starts in row 1 of column 1 and spans two rows, so it stands beside both the scan box and the
  // depth units box.
  grid->addWidget(tapeBox, 1, 1, 2, 1);
  // Spans rows 0 and 1 of column 2, which leaves row 2 free for the filter file box.
  grid->addWidget(radio_box(dialog, texts::kChannelFilterGroup,
                            {{COptionsDlg::kProducerRadio, texts::kProducerChoice},
                             {COptionsDlg::kBasicRadio, texts::kBasicChoice},
                             {COptionsDlg::kCustomerRadio, texts::kCustomerChoice},
                             {COptionsDlg::kFileRadio, texts::kFileChoice}}),
                  0, 2, 2, 1);
  auto* fileBox = new QGroupBox(qt_text(texts::kFilterFileGroup));
  auto* fileLayout = new QVBoxLayout(fileBox);
  fileLayout->addWidget(dialog.add(COptionsDlg::kFilterFileEdit, new QLineEdit));
  fileLayout->addWidget(
      dialog.add(COptionsDlg::kSelectFileButton, new QPushButton(qt_text(texts::kSelectFileButton))));
  grid->addWidget(fileBox, 2, 2);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(grid);
  layout->addLayout(buttons_row(dialog, kOptionsHelpId));

  // The user's work goes to the logic, which the controls then show.
  auto handle = [&](int id, std::function<void()> action) {
    // The action is moved into the stored handler, because the parameter ends when handle returns
    // while the handler is called later, during exec. The dialog and options are held by
    // reference, which works because both outlive exec.
    dialog.on_command(id, [&dialog, &options, action = std::move(action)] {
      action();
      show_options(dialog, options);
    });
  };
  // A reference, not a copy: the handlers below write straight into the logic's values.
  OptionsValues& values = options.values;
  for (const int id : {COptionsDlg::kLisRadio, COptionsDlg::kDlisRadio}) {
    // Both buttons get the same handler, which asks the group for its choice and not the button
    // that was pressed. Don't use id inside it: the lambda captures by reference, and the loop
    // variable is gone by the time the handler runs.
    handle(id, [&] {
      // Stored before the logic is told, so that OnFormatChosen finds the new format in values.
      values.format = dialog.radio_choice(COptionsDlg::kLisRadio);
      options.OnFormatChosen();
    });
  }
  for (const int id : {COptionsDlg::kNoScanRadio, COptionsDlg::kScanRadio})
    handle(id, [&] { values.scan = dialog.radio_choice(COptionsDlg::kNoScanRadio); });
  for (const int id : {COptionsDlg::kMetersRadio, COptionsDlg::kFeetRadio})
    handle(id, [&] { values.depthUnits = dialog.radio_choice(COptionsDlg::kMetersRadio); });
  for (const int id : {COptionsDlg::kProducerRadio, COptionsDlg::kBasicRadio,
                       COptionsDlg::kCustomerRadio, COptionsDlg::kFileRadio}) {
    handle(id, [&] {
      // As with the format, the new choice has to be in values before OnFilterKindChosen runs.
      values.filterKind = dialog.radio_choice(COptionsDlg::kProducerRadio);
      options.OnFilterKindChosen();
    });
  }
  // The device buttons don't store the choice here; the logic gets a separate call for either one.
  // The refresh afterwards sets the group from values.outputDevice, so if the logic leaves the
  // device as it was, the old button is selected again.
  handle(COptionsDlg::kTapeRadio, [&] { options.OnScsiTape(); });
  handle(COptionsDlg::kDiskRadio, [&] { options.OnDisk(); });
  handle(COptionsDlg::kTapeList,
         [&] { options.OnTapeSelected(dialog.list_selection(COptionsDlg::kTapeList)); });
  handle(COptionsDlg::kSelectFileButton, [&] { options.OnSelectFile(); });
  // Registered without handle, so no refresh follows. The field already shows this text, and
  // setting it again would move the cursor to the end.
  dialog.on_command(COptionsDlg::kFilterFileEdit,
                    [&] { values.filterFile = dialog.text(COptionsDlg::kFilterFileEdit); });
  dialog.on_command(kOptionsHelpId, help);

  // The logic sets itself up before the first show_options, which reads its values and its enabled
  // and shown flags. In the opposite order the dialog would open with the state from before the
  // set-up.
  options.OnInitDialog();
  show_options(dialog, options);
  return dialog.exec() == QDialog::Accepted;
}

bool RunSelectTapeDialog(QWidget* parent, converters::CSelectTapeDlg& chooser,
                         const std::function<void()>& help) {
  // When the logic's set-up fails no dialog appears, and the caller gets the same false as for a
  // cancel.
  if (!chooser.OnInitDialog()) return false;
  Dialog dialog(texts::kSelectTapeCaption, parent);
  platform::ui::on_help_key(dialog, help);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(dialog.add(kDriveListId, new QListWidget));
  layout->addLayout(buttons_row(dialog));
  // The lines go in the logic's order, because the selection is exchanged with it as a position in
  // this list.
  for (const std::string& line : chooser.driveLines()) dialog.add_list_item(kDriveListId, line);
  // Set before the handler below is registered, so the logic isn't called back about its own
  // selection.
  dialog.set_list_selection(kDriveListId, chooser.selection());
  dialog.on_command(kDriveListId,
                    [&] { chooser.OnSelectionChanged(dialog.list_selection(kDriveListId)); });
  // If the logic refuses OK, the dialog doesn't stay open for another try: it is rejected, exec
  // ends and the function returns false, as after a cancel. The false returned here keeps OK from
  // accepting.
  dialog.on_ok([&] {
    if (chooser.OnOK()) return true;
    dialog.reject();
    return false;
  });
  return dialog.exec() == QDialog::Accepted;
}

void ShowFilePropertiesDialog(QWidget* parent, const FileProperties& properties,
                              const std::function<void()>& help) {
  Dialog dialog(texts::kFilePropertiesCaption, parent);
  platform::ui::on_help_key(dialog, help);
  // The field is a read-only line edit and not a label, so a long value can be scrolled, selected
  // and copied.
  auto field = [](const std::string& text) {
    auto* shown = new QLineEdit(to_qt(text));
    shown->setReadOnly(true);
    platform::ui::show_read_only(*shown, true);
    // With an average character of 7 pixels the field is at least 7 * 24 = 168 pixels wide; the
    // layout may make it wider.
    shown->setMinimumWidth(shown->fontMetrics().averageCharWidth() * kFieldWidthChars);
    return shown;
  };
  // The widgets come in without a parent. Adding them to the form gives them to the box, and the
  // box passes to the dialog when it is placed in the grid.
  auto group = [](const char* title, const std::vector<std::pair<const char*, QWidget*>>& rows) {
    auto* box = new QGroupBox(qt_text(title));
    auto* form = new QFormLayout(box);
    for (const auto& [label, widget] : rows) form->addRow(qt_text(label), widget);
    return box;
  };
  auto* layout = new QGridLayout(&dialog);
  layout->addWidget(group(texts::kFileAttributesGroup,
                          {{texts::kFileIdLabel, field(properties.fileId)},
                           {texts::kFileNumberLabel, field(std::to_string(properties.fileNumber))}}),
                    0, 0);
  layout->addWidget(group(texts::kOriginGroup,
                          {{texts::kProducerNameLabel, field(properties.producerName)},
                           {texts::kProductLabel, field(properties.productAndVersion)},
                           {texts::kCompanyNameLabel, field(properties.companyName)},
                           {texts::kWellNameLabel, field(properties.wellName)},
                           {texts::kFieldNameLabel, field(properties.fieldName)},
                           {texts::kToolStringLabel, field(properties.toolString)}}),
                    1, 0);
  layout->addWidget(
      group(texts::kFrameAttributesGroup,
            {{texts::kIndexTypeLabel, field(properties.indexType)},
             {texts::kIndexDirectionLabel, field(properties.indexDirection)},
             {texts::kIndexUnitsLabel, field(properties.indexUnits)},
             {texts::kFrameSpacingsLabel, field(std::to_string(properties.frameSpacings))}}),
      0, 1);
  // Registered under an id, unlike the fields, because its lines are added through that id.
  auto* channels = dialog.add(kChannelListId, new QListWidget);
  for (const std::string& line : properties.channelLines) dialog.add_list_item(kChannelListId, line);
  layout->addWidget(group(texts::kChannelGroup, {{texts::kChannelNamesLabel, channels}}), 1, 1);
  // Built by hand, since buttons_row would add a Cancel button too, and here there is nothing to
  // cancel.
  auto* row = new QHBoxLayout;
  row->addStretch();
  auto* ok = dialog.add(kIdOk, new QPushButton(QObject::tr("OK")));
  ok->setDefault(true);
  row->addWidget(ok);
  // Row 2, spanning both columns, so OK sits at the right edge of the whole dialog.
  layout->addLayout(row, 2, 0, 1, 2);
  // The result is dropped because the dialog changes nothing.
  dialog.exec();
}

void ShowAboutDialog(QWidget* parent, const std::function<void()>& help) {
  Dialog dialog(texts::kAboutCaption, parent);
  platform::ui::on_help_key(dialog, help);
  auto* layout = new QGridLayout(&dialog);
  layout->setHorizontalSpacing(16);
  auto* icon = new QLabel;
  // The picture comes from the current style, so its look follows the desktop; 32 by 32 is the
  // largest size it may have.
  icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
  // Spans rows 0 to 3, beside the four lines of text, and stays at the top.
  layout->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);
  auto* title = new QLabel(qt_text(texts::kProgramTitle));
  // A changed copy has to be set back, because font() gives no access to the label's own font for
  // writing.
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title, 0, 1);
  layout->addWidget(
      dialog.add(kFileVersionId,
                 new QLabel(to_qt(std::string(texts::kAboutProduct) + " " + texts::kAboutVersion))),
      1, 1);
  layout->addWidget(
      dialog.add(kBuildVersionId, new QLabel(to_qt(std::string(texts::kAboutBuildLead) +
                                                   texts::kAboutBuild + texts::kAboutBuildEnd))),
      2, 1);
  layout->addWidget(new QLabel(qt_text(texts::kMakerName)), 3, 1);
  auto* ok = dialog.add(kIdOk, new QPushButton(QObject::tr("OK")));
  ok->setDefault(true);
  layout->addWidget(ok, 4, 1, Qt::AlignRight);
  // Keeps the box from shrinking to the width of short texts.
  dialog.setMinimumWidth(260);
  dialog.exec();
}

}  // namespace plexmoor
