#include "lasvet/rules/section_title_checks.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/section_titles.h"
#include "lasvet/rules/tilde_line_checks.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::equals_nocase;
using platform::formsrt::find_nocase;
using platform::formsrt::to_upper;

constexpr size_t kTitleChecks = 14;
constexpr int16_t kNoIndexNumber = -1;

// One title of the index, with the names derived from it. Rows are kept in
// file order from 0 (index entry 1).
struct TitleRow {
  std::string name;         // the title name, with any [n]
  std::string base;         // without its [n]; empty when its brackets are malformed
  std::string root;         // up to the first "_", then up to the first "["
  std::string association;  // after "|"; one blank after a bare "|"
  int16_t number = kNoIndexNumber;
  int16_t kind = kHeaderKind;
};

using Rows = std::vector<TitleRow>;
// Row numbers by a name folded to capitals, each list in file order.
using RowsByName = std::unordered_map<std::string, std::vector<size_t>>;

Rows titleRows(const SectionIndex& index) {
  Rows rows;
  for (size_t i = 1; i < index.size(); ++i) {
    TitleRow row;
    row.name = index[i].name;
    row.base = parseSectionIndex(row.name, row.number);
    row.root = sectionRootName(row.name);
    row.association = index[i].association;
    row.kind = index[i].kind;
    rows.push_back(std::move(row));
  }
  return rows;
}

RowsByName rowsBy(const Rows& rows, const std::function<std::string(const TitleRow&)>& nameOf) {
  RowsByName byName;
  for (size_t r = 0; r < rows.size(); ++r) byName[to_upper(nameOf(rows[r]))].push_back(r);
  return byName;
}

// The first row other than `except` whose title name is `name`.
std::optional<size_t> firstOtherNamed(const RowsByName& byName, std::string_view name, size_t except) {
  const auto found = byName.find(to_upper(name));
  if (found == byName.end()) return std::nullopt;
  for (size_t r : found->second) {
    if (r != except) return r;
  }
  return std::nullopt;
}

// Calls `visit` for each row as a walk over every ordered pair (k, i) of
// different rows of one class, i inside k, would first reach it. The
// callers' visits append a name unless the text already holds it, so a
// row's later visits change nothing and the walk over all pairs comes down
// to this: the second and later members at the first member, the first at
// the second.
void visitClassMates(const std::vector<std::string>& classes, const std::function<void(size_t)>& visit) {
  std::unordered_map<std::string, std::vector<size_t>> members;
  for (size_t r = 0; r < classes.size(); ++r) members[classes[r]].push_back(r);
  for (size_t k = 0; k < classes.size(); ++k) {
    const std::vector<size_t>& mates = members[classes[k]];
    if (mates.size() < 2) continue;
    if (mates[0] == k) {
      for (size_t j = 1; j < mates.size(); ++j) visit(mates[j]);
    } else if (mates[1] == k) {
      visit(mates[0]);
    }
  }
}

void appendLine(std::string& outcome, std::string_view text) {
  outcome += text;
  outcome += texts::kCrLf;
}

// Appends the name and a line end unless the outcome already holds it.
void appendOnce(std::string& outcome, const std::string& name) {
  if (!contains_nocase(outcome, name)) appendLine(outcome, name);
}

// ---- Versions 1.2 and 2.0 ----

std::string missingSections2(const Rows& rows) {
  struct Required {
    std::string_view full;
    std::string_view shortName;
    std::string_view missing;
    bool found = false;
  };
  Required required[] = {
      {texts::kWellSection, texts::kShortWell, texts::kMissingWellTitle},
      {texts::kVersionSection, texts::kShortVersion, texts::kMissingVersionTitle},
      {texts::kCurveSection, texts::kShortCurve, texts::kMissingCurveTitle},
      {texts::kAsciiSection, texts::kShortAscii, texts::kMissingAsciiTitle},
  };
  for (const TitleRow& row : rows) {
    for (Required& section : required) {
      if (equals_nocase(row.base, section.full) || equals_nocase(row.base, section.shortName))
        section.found = true;
    }
  }
  std::string missing;
  for (const Required& section : required) {
    if (!section.found) missing += section.missing;
  }
  return missing.empty() ? missing : std::string(texts::kSectionsMissingLead) + missing;
}

