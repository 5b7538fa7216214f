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

// Version 3.0: the tilde lines, then groups 2 to 9 into resultTable3.
//
// The start empties the wrapStructure table, shows the busy pointer and
// empties resultTable3, titles included. checkTildeLines3 runs first: its
// findings are recorded as check 1.7, and a failure to read the file ends
// the run as an error. Then dlmChar is set from the ~Version DLM value
// (dlmCharacter), the sections are found (whatever the result) and the
// titles written, so that group 6's titles name the data section; tilde-line
// findings end the run here, like a failing group, with the titles in
// place. Then versionTable ("Version"), wellTable ("Well") and the curve
// and parameter tables of the sections found are loaded, and:
//   2 checkVersionSection (dlmChar is set from DLM again afterwards),
//   3 checkSectionTitles (check 3.15 keeps its blank, shown only when the
//     group fails),
//   4 checkLineGrammar3 (check 4.4 preset empty),
//   5 checkWellSection3; unless it failed, STRT, STOP, STEP and NULL are
//     looked up in wellTable,
//   6 checkStrtStopStep while sectionsFound is on (stopRepaired cleared
//     first),
//   7 checkColumnData3, 8 checkAssociations3, 9 checkArrayChannels3.
//
// After each group: the progress (outside batch mode group / 9 in percent,
// "Doing check " + group + " (Press ESC to cancel...)"), the host's turn,
// the recording of the slots for a status of 1 or 0 (0 then ends the run as
// an error), the stop rule (the run ends once resultTable3 holds a failure;
// the busy pointer stays for the caller), then another turn and, when
// escPressed is on, the cancel question as in aaCertify2, after the
// group's outcomes were recorded.
//
// An error ends the run with 1 when escPressed is on (nothing logged) and
// otherwise with 0 and the command.log record "Error: VB Error in
// aaCertify3: " + description + ". Error #" + number, which is ". Error #0"
// after the prefix when nothing was raised (a status of 0, a cancel's
// error exit). The pointer is then reset.
int16_t aaCertify3(std::string path);

}  // namespace lasvet
