#include "lasvet/rules/certification_sequences.h"

#include <exception>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "lasvet/rules/array_checks.h"
#include "lasvet/rules/ascii_section_checks.h"
#include "lasvet/rules/association_checks.h"
#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/column_checks.h"
#include "lasvet/rules/command_log.h"
#include "lasvet/rules/index_checks.h"
#include "lasvet/rules/las_version.h"
#include "lasvet/rules/line_grammar_checks.h"
#include "lasvet/rules/line_structure_checks.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "lasvet/rules/section_title_checks.h"
#include "lasvet/rules/tilde_line_checks.h"
#include "lasvet/rules/version_checks.h"
#include "lasvet/rules/well_checks.h"
#include "lasvet/rules/window_actions.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr int kOutcomeColumn = 0;
constexpr int kWellGroup = 5;
constexpr int kRequiredMnemonicsCheck = 1;
constexpr int kCountryCheck = 2;
constexpr int kLineStructureGroup = 4;
constexpr int kDataLinesCheck = 6;
constexpr int16_t kFileGroup = 1;
constexpr size_t kTildeLineCheck = 7;

// What a step of the sequence decides: go on with the next group (none), or
// end the run with this result.
using RunEnd = std::optional<int16_t>;

// A group's slots: a single blank for the checks its routine owns (numbered
// from 1), empty text for the others.
GroupOutcomes presetSlots(std::initializer_list<int> owned) {
  GroupOutcomes slots;
  for (int check : owned) slots[static_cast<size_t>(check - 1)] = " ";
  return slots;
}

// How a sequence records an error exit that no raised error caused (a
// status of 0, a failed section search): the 1.2/2.0 sequence with its
// plain record, the 3.0 sequence as a raised error without description and
// with the number 0.
enum class QuietExit { plainRecord, emptyError };

// The end of a run that met an error, a status of 0 or a cancel: 1 while
// escPressed is on (a cancel; nothing is logged), else 0 and a record of
// the error in command.log.
int16_t errorExit(std::string_view sequence, const std::exception* raised, QuietExit quiet) {
  RunState& state = runState();
  int16_t result = kRunCancelled;
  if (!state.escPressed) {
    result = kRunFailed;
    std::string record;
    if (raised == nullptr && quiet == QuietExit::plainRecord) {
      record = std::string(texts::kSequenceErrorLead) + std::string(sequence) + std::string(texts::kSequenceErrorTail);
    } else {
      // Without a raised error the record names error 0, which has no
      // description: the runtime's state when nothing is pending.
      const platform::formsrt::FormsError error =
          raised == nullptr ? platform::formsrt::FormsError(0) : platform::formsrt::error_of(*raised);
      record = std::string(texts::kSequenceRuntimeErrorLead) + std::string(sequence) +
               std::string(texts::kSequenceRuntimeErrorName) + error.description() +
               std::string(texts::kSequenceErrorNumber) + std::to_string(error.number());
    }
    writeCommandLog(record);
  }
  setMousePointer(kDefaultPointer);
  return result;
}

int16_t errorExit2(const std::exception* raised) {
  return errorExit(texts::kCertify2Name, raised, QuietExit::plainRecord);
}

int16_t errorExit3(const std::exception* raised) {
  return errorExit(texts::kCertify3Name, raised, QuietExit::emptyError);
}

// A key press may have asked to cancel: outside batch mode the user is
// asked. True for Yes; otherwise the press is forgotten.
bool cancelConfirmed() {
  RunState& state = runState();
  if (!state.escPressed) return false;
  if (!state.batchMode &&
      state.host->messageBox({std::string(texts::kCancelQuestion), std::string(texts::kCancelTitle),
                              BoxIcon::none, BoxButtons::yesNo, BoxAnswer::no}) == BoxAnswer::yes) {
    return true;
  }
  state.escPressed = false;
  return false;
}

void showGroupProgress(int16_t group, int16_t lastGroup) {
  RunState& state = runState();
  if (state.batchMode) return;
  const int percent = *platform::formsrt::round_to_int16(100.0 * group / lastGroup);
  state.host->showProgress(percent, std::string(texts::kProgressLead) + std::to_string(group) +
                                        std::string(texts::kProgressTail));
}