// Only the first letter of a title counts in versions 1.2 and 2.0.
std::string duplicateTitles2(const Rows& rows) {
  std::vector<std::string> letters;
  for (const TitleRow& row : rows) letters.push_back(to_upper(row.name.substr(0, 1)));
  std::string list;
  visitClassMates(letters, [&](size_t r) {
    if (!contains_nocase(list, rows[r].name)) list += std::string(texts::kListSeparator) + rows[r].name;
  });
  return list.empty() ? list : std::string(texts::kDuplicateTitlesLead) + list;
}

// ---- Version 3.0 ----

bool isVersionOrWell(std::string_view name) {
  return equals_nocase(name, texts::kVersionSection) || equals_nocase(name, texts::kWellSection);
}

// A title holding "_Data" whose text before it is that of another title
// before its "_Definition" (Log_Data and Log_Definition).
bool hasMatchingDataPair(const Rows& rows) {
  std::unordered_set<std::string> definitionLeads;
  for (const TitleRow& row : rows) {
    const size_t at = find_nocase(row.name, texts::kDefinitionSuffix);
    if (at != std::string::npos) definitionLeads.insert(to_upper(row.name.substr(0, at)));
  }
  for (const TitleRow& row : rows) {
    const size_t at = find_nocase(row.name, texts::kDataSuffix);
    if (at != std::string::npos && definitionLeads.count(to_upper(row.name.substr(0, at))) != 0)
      return true;
  }
  return false;
}

std::string missingSections3(const Rows& rows) {
  const RunState& state = runState();
  bool version = false;
  bool well = false;
  bool curve = false;
  bool data = false;
  for (const TitleRow& row : rows) {
    version = version || equals_nocase(row.base, texts::kVersionSection);
    well = well || equals_nocase(row.base, texts::kWellSection);
    // A section that was not found has no name to match.
    curve = curve || (!state.curveSectionName.empty() && equals_nocase(row.base, state.curveSectionName));
    data = data || (!state.dataSectionName.empty() && equals_nocase(row.base, state.dataSectionName));
  }
  std::string missing;
  if (!version) missing += texts::kMissingVersionTitle;
  if (!well) missing += texts::kMissingWellTitle3;
  if (!curve && !data && !hasMatchingDataPair(rows)) missing += texts::kNoMatchingDataPair;
  return missing;
}

std::string illegalNames(const Rows& rows) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    const bool legal = isVersionOrWell(row.base) || equals_nocase(row.base, texts::kParameterSection) ||
                       equals_nocase(row.base, texts::kCurveSection) ||
                       equals_nocase(row.base, texts::kAsciiSection) ||
                       contains_nocase(row.base, texts::kDefinitionSuffix) ||
                       contains_nocase(row.base, texts::kDataSuffix) ||
                       contains_nocase(row.base, texts::kParameterSuffix);
    if (!legal) appendLine(outcome, std::string(texts::kIllegalSectionLead) + row.base);
  }
  return outcome;
}

std::string firstTwoSections(const Rows& rows) {
  if (rows.size() < 2) return {};
  if (equals_nocase(rows[0].name, texts::kVersionSection) && equals_nocase(rows[1].name, texts::kWellSection))
    return {};
  return std::string(texts::kFirstSectionsLead) + rows[0].name + std::string(texts::kFirstSectionsThen) +
         rows[1].name;
}

// Two rows of one base name are duplicates when they carry the same index
// number (none counts as one) or when the name is Version or Well.
std::string duplicateTitles3(const Rows& rows) {
  std::vector<std::string> classes;
  for (const TitleRow& row : rows) {
    std::string key = to_upper(row.base);
    if (!isVersionOrWell(row.base)) key += '[' + std::to_string(row.number);
    classes.push_back(std::move(key));
  }
  std::string outcome;
  visitClassMates(classes, [&](size_t r) { appendOnce(outcome, rows[r].name); });
  return outcome;
}

bool isBlankOrEmpty(std::string_view text) { return text.empty() || text == " "; }

std::string dataWithoutAssociation(const Rows& rows) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    if (row.kind == kDataKind && isBlankOrEmpty(row.association) &&
        !equals_nocase(row.name, texts::kAsciiSection)) {
      appendLine(outcome, row.name);
    }
  }
  return outcome;
}

// The name up to and including its first "_".
std::string_view throughUnderscore(std::string_view name) { return name.substr(0, name.find('_') + 1); }

