#pragma once
// The static unit vocabulary: 565 unit rows, 565 LIS mnemonics and 82
// dimension groups (the data are in unit_table_data.cpp).
//
// A unit row has a DLIS symbol (blank for rows 1 to 368), a definition (a
// unit expression in DLIS symbols), a factor f and an offset o and a group:
// a reading x in the unit stands for (x - o) * f in the group's base unit.
// Every row is owned by exactly one LIS mnemonic and every mnemonic owns one
// row; a mnemonic's definition is its row's.
//
// The symbols ascend in byte order (the 368 blank ones first), and so do
// the mnemonics (the blank mnemonic first), so both are found by a binary
// search. Group 1 is NODIM; groups 2 to 82 ascend by name.

#include <cstdint>
#include <string_view>

namespace wellio {

inline constexpr int32_t kUnitCount = 565;  // static unit rows, and static mnemonics
inline constexpr int32_t kStaticGroupCount = 82;
inline constexpr int32_t kNodimGroup = 1;
// Entry lengths of the text tables.
inline constexpr int32_t kUnitTextLength = 20;
inline constexpr int32_t kGroupTextLength = 15;

namespace unit_data {

struct UnitRowData {
  std::string_view symbol;
  std::string_view definition;
  double factor;
  double offset;
  int32_t group;
  int32_t mnemonic;  // number of the owning mnemonic
};

struct MnemonicData {
  std::string_view mnemonic;
  int32_t row;
};

struct GroupData {
  std::string_view name;
  std::string_view numerator;
  std::string_view denominator;
  int32_t reciprocal;  // 0 for none
};

extern const UnitRowData kUnitRows[kUnitCount];
extern const MnemonicData kMnemonics[kUnitCount];
extern const GroupData kGroups[kStaticGroupCount];

}  // namespace unit_data

// Row r (1 to 565), mnemonic m (1 to 565), group g (1 to 82).
const unit_data::UnitRowData& unit_row(int32_t r);
const unit_data::MnemonicData& mnemonic_row(int32_t m);
const unit_data::GroupData& static_group(int32_t g);

// The reciprocal group of static group g (0 for none). It starts as the
// table says; an added group that turns out to be g's reciprocal is
// recorded here.
int32_t& static_reciprocal(int32_t g);

// The text tables, entries blank-padded to a fixed length, in columns of 565
// entries: the symbols (column 1) and the row definitions (column 2), each
// kUnitTextLength characters; the mnemonics (column 1) and their
// definitions (column 2); the 82 group names of kGroupTextLength characters.
const char* symbol_table();
const char* mnemonic_table();
const char* group_name_table();

// The rows' factors, offsets and groups, indexed from 0 for row 1.
const double* factor_column();
const double* offset_column();
const int32_t* group_column();

// Binary search for the key in entries 1 to `count` of a column of a text
// table; a blank key is entry 1 when that entry is blank. The position, or 0
// with status 464003 (set without a message). Entry 1 is also compared on its
// own, so a first entry that stands out of order (NODIM among the group
// names) is found.
int32_t SRCHTB(std::string_view key, const char* table, const int32_t& length, const int32_t& count,
               const int32_t& column, int32_t& status);

// Linear search for the key among the entries 1 to `count` of column 2 (the
// definitions); a blank key with a blank first entry of column 1 gives 1. The
// first equal row, or 0 with status 464003.
int32_t SRCHDF(std::string_view key, const char* table, const int32_t& length, const int32_t& count,
               int32_t& status);

}  // namespace wellio
