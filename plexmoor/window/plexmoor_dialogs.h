#pragma once
// plexmoor's dialogs on the window layer: the start-up dialog, Options,
// Select Tape Device, File Properties and About. Each is a
// platform::ui::Dialog whose controls carry the ids the dialogs' logic
// uses; the logic (options_dialog.h, and the converters' tape chooser)
// decides, the dialog shows its state after every handler.

#include <functional>

#include "converters/view/select_tape_dialog.h"
#include "plexmoor/dialog_values.h"

class QWidget;

namespace plexmoor {

class COptionsDlg;

// The start-up dialog's controls by id.
enum StartupControl : int {
  kStartupTextId = 1034,
  kDoNotShowId = 1035,
  kExtractModeId = 1036,
  kCombineModeId = 1037,
  kOpenOptionsId = 1038,
  kStartupHelpId = 1033,
};

// The About box's version texts by id.
enum AboutControl : int {
  kBuildVersionId = 1003,
  kFileVersionId = 1006,
};

// The File Properties dialog's channel list, and the tape chooser's list.
inline constexpr int kChannelListId = 1043;
inline constexpr int kDriveListId = 1016;

// Each runs its dialog modally; false when it was cancelled. `help` runs
// the dialog's Help button, or for a dialog without one F1 in it.
bool RunStartupDialog(QWidget* parent, StartupValues& values, const std::function<void()>& help);
bool RunOptionsDialog(QWidget* parent, COptionsDlg& options, const std::function<void()>& help);
bool RunSelectTapeDialog(QWidget* parent, converters::CSelectTapeDlg& chooser,
                         const std::function<void()>& help);
void ShowFilePropertiesDialog(QWidget* parent, const FileProperties& properties,
                              const std::function<void()>& help);
void ShowAboutDialog(QWidget* parent, const std::function<void()>& help);

}  // namespace plexmoor