std::string dataMatchesDefinition(const Rows& rows) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    const bool ascii = equals_nocase(row.name, texts::kAsciiSection);
    const size_t data = find_nocase(row.name, texts::kDataSuffix);
    const bool endsInData = data != std::string::npos && data + texts::kDataSuffix.size() == row.name.size();
    if (!ascii && !endsInData) continue;
    const bool bothHaveUnderscore =
        row.name.find('_') != std::string::npos && row.association.find('_') != std::string::npos;
    if (!bothHaveUnderscore) {
      if (!ascii) {
        appendLine(outcome, row.name);
      } else if (!isBlankOrEmpty(row.association) && !equals_nocase(row.association, texts::kCurveSection)) {
        appendLine(outcome, std::string(texts::kAsciiMustUseCurve) + row.association);
      }
    } else if (!equals_nocase(throughUnderscore(row.name), throughUnderscore(row.association))) {
      // The first mismatch ends the check.
      appendLine(outcome, row.name);
      break;
    }
  }
  return outcome;
}

std::string associationWithoutDefinition(const Rows& rows) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    if (contains_nocase(row.name, texts::kDataSuffix) &&
        !contains_nocase(row.association, texts::kDefinitionSuffix)) {
      appendLine(outcome, row.name + std::string(texts::kAssociationBar) + row.association);
    }
  }
  return outcome;
}

std::string missingDefinitions(const Rows& rows, const RowsByName& byName) {
  std::string outcome;
  for (size_t r = 0; r < rows.size(); ++r) {
    const TitleRow& row = rows[r];
    if (contains_nocase(row.association, texts::kDefinitionSuffix) &&
        !firstOtherNamed(byName, row.association, r)) {
      appendLine(outcome, row.association);
    }
  }
  return outcome;
}

std::string definitionsWithoutData(const Rows& rows) {
  RowsByName dataByRoot;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].kind == kDataKind) dataByRoot[to_upper(rows[r].root)].push_back(r);
  }
  std::string outcome;
  for (size_t r = 0; r < rows.size(); ++r) {
    const TitleRow& row = rows[r];
    if (!contains_nocase(row.name, texts::kDefinitionSuffix)) continue;
    const auto found = dataByRoot.find(to_upper(row.root));
    const bool matched = found != dataByRoot.end() &&
                         std::any_of(found->second.begin(), found->second.end(), [&](size_t d) { return d != r; });
    if (!matched) appendLine(outcome, row.name);
  }
  return outcome;
}

std::string illegalAssociations(const Rows& rows) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    const bool concerned = contains_nocase(row.name, texts::kVersionSection) ||
                           contains_nocase(row.name, texts::kWellSection) ||
                           contains_nocase(row.name, texts::kParameterSuffix) ||
                           contains_nocase(row.name, texts::kDefinitionSuffix) ||
                           equals_nocase(row.base, texts::kParameterSection) ||
                           equals_nocase(row.base, texts::kCurveSection);
    if (!concerned || row.association.empty()) continue;
    appendLine(outcome, std::string(1, texts::kTitleMark) + row.name +
                            std::string(row.association == " " ? texts::kIllegalBar
                                                               : texts::kIllegalBarAndAssociation));
  }
  return outcome;
}

// Each data section must follow its definition section, and that its
// parameter section when there is one.
std::string familyOrder(const Rows& rows, const RowsByName& byName) {
  std::string outcome;
  for (size_t d = 0; d < rows.size(); ++d) {
    const TitleRow& row = rows[d];
    if (row.kind != kDataKind) continue;
    std::string definition;
    std::string parameter;
    if (equals_nocase(row.name, texts::kAsciiSection)) {
      definition = texts::kCurveSection;
      parameter = texts::kParameterSection;
    } else {
      definition = row.association;
      parameter = row.root + std::string(texts::kParameterSuffix);
      if (row.number != kNoIndexNumber) parameter += '[' + std::to_string(row.number) + ']';
    }
    const std::optional<size_t> f = firstOtherNamed(byName, definition, d);
    const std::optional<size_t> p = firstOtherNamed(byName, parameter, d);
    const std::string separator(texts::kOrderSeparator);
    if (!f) {
      appendLine(outcome, std::string(texts::kMissingDefinitionLead) + definition);
    } else if (p) {
      if (!(*p < *f && *f < d)) {
        appendLine(outcome, std::string(texts::kExpectedOrderLead) + rows[*p].name + separator + rows[*f].name +
                                separator + row.name);
      }
    } else if (!(*f < d)) {
      appendLine(outcome, std::string(texts::kExpectedOrderLead) + rows[*f].name + separator + row.name);
    }
  }
  return outcome;
}

