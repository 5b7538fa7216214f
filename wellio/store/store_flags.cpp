/*
 * Reads and changes single bits in the records of the static-data store: the flag words of set
 * rows, objects and template entries, and the LU marks of a set's row. A routine that takes a
 * context first turns the block's cursor into a pointer into the store, with the status cleared
 * and a refusal signalled on the way, and then tests or changes the bits in place. A null pointer
 * at that step ends the routine with the record untouched. clear_lu_in_static_data goes round the
 * contexts and sweeps the rows directly.
 */
#include "wellio/store/store_flags.h"

#include <string_view>

#include "wellio/foundation/signal.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace rw = row_words;
namespace af = attribute_flags;

// The layout keeps marks in bits 0 to 30 of word 21 and bit 0 of word 22, which makes 32 the last
// LU it describes.
constexpr int32_t kLastLu = 32;
// In the set-flag argument: the mark of the set's own LU.
constexpr int32_t kOwnLuMark = 0x8;
// The mask is 0x7 | 0x8 = 0xF: an argument of 0x19 is cut to 0x9, caller flag 0x1 and the own-LU
// mark.
constexpr int32_t kSetFlagArgument = row_flags::kCallerFlags | kOwnLuMark;

// Guards the mark arithmetic: for LU 0, lu_mark_bit would shift by -1, which C++ leaves undefined.
bool is_lu(int32_t lu) { return lu >= 1 && lu <= kLastLu; }

// An LU outside 1..32 reads as unmarked. LU 31 is tested in word 21, bit 30; LU 32 in word 21 + 31
// / 31 = 22, bit 0.
bool marked(const int32_t* row, int32_t lu) {
  return is_lu(lu) && (row[lu_mark_word(lu)] & lu_mark_bit(lu)) != 0;
}

// An LU outside 1..32 is passed over quietly, so a caller may hand in the row's own LU word
// unchecked.
void mark(int32_t* row, int32_t lu, bool on) {
  if (!is_lu(lu)) return;
  if (on) {
    row[lu_mark_word(lu)] |= lu_mark_bit(lu);
  } else {
    row[lu_mark_word(lu)] &= ~lu_mark_bit(lu);
  }
}

// The set flags as SDTSF and SDTCF answer them.
int32_t set_flags(const int32_t* row) {
  // The other bits of the flag word stay out of the answer: a word of 0x805 with the own LU marked
  // answers 0xD.
  return (row[rw::kFlags] & row_flags::kCallerFlags) | (marked(row, row[rw::kLu]) ? kOwnLuMark : 0);
}

// The row at the set cursor for SDTSF and SDTCF: any cursor outside the SDT
// is GDB 179.
int32_t* flagged_row(int32_t context, std::string_view routine, int32_t& status) {
  status = 0;
  const int32_t* c = checked_context(context, routine, status);
  return c == nullptr ? nullptr : checked_row(c[cw::kSet], routine, status);
}

// The row whose LU mark a routine changes or tests, or nullptr after the
// refusal of the LU or the set.
int32_t* marked_row(int32_t context, int32_t lu, std::string_view routine, int32_t& status) {
  status = 0;
  if (checked_context(context, routine, status) == nullptr) return nullptr;
  // The LU is tested before the set cursor, so when both are bad the caller gets the LU refusal.
  if (!is_lu(lu)) {
    status = SIGNLI(GETEDT(), record_io_codes::kBadLuNumber, routine, "I ", lu);
    return nullptr;
  }
  TemplateWords sh;
  return set_at_cursor(context, sh, routine, status);
}

int32_t* set_at(int32_t context, std::string_view routine, int32_t& status) {
  status = 0;
  TemplateWords sh;
  return set_at_cursor(context, sh, routine, status);
}

int32_t* object_at(int32_t context, std::string_view routine, int32_t& status) {
  status = 0;
  return object_at_cursor(context, routine, status);
}

int32_t* entry_at(int32_t context, std::string_view routine, int32_t& status) {
  status = 0;
  return entry_at_cursor(context, routine, status);
}

// Sets or clears bits of a flag word.
void change(int32_t& word, int32_t bits, bool on) {
  if (on) {
    word |= bits;
  } else {
    word &= ~bits;
  }
}

}  // namespace

int32_t SDTSF(const int32_t& context, const int32_t& flags, int32_t& status) {
  int32_t* row = flagged_row(context, "SDTSF", status);
  if (row == nullptr) return 0;
  const int32_t f = flags & kSetFlagArgument;
  if ((f & kOwnLuMark) != 0) mark(row, row[rw::kLu], true);
  row[rw::kFlags] |= f & row_flags::kCallerFlags;
  return set_flags(row);
}

