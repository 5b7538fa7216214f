#pragma once
// The commands of dlispeek's windows, by id, and the texts of its frame.

namespace dlispeek_commands {

inline constexpr int kOpen = 57601;
inline constexpr int kClose = 57602;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrint = 57607;
inline constexpr int kExit = 57665;
// The recent-file list's entries, newest first.
inline constexpr int kRecentFile1 = 57616;
inline constexpr int kRecentFileCount = 8;
inline constexpr int kNewWindow = 57648;
inline constexpr int kArrangeIcons = 57649;
inline constexpr int kOpenTape = 32773;
inline constexpr int kToolBar = 59392;
inline constexpr int kStatusBar = 59393;
inline constexpr int kOptions = 32771;
inline constexpr int kRefreshCurrent = 32775;
inline constexpr int kRefreshAll = 32777;
inline constexpr int kCascade = 57650;
inline constexpr int kTile = 57651;
inline constexpr int kHelpTopics = 57667;
inline constexpr int kContextHelp = 57669;
inline constexpr int kGettingStarted = 32778;
inline constexpr int kTutorial = 32779;
inline constexpr int kSupport = 32772;
inline constexpr int kAbout = 57664;

// The help contexts of the three help-topic commands: 0x10000 plus the id.
inline constexpr unsigned long kHelpContextBase = 0x10000;

}  // namespace dlispeek_commands
