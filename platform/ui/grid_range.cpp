/*
 * Turns selected cell ranges into sorted, separate row ranges: orders each one's ends, sorts by
 * first row, then merges in one pass. The + 1 also joins neighbours, so (2,3) and (4,4) become
 * (2,4).
 */
#include "platform/ui/grid_range.h"

#include <algorithm>

namespace platform::ui {

std::vector<RowRange> rows_of(const std::vector<CellRange>& selection) {
  std::vector<RowRange> rows;
  rows.reserve(selection.size());
  for (const CellRange& range : selection) {
    rows.push_back({std::min(range.top, range.bottom), std::max(range.top, range.bottom)});
  }
  std::sort(rows.begin(), rows.end(),
            [](const RowRange& a, const RowRange& b) { return a.first < b.first; });
  std::vector<RowRange> joined;
  for (const RowRange& range : rows) {
    if (!joined.empty() && range.first <= joined.back().last + 1) {
      joined.back().last = std::max(joined.back().last, range.last);
    } else {
      joined.push_back(range);
    }
  }
  return joined;
}

}  // namespace platform::ui
