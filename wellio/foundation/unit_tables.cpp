/*
 * Lays the static unit data out as flat, blank-padded text tables and plain number columns, and
 * searches them. Each table is built from the constant rows on the first call of its accessor and
 * then kept, so the returned pointers stay valid while the program runs. Entries are numbered from
 * 1 throughout, which leaves 0 free to mean not found or none. SRCHTB relies on the ascending
 * order of the column it searches, while SRCHDF needs no order.
 */
#include "wellio/foundation/unit_tables.h"

#include <array>
#include <cstring>

#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/unit_codes.h"

namespace wellio {
namespace {

using unit_data::kGroups;
using unit_data::kMnemonics;
using unit_data::kUnitRows;

// Two columns of 565 blank-padded entries.
template <int32_t Length>
using TextColumns = std::array<char, 2 * kUnitCount * Length>;

// Columns lie one after the other, each kUnitCount entries long. With Length 20, column 2, entry 3
// starts at (565 + 3 - 1) * 20 = 11340. Text longer than the entry is cut.
template <int32_t Length>
void put_entry(char* table, int32_t column, int32_t entry, std::string_view text) {
  char* at = table + (static_cast<std::ptrdiff_t>(column - 1) * kUnitCount + entry - 1) * Length;
  std::memset(at, ' ', Length);
  std::memcpy(at, text.data(), std::min<std::size_t>(text.size(), Length));
}

// The view covers the whole entry with its trailing blanks and has no terminator, so it has to be
// compared with the padded functions.
std::string_view entry_text(const char* table, int32_t length, int32_t column, int32_t entry) {
  return {table + (static_cast<std::ptrdiff_t>(column - 1) * kUnitCount + entry - 1) * length,
          static_cast<std::size_t>(length)};
}

struct RowColumns {
  std::array<double, kUnitCount> factors;
  std::array<double, kUnitCount> offsets;
  std::array<int32_t, kUnitCount> groups;
};

// Gathers three fields of the row records into contiguous arrays, the form in which UNEXPR takes
// them.
const RowColumns& row_columns() {
  static const auto columns = [] {
    RowColumns c{};
    for (int32_t r = 0; r < kUnitCount; ++r) {
      c.factors[r] = kUnitRows[r].factor;
      c.offsets[r] = kUnitRows[r].offset;
      c.groups[r] = kUnitRows[r].group;
    }
    return c;
  }();
  return columns;
}

// The reciprocal column is the one part of the vocabulary that changes.
std::array<int32_t, kStaticGroupCount> reciprocals = [] {
  std::array<int32_t, kStaticGroupCount> r{};
  // Copied because kGroups is constant, while reciprocals found later have to be written
  // somewhere.
  for (int32_t g = 0; g < kStaticGroupCount; ++g) r[g] = kGroups[g].reciprocal;
  return r;
}();

}  // namespace

const unit_data::UnitRowData& unit_row(int32_t r) { return kUnitRows[r - 1]; }
const unit_data::MnemonicData& mnemonic_row(int32_t m) { return kMnemonics[m - 1]; }
const unit_data::GroupData& static_group(int32_t g) { return kGroups[g - 1]; }
// Returns a reference, so that a caller can store a newly found reciprocal through it.
int32_t& static_reciprocal(int32_t g) { return reciprocals[g - 1]; }

const char* symbol_table() {
  static const auto table = [] {
    TextColumns<kUnitTextLength> t;
    for (int32_t r = 1; r <= kUnitCount; ++r) {
      put_entry<kUnitTextLength>(t.data(), 1, r, kUnitRows[r - 1].symbol);
      put_entry<kUnitTextLength>(t.data(), 2, r, kUnitRows[r - 1].definition);
    }
    return t;
  }();
  return table.data();
}

const char* mnemonic_table() {
  static const auto table = [] {
    TextColumns<kUnitTextLength> t;
    for (int32_t m = 1; m <= kUnitCount; ++m) {
      put_entry<kUnitTextLength>(t.data(), 1, m, kMnemonics[m - 1].mnemonic);
      // A mnemonic has no definition of its own, so column 2 goes through its row number; this
      // table's column 2 is therefore in mnemonic order, not row order.
      put_entry<kUnitTextLength>(t.data(), 2, m, kUnitRows[kMnemonics[m - 1].row - 1].definition);
    }
    return t;
  }();
  return table.data();
}

// A single column with shorter entries. SRCHTB can still search it as column 1, because the column
// stride of kUnitCount is then multiplied by zero.
const char* group_name_table() {
  static const auto table = [] {
    std::array<char, kStaticGroupCount * kGroupTextLength> t;
    for (int32_t g = 1; g <= kStaticGroupCount; ++g) {
      char* at = t.data() + (g - 1) * kGroupTextLength;
      std::memset(at, ' ', kGroupTextLength);
      std::memcpy(at, kGroups[g - 1].name.data(), kGroups[g - 1].name.size());
    }
    return t;
  }();
  return table.data();
}

const double* factor_column() { return row_columns().factors.data(); }
const double* offset_column() { return row_columns().offsets.data(); }
const int32_t* group_column() { return row_columns().groups.data(); }

int32_t SRCHTB(std::string_view key, const char* table, const int32_t& length, const int32_t& count,
               const int32_t& column, int32_t& status) {
  status = 0;
  auto entry = [&](int32_t i) { return entry_text(table, length, column, i); };
  if (count >= 1) {
    if (is_blank(key) && is_blank(entry(1))) return 1;
    // Entry 1 on its own: the group names keep NODIM ahead of the sorted
    // names, where the halving below would never look for it.
    if (equal_padded(key, entry(1))) return 1;
    int32_t lo = 1;
    int32_t hi = count;
    // Each round either ends or brings lo and hi closer, so it terminates.
    for (;;) {
      if (lo == hi) {
        if (equal_padded(key, entry(hi))) return hi;
        break;
      }
      // Two neighbours must be settled here: mid would equal lo, and the range could stop
      // shrinking.
      if (lo + 1 == hi) {
        if (equal_padded(key, entry(hi))) return hi;
        if (equal_padded(key, entry(lo))) return lo;
        break;
      }
      // At least one entry lies between the bounds, so mid differs from both. From 1 and 565 it is
      // 283; if that entry sorts before the key, the next range is 283 to 565 with mid 424. The
      // bound moves to mid itself, not past it.
      const int32_t mid = lo + (hi - lo) / 2;
      const int order = compare_padded(entry(mid), key);
      if (order == 0) return mid;
      if (order < 0) {
        lo = mid;
      } else {
        hi = mid;
      }
    }
  }
  status = unit_codes::kNotFound;
  return 0;
}

int32_t SRCHDF(std::string_view key, const char* table, const int32_t& length, const int32_t& count,
               int32_t& status) {
  status = 0;
  if (count >= 1 && is_blank(key) && is_blank(entry_text(table, length, 1, 1))) return 1;
  // The count limits only how many entries are compared; column 2 still begins after kUnitCount
  // entries. Where definitions repeat, the lowest number is returned.
  for (int32_t r = 1; r <= count; ++r) {
    if (equal_padded(key, entry_text(table, length, 2, r))) return r;
  }
  status = unit_codes::kNotFound;
  return 0;
}

}  // namespace wellio
