/*
 * Checks that the associations written in a LAS 3.0 file's definition lines lead to defined
 * mnemonics and do not run in circles. The rows of the header, curve definition and parameter
 * sections are first gathered into one table, so a name may be defined in another section than the
 * one using it. One pass over that table then looks up each name, and a second follows chains of
 * associations. The section index and the delimiter come from the run state and must be set
 * beforehand: without index entries past 0 there are no rows and the answer is -1.
 */
#include "lasvet/rules/association_checks.h"

#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr int kColumns = 6;
constexpr int kMnemonicColumn = 0;
constexpr int kUnitColumn = 1;
constexpr int kValueColumn = 2;
constexpr int kDescriptionColumn = 3;
constexpr int kAssociationColumn = 5;
constexpr size_t kMissingSlot = 0;
constexpr size_t kCircularSlot = 1;

std::string rowLine(const TextTable& rows, int row) {
  // The line end is added after the quoting, so it stays outside the quoted text.
  return quotedLine(rows.cell(kMnemonicColumn, row) + std::string(texts::kRowDot) + rows.cell(kUnitColumn, row) +
                    std::string(texts::kRowValueGap) + rows.cell(kValueColumn, row) + std::string(texts::kRowColon) +
                    rows.cell(kDescriptionColumn, row) + std::string(texts::kRowBar) +
                    rows.cell(kAssociationColumn, row)) +
         std::string(texts::kCrLf);
}

std::vector<std::string> associationNames(const std::string& text) {
  const std::string& delimiter = runState().dlmChar;
  // A blank delimiter takes the other splitter, which drops the blanks around names.
  if (delimiter != " ") return splitAtEvery(text, delimiter);
  std::vector<std::string> names;
  splitTrimmed(text, names, " ");
  return names;
}

}  // namespace

void collectParameterRows(const std::string& path, TextTable& table) {
  // Row 0 is a placeholder, as in the section tables, so rows count from 1 and a table of one row
  // is empty.
  table.reset(kColumns, 1);
  const SectionIndex& index = runState().sectionIndex;
  for (size_t entry = 1; entry < index.size(); ++entry) {
    const int16_t kind = index[entry].kind;
    if (kind != kHeaderKind && kind != kCurveDefinitionKind && kind != kParameterKind) continue;
    TextTable section;
    (void)readSectionLines(path, section, index[entry].name);
    for (int row = 1; row < section.rows(); ++row) {
      table.appendRow();
      for (int column = 0; column < kColumns; ++column)
        table.cell(column, table.rows() - 1) = section.cell(column, row);
    }
  }
}

int findMnemonicRow(const TextTable& table, std::string_view name) {
  // A blank name would otherwise match a row with an empty mnemonic. With duplicate mnemonics the
  // first row in index order wins.
  if (trim(name).empty()) return -1;
  for (int row = 1; row < table.rows(); ++row) {
    if (platform::formsrt::equals_nocase(table.cell(kMnemonicColumn, row), name)) return row;
  }
  return -1;
}

int16_t checkAssociations3(const std::string& path, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    TextTable rows;
    // Gathering comes before the slots are cleared, so an exception here leaves them as the caller
    // set them.
    collectParameterRows(path, rows);
    std::string& missing = slots[kMissingSlot];
    std::string& circular = slots[kCircularSlot];
    missing.clear();
    circular.clear();
    // The names of each row that has associations; none for the others.
    std::vector<std::vector<std::string>> names(static_cast<size_t>(rows.rows()));
    for (int row = 1; row < rows.rows(); ++row) {
      const std::string& associations = rows.cell(kAssociationColumn, row);
      if (!associations.empty()) names[static_cast<size_t>(row)] = associationNames(associations);
    }

    for (int row = 1; row < rows.rows(); ++row) {
      for (const std::string& name : names[static_cast<size_t>(row)]) {
        const int defined = findMnemonicRow(rows, name);
        if (defined == -1) {
          missing += std::string(texts::kAssociationNotFoundLead) + name +
                     std::string(texts::kAssociationNotFoundTail) + std::string(texts::kCrLf) + rowLine(rows, row);
        } else if (defined == row) {
          circular += std::string(texts::kSelfAssociation) + rowLine(rows, row);
        }
      }
    }

    // Each chain follows the first association of every row it reaches and
    // ends at a row without associations, at a name no row defines, or at a
    // name already on it. It always ends: a row reached twice has put its
    // mnemonic on the chain, and the name that leads to it again is that
    // mnemonic.
    for (int row = 1; row < rows.rows(); ++row) {
      if (names[static_cast<size_t>(row)].empty()) continue;
      std::string visited(trim(rows.cell(kMnemonicColumn, row)));
      // Each association of the starting row begins a chain of its own; only the rows reached
      // later are followed by their first one alone.
      for (const std::string& name : names[static_cast<size_t>(row)]) {
        std::string current = name;
        for (int next = findMnemonicRow(rows, current); next != -1 && !names[static_cast<size_t>(next)].empty();
             next = findMnemonicRow(rows, current)) {
          const std::string& first = names[static_cast<size_t>(next)].front();
          // The blanks make whole names match, so "RES" is not found in " RES2 ". With A naming B
          // and B naming A, the chain from A starts as "A", becomes "A B " at row B and returns to
          // A, whose first name B is now found: A's row is reported. The chain from B reports B's
          // row likewise.
          if (platform::formsrt::contains_nocase(visited, " " + first + " ")) {
            circular += std::string(texts::kCircularAssociation) + std::string(texts::kCrLf) + rowLine(rows, next);
            break;
          }
          visited += " " + rows.cell(kMnemonicColumn, next) + " ";
          current = first;
        }
      }
    }
    return missing.empty() && circular.empty() ? -1 : 1;
  });
}

}  // namespace lasvet
