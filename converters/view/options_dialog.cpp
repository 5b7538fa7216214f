/*
 * Keeps the dialog's choices and the state of its controls in step as the user works them.
 * Choosing tape lists the drives and may preselect the first; choosing a line settles the drive
 * and hides the list; choosing disk, or a drive that is also the input, clears the output drive
 * again. The caller sets the public choices before OnInitDialog and reads them back after OnOK.
 */
#include "converters/view/options_dialog.h"

#include "converters/shell/output_names.h"
#include "converters/shell/shell_texts.h"

namespace converters {

COptionsDlg::COptionsDlg(const OptionsDialogTraits& traits, DialogServices services)
    : traits_(traits), services_(std::move(services)) {}

void COptionsDlg::OnInitDialog() {
  if (deviceChoice == kTapeDevice) ListDrives(true);
  // Every Linux system may choose tape output.
  controls_.deviceButtonsEnabled = true;
}

void COptionsDlg::OnTapeDevice() {
  deviceChoice = kTapeDevice;
  ListDrives(false);
}

void COptionsDlg::ListDrives(bool initialising) {
  drives_ = services_.list_drives(services_.boxes);
  if (drives_.empty()) {
    services_.boxes.warn(kNoTapeDrives);
    deviceChoice = kDiskDevice;
    return;
  }
  controls_.tapeLabelShown = true;
  controls_.selectTextShown = true;
  controls_.driveListShown = true;
  controls_.driveLines.clear();
  for (const TapeDriveEntry& drive : drives_) controls_.driveLines.push_back(DriveLine(drive));
  const std::string first = drives_.front().device;
  // If the first drive is the input drive, nothing is preselected and the user has to pick a line.
  if (first != inputTape) {
    outputTape = first;
    controls_.tapeLabel = first;
    // On opening, the output mode the caller filled in survives.
    if (!initialising) outputModeChoice = kCombinedFile;
  }
}

void COptionsDlg::OnDiskDevice() {
  deviceChoice = kDiskDevice;
  controls_.tapeLabelShown = false;
  controls_.selectTextShown = false;
  controls_.driveListShown = false;
  outputTape.clear();
  controls_.tapeLabel.clear();
  outputModeChoice = kSeparateFiles;
}

void COptionsDlg::OnDriveSelected(int line) {
  if (line < 0 || line >= static_cast<int>(controls_.driveLines.size())) return;
  const std::string drive =
      DriveOfLine(drives_, controls_.driveLines[static_cast<std::size_t>(line)]);
  controls_.driveListShown = false;
  controls_.selectTextShown = false;
  if (drive != inputTape) {
    outputTape = drive;
    controls_.tapeLabel = drive;
    controls_.tapeLabelShown = true;
    outputModeChoice = kCombinedFile;
  } else {
    services_.boxes.warn(kTapeConflict);
    // Disk output holds no drive, not even one chosen before.
    deviceChoice = kDiskDevice;
    outputTape.clear();
    controls_.tapeLabel.clear();
    controls_.tapeLabelShown = false;
  }
}

void COptionsDlg::OnSelectFolder() {
  std::string folder = services_.choosers.choose_folder(kLogFolderTitle, logFolder);
  // An empty answer leaves the folder and the name as they were.
  if (folder.empty()) return;
  // The view joins folder and name without a separator, so the folder must end in "/".
  if (folder.back() != '/') folder += '/';
  logFolder = folder;
  // tolis starts the name afresh in the new folder; todlis keeps the typed one.
  if (traits_.kind == OptionsKind::tolis) logName = traits_.default_log_name;
}

void COptionsDlg::OnSelectAliasFile() {
  const std::vector<std::string> chosen = services_.choosers.open_files(traits_.alias_request);
  if (chosen.empty()) return;
  SplitPath(chosen.front(), aliasFolder, aliasFileName);
}

void COptionsDlg::OnHelp() { services_.help.show_context(traits_.help_context); }

bool COptionsDlg::OnOK() {
  if (logName.empty()) {
    logName = traits_.default_log_name;
  } else if (logName.find('.') == std::string::npos) {
    // "run1" becomes "run1.log"; "run.1" has a dot and stays.
    logName += std::string(".") + kLogExtension;
  }
  return true;
}

}  // namespace converters
