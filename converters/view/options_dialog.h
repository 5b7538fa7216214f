#pragma once
// The Options dialog of tolis and todlis, without its widgets: the choices
// the view fills in before showing it and takes over after OK, the state of
// the controls the window shows (the output-tape label and text, the drive
// list), and what each control does when the user works it.
//
// Both programs choose the output device (a tape drive or disk), the output
// mode (separate files or one combined file) and the conversion log; tolis
// also the output block size, the output format and the alias file. An
// output drive must differ from the input tape drive.

#include <cstdint>
#include <string>
#include <vector>

#include "converters/view/dialog_services.h"

namespace converters {

enum class OptionsKind { tolis, todlis };

struct OptionsDialogTraits {
  OptionsKind kind;
  const char* default_log_name;  // "DtoL.log"
  uint32_t help_context;         // of the Help button
  // tolis: the chooser of Select Alias File.
  platform::ui::FileRequest alias_request{};
};

class COptionsDlg {
 public:
  // Radio choices; -1 until the caller sets them.
  static constexpr int kTapeDevice = 0;
  static constexpr int kDiskDevice = 1;
  static constexpr int kSmallBlocks = 0;  // "1024"
  static constexpr int kLargeBlocks = 1;  // "8192"
  static constexpr int kLisFormat = 0;
  static constexpr int kTifFormat = 1;
  static constexpr int kSeparateFiles = 0;
  static constexpr int kCombinedFile = 1;

  COptionsDlg(const OptionsDialogTraits& traits, DialogServices services);

  // The caller's choices, and the dialog's after OK.
  std::string inputTape;   // the output drive may not be this one
  std::string outputTape;  // empty: disk output
  int deviceChoice = -1;
  int blockSizeChoice = -1;
  int formatChoice = -1;
  int outputModeChoice = -1;
  std::string aliasFileName;
  std::string aliasFolder;
  std::string logFolder;
  std::string logName;

  // What the window shows besides the choices.
  struct Controls {
    bool tapeLabelShown = false;  // the chosen output drive
    std::string tapeLabel;
    bool selectTextShown = false;  // "Select a Tape Drive"
    bool driveListShown = false;
    std::vector<std::string> driveLines;
    bool deviceButtonsEnabled = true;
  };
  const Controls& controls() const { return controls_; }
  OptionsKind kind() const { return traits_.kind; }

  // When the dialog opens: with tape output chosen, the drives are listed
  // (the output mode left as it is).
  void OnInitDialog();
  // "SCSI TAPE": the drives are listed; the first, unless it is the input
  // drive, becomes the output drive (and the output a combined file).
  // Without drives: "No Tape Drives available" and disk output.
  void OnTapeDevice();
  // "Disk": no output drive, separate files.
  void OnDiskDevice();
  // A line of the drive list chosen.
  void OnDriveSelected(int line);
  // "Select Folder": the log folder.
  void OnSelectFolder();
  // tolis, "Select Alias File".
  void OnSelectAliasFile();
  void OnHelp();
  // An empty log name becomes the default, one without "." gets ".log".
  // The dialog closes: true.
  bool OnOK();

 private:
  void ListDrives(bool initialising);

  OptionsDialogTraits traits_;
  DialogServices services_;
  Controls controls_;
  std::vector<TapeDriveEntry> drives_;
};

}  // namespace converters
