#include "lasvet/rules/version_checks.h"

#include <array>
#include <string_view>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_tables.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::trim;

constexpr size_t kVersionSlots = 9;
// tableValueOf's answer for a mnemonic the table does not hold.
constexpr std::string_view kAbsent = " ";

bool versionSectionIndexed() {
  const bool shortName = !usesVersion3Rules();
  const SectionIndex& index = runState().sectionIndex;
  for (size_t i = 1; i < index.size(); ++i) {
    if (equals_nocase(index[i].name, texts::kVersionSection) ||
        (shortName && equals_nocase(index[i].name, texts::kShortVersion))) {
      return true;
    }
  }
  return false;
}

// The finding about the VERS value; empty when it is 1.2, 2 or 3 (3 not
// written with an exponent) and equals the sniffed version, which then
// takes the value again.
std::string versValueFinding(const std::string& vers) {
  if (!platform::formsrt::IsNumeric(vers)) return std::string(texts::kVersNotANumber) + quotedLine(vers);
  const double value = platform::formsrt::CDbl(vers);
  const bool valid = value == 1.2 || value == 2.0 ||
                     (value == 3.0 && !platform::formsrt::contains_nocase(vers, "E"));
  if (!valid) {
    return std::string(texts::kInvalidVersLead) + quotedLine(vers) + std::string(texts::kInvalidVersTail);
  }
  RunState& state = runState();
  const float single = static_cast<float>(value);
  if (single != state.lasVersion) {
    return std::string(texts::kMismatchedVersLead) + quotedLine(vers) + std::string(texts::kMismatchedVersAnd) +
           platform::formsrt::version_text(state.lasVersion) +
           std::string(texts::kMismatchedVersTail);
  }
  state.lasVersion = single;
  return {};
}

std::string dlmValueFinding(const std::string& dlm) {
  if (equals_nocase(dlm, texts::kDlmSpace) || equals_nocase(dlm, texts::kDlmComma) ||
      equals_nocase(dlm, texts::kDlmTab)) {
    return {};
  }
  const std::string_view trimmed = trim(dlm);
  if (trimmed.empty()) return std::string(texts::kDlmNoValue);
  if (dlm.find('\t') != std::string::npos) return std::string(texts::kDlmTabCharacter);
  if (trimmed == ",") return std::string(texts::kDlmCommaCharacter);
  return std::string(texts::kInvalidDlmLead) + quotedLine(dlm);
}

}  // namespace

int16_t checkVersionSection(std::string& wrapValue, GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    const bool version3 = usesVersion3Rules();
    for (size_t slot = 0; slot < kVersionSlots; ++slot)
      slots[slot] = version3 || slot < 6 ? " " : "";

    if (!versionSectionIndexed()) {
      slots[0] = texts::kVersionNotFound;
      return 1;
    }
    slots[0].clear();
    const TextTable& table = runState().versionTable;
    const std::string vers = tableValueOf(table, texts::kVersMnemonic);
    slots[1] = vers == kAbsent ? texts::kVersMissing : std::string_view();
    wrapValue = tableValueOf(table, texts::kWrapMnemonic);
    slots[2] = wrapValue == kAbsent ? texts::kWrapMissing : std::string_view();
    slots[3].clear();
    std::string dlm(kAbsent);
    if (version3) {
      dlm = tableValueOf(table, texts::kDlmMnemonic);
      if (dlm == kAbsent) slots[3] = texts::kDlmMissing;
    }
    for (size_t slot = 0; slot < 4; ++slot) {
      if (!slots[slot].empty()) return 1;
    }

    slots[4] = versValueFinding(vers);
    if (version3) {
      slots[5] = equals_nocase(wrapValue, texts::kNo)
                     ? std::string()
                     : std::string(texts::kInvalidWrapLead) + quotedLine(wrapValue) +
                           std::string(texts::kInvalidWrapTail3);
      slots[6] = dlmValueFinding(dlm);
    } else {
      // Versions 1.2 and 2.0 show the VERS value as their check 2.4 and
      // the WRAP value as 2.5.
      slots[3] = std::move(slots[4]);
      slots[6].clear();
      slots[7].clear();
      slots[4] = equals_nocase(wrapValue, texts::kYes) || equals_nocase(wrapValue, texts::kNo)
                     ? std::string()
                     : std::string(texts::kInvalidWrapLead) + quotedLine(wrapValue) +
                           std::string(texts::kInvalidWrapTail2);
    }

    // How often VERS, WRAP and DLM stand in the section, and the row of
    // the last of each.
    static constexpr std::array<std::string_view, 3> kMnemonics = {
        texts::kVersMnemonic, texts::kWrapMnemonic, texts::kDlmMnemonic};
    static constexpr std::array<std::string_view, 3> kNotFirst = {
        texts::kVersNotFirst, texts::kWrapNotFirst, texts::kDlmNotFirst};
    std::array<int, 3> counts{};
    std::array<int, 3> lastRows{};
    for (int row = 1; row < table.rows(); ++row) {
      for (size_t m = 0; m < kMnemonics.size(); ++m) {
        if (!equals_nocase(table.cell(0, row), kMnemonics[m])) continue;
        ++counts[m];
        lastRows[m] = row;
      }
    }
    slots[8].clear();
    if (!version3) slots[5].clear();
    if (counts[0] > 1 || counts[1] > 1 || counts[2] > 1) {
      // The order check gives way to the duplicates: its slot keeps the
      // blank of a check not performed.
      slots[8] = version3 ? texts::kDuplicateVersionLines3 : texts::kDuplicateVersionLines2;
      if (!version3) slots[5] = slots[8];
    } else if (version3) {
      slots[7].clear();
      for (size_t m = 0; m < kMnemonics.size(); ++m) {
        if (lastRows[m] >= 1 && lastRows[m] <= 3) continue;
        slots[7] += std::string(kNotFirst[m]) + std::to_string(lastRows[m]) +
                    std::string(texts::kOrdinalEnding) + std::string(texts::kCrLf);
      }
    }

    for (size_t slot = 0; slot < kVersionSlots; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet
