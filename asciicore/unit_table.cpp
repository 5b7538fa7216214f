/*
 * Looks units up in the constant table by linear search and converts between rows. Callers turn
 * names into positions with SameUnitFamily and pass these to ConvertByTablePosition, which does
 * not itself check that the two rows share a family.
 */
#include "asciicore/unit_table.h"

namespace asciicore {

std::span<const UnitRow> unit_rows() { return unit_data::kUnitRows; }

std::string LasUnitName(std::string_view symbol) {
  // One row has the empty symbol and would otherwise match here.
  if (symbol.empty()) return {};
  for (const UnitRow& row : unit_rows()) {
    if (row.symbol == symbol) return std::string(row.las_name);
  }
  std::string upper(symbol);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

int32_t first_row_of_las_name(std::string_view las_name) {
  const std::span<const UnitRow> rows = unit_rows();
  for (size_t position = 0; position < rows.size(); ++position) {
    if (rows[position].las_name == las_name) return static_cast<int32_t>(position);
  }
  return -1;
}

bool SameUnitFamily(std::string_view las_name_a, std::string_view las_name_b, int32_t& position_a,
                    int32_t& position_b) {
  position_a = 0;
  position_b = 0;
  if (las_name_a.empty() && las_name_b.empty()) return true;
  if (las_name_a.empty() || las_name_b.empty()) return false;
  const int32_t a = first_row_of_las_name(las_name_a);
  const int32_t b = first_row_of_las_name(las_name_b);
  // Rows of one family hold the same first position, so comparing these is enough.
  if (a < 0 || b < 0 || unit_rows()[a].family != unit_rows()[b].family) return false;
  position_a = a;
  position_b = b;
  return true;
}

double ConvertByTablePosition(int32_t from, int32_t to, double value) {
  if (from < 0 || from >= kUnitRowCount || to < 0 || to >= kUnitRowCount || from == to ||
      value == kAbsentValue) {
    return value;
  }
  const UnitRow& source = unit_rows()[from];
  const UnitRow& target = unit_rows()[to];
  // Goes through the base unit: 2 F to M is (2 - 0) * 0.3048 / 1 + 0 = 0.6096.
  return ((value - source.offset) * source.scale) / target.scale + target.offset;
}

std::span<const UnitRow> family_rows(int32_t position) {
  const std::span<const UnitRow> rows = unit_rows();
  // The position must lie inside the table, so a failed lookup's -1 has to be caught before the
  // call.
  const int32_t first = rows[position].family;
  int32_t end = first + 1;
  while (end < kUnitRowCount && rows[end].family == first) ++end;
  return rows.subspan(first, end - first);
}

}  // namespace asciicore
