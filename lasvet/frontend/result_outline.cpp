/*
 * Holds the results as a flat list of rows in display order, the title first, then each group
 * followed by its checks. The tree is implied by the levels: a check belongs to the nearest group
 * row above it, and only group rows decide what is hidden. fill builds the list and the selection
 * from a table; the later calls change expansion and selection by row number and ignore numbers
 * outside the list. The data text "g^c" leads from a row back to its table cell.
 */
#include "lasvet/frontend/result_outline.h"

#include <charconv>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/run_state.h"
#include "platform/files/terminal_text.h"
#include "platform/formsrt/numbers.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;

constexpr int kOutcomeColumn = 0;
constexpr int kTitleColumn = 2;
constexpr int kTitleLevel = 1;
constexpr int kGroupLevel = 2;
constexpr int kCheckLevel = 3;
// A failure of this check alone lets the 1.2/2.0 grid list the groups after
// it.
constexpr int kCountryGroup = 5;
constexpr int kCountryCheck = 2;

// A single blank is a third outcome beside empty (passed) and a finding, so it has to be tested
// before any other text is taken as a failure.
const std::string kNotPerformed = " ";

char checkLetter(int check) { return static_cast<char>('a' + check - 1); }

// The rows of each group, when every group is listed, and its topic.
struct HelpRange {
  int firstRow;
  int lastRow;
  unsigned long context;
};
// Ranges include both ends and count the group row itself: group 1 has rows 1 to 8, its own row
// and seven checks. Another titled check in a group would shift each range after it.
constexpr HelpRange kHelpRanges3[] = {
    {1, 8, 1024},   {9, 18, 1026},  {19, 33, 1028}, {34, 45, 1030}, {46, 52, 1032},
    {53, 60, 1034}, {61, 64, 1036}, {65, 67, 1037}, {68, 73, 1048},
};
constexpr HelpRange kHelpRanges2[] = {
    {1, 7, 1024}, {8, 14, 1025}, {15, 18, 1027}, {19, 26, 1029}, {27, 29, 1031}, {30, 37, 1033}, {38, 42, 1035},
};

}  // namespace

void ResultOutline::clear() {
  rows_.clear();
  selected_.reset();
}

void ResultOutline::fill(const ResultTable& table, float lasVersion, std::string lasFile) {
  clear();
  rows_.push_back({std::string(ft::kTitleRowLead) + platform::quoted_name(fileNameOfPath(lasFile)), kTitleLevel, {}, CheckPicture::none,
                   kBlack, true});
  const bool version3 = lasVersion == kLasVersion3;
  bool stop = false;
  for (int group = 1; group <= table.lastGroup() && !stop; ++group) {
    // An index is kept because push_back may move the rows. The reference below is taken anew for
    // each check and is not used after that check's row is added.
    const size_t groupRow = rows_.size();
    rows_.push_back({platform::formsrt::Format(group, ft::kGroupNumberPattern) +
                         std::string(ft::kGroupTitleSeparator) + table.cell(0, 0, group),
                     kGroupLevel, std::to_string(group)});
    for (int check = 1; check <= ResultTable::kLastCheck; ++check) {
      const std::string& title = table.cell(check, kTitleColumn, group);
      if (title.empty()) continue;
      OutlineRow row{std::string(1, checkLetter(check)) + std::string(ft::kCheckLetterSeparator) + title, kCheckLevel,
                     std::to_string(group) + std::string(ft::kCheckDataSeparator) + std::to_string(check)};
      const std::string& outcome = table.cell(check, kOutcomeColumn, group);
      OutlineRow& groupRowRef = rows_[groupRow];
      if (outcome.empty()) {
        row.picture = CheckPicture::passed;
        // A pass does not repaint a group that an earlier check turned red. A group whose checks
        // were all not performed stays black.
        if (groupRowRef.colour != kRed) groupRowRef.colour = kDarkGreen;
      } else if (outcome == kNotPerformed) {
        row.picture = CheckPicture::notPerformed;
      } else {
        row.picture = CheckPicture::failed;
        row.colour = kRed;
        groupRowRef.colour = kRed;
        // stop is read by the outer loop only, so the failing group is listed to its end. In a 2.0
        // table a failure of 5.2 alone goes on to group 6; if 5.3 fails too, the list ends with
        // group 5.
        if (version3 || group != kCountryGroup || check != kCountryCheck) stop = true;
      }
      groupRowRef.expanded = groupRowRef.colour == kRed;
      rows_.push_back(std::move(row));
    }
  }
  // The last failed check of the last group listed.
  for (int row = static_cast<int>(rows_.size()) - 1; row > 0 && rows_[row].level == kCheckLevel; --row) {
    // The scan ends at the first row that is no check. After a lone failure of 5.2 with later
    // groups passed, nothing is selected.
    if (rows_[row].colour == kRed) {
      selected_ = row;
      break;
    }
  }
}

