#include "lasvet/rules/array_checks.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/parameter_fields.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_tables.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::trim;

constexpr size_t kNoIndexSlot = 0;
constexpr size_t kSequenceSlot = 1;
constexpr size_t kGroupingSlot = 2;
constexpr size_t kSpacingSlot = 3;
constexpr size_t kUnitSlot = 4;
constexpr size_t npos = std::string_view::npos;
// Whole numbers a double holds exactly; past them an element number means
// nothing.
constexpr double kLargestIndex = 9007199254740992.0;

// A definition line as the array checks see it.
struct DefinitionRow {
  std::string mnemonic;
  std::string baseName;
  std::string unit;
  std::string format;  // as written, "A" and ";" parts included
  int64_t index = -1;
};

bool isArrayFormat(std::string_view format) {
  return !format.empty() && (format.front() == texts::kArrayFormatMark || format.front() == 'a');
}

std::vector<DefinitionRow> definitionRows(const std::string& path, const std::string& section) {
  TextTable table;
  std::vector<std::string> lines;
  (void)readSectionLines(path, table, section, lines);
  std::vector<DefinitionRow> rows;
  for (int row = 1; row < table.rows(); ++row) {
    const std::string& mnemonic = table.cell(0, row);
    rows.push_back({mnemonic, arrayBaseName(mnemonic), table.cell(1, row),
                    writtenFormat(lines[static_cast<size_t>(row - 1)]), arrayIndex(mnemonic)});
  }
  return rows;
}

void addLine(std::string& outcome, const std::string& text) {
  outcome += text;
  outcome += texts::kCrLf;
}

// The elements of the array that begins at row `first`, in the rows from
// there on: their numbers count up from 1, no other channel comes between
// them, and all have the first one's number of format parts and unit. The
// first fault found ends the array's checks.
void judgeArray(const std::vector<DefinitionRow>& rows, size_t first, GroupOutcomes& slots) {
  const std::string& base = rows[first].baseName;
  int64_t elements = 0;
  size_t parts = 0;
  std::string unit;
  for (size_t row = first; row < rows.size(); ++row) {
    const DefinitionRow& element = rows[row];
    if (!equals_nocase(element.baseName, base)) {
      if (row + 1 == rows.size()) continue;
      const auto later = std::find_if(rows.begin() + static_cast<std::ptrdiff_t>(row), rows.end(),
                                      [&](const DefinitionRow& other) { return equals_nocase(other.baseName, base); });
      // Without a later element no later row finds one either.
      if (later != rows.end()) addLine(slots[kGroupingSlot], quotedLine(later->mnemonic));
      return;
    }
    if (element.index != elements + 1) {
      addLine(slots[kSequenceSlot], quotedLine(element.mnemonic));
      return;
    }
    ++elements;
    const size_t elementParts = splitAtEvery(element.format, texts::kFormatPartSeparator).size();
    if (elements == 1) {
      parts = elementParts;
      unit = element.unit;
    } else if (elementParts != parts) {
      addLine(slots[kSpacingSlot],
              quotedLine(element.mnemonic) + std::string(texts::kFormatWas) + quotedLine(element.format) +
                  std::string(texts::kFormatClose));
      return;
    } else if (!equals_nocase(element.unit, unit)) {
      addLine(slots[kUnitSlot], quotedLine(element.mnemonic) + std::string(texts::kUnitWas) +
                                    quotedLine(element.unit) + std::string(texts::kFirstUnitWas) + quotedLine(unit));
      return;
    }
  }
}

// The arrays of one definition section, each judged at its first row
// unless an earlier one was judged under the same name. An array that does
// not begin with element 1 ends the section's checks.
void judgeArrays(const std::vector<DefinitionRow>& rows, std::vector<std::string>& examined, GroupOutcomes& slots) {
  for (size_t row = 0; row < rows.size(); ++row) {
    if (!isArrayFormat(rows[row].format)) continue;
    const std::string& base = rows[row].baseName;
    if (std::any_of(examined.begin(), examined.end(), [&](const std::string& name) { return equals_nocase(name, base); }))
      continue;
    examined.push_back(base);
    if (rows[row].index != 1) {
      slots[kSequenceSlot] += quotedLine(rows[row].mnemonic) + std::string(texts::kFirstElementMark);
      return;
    }
    judgeArray(rows, row, slots);
  }
}

}  // namespace

int64_t arrayIndex(std::string_view mnemonic) {
  const std::string_view text = trim(mnemonic);
  const size_t open = text.find('[');
  const size_t close = text.find(']');
  if (open == npos || close == npos || close + 1 != text.size()) return -1;
  const std::string_view number = text.substr(open + 1, close - open - 1);
  if (!platform::formsrt::IsNumeric(number)) return -1;
  const double value = std::nearbyint(platform::formsrt::CDbl(number));
  return std::fabs(value) <= kLargestIndex ? static_cast<int64_t>(value) : -1;
}

int16_t checkArrayChannels3(const std::string& path, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    std::vector<std::string> examined;
    const SectionIndex& index = runState().sectionIndex;
    for (size_t entry = 1; entry < index.size(); ++entry) {
      if (index[entry].kind != kCurveDefinitionKind) continue;
      const std::vector<DefinitionRow> rows = definitionRows(path, index[entry].name);
      std::string& unnumbered = slots[kNoIndexSlot];
      unnumbered.clear();
      for (const DefinitionRow& row : rows) {
        if (isArrayFormat(row.format) && row.index == -1) addLine(unnumbered, row.mnemonic);
      }
      if (!unnumbered.empty()) break;
      for (size_t slot = kSequenceSlot; slot <= kUnitSlot; ++slot) slots[slot].clear();
      judgeArrays(rows, examined, slots);
    }
    for (size_t slot = kNoIndexSlot; slot <= kUnitSlot; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet
