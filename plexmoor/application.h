#pragma once
// CPlexmoorApp: the one place that holds plexmoor's program-wide state
// (mode, input format, disk or tape input and output, channel filter, index
// interval, depth units, the flags the window thread shares with the
// workers, the exit code), its per-user settings, and the work the command
// line runs: the channel filter, the free-space check, the DLIS and LIS
// batch pipelines and the command-line driver. No window code: the program
// and its windows hold one of these and drive it.
//
// Batch runs print their progress and results on the console (standard
// output unless a caller gives another stream), their errors and warnings
// on the error stream (standard error unless a caller gives another).
// framesrv's own misuse texts go to the errors while an application object
// lives.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "converters/shell/disk_space.h"
#include "converters/view/dialog_services.h"
#include "platform/registry/profile.h"
#include "plexmoor/channel_filter.h"
#include "plexmoor/dlis_opening.h"

namespace plexmoor {

class CPlexmoorCommandLineInfo;
class WellioRoutines;

// What the start-up reads from the settings besides the state it sets.
struct StartupSettings {
  int showStartupDialog = 1;
  int displayOptions = 1;
};

// A help context as the help file knows it; `direct` contexts go to the
// help at once with the command given.
struct HelpTopic {
  uint32_t context = 0;
  bool direct = false;
};

class CPlexmoorApp {
 public:
  CPlexmoorApp();
  ~CPlexmoorApp();
  CPlexmoorApp(const CPlexmoorApp&) = delete;
  CPlexmoorApp& operator=(const CPlexmoorApp&) = delete;

  // ---- State (defaults as a new program starts) ----
  int m_bDlisInput = 1;     // 0: LIS input
  int m_bScan = 1;          // scan DLIS inputs for frames and index range
  int m_bInputOnDisk = 1;   // 0: input on a tape drive
  int m_bOutputOnDisk = 1;  // 0: output on a tape drive
  int m_nFilterKind = kProducerFilter;
  int m_bCombineMode = 0;  // 1 Combine, 0 Extract
  int m_bFeet = 1;         // depth index values in feet (0: meters)
  float m_fStartIndex = 0.0f;
  float m_fStopIndex = 0.0f;
  int m_bFullOutputSpec = 0;  // an extract's output names the whole output file
  std::string m_strInputTape;
  std::string m_strOutputTape;
  std::string m_strLastInputDir;
  std::string m_strFilterFile;
  int m_bWellioReady = 0;
  // Tape input needs the system family that has it: always so here.
  int m_bWinNT = 1;
  int m_nExtractPass = 0;
  int m_nExitCode = 0;
  std::vector<std::string> m_filterNames;
  int m_nFilterNameCount = 0;
  std::vector<std::string> m_inputFiles;

  // ---- Flags the window thread and a worker share ----
  int IsJobRunning() const { return m_bJobRunning.load(); }
  void SetJobRunning(int value) { m_bJobRunning.store(value); }
  int IsScanRunning() const { return m_bScanRunning.load(); }
  void SetScanRunning(int value) { m_bScanRunning.store(value); }
  int IsAbortRequested() const { return m_bAbort.load(); }
  void SetAbortRequested(int value) { m_bAbort.store(value); }

  int GetExtractPass() const { return m_nExtractPass; }
  void SetExtractPass(int pass) { m_nExtractPass = pass; }
  void SetExitCode(int code) { m_nExitCode = code; }
  int IsWellioReady() const { return m_bWellioReady; }
  void SetWellioReady() { m_bWellioReady = 1; }
  int IsWinNT() const { return m_bWinNT; }
  int GetFilterNameCount() const { return m_nFilterNameCount; }

  // ---- Status-pane texts ----
  std::string GetFormatPaneText() const;
  std::string GetScanPaneText() const;
  std::string GetOutputPaneText() const;
  std::string GetFilterPaneText() const;

  // ---- Settings: [Settings] of the user's Plexmoor.ini ----
  platform::registry::Profile GetProfile() const;
  // "Startup Mode" into m_bCombineMode, "Depth Units" into m_bFeet,
  // "FileFilterSpec" into m_strFilterFile when that file exists (else "");
  // gives "Show Startup Dlg" and "Display Options".
  StartupSettings ReadStartupSettings();
  // Writes "Depth Units"; the exit code when it is nonzero, else
  // `baseResult` (what the framework's own exit gives).
  int ExitInstance(int baseResult = 0);
  // The help file's context for one the program asks for.
  static HelpTopic MapHelpContext(uint32_t context);

  // ---- Console and errors ----
  void SetConsole(std::ostream& console) { console_ = &console; }
  std::ostream& Console() const { return *console_; }
  void SetErrors(std::ostream& errors) { errors_ = &errors; }
  std::ostream& Errors() const { return *errors_; }
  // The line that says where the disk file `file` ends inside one of its
  // records, else what its readers would pass over (converters::WalkInput),
  // or none: a tape or another device, a file whole and sound as far as
  // the walk can tell. The readers would take the cut for the end of the
  // data, or pass the damage over, and copy the rest as if it were whole.
  static std::optional<std::string> InputIncompleteText(const std::string& file);
  // True when InputIncompleteText finds the cut or the damage, said on
  // Errors().
  bool InputIncomplete(const std::string& file) const;
  // True when a combine's input `file`, matched by its pattern, is no file
  // the run can read (a folder, a pipe whose open would wait for ever, a
  // device, gone, not readable), said on Errors() (converters::
  // UnopenedFileLine).
  bool InputUnreadable(const std::string& file) const;
  // Why the DLIS input `file` did not open (`how`), one line naming it, to
  // follow the line that says it did not: a version 2 storage unit (its
  // label says so) whose first logical file could not be read as version 2
  // data (sets of version 1 form under a version 2 label); else no storage
  // set, no logical file (no FILE-HEADER record), or a first logical file
  // that could not be read.
  static std::string DlisInputNotOpenedText(const std::string& file, DlisOpening how);

  // ---- Channel filter ----
  // Reads m_filterNames and m_nFilterNameCount from the file and prints
  // their count: 1 when it names at least one channel.
  int ReadFilterFile(const std::string& path);
  int IsFilterName(const std::string& name) const;
  // The selection of m_nFilterKind over the input's frame types, index
  // channels classed "372-CUSTOMER" promoted on the input's channel
  // objects; prints the outcome. Throws framesrv::e66_Exception.
  void ApplyChannelFilter(framesrv::Rp66File::FrameList& frames, ChannelSelection& selection);
  // m_inputFiles: the files the pattern matches, sorted, without the
  // combine's `output` and without the default output of a combine of the
  // pattern (an earlier combine's output is no input of the next; said on
  // the console).
  void ExpandInputPattern(const std::string& pattern, const std::string& output);

  // ---- Batch DLIS pipelines ----
  // The divisor that turns index values in these units into feet or meters
  // (by m_bFeet) or seconds.
  float GetIndexDivisor(const std::string& units) const;
  // Each (or the named) logical file of the input as a storage set of its
  // own under `output` (a folder ending in "/", or with fullOutputSpec the
  // file itself), whole or, with a filter or an interval, frame by frame:
  // 1, or 0 after a failure.
  int ExtractDlisBatch(const std::string& input, const std::string& fileToExtract,
                       const std::string& output, bool interval, bool fullOutputSpec);
  // The single-file inputs the pattern matches, in order, as one storage
  // set with the first input's label: 1, or 0 after a failure.
  int CombineDlisBatch(const std::string& pattern, const std::string& output);
  // The logical files of the DLIS input `input` on disk (0 when it does not
  // open).
  int CountDlisFiles(const std::string& input);

  // ---- Batch LIS pipelines (LU 1 the input, LU 2 the output) ----
  // Each (or the named) logical file of the LIS set `input` as a set of its
  // own under `output` (a folder ending in "/", a tape, or with
  // fullOutputSpec the file itself): 1, or 0 after a failure.
  int ExtractLisBatch(const std::string& input, const std::string& fileToExtract,
                      const std::string& output, bool fullOutputSpec = false);
  // The LIS sets the pattern matches, in order, as one set, each file
  // numbered above the one before: 1, or 0 after a failure.
  int CombineLisBatch(const std::string& pattern, const std::string& output);
  // The logical files of the LIS set `input`, counted up to 2 (0 when it
  // does not open).
  int CountLisFiles(const std::string& input);
  // The wellio the LIS pipelines call: the library unless a test gives
  // another.
  WellioRoutines& Wellio() const { return *wellio_; }
  void SetWellio(WellioRoutines& wellio) { wellio_ = &wellio; }

  // ---- The command line ----
  // Runs what a parsed command line asks for: nonzero when the window is to
  // be opened, 0 when the run is over (its exit code in m_nExitCode).
  int RunCommandLine(CPlexmoorCommandLineInfo& commandLine);
  // Whether the output's disk has more free bytes than the input holds,
  // said on the console (or, with boxes, asked of the user): 1 go on; 0
  // short; -1 the free space unknown; -2 the input not opened.
  int CheckOutputDiskSpace(const std::string& input, const std::string& output,
                           platform::ui::MessageBoxes* boxes = nullptr);
  // How the free space is learnt (tests answer for themselves).
  void SetFreeSpaceQuery(converters::FreeSpaceQuery query) { freeSpace_ = std::move(query); }

  // ---- The window's outside program and devices ----
  // Starts the listing viewer (dlispeek) on a file or a tape: true when it
  // started. Tests record the targets instead.
  using ViewerStarter = std::function<bool(const std::string& target)>;
  bool StartViewer(const std::string& target);
  void SetViewerStarter(ViewerStarter starter) { viewerStarter_ = std::move(starter); }
  // This machine's tape drives, as the tape dialogs list them. Tests
  // answer for themselves.
  const converters::TapeDriveLister& TapeDrives() const { return tapeDrives_; }
  void SetTapeDriveLister(converters::TapeDriveLister lister) { tapeDrives_ = std::move(lister); }

 private:
  std::atomic<int> m_bJobRunning{0};
  std::atomic<int> m_bScanRunning{0};
  std::atomic<int> m_bAbort{0};
  std::ostream* console_;
  std::ostream* errors_;
  WellioRoutines* wellio_;
  converters::FreeSpaceQuery freeSpace_;
  ViewerStarter viewerStarter_;
  converters::TapeDriveLister tapeDrives_ = converters::LocalTapeDrives;
};

}  // namespace plexmoor
