#pragma once
// COptionsDlg: the Options dialog without its widgets. It holds the values
// the dialog edits and what its controls show (enabled, shown, the output
// tape list and label); the window's dialog draws this state after every
// handler and hands the user's work to the handlers.

#include <string>
#include <vector>

#include "converters/view/dialog_services.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"
#include "plexmoor/dialog_values.h"

namespace plexmoor {

class CPlexmoorApp;

class COptionsDlg {
 public:
  // The controls by id.
  enum Control : int {
    kLisRadio = 1002,
    kDlisRadio = 1003,
    kNoScanRadio = 1009,
    kScanRadio = 1010,
    kTapeRadio = 1013,
    kHelpButton = 1014,
    kDiskRadio = 1015,
    kChosenTapeLabel = 1018,
    kTapeList = 1020,
    kTapePrompt = 1021,
    kProducerRadio = 1022,
    kBasicRadio = 1023,
    kCustomerRadio = 1024,
    kFileRadio = 1044,
    kSelectFileButton = 1046,
    kFilterFileEdit = 1047,
    kMetersRadio = 1049,
    kFeetRadio = 1050,
    // Our own: what the output tape box says while no tape is chosen.
    kTapeNote = 1051,
  };

  COptionsDlg(CPlexmoorApp& app, platform::ui::MessageBoxes& boxes,
              platform::ui::FileChoosers& choosers, OptionsValues values);

  OptionsValues values;
  // What the controls show; the chosen tape's label shows values.outputTape.
  bool filterRadiosEnabled = true;
  bool scanRadiosEnabled = true;
  bool selectFileEnabled = false;
  bool deviceRadiosEnabled = true;
  bool tapeListShown = false;
  bool tapeLabelShown = false;
  bool tapePromptShown = false;
  // The drives, each as its name, " -- " and its description.
  std::vector<std::string> tapeLines;
  // While the output is on disk, the output tape box says which drives the
  // device registry knows (a line each), or that there are none.
  bool tapeNoteShown = false;
  std::string tapeNote;

  void OnInitDialog();
  // The output device radios.
  void OnDisk();
  void OnScsiTape();
  // A line of the tape list chosen.
  void OnTapeSelected(int line);
  // The format radios (values.format changed).
  void OnFormatChosen();
  // The filter radios (values.filterKind changed).
  void OnFilterKindChosen();
  // Select File: a filter file chosen into values.filterFile.
  void OnSelectFile();

 private:
  void EnableByFormat();
  // Asks the device registry for the drives: drives_, tapeLines, tapeNote.
  void ListDrives();

  CPlexmoorApp& app_;
  platform::ui::MessageBoxes& boxes_;
  platform::ui::FileChoosers& choosers_;
  std::vector<converters::TapeDriveEntry> drives_;
};

}  // namespace plexmoor
