#include "lasvet/rules/well_checks.h"

#include <span>
#include <string>
#include <string_view>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/value_routines.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;
using Mnemonics = std::span<const std::string_view>;

constexpr int kCountryCheck = 2;
constexpr int kWellGroup = 5;
constexpr int kTitleColumn = 2;

bool isPresent(std::string_view mnemonic) {
  const std::string& list = runState().wellTable.cell(0, 0);
  return contains_nocase(list, " " + std::string(mnemonic) + " ");
}

// Each mnemonic of the set that is not present, followed by `ending`.
std::string missingOf(Mnemonics set, std::string_view ending) {
  std::string missing;
  for (std::string_view mnemonic : set) {
    if (!isPresent(mnemonic)) missing += std::string(mnemonic) + std::string(ending);
  }
  return missing;
}

// Every "GDAT" of the list replaced by a line end.
std::string datumAsLineEnd(std::string list) {
  const std::string_view datum = texts::kDatumMnemonic;
  for (size_t at = list.find(datum); at != std::string::npos; at = list.find(datum, at)) {
    list.replace(at, datum.size(), texts::kCrLf);
    at += texts::kCrLf.size();
  }
  return list;
}

}  // namespace

int16_t checkWellSection(GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    slots[0] = " ";
    slots[1] = " ";
    slots[0] = missingOf(texts::kRequiredWellMnemonics, texts::kListSeparator);
    if (!slots[0].empty()) slots[0].insert(0, texts::kMissingRequiredLead);

    const std::string canadian = missingOf(texts::kCanadianSet2, texts::kListSeparator);
    const std::string us = missingOf(texts::kUsSet2, texts::kListSeparator);
    std::string& title = runState().resultTable2.cell(kCountryCheck, kTitleColumn, kWellGroup);
    if (canadian.empty() && !us.empty()) title += texts::kCanadianTitleSuffix;
    if (us.empty() && !canadian.empty()) title += texts::kUsTitleSuffix;

    slots[1].clear();
    if (!canadian.empty() && !us.empty()) {
      slots[1] = std::string(texts::kCanadianSetMissing) + canadian + std::string(texts::kUsSetMissing) + us;
    }
    return slots[0].empty() && slots[1].empty() ? -1 : 1;
  });
}

int16_t checkWellSection3(GroupOutcomes& slots) {
  return orFailure<int16_t>(0, [&]() -> int16_t {
    slots[0] = missingOf(texts::kRequiredWellMnemonics, texts::kCrLf);

    const TextTable& table = runState().wellTable;
    int ctryRow = 0;
    for (int row = 1; row < table.rows() && ctryRow == 0; ++row) {
      if (equals_nocase(table.cell(0, row), texts::kCountryMnemonic)) ctryRow = row;
    }
    slots[1].clear();
    if (ctryRow == 0) {
      slots[1] = " ";
    } else {
      const std::string& country = table.cell(2, ctryRow);
      slots[2].clear();
      if (!country.empty() && country.size() != 2) slots[2] = quotedLine(country) + std::string(texts::kCrLf);
      // Only the first two characters need to be letters.
      slots[3].clear();
      if (country.size() >= 2 && (!isLetter(country.substr(0, 1)) || !isLetter(country.substr(1, 1))))
        slots[3] = quotedLine(country) + std::string(texts::kCrLf);
      slots[4].clear();
      if (equals_nocase(country, texts::kCanadianCountry)) {
        slots[4] = missingOf(texts::kCanadianSet3, texts::kCrLf);
      } else if (equals_nocase(country, texts::kUsCountry)) {
        slots[4] = missingOf(texts::kUsSet3, texts::kCrLf);
      }
    }

    const std::string grid = missingOf(texts::kGridLocationSet, texts::kListSeparator);
    const std::string latLong = missingOf(texts::kLatLongLocationSet, texts::kListSeparator);
    slots[5].clear();
    if (!grid.empty() && !latLong.empty()) {
      // GDAT missing from both sets is named once, at the end.
      if (contains_nocase(grid, texts::kDatumMnemonic)) {
        slots[5] = datumAsLineEnd(grid) + datumAsLineEnd(latLong) + std::string(texts::kDatumMnemonic);
      } else {
        slots[5] = grid + latLong;
      }
    }

    for (size_t slot = 0; slot < 6; ++slot) {
      if (!slots[slot].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet
