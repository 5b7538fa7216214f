#pragma once
// Exception dispatch tables: the handler lists that SIGNL offers a condition
// to. A table is a caller-supplied array of 32-bit words, numbered from 1:
//
//   word 1            size of the table in words
//   word 2            NUMCOD, the highest message number with a list
//   word 3            first free entry (0 when none)
//   word 4            code of the latest signal
//   word 5            nesting depth: signals in progress on this table
//   words 6-15        per nesting level, the entry its walk stands on
//   words 16-16+NUMCOD  list heads; word 16 heads the general list
//   from NUMCOD+17    entries of two words: link to the next entry of the
//                     list (or of the free chain), and the handler's handle
//                     (0 marks a deactivated entry)
//
// Handlers are stored as handles from the library's handler registry, so a
// 32-bit word names a routine without holding its address.

#include <cstdint>

#include "wellio/foundation/signal.h"

namespace wellio {

// The library's own table.
inline constexpr int32_t kLibraryTableSize = 2174;
inline constexpr int32_t kLibraryNumcod = 431;

// Word access by the word numbers above.
class EdtWords {
 public:
  explicit EdtWords(int32_t* table) : table_(table) {}
  int32_t& operator[](int32_t word) const { return table_[word - 1]; }
  int32_t size() const { return table_[0]; }
  int32_t numcod() const { return table_[1]; }
  int32_t depth() const { return table_[4]; }
  // The head word of message number m's list (m = 0: the general list).
  static constexpr int32_t head(int32_t m) { return 16 + m; }
  // Word of the entry nesting level `level` (0 to 9) stands on.
  static constexpr int32_t level_word(int32_t level) { return 6 + level; }
  // True when `e` is the first word of an entry inside the table.
  bool is_entry(int32_t e) const { return e >= numcod() + 17 && e + 1 <= size(); }
  // True when one of the nesting levels 0 to levels - 1 runs the handler.
  bool running(int32_t handle, int32_t levels) const;

 private:
  int32_t* table_;
};

// At most ten signals nest on one table.
inline constexpr int32_t kMaxNesting = 10;

// The handler registry: registering a routine again gives the same handle.
int32_t handler_handle(ConditionHandler handler);
ConditionHandler handler_of(int32_t handle);

void EDTINI(int32_t* table, const int32_t& size, const int32_t& numcod, int32_t& status);
void ADDHDL(int32_t* table, const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status);
void DELHDL(int32_t* table, const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status);
void DAHDL(int32_t* table, ConditionHandler handler, const int32_t& position, int32_t& status);
int32_t FNDHDL(int32_t* table, const int32_t& code, ConditionHandler handler, int32_t& status);
int32_t NUMHDL(int32_t* table, const int32_t& code, int32_t& status);

// Fronts on the library's table; they turn the status 0, 1, 2, 3, 4 and 7
// into the catalogue codes 924288, 924305, 924322, 924339, 924372, 924391.
void ADDHDW(const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status);
void DELHDW(const int32_t& code, ConditionHandler handler, const int32_t& position,
            int32_t& status);
int32_t FNDHDW(const int32_t& code, ConditionHandler handler, int32_t& status);
int32_t NUMHDW(const int32_t& code, int32_t& status);

}  // namespace wellio
