#pragma once
// The converter programs' dialogs shown with Qt: each builds its controls,
// shows what its model holds and hands the user's work to the model's
// handlers (converters/view), which decide everything.

#include "converters/view/alias_info_dialog.h"
#include "converters/view/converter_program.h"
#include "converters/view/options_dialog.h"
#include "converters/view/select_tape_dialog.h"
#include "converters/view/startup_dialog.h"
#include "platform/ui/dialog.h"
#include "platform/ui/help_service.h"

class QWidget;

namespace converters {

// The controls' ids.
namespace dialog_ids {
// Options.
inline constexpr int kTapeDevice = 1029;
inline constexpr int kDiskDevice = 1030;
inline constexpr int kSmallBlocks = 1031;
inline constexpr int kLargeBlocks = 1032;
inline constexpr int kLisFormat = 1034;
inline constexpr int kTifFormat = 1035;
inline constexpr int kSeparateFiles = 1062;
inline constexpr int kCombinedFile = 1063;
inline constexpr int kTapeLabel = 1023;
inline constexpr int kSelectTapeText = 1060;
inline constexpr int kDriveList = 1013;
inline constexpr int kSelectFolder = 1011;
inline constexpr int kLogFolder = 1044;
inline constexpr int kLogName = 1014;
inline constexpr int kSelectAlias = 1033;
inline constexpr int kAliasFolder = 1047;
inline constexpr int kAliasName = 1038;
inline constexpr int kOptionsHelp = 1039;
// Select Input Tape Device.
inline constexpr int kInputDriveList = 1066;
// Startup.
inline constexpr int kOpenOptions = 1069;
inline constexpr int kDoNotShow = 1070;
inline constexpr int kStartupHelp = 1071;
// Alias File information.
inline constexpr int kCreationText = 1052;
inline constexpr int kChannelList = 1055;
inline constexpr int kAliasInfoHelp = 1054;
// About.
inline constexpr int kProduct = 1040;
inline constexpr int kBuild = 1000;
}  // namespace dialog_ids

// Each dialog is built on a platform::ui::Dialog, which tests reach by its
// controls' ids before they run it.
class OptionsDialog {
 public:
  OptionsDialog(COptionsDlg& model, const OptionsLabels& labels, QWidget* owner);
  platform::ui::Dialog& dialog() { return dialog_; }
  // Shows the model's state in the controls.
  void Refresh();
  // Modal; true for OK.
  bool Run();

 private:
  void ReadChoices();

  platform::ui::Dialog dialog_;
  COptionsDlg& model_;
  bool tolis_;
};

class SelectTapeDialog {
 public:
  SelectTapeDialog(CSelectTapeDlg& model, QWidget* owner);
  platform::ui::Dialog& dialog() { return dialog_; }
  // False at once, without showing, when the model lists no drive.
  bool Run();

 private:
  platform::ui::Dialog dialog_;
  CSelectTapeDlg& model_;
};

class StartupDialog {
 public:
  StartupDialog(CStartupDlg& model, const ProgramTraits& traits, platform::ui::HelpService& help,
                QWidget* owner);
  platform::ui::Dialog& dialog() { return dialog_; }
  bool Run();

 private:
  platform::ui::Dialog dialog_;
  CStartupDlg& model_;
};

class AliasInfoDialog {
 public:
  AliasInfoDialog(const CAliasInfoDlg& model, const AliasInfoLabels& labels,
                  platform::ui::HelpService& help, QWidget* owner);
  platform::ui::Dialog& dialog() { return dialog_; }
  void Run();

 private:
  platform::ui::Dialog dialog_;
};

class AboutDialog {
 public:
  AboutDialog(const ProgramTraits& traits, QWidget* owner);
  platform::ui::Dialog& dialog() { return dialog_; }
  void Run();

 private:
  platform::ui::Dialog dialog_;
};

}  // namespace converters