std::string indexedStandardSections(const Rows& rows) {
  static constexpr std::string_view kStandard[] = {texts::kVersionSection, texts::kWellSection,
                                                   texts::kCurveSection, texts::kParameterSection,
                                                   texts::kAsciiSection};
  std::string outcome;
  for (const TitleRow& row : rows) {
    if (row.number == kNoIndexNumber) continue;
    for (std::string_view word : kStandard) {
      if (equals_nocase(row.root, word)) appendLine(outcome, word);
    }
  }
  return outcome;
}

std::string unindexedRepeats(const Rows& rows, const RowsByName& byBase) {
  std::string outcome;
  for (const TitleRow& row : rows) {
    if (row.number == kNoIndexNumber && byBase.at(to_upper(row.base)).size() >= 2)
      appendOnce(outcome, row.name);
  }
  return outcome;
}

// The indices of one base name must read 1, 2, 3 ... once sorted; rows
// without an index number take no part.
std::string indexSequences(const Rows& rows, const RowsByName& byBase) {
  std::string outcome;
  std::unordered_set<std::string> grouped;
  for (const TitleRow& row : rows) {
    if (row.number == kNoIndexNumber) continue;
    const std::string key = to_upper(row.base);
    if (!grouped.insert(key).second) continue;
    std::vector<int16_t> numbers;
    for (size_t r : byBase.at(key)) {
      if (rows[r].number != kNoIndexNumber) numbers.push_back(rows[r].number);
    }
    if (numbers.size() == 1) {
      if (numbers[0] != 1) appendLine(outcome, row.name);
      continue;
    }
    std::sort(numbers.begin(), numbers.end());
    for (size_t k = 0; k < numbers.size(); ++k) {
      if (numbers[k] != static_cast<int>(k + 1)) {
        appendLine(outcome, row.base);
        break;
      }
    }
  }
  return outcome;
}

void checkTitles3(const Rows& rows, GroupOutcomes& outcomes) {
  const RowsByName byName = rowsBy(rows, [](const TitleRow& row) { return row.name; });
  const RowsByName byBase = rowsBy(rows, [](const TitleRow& row) { return row.base; });
  // Each check empties its outcome as it starts, so those a failure keeps
  // from running still hold the blank of a check not performed.
  const std::function<std::string()> checks[kTitleChecks] = {
      [&] { return missingSections3(rows); },
      [&] { return illegalNames(rows); },
      [&] { return firstTwoSections(rows); },
      [&] { return duplicateTitles3(rows); },
      [&] { return dataWithoutAssociation(rows); },
      [&] { return dataMatchesDefinition(rows); },
      [&] { return associationWithoutDefinition(rows); },
      [&] { return missingDefinitions(rows, byName); },
      [&] { return definitionsWithoutData(rows); },
      [&] { return illegalAssociations(rows); },
      [&] { return familyOrder(rows, byName); },
      [&] { return indexedStandardSections(rows); },
      [&] { return unindexedRepeats(rows, byBase); },
      [&] { return indexSequences(rows, byBase); },
  };
  for (size_t check = 0; check < kTitleChecks; ++check) outcomes[check] = checks[check]();
}

}  // namespace

int16_t checkSectionTitles(const std::string& path, GroupOutcomes& outcomes) {
  const bool version3 = usesVersion3Rules();
  for (size_t check = 0; check < kTitleChecks; ++check) outcomes[check] = version3 || check < 3 ? " " : "";
  return orFailure<int16_t>(0, [&]() -> int16_t {
    if (runState().sectionIndex.size() <= 1 && buildSectionIndex(path) == 0) return 0;
    const Rows rows = titleRows(runState().sectionIndex);
    if (version3) {
      checkTitles3(rows, outcomes);
    } else {
      outcomes[0] = missingSections2(rows);
      outcomes[2].clear();
      // A file whose tilde lines cannot be read has not passed their check.
      if (checkTildeLines2(path, outcomes[2]) == 0) {
        if (outcomes[2].empty()) outcomes[2] = " ";
        return 0;
      }
      outcomes[1] = duplicateTitles2(rows);
    }
    for (size_t check = 0; check < kTitleChecks; ++check) {
      if (!outcomes[check].empty()) return 1;
    }
    return -1;
  });
}

}  // namespace lasvet
