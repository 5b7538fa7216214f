#pragma once
// dlispeek's dialogs on the window layer: the About box, Listing Options,
// Select Tape Device, and the Save As chooser whose file type changes the
// typed name's extension.

#include <string>
#include <vector>

#include "dlispeek/main_frame.h"
#include "platform/ui/dialog.h"

class QWidget;

// Control ids.
inline constexpr int kAboutBuildId = 1004;
inline constexpr int kAboutProductId = 1006;
inline constexpr int kParametersNoneId = 1000;
inline constexpr int kParametersWsdId = 1001;
inline constexpr int kParametersFullId = 1002;
inline constexpr int kChannelsNoneId = 1003;
inline constexpr int kChannelsFullId = 1004;
inline constexpr int kChannelsBriefId = 1005;
inline constexpr int kTapeListId = 1008;

// The dialogs' templates. F1 in a dialog asks the help for 0x20000 plus its
// template, the number the framework gave a dialog's help.
inline constexpr int kAboutTemplate = 100;
inline constexpr int kListingOptionsTemplate = 132;
inline constexpr int kSelectTapeTemplate = 134;
inline constexpr unsigned long kDialogHelpBase = 0x20000;

class CAboutDlg : public platform::ui::Dialog {
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

// The radio groups give their index in the order of the buttons: the
// Channels group is None (1003), Brief (1005), Full (1004).
class CListingOptionsDlg : public platform::ui::Dialog {
 public:
  CListingOptionsDlg(int channels, int parameters, QWidget* parent = nullptr);
  int Channels() const { return radio_choice(kChannelsNoneId); }
  int Parameters() const { return radio_choice(kParametersNoneId); }
};

// The lines sorted, the first selected.
class CSelectTapeDlg : public platform::ui::Dialog {
 public:
  CSelectTapeDlg(const std::vector<std::string>& lines, QWidget* parent = nullptr);
  std::string Selected() const;
};

// The Save As chooser: the proposed name in the name field, the filter
// "Html files", "Qvf files"; false when cancelled.
bool RunSaveDluDialog(QWidget* parent, const std::string& proposed, SaveAsAnswer& answer);