// The curve-definition and parameter tables of the sections found; a table
// whose section was not found is emptied.
void loadLogTables(const std::string& path) {
  RunState& state = runState();
  state.curveTable.reset(6, 1);
  state.parameterTable.reset(6, 1);
  if (!state.curveSectionName.empty()) (void)readSectionLines(path, state.curveTable, state.curveSectionName);
  if (!state.parameterSectionName.empty())
    (void)readSectionLines(path, state.parameterTable, state.parameterSectionName);
}

// The section tables a version 1.2/2.0 run reads: a section's full name,
// else its short one.
void loadSectionTables2(const std::string& path) {
  RunState& state = runState();
  if (readSectionLines(path, state.versionTable, texts::kVersionSection) != -1)
    (void)readSectionLines(path, state.versionTable, texts::kShortVersion);
  if (readSectionLines(path, state.wellTable, texts::kWellSection) != -1)
    (void)readSectionLines(path, state.wellTable, texts::kShortWell);
  loadLogTables(path);
}

IndexParameters indexParameters() {
  const TextTable& well = runState().wellTable;
  return {tableValueOf(well, texts::kStrtMnemonic), tableValueOf(well, texts::kStopMnemonic),
          tableValueOf(well, texts::kStepMnemonic), tableValueOf(well, texts::kNullMnemonic)};
}

// After a version 1.2/2.0 group: the window's turn and the cancel
// question, the progress, the recording of the outcomes and the stop rule.
RunEnd afterGroup2(int16_t group, int16_t status, const GroupOutcomes& slots) {
  RunState& state = runState();
  state.host->yieldToEvents();
  if (cancelConfirmed()) return errorExit2(nullptr);
  showGroupProgress(group, static_cast<int16_t>(state.resultTable2.lastGroup()));
  if (status == 1 || status == 0) setGroupOutcomes(state.resultTable2, group, slots);
  if (status == 0) return errorExit2(nullptr);
  // A ~Well section that lacks only a country's mnemonics does not stop
  // the run: its finding is in check 5.2 and the later groups still run.
  const ResultTable& table = state.resultTable2;
  const bool onlyCountryMissing = table.cell(kRequiredMnemonicsCheck, kOutcomeColumn, kWellGroup).empty() &&
                                  !trim(table.cell(kCountryCheck, kOutcomeColumn, kWellGroup)).empty();
  if (!onlyCountryMissing && anyCheckFailed(table) == -1) return kRunEnded;
  return std::nullopt;
}

RunEnd runGroups2(const std::string& path) {
  RunState& state = runState();
  state.dlmChar = " ";
  if (findLogSections(path) != -1) return errorExit2(nullptr);
  loadSectionTables2(path);

  std::string wrap;
  GroupOutcomes slots = presetSlots({1, 2, 3, 4, 5, 6, 7, 8});
  int16_t status = checkVersionSection(wrap, slots);
  state.dlmChar = " ";
  if (RunEnd end = afterGroup2(2, status, slots)) return end;

  slots = presetSlots({1, 2, 3});
  status = checkSectionTitles(path, slots);
  if (RunEnd end = afterGroup2(3, status, slots)) return end;

  int16_t linesPerRecord = 0;
  int16_t fieldsPerRecord = 0;
  slots = presetSlots({1, 2, 3, 5, 6, 7});
  status = checkLineStructure2(path, wrap, linesPerRecord, fieldsPerRecord, slots);
  if (RunEnd end = afterGroup2(4, status, slots)) return end;

  slots = presetSlots({1, 2});
  status = checkWellSection(slots);
  if (trim(slots[0]).empty() && !slots[1].empty()) {
    state.resultTable2.cell(kCountryCheck, kOutcomeColumn, kWellGroup) = slots[1];
    status = -1;
  }
  IndexParameters index;
  if (status == -1) index = indexParameters();
  if (RunEnd end = afterGroup2(5, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4, 5, 6, 7});
  status = -1;
  if (state.resultTable2.cell(kDataLinesCheck, kOutcomeColumn, kLineStructureGroup).empty()) {
    state.stopRepaired = false;
    if (state.sectionsFound) status = checkStrtStopStep(path, index, wrap, slots);
  }
  if (RunEnd end = afterGroup2(6, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4});
  status = checkAsciiSection(path, wrap, linesPerRecord, fieldsPerRecord, slots);
  return afterGroup2(7, status, slots);
}

