/*
 * Fills and reads the result tables: initCheckCatalogue copies the catalogue texts into the title
 * cells, setGroupOutcomes puts a group's outcomes beside them, and anyCheckFailed scans those
 * outcomes to tell a sequence whether to stop. Titles and outcomes sit in separate cells, so
 * either can be rewritten without touching the other.
 */
#include "lasvet/rules/check_catalogue.h"

#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"

namespace lasvet {

namespace {

constexpr int kTitleColumn = 2;
constexpr int kOutcomeColumn = 0;

std::string titleText(const texts::Title& title, const std::string& dataSection) {
  std::string text(title.lead);
  if (title.namesDataSection) text += dataSection;
  text += title.tail;
  return text;
}

template <size_t Groups>
void writeTitles(ResultTable& table, const texts::Title (&catalogue)[Groups][16],
                 const std::string& dataSection) {
  // Element 0 of the catalogue is skipped, which keeps its indexes equal to the table's group
  // numbers.
  for (int group = 1; group < static_cast<int>(Groups); ++group) {
    table.cell(0, 0, group) = titleText(catalogue[group][0], dataSection);
    for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
      table.cell(check, kTitleColumn, group) = titleText(catalogue[group][check], dataSection);
    }
  }
}

}  // namespace

void initCheckCatalogue() {
  RunState& state = runState();
  writeTitles(state.resultTable3, texts::kCatalogue3, state.dataSectionName);
  writeTitles(state.resultTable2, texts::kCatalogue2, state.dataSectionName);
  // Has to follow writeTitles, which has just written this title whatever doWrap says.
  if (!state.doWrap)
    state.resultTable2.cell(texts::kWrapLengthCheck, kTitleColumn, texts::kWrapLengthGroup).clear();
}

void setGroupOutcomes(ResultTable& table, int16_t group, const GroupOutcomes& outcomes) {
  for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
    // Empty outcomes are written as well, so a group's earlier findings do not linger.
    table.cell(check, kOutcomeColumn, group) = outcomes[static_cast<size_t>(check - 1)];
  }
}

int16_t anyCheckFailed(const ResultTable& table) {
  for (int group = 1; group <= table.lastGroup(); ++group) {
    for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
      if (!table.cell(check, kOutcomeColumn, group).empty()) return -1;
    }
  }
  return 0;
}

}  // namespace lasvet
