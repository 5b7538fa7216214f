#pragma once
// The certification sequences: after the front end's file checks (group 1)
// and version sniff, the check groups of the file's version run one after
// the other into its result table, and the run stops after the first group
// that leaves a failure there.

#include <cstdint>
#include <string>

namespace lasvet {

// Results of a sequence.
inline constexpr int16_t kRunEnded = -1;     // all groups done, or stopped after a failing one
inline constexpr int16_t kRunCancelled = 1;  // the user answered Yes to the cancel question
inline constexpr int16_t kRunFailed = 0;     // a check routine or the sequence itself failed

// Versions 1.2 and 2.0: groups 2 to 7 into resultTable2.
//
// The start empties the wrapStructure table, shows the busy pointer, sets
// dlmChar to a blank, finds the sections (findLogSections; a failure ends
// the run as an error) and loads versionTable ("Version", else "V"),
// wellTable ("Well", else "W") and, when their sections were found,
// curveTable and parameterTable (emptied when not). Then:
//   2 checkVersionSection (dlmChar is set to a blank again afterwards),
//   3 checkSectionTitles,
//   4 checkLineStructure2 (lines and fields per record kept for group 7),
//   5 checkWellSection; a finding of check 5.2 alone is written into
//     resultTable2 at once and the group counts as passed; a passed group
//     looks STRT, STOP, STEP and NULL up in wellTable,
//   6 checkStrtStopStep, while check 4.6 is empty and sectionsFound is on
//     (stopRepaired is cleared first),
//   7 checkAsciiSection.
// Each group's slots are preset: a single blank for the checks its routine
// owns, empty text for the rest (check 4.4 is empty too).
//
// After each group the host gets a turn. When escPressed is on, outside
// batch mode the host asks "Do you want to cancel the certification in
// progress?" (Yes/No, No the default): Yes cancels before the group's
// outcomes are recorded; No, and always in batch mode, clears escPressed.
// Outside batch mode the progress shows group / 7 in percent and "Doing
// check " + group + " (Press ESC to cancel...)". A status of 1 records the
// group's fifteen slots; 0 records them and ends the run as an error. Then,
// unless check 5.1 is empty while 5.2 holds a finding, the run ends after
// any group once resultTable2 holds a failure (the busy pointer stays for
// the caller).
//
// An error ends the run with 1 when escPressed is on (nothing logged) and
// otherwise with 0 and a command.log record: "Error: Error in aaCertify2:"
// after a status of 0 or a failed section search, "Error: VB Error in
// aaCertify2: " + description + ". Error #" + number after a failure raised
// inside the sequence. The pointer is then reset.
int16_t aaCertify2(std::string path);

}  // namespace lasvet
