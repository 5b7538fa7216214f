#pragma once
// The run state of lasvet: the values of the current certification that the
// rules and the front end share. One certification runs at a time, on one
// thread, so the state is one process-wide object without locks.
//
// Flags are bool here (on is true); the routines' own results keep their
// 16-bit codes (-1, 0, 1).

#include <cstdint>
#include <string>
#include <vector>

#include "lasvet/rules/host.h"
#include "lasvet/rules/result_table.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/text_table.h"
#include "platform/formsrt/field_splitter.h"

namespace lasvet {

// The version of a file not yet sniffed.
inline constexpr float kNoLasVersion = -999.25f;
// The most-frequent index before any call has found one.
inline constexpr int16_t kNoMostFrequentIndex = 32766;

struct RunState {
  std::string lasFile;  // the LAS file being certified
  std::string logFile;  // the run's log file
  float lasVersion = kNoLasVersion;
  std::string dlmChar;  // the delimiter of the data lines
  bool doWrap = false;  // run the WRAP checks of versions 1.2 and 2.0
  bool writeLog = false;
  bool showDetails = false;
  bool batchMode = false;  // the run comes from the command line
  bool escPressed = false;

  std::string dataSectionName;
  std::string curveSectionName;
  std::string parameterSectionName;
  bool sectionsFound = false;

  SectionIndex sectionIndex = SectionIndex(1);
  SectionGroups sectionGroups = SectionGroups(1);  // entry 0 unused
  TextTable versionTable{6, 1};
  TextTable wellTable{6, 1};
  TextTable curveTable{6, 1};
  TextTable parameterTable{6, 1};
  TextTable wrapStructure{7, 1};
  bool stopRepaired = false;
  // The last result of mostFrequentIndex.
  int16_t mostFrequent = kNoMostFrequentIndex;

  ResultTable resultTable3{9};
  ResultTable resultTable2{7};

  // The fields of a split line.
  std::vector<std::string> lineFields{std::string()};

  // The one field splitter of the program: its separator and quote option
  // stay as the last routine that split left them.
  platform::formsrt::FieldSplitter awk;

  // The program's current message (the window's verdict banner); empty in
  // batch mode, where there is no window.
  std::string errAt;

  // Never null: the batch host until a window puts its own here.
  Host* host = &batchHost();
};

RunState& runState();

// The versions the rules tell apart.
inline constexpr float kLasVersion12 = 1.2f;
inline constexpr float kLasVersion3 = 3.0f;

// The version 3.0 rules hold only while lasVersion is exactly 3.0; any
// other version (not yet sniffed included) takes those of 1.2 and 2.0.
inline bool usesVersion3Rules() { return runState().lasVersion == kLasVersion3; }

// The delimiter of the data lines: dlmChar, a blank when it is empty.
inline std::string dataDelimiter() {
  const std::string& delimiter = runState().dlmChar;
  return delimiter.empty() ? std::string(" ") : delimiter;
}

// Start-up sizing and reset: fresh, empty section, wrap-structure and result
// tables, an index with entry 0 only, one empty split field; lasVersion
// -999.25, lasFile and dlmChar empty, the most-frequent index 32766. The
// other fields keep their values.
void initTables();

}  // namespace lasvet