void ResultOutline::select(int row) {
  // A row outside the list leaves the earlier selection in place.
  if (isRow(row)) selected_ = row;
}

bool ResultOutline::shown(int row) const {
  // Title and group rows are shown whenever they exist; isRow gives false for a number outside the
  // list.
  if (!isRow(row) || rows_[row].level != kCheckLevel) return isRow(row);
  for (int above = row - 1; above >= 0; --above) {
    if (rows_[above].level == kGroupLevel) return rows_[above].expanded;
  }
  return true;
}

void ResultOutline::setExpanded(int row, bool expanded) {
  if (isRow(row) && rows_[row].level == kGroupLevel) rows_[row].expanded = expanded;
}

void ResultOutline::toggle(int row) {
  if (row > 0 && isRow(row) && rows_[row].level <= kGroupLevel) rows_[row].expanded = !rows_[row].expanded;
}

void ResultOutline::expandAll() {
  for (OutlineRow& row : rows_) {
    if (row.level == kGroupLevel) row.expanded = true;
  }
}

void ResultOutline::collapseAll() {
  for (OutlineRow& row : rows_) {
    if (row.level == kGroupLevel) row.expanded = false;
  }
}

std::optional<std::pair<int, int>> ResultOutline::checkOf(int row) const {
  if (!isRow(row)) return std::nullopt;
  const std::string& data = rows_[row].data;
  // "5^2" gives group 5 and check 2. The step of one past the caret relies on a separator of a
  // single character.
  const size_t caret = data.find(ft::kCheckDataSeparator);
  if (caret == std::string::npos) return std::nullopt;
  int group = 0;
  int check = 0;
  std::from_chars(data.data(), data.data() + caret, group);
  std::from_chars(data.data() + caret + 1, data.data() + data.size(), check);
  return std::make_pair(group, check);
}

std::string ResultOutline::text() const {
  std::string text;
  for (const OutlineRow& row : rows_) text += row.text + "\n";
  return text;
}

std::string checkDetail(const ResultTable& table, int group, int check) {
  const std::string& outcome = table.cell(check, kOutcomeColumn, group);
  // The group number has no leading zero here, unlike in the rows: check 2 of group 5 is "5b".
  std::string detail = std::to_string(group) + checkLetter(check);
  if (outcome.empty()) return detail + std::string(ft::kCheckOkDetail);
  if (outcome == kNotPerformed) return detail + std::string(ft::kNotPerformedDetail);
  return detail + std::string(ft::kFindingDetail) + outcome;
}

std::optional<unsigned long> rowHelpContext(int row, bool version3) {
  // Generic because the two range tables are arrays of different lengths.
  auto find = [row](const auto& ranges) -> std::optional<unsigned long> {
    for (const HelpRange& range : ranges) {
      if (row >= range.firstRow && row <= range.lastRow) return range.context;
    }
    return std::nullopt;
  };
  return version3 ? find(kHelpRanges3) : find(kHelpRanges2);
}

}  // namespace lasvet
