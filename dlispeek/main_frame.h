#pragma once
// CMainFrame: the logic of dlispeek's main window, without a widget. It
// holds the command table the window makes its menus, keys and tool bar
// from; shows the listing levels in the status bar; runs Options, Open,
// Open Tape, Save As, Refresh, About and the help commands; takes dropped
// files; and guards closing while a listing runs. The window (FrameWindow)
// shows what it decides.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "converters/tape/local_tape_drives.h"
#include "platform/ui/command_table.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/help_service.h"
#include "platform/ui/message_boxes.h"

class CDlispeekApp;
class CDluDoc;

// The status panes after the message pane.
inline constexpr int kParametersPane = 1;
inline constexpr int kChannelsPane = 2;

// The Save As chooser's answer: the path and the extension the chosen
// file type gave a typed name (empty when the type was not changed).
struct SaveAsAnswer {
  std::string path;
  std::string chosen_extension;
};

// What the frame's logic needs of its window.
class FrameWindow {
 public:
  virtual ~FrameWindow() = default;
  virtual void SetPaneText(int pane, const std::string& text) = 0;
  // The document of the active child window; null without one.
  virtual CDluDoc* ActiveDocument() = 0;
  // The Listing Options dialog: false when cancelled.
  virtual bool RunListingOptions(int32_t& channels, int32_t& parameters) = 0;
  // The Select Tape Device dialog with these lines: the chosen line, or
  // false when cancelled.
  virtual bool RunSelectTape(const std::vector<std::string>& lines, std::string& selected) = 0;
  virtual void ShowAbout() = 0;
  // The Save As chooser starting with the proposed name: false when
  // cancelled.
  virtual bool RunSaveAs(const std::string& proposed, SaveAsAnswer& answer) = 0;
  virtual platform::ui::FileChoosers& Choosers() = 0;
  virtual platform::ui::HelpService& Help() = 0;
};

// Lists the local tape drives (EnumLocalTapeDrives' form).
using TapeDriveLister =
    std::function<bool(std::span<converters::TapeDriveEntry>, int&, platform::ui::MessageBoxes&)>;

class CMainFrame {
 public:
  CMainFrame(CDlispeekApp& app, FrameWindow& window);
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  platform::ui::CommandTable& Commands() { return commands_; }
  // The texts that size the status panes after the message pane.
  static std::vector<std::string> PaneSamples();
  void SetTapeDriveLister(TapeDriveLister lister) { tapeDrives_ = std::move(lister); }

  // The window exists: the commands' states follow it from now on.
  void OnCreate();
  void ShowListingLevels(int32_t channels, int32_t parameters);
  void OnOptions();
  void OnFileOpen();
  void OnOpenTape();
  void OnFileSaveAs();
  void OnDropFiles(const std::vector<std::string>& files);
  // The main window may close: no document has a job.
  bool CanClose();

 private:
  void MakeCommands();

  CDlispeekApp& app_;
  FrameWindow& window_;
  platform::ui::CommandTable commands_;
  TapeDriveLister tapeDrives_;
};

// The status pane texts of the levels; empty for a level without a text
// (the pane then keeps its text).
std::string ParametersPaneText(int32_t level);
std::string ChannelsPaneText(int32_t level);

// The open dialog's filter list after a file of extension `extension` was
// chosen: its own entry first, then the standard entries of the other
// types, then all files.
std::vector<std::string> ReorderedFilterList(const std::string& extension);

// Where Save As and Print to a file start, as an absolute folder ending in
// "/": the last save folder while it is one, else the input's folder (not
// for a tape drive) while it is one, else the current folder.
std::string ListingOutputFolder(const std::string& input_path, const std::string& last_save_folder);

// The name Save As proposes, in ListingOutputFolder: for a tape drive
// "tape.html"; otherwise the input's file name with the text after its
// last "." replaced by "html" (".html" added to a name without ".").
std::string SaveAsProposedName(const std::string& input_path, const std::string& last_save_folder);

// The file Print proposes when the user prints to a file: Save As's
// proposal with the extension "pdf".
std::string PrintFileProposal(const std::string& input_path, const std::string& last_save_folder);

// A typed name after the file type was changed to the type text (its part
// before the first blank, lower-cased, is the extension; "all" changes
// nothing): the name with its extension replaced, or added. Sets
// `extension` unless the name is empty or the type is "all".
std::string NameForFileType(const std::string& name, const std::string& type_text, std::string& extension);

// The Save As path and type from the chooser's answer: the path's
// extension, or, when it has none, the chosen extension or "html", which
// is then added to the path.
void SaveAsPathAndType(const SaveAsAnswer& answer, std::string& path, std::string& type);

// The File menu's text of the recent-file entry `index` (from 0).
std::string RecentFileMenuText(int index, const std::string& path);

// The About box's texts: the product name and version, and the build line.
std::string AboutProductText();
std::string AboutBuildText();

// The device of the selected Select Tape Device line: the first drive
// whose device begins the line, else "\\.\Tape0".
std::string DeviceOfTapeLine(std::span<const converters::TapeDriveEntry> drives, const std::string& line);
