#pragma once
// The unit table behind every unit decision of the server: 697 rows in a
// fixed order (positions 0 to 696) and 82 families.
//
// A row holds a unit's symbol as DLIS files write it ("m", "0.1 in",
// "5/9 degC +32"; unique; one row has the empty symbol), its LAS name, the
// upper-case short name of LAS headers and of the COM interface ("M",
// ".1IN"; rows that share a LAS name lie in one family and have one scale),
// its family and how it converts. The rows of a family are contiguous and
// the families follow each other; `family` is the position of its family's
// first row. A reading x in a row's unit is (x - offset) * scale in the
// family's coherent base unit (the SI unit of the dimension, 1 for the
// dimensionless family); scales are given to seven significant digits, as
// ft 0.3048, degF 0.5555556, psi 6894.757. The data are in
// unit_table_data.cpp.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace asciicore {

inline constexpr int32_t kUnitRowCount = 697;
inline constexpr int32_t kUnitFamilyCount = 82;
// The absent value: the one value a conversion passes unchanged.
inline constexpr double kAbsentValue = -999.25;

struct UnitRow {
  std::string_view symbol;
  std::string_view las_name;
  int32_t family;
  double scale;
  double offset;
};

namespace unit_data {
extern const UnitRow kUnitRows[kUnitRowCount];
}  // namespace unit_data

std::span<const UnitRow> unit_rows();

// The LAS name of the first row whose symbol is the text (exact case); a
// text no row has comes back in upper case (ASCII letters), an empty one
// empty.
std::string LasUnitName(std::string_view symbol);

// Whether two LAS names can be converted into each other: both empty is
// true with positions 0 and 0; one empty is false; otherwise true when the
// first rows of those names (exact case) are found and lie in one family,
// with their positions. Every false answer sets both positions to 0.
bool SameUnitFamily(std::string_view las_name_a, std::string_view las_name_b, int32_t& position_a,
                    int32_t& position_b);

// The value in the unit of row `to`: ((value - offset[from]) * scale[from])
// / scale[to] + offset[to]. Unchanged when a position lies outside the
// table, the positions are equal, or the value is the absent value.
double ConvertByTablePosition(int32_t from, int32_t to, double value);

// The position of the first row with that LAS name (exact case), or -1.
int32_t first_row_of_las_name(std::string_view las_name);

// The rows of the family that row `position` belongs to.
std::span<const UnitRow> family_rows(int32_t position);

}  // namespace asciicore