int32_t SDTCF(const int32_t& context, const int32_t& flags, int32_t& status) {
  int32_t* row = flagged_row(context, "SDTCF", status);
  if (row == nullptr) return 0;
  const int32_t f = flags & kSetFlagArgument;
  if ((f & kOwnLuMark) != 0) mark(row, row[rw::kLu], false);
  // kLisSet and kDisabled share this word and lie outside the mask, so they survive whatever the
  // argument holds.
  row[rw::kFlags] &= ~(f & row_flags::kCallerFlags);
  return set_flags(row);
}

void CLRSTW(const int32_t& context, const int32_t& lu, int32_t& status) {
  if (int32_t* row = marked_row(context, lu, "CLRSTW", status)) mark(row, lu, false);
}

bool SETMKL(const int32_t& context, const int32_t& lu, int32_t& status) {
  const int32_t* row = marked_row(context, lu, "SETMKL", status);
  return row != nullptr && marked(row, lu);
}

void PUTMKL(const int32_t& context, const int32_t& lu, int32_t& status) {
  if (int32_t* row = marked_row(context, lu, "PUTMKL", status)) mark(row, lu, true);
}

void clear_lu_in_static_data(const int32_t& lu) {
  // Rows are swept without a test of kFree, so marks left on free rows go too.
  const int32_t rows = store_state().row_count;
  for (int32_t r = 0; r < rows; ++r) mark(sdt_row(r), lu, false);
}

void SETOAF(const int32_t& context, const int32_t& flags, int32_t& status) {
  // The bits go in unmasked: 0x80 disables the object just as ENBLOB with 0 does.
  if (int32_t* ob = object_at(context, "SETOAF", status)) change(ob[ob_words::kFlags], flags, true);
}

void CLROAF(const int32_t& context, const int32_t& flags, int32_t& status) {
  if (int32_t* ob = object_at(context, "CLROAF", status)) change(ob[ob_words::kFlags], flags, false);
}

bool TSTOAF(const int32_t& context, const int32_t& flags, int32_t& status) {
  const int32_t* ob = object_at(context, "TSTOAF", status);
  // One common bit is enough for true; a flags argument of 0 therefore answers false.
  return ob != nullptr && (ob[ob_words::kFlags] & flags) != 0;
}

void ENBLST(const int32_t& context, const int32_t& enable, int32_t& status) {
  if (int32_t* row = set_at(context, "ENBLST", status)) {
    // The stored bit means disabled, hence the inverted test: 0 sets it and any other value clears
    // it.
    change(row[rw::kFlags], row_flags::kDisabled, enable == 0);
  }
}

bool ENBLDS(const int32_t& context, int32_t& status) {
  const int32_t* row = set_at(context, "ENBLDS", status);
  // False stands for a disabled set and for a refused cursor alike; the status tells them apart.
  return row != nullptr && (row[rw::kFlags] & row_flags::kDisabled) == 0;
}

void ENBLOB(const int32_t& context, const int32_t& enable, int32_t& status) {
  if (int32_t* ob = object_at(context, "ENBLOB", status)) {
    change(ob[ob_words::kFlags], ob_flags::kDisabled, enable == 0);
  }
}

bool ENBLDO(const int32_t& context, int32_t& status) {
  const int32_t* ob = object_at(context, "ENBLOB", status);
  return ob != nullptr && (ob[ob_words::kFlags] & ob_flags::kDisabled) == 0;
}

void ENBLAT(const int32_t& context, const int32_t& enable, int32_t& status) {
  if (int32_t* entry = entry_at(context, "ENBLAT", status)) {
    change(entry[entry_words::kFlags], af::kDisabled, enable == 0);
  }
}

bool ENBLDA(const int32_t& context, int32_t& status) {
  const int32_t* entry = entry_at(context, "ENBLDA", status);
  return entry != nullptr && (entry[entry_words::kFlags] & af::kDisabled) == 0;
}

bool INVAT(const int32_t& context, int32_t& status) {
  status = 0;
  const int32_t* c = checked_context(context, "INVAT", status);
  if (c == nullptr) return false;
  // Tested ahead of entry_at_cursor because this case answers true, while a null entry below
  // answers false.
  if (c[cw::kTemplate] == -1) {
    status = SIGNL0(GETEDT(), store_codes::kAttributeUnpositioned, "INVAT", " ");
    return true;
  }
  const int32_t* entry = entry_at_cursor(context, "INVAT", status);
  return entry != nullptr && (entry[entry_words::kFlags] & af::kInvariant) != 0;
}

}  // namespace wellio
