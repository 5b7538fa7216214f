#pragma once
// CMainFrame: the logic of asciiout's main window, without a widget. It
// owns the one document and its views (the file table and its settings
// strip, the parameter grid, the channel grid, and the strips above them),
// makes documents (New, Open, the command line's preload), saves them,
// takes dropped files, guards closing while conversions run and keeps the
// settings the window saves.

#include <cstddef>
#include <string>
#include <vector>

#include "asciiout/chan_view.h"
#include "asciiout/command_line.h"
#include "asciiout/d2l_doc.h"
#include "asciiout/filter_strip.h"
#include "asciiout/las_view.h"
#include "asciiout/output_settings.h"
#include "asciiout/par_view.h"
#include "asciiout/selection_panes.h"
#include "asciiout/tile_layout.h"
#include "platform/registry/profile.h"

namespace asciiout {

class CMainFrame {
 public:
  CMainFrame(WindowServices& window, ServerObjectMaker objects);
  CMainFrame(const CMainFrame&) = delete;
  CMainFrame& operator=(const CMainFrame&) = delete;

  CD2lDoc& Document() { return doc_; }
  // The window's caption: the output description's file name (or
  // "Untitled") before the program's title.
  std::string Caption() const;
  CLasView& FileTable() { return las_; }
  CParView& Parameters() { return par_; }
  CChanView& Channels() { return chan_; }
  OutputSettings& FileTableStrip() { return lasPane_; }
  FilterStrip& ParameterStrip() { return parPane_; }
  FilterStrip& ChannelStrip() { return chanPane_; }

  // An empty path starts a new document, any other opens that ODF; false
  // when the document stays as it was (its changes not given up, the file
  // not opened). A document that cannot be read leaves an empty one.
  bool OpenDocumentFile(const std::string& path);
  // The ODF files opened last, newest first (the ODF Files menu's list).
  static constexpr size_t kRecentFileCount = 16;
  const std::vector<std::string>& RecentFiles() const { return recentFiles_.files(); }
  // Opens the listed file `index` (from 0); a file that cannot be opened
  // any more leaves the list. False when nothing was opened.
  bool OpenRecentFile(size_t index);
  void OnFileNew() { OpenDocumentFile(""); }
  // The ODF open dialog, then OpenDocumentFile.
  void OnFileOpen();
  // Save under the document's name (Save As for a new document).
  bool OnFileSave();
  bool OnFileSaveAs();
  // Where the ODF choosers start: the last ODF folder, else the File
  // Manager's area, else the home folder.
  std::string OdfStartFolder() const;

  // The window's start: a command line with /interactive preloads its
  // values; else a new document and, unless the settings say not to, the
  // start-up dialog.
  void StartWindow(const CAsciiOutCommandLineInfo& commandLine);
  void Preload(const CAsciiOutCommandLineInfo& commandLine);

  // Files dropped on the window.
  void OnDropFiles(const std::vector<std::string>& paths);
  // The window is to close: the settings are written; false while
  // conversions run.
  bool OnClose();
  // New, Open and Exit are refused while conversions run.
  bool FileCommandsEnabled() const { return !las_.IsAnyConversionRunning(); }

 private:
  // What became of an OpenDocumentFile.
  enum class OpenOutcome { opened, kept, notOpened };
  OpenOutcome OpenDocument(const std::string& path);
  void CloseDocument();
  // Asks whether to save a changed document before it goes, with Cancel
  // (and Esc) to keep it: false when it is to stay, after Cancel or a
  // save that did not happen.
  bool SaveModified();
  // The path goes to the front of the recent-file list, which is saved.
  void AddRecentFile(const std::string& path);

  WindowServices& window_;
  FilterStrip parPane_;
  FilterStrip chanPane_;
  CD2lDoc doc_;
  OutputSettings lasPane_;
  CLasView las_;
  CParView par_;
  CChanView chan_;
  platform::registry::RecentFileList recentFiles_;
};

}  // namespace asciiout
