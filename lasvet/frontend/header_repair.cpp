/*
 * Turns the result table of a failed certification into one repair: the first filled outcome cell
 * is looked up in a fixed table of choices, whose matching row names the fix and its argument.
 * isRepairOffered only asks whether such a row exists, while runRepairFix copies the LAS file over
 * the working copy and then runs the fix. The fixes edit that copy, except the rename, which
 * changes the LAS file on disk and lasFile in the shared run state. One call deals with the first
 * failing check only.
 */
#include "lasvet/frontend/header_repair.h"

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/frontend/header_rewrite.h"
#include "lasvet/frontend/value_repairs.h"
#include "lasvet/frontend/work_files.h"
#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/run_state.h"
#include "platform/files/file_system.h"

namespace lasvet {

namespace {

constexpr int kOutcomeColumn = 0;

enum class Fix {
  none,
  extension,
  missingLines,
  versionValue,
  wrapValue,
  lineSyntax,
  indexValues,
  indexUnits,
};

struct RepairChoice {
  int16_t group;
  int16_t check;
  Fix fix;
  int16_t argument = 0;  // the line set or the mode
};

// The failing checks the repair takes on, and the fix of each.
constexpr RepairChoice kRepairChoices[] = {
    {1, 6, Fix::extension},
    {2, 2, Fix::missingLines, kVersionLineSet},
    {2, 3, Fix::missingLines, kVersionLineSet},
    {2, 4, Fix::versionValue},
    {2, 5, Fix::wrapValue},
    {4, 1, Fix::lineSyntax},
    {4, 2, Fix::lineSyntax},
    {4, 3, Fix::lineSyntax},
    {4, 4, Fix::lineSyntax},
    {4, 7, Fix::wrapValue},
    {5, 1, Fix::missingLines, kWellIndexLineSet},
    {5, 2, Fix::missingLines, kWellSiteLineSet},
    {6, 1, Fix::indexValues, kAllIndexValues},
    {6, 2, Fix::indexValues, kStrtValue},
    {6, 3, Fix::indexValues, kStopValue},
    {6, 4, Fix::indexValues, kStepValue},
    {6, 5, Fix::none},
    {6, 7, Fix::indexUnits},
};

// With nothing failed, group and check stay -1 and match no row, so the answer is nullptr, the
// same as for a failing check that has no row.
const RepairChoice* choiceFor(const ResultTable& table) {
  int16_t group = -1;
  int16_t check = -1;
  firstFailingCheck(table, group, check);
  for (const RepairChoice& choice : kRepairChoices) {
    if (choice.group == group && choice.check == check) return &choice;
  }
  return nullptr;
}

int16_t renameToLasExtension() {
  RunState& state = runState();
  const std::string renamed = changeExtension(state.lasFile, frontend_texts::kLasExtension);
  // An existing file of the new name is never replaced.
  if (!platform::rename_without_replacing(state.lasFile, renamed).ok()) return kRepairFailed;
  // Set only after the rename succeeded, so on failure the run state still names the file that
  // exists.
  state.lasFile = renamed;
  return kRepairRenamed;
}

int16_t applyFix(const RepairChoice& choice, const std::string& workingCopy) {
  switch (choice.fix) {
    case Fix::extension:
      return renameToLasExtension();
    case Fix::missingLines:
      return insertMissingLines(workingCopy, choice.argument);
    case Fix::versionValue:
      return repairVersionValue(workingCopy);
    case Fix::wrapValue:
      return repairWrapValue(workingCopy);
    case Fix::lineSyntax:
      return repairLineSyntax(workingCopy);
    case Fix::indexValues:
      return repairIndexValues(workingCopy, choice.argument);
    case Fix::indexUnits:
      return repairIndexUnits(workingCopy);
    // The row for 6.5 ends here: it counts as offered, yet its answer is kRepairFailed.
    case Fix::none:
      break;
  }
  return kRepairFailed;
}

}  // namespace

void firstFailingCheck(const ResultTable& table, int16_t& group, int16_t& check) {
  group = -1;
  check = -1;
  // Groups are the outer loop, so with outcomes at 4.1 and 2.5 the answer is 2 and 5.
  for (int g = 1; g <= table.lastGroup(); ++g) {
    for (int c = 1; c <= ResultTable::kLastCheck; ++c) {
      if (table.cell(c, kOutcomeColumn, g).empty()) continue;
      group = static_cast<int16_t>(g);
      check = static_cast<int16_t>(c);
      return;
    }
  }
}

bool isRepairOffered(const ResultTable& table) { return choiceFor(table) != nullptr; }

int16_t runRepairFix(const std::string& workingCopy, const ResultTable& table) {
  return orFailure(kRepairFailed, [&]() -> int16_t {
    int16_t group = -1;
    int16_t check = -1;
    firstFailingCheck(table, group, check);
    if (group == -1) return kRepairFailed;
    // The copy must come before applyFix, whose fixes edit what it put there. It also comes before
    // the lookup, so a failing check without a row still overwrites the working copy.
    if (!replaceWithCopy(runState().lasFile, workingCopy).ok()) return kRepairFailed;
    const RepairChoice* choice = choiceFor(table);
    return choice == nullptr ? kRepairFailed : applyFix(*choice, workingCopy);
  });
}

}  // namespace lasvet