// The delimiter of the data lines, as the ~Version section's DLM line names
// it.
void setDelimiter3(const std::string& path) {
  std::string status;
  std::string unit;
  runState().dlmChar = dlmCharacter(getParamValue(path, texts::kDlmMnemonic, texts::kVersionSection, status, unit));
}

// After a version 3.0 group: the progress, the recording of the outcomes,
// the stop rule, then the window's turn and the cancel question.
RunEnd afterGroup3(int16_t group, int16_t status, const GroupOutcomes& slots) {
  RunState& state = runState();
  showGroupProgress(group, static_cast<int16_t>(state.resultTable3.lastGroup()));
  state.host->yieldToEvents();
  if (status == 1 || status == 0) setGroupOutcomes(state.resultTable3, group, slots);
  if (status == 0) return errorExit3(nullptr);
  if (anyCheckFailed(state.resultTable3) == -1) return kRunEnded;
  state.host->yieldToEvents();
  if (cancelConfirmed()) return errorExit3(nullptr);
  return std::nullopt;
}

// The tilde lines, recorded as check 1.7, and what the groups need: the
// delimiter, the sections found, the titles naming the data section and
// the section tables. Tilde-line findings end the run here, like a failing
// group, once the titles are written.
RunEnd prepareRun3(const std::string& path) {
  RunState& state = runState();
  state.resultTable3.clear();
  GroupOutcomes tildeLines;
  const int16_t tildeStatus = checkTildeLines3(path, tildeLines[kTildeLineCheck - 1]);
  if (tildeStatus == 0) return errorExit3(nullptr);
  if (tildeStatus == 1) setGroupOutcomes(state.resultTable3, kFileGroup, tildeLines);

  setDelimiter3(path);
  (void)findLogSections(path);
  initCheckCatalogue();
  if (anyCheckFailed(state.resultTable3) == -1) return kRunEnded;

  (void)readSectionLines(path, state.versionTable, texts::kVersionSection);
  (void)readSectionLines(path, state.wellTable, texts::kWellSection);
  loadLogTables(path);
  return std::nullopt;
}

RunEnd runGroups3(const std::string& path) {
  RunState& state = runState();
  if (RunEnd end = prepareRun3(path)) return end;

  std::string wrap;
  GroupOutcomes slots = presetSlots({1, 2, 3, 4, 5, 6, 7, 8, 9});
  int16_t status = checkVersionSection(wrap, slots);
  setDelimiter3(path);
  if (RunEnd end = afterGroup3(2, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
  status = checkSectionTitles(path, slots);
  if (RunEnd end = afterGroup3(3, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 5, 6, 7, 8, 9, 10, 11});
  status = checkLineGrammar3(path, slots);
  if (RunEnd end = afterGroup3(4, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4, 5, 6});
  status = checkWellSection3(slots);
  IndexParameters index;
  if (status != 0) index = indexParameters();
  if (RunEnd end = afterGroup3(5, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4, 5, 6, 7});
  state.stopRepaired = false;
  status = state.sectionsFound ? checkStrtStopStep(path, index, wrap, slots) : int16_t{-1};
  if (RunEnd end = afterGroup3(6, status, slots)) return end;

  slots = presetSlots({1, 2, 3});
  status = checkColumnData3(path, slots);
  if (RunEnd end = afterGroup3(7, status, slots)) return end;

  slots = presetSlots({1, 2});
  status = checkAssociations3(path, slots);
  if (RunEnd end = afterGroup3(8, status, slots)) return end;

  slots = presetSlots({1, 2, 3, 4, 5});
  status = checkArrayChannels3(path, slots);
  return afterGroup3(9, status, slots);
}

}  // namespace

int16_t aaCertify2(std::string path) {
  RunState& state = runState();
  state.wrapStructure.reset(7, 1);
  setMousePointer(kHourglassPointer);
  try {
    if (RunEnd end = runGroups2(path)) return *end;
  } catch (const std::exception& raised) {
    return errorExit2(&raised);
  }
  setMousePointer(kDefaultPointer);
  return kRunEnded;
}

int16_t aaCertify3(std::string path) {
  RunState& state = runState();
  state.wrapStructure.reset(7, 1);
  setMousePointer(kHourglassPointer);
  try {
    if (RunEnd end = runGroups3(path)) return *end;
  } catch (const std::exception& raised) {
    return errorExit3(&raised);
  }
  setMousePointer(kDefaultPointer);
  return kRunEnded;
}

}  // namespace lasvet
