#pragma once
// Checked access to the store's records, and the text keys its searches and
// creators share.
//
// Every reference the store follows (a cursor of a context block, a row or
// record named in another record) is checked before a word is read through
// it: a row must lie in the SDT, an OB or AB must be a live pool object
// whose word 0 is its own handle, a template position must be an entry of
// the set's template. A context held past the removal of what it named thus
// ends in a status (GDB 179 for a row, GDB 157 "INVALID CONTEXT" for the rest,
// signalled under the routine's name), never in a read outside the store.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {

// ---- Records ----

// The handle table's entry of a live object of more than one word: the
// pool index and size it gives, not yet held against the pool; false for a
// handle that names none. The handle's range 1 to handed_out_handles is one
// unsigned compare: the pool never counts more untouched handles than its
// table has entries, so the count handed out is never negative (a handle of
// 0 or below wraps above it).
inline bool live_entry(const int32_t* pool, int32_t handle, int32_t& at, int32_t& size) {
  using namespace pool_layout;
  if (static_cast<uint32_t>(handle) - 1u >= static_cast<uint32_t>(handed_out_handles(pool))) {
    return false;
  }
  const int64_t entry = entry_index(pool[kOhTable], 2, handle);
  const int32_t head = pool[entry];
  if ((head & (kOhFree | kOhOneWord)) != 0) return false;
  size = head & kOhSizeBits;
  at = pool[entry + 1];
  return true;
}

// The pool index and size of the live object of a handle; false for a
// handle that names none. Inline, as the record checks below: the store's
// routines ask them for every object, attribute and value block they reach.
inline bool live_object(int32_t handle, int32_t& index, int32_t& words) {
  const int32_t* pool = library_pool();
  int32_t at = 0;
  int32_t size = 0;
  if (!live_entry(pool, handle, at, size) || !pool_layout::inside_pool(pool, at, size)) {
    return false;
  }
  index = at;
  words = size;
  return true;
}

// The record at `index` whose word 0 holds its own handle, at least `words`
// long, or nullptr; `size` its whole size. The object's end is held against
// the pool once its entry is known to give `index`, which lies inside the
// pool past the header already.
inline int32_t* own_record(int32_t index, int32_t words, int32_t& size) {
  int32_t* pool = library_pool();
  if (!pool_layout::inside_pool(pool, index, words)) return nullptr;
  int32_t at = 0;
  if (!live_entry(pool, pool[index], at, size) || at != index || size < words ||
      static_cast<int64_t>(index) + size > pool[pool_layout::kSize]) {
    return nullptr;
  }
  return pool + index;
}
inline int32_t* own_record(int32_t index, int32_t words) {
  int32_t size = 0;
  return own_record(index, words, size);
}

// The words of an OB or AB at a pool index, or nullptr when no such record
// stands there.
inline int32_t* object_record(int32_t index) { return own_record(index, ob_words::kWords); }
inline int32_t* attribute_record(int32_t index) {
  return own_record(index, ab_words::kFixedWords);
}

// A new zero-filled pool object of `words` words: its handle and pool index
// (0 when the pool refuses; the status holds the pool's failure).
int32_t make_record(int32_t words, int32_t flags, int32_t& handle, int32_t& status);
// New zero-filled pool objects of the sizes given (each at least 2 words),
// claimed together in one block of the pool's free list
// (claim_objects_together): their handles and pool indices, in order; false,
// nothing made, when the pool has no one free block for them all or fewer
// free handles (make_record one by one then compacts, grows and reports).
bool make_records_together(std::span<const int32_t> words, int32_t flags,
                           std::span<int32_t> handles, std::span<int32_t> indices);
// Frees an object by handle; a word that names no live object (0, -1, the
// inside-value mark, a handle already freed) is passed over.
void free_record(int32_t handle);

// A set's template: its words and size, from the handle in its row.
struct TemplateWords {
  int32_t* words = nullptr;
  int32_t size = 0;
  // True for position p of an entry that lies wholly inside the template.
  bool holds_entry(int32_t p) const {
    return p >= 1 && (p - 1) % entry_words::kWords == 0 &&
           static_cast<int64_t>(p) + entry_words::kWords <= size;
  }
  // True while the template has no attribute.
  bool empty() const { return words[3] == 0; }
};
// False when the row's handle names no template. Inline, as the record
// checks: every step along a set's attributes asks it.
inline bool template_of(const int32_t* row, TemplateWords& sh) {
  int32_t at = 0;
  int32_t size = 0;
  if (!live_object(row[row_words::kTemplate], at, size) || size < 1 + entry_words::kWords) {
    return false;
  }
  sh.words = library_pool() + at;
  sh.size = size;
  return true;
}

// A file's origin table (from a row's word 5).
struct OriginTable {
  int32_t* words = nullptr;
  int32_t size = 0;
  int32_t entries() const { return words[0]; }
  // Word k of entry i (from 0).
  int32_t& at(int32_t i, int32_t k) const { return words[1 + 4 * i + k]; }
};
// False when the row's handle names no table, or the table is shorter than
// its count of entries says.
bool origin_table_of(const int32_t* row, OriginTable& table);

// True for an LU whose unit is a LIS unit (the LU table's format 1): its
// sets are LIS sets.
bool lu_format_is_lis(int32_t lu);

// ---- Checked references (each signals under `routine` when it fails) ----

// Signals "INVALID CONTEXT" under the routine; gives the signal's answer.
int32_t signal_invalid_context(std::string_view routine);

// A context block: a number of the table and, when `in_use`, a block in use.
// The checks are inline, their reports not: the store's routines make them
// at every step.
inline int32_t* checked_context(int32_t context, std::string_view routine, int32_t& status,
                                bool in_use = true) {
  int32_t* block = context_block(context);
  if (block == nullptr || (in_use && block[context_words::kNumber] != context)) {
    status = signal_invalid_context(routine);
    return nullptr;
  }
  return block;
}
// Signals a row outside the SDT (GDB 179 with the row) under the routine;
// gives the signal's answer.
int32_t signal_bad_set_index(int32_t row, std::string_view routine);
// A row of the SDT (GDB 179 with the row).
inline int32_t* checked_row(int32_t row, std::string_view routine, int32_t& status) {
  int32_t* words = sdt_row(row);
  if (words == nullptr) status = signal_bad_set_index(row, routine);
  return words;
}
// An OB, an AB (INVALID CONTEXT).
inline int32_t* checked_object(int32_t index, std::string_view routine, int32_t& status) {
  int32_t* ob = object_record(index);
  if (ob == nullptr) status = signal_invalid_context(routine);
  return ob;
}
inline int32_t* checked_attribute(int32_t index, std::string_view routine, int32_t& status) {
  int32_t* ab = attribute_record(index);
  if (ab == nullptr) status = signal_invalid_context(routine);
  return ab;
}
// The template of a set row (INVALID CONTEXT).
inline bool checked_template(const int32_t* row, TemplateWords& sh, std::string_view routine,
                             int32_t& status) {
  if (template_of(row, sh)) return true;
  status = signal_invalid_context(routine);
  return false;
}
// The row and template of the set at a block's set cursor, for the
// creators: an unpositioned set is signalled ("SET CURSOR UNPOSITIONED").
int32_t* set_at_cursor(int32_t context, TemplateWords& sh, std::string_view routine,
                       int32_t& status);
// The OB at a block's object cursor ("OBJECT CURSOR UNPOSITIONED" when
// there is none).
int32_t* object_at_cursor(int32_t context, std::string_view routine, int32_t& status);
// The template entry at a block's template cursor ("ATTRIBUTE CURSOR
// UNPOSITIONED" when there is none).
int32_t* entry_at_cursor(int32_t context, std::string_view routine, int32_t& status);
// An entry position of a template (INVALID CONTEXT).
inline bool checked_position(const TemplateWords& sh, int32_t p, std::string_view routine,
                             int32_t& status) {
  if (sh.holds_entry(p)) return true;
  status = signal_invalid_context(routine);
  return false;
}

// ---- Texts and keys ----

// The text of a string item (255 characters at most, without trailing
// blanks); empty for none (0 or -1). A handle that names no item is
// reported by the string items and reads as empty.
std::string stored_text(int32_t si);

// The key that stands for the text at the cursor: one double-quote
// character. Inline: a getter by the cursor asks it for every value.
inline bool is_cursor_key(std::string_view key) {
  return without_trailing_blanks(key) == store_texts::kCursorKey;
}
// The key that stands for any text: the substring wildcard alone, while it
// is switched on.
bool is_any_key(std::string_view key);

// The text raised to upper case over its identifier length, as the
// exported routines raise names, types, identifiers and labels.
std::string upper_identifier(std::string_view text);
// A label as the exported attribute routines hand it on: the cursor key as
// it is, any other label in upper case.
std::string label_key(std::string_view label);

// A text key of a search, compared with texts stored under one FID. Names
// meet raised to capitals on both sides: a file may store "Gr" or "Main"
// as it wrote them, while every key the library or a user gives arrives
// raised. A key without active wildcards is looked up once: an entry of
// the key's own string item matches at once, any other only when its text
// raised is the key raised; a key with wildcards is matched as an
// identifier pattern against the entry's text raised.
class TextKey {
 public:
  // Any text.
  TextKey() = default;
  // The text of a stored item (the cursor key resolved).
  static TextKey item(int32_t si);
  // A key as given (its trailing blanks no part of it).
  static TextKey given(std::string_view key, int32_t fid);

  bool matches(int32_t si) const;
  // The same key matched by its own item only (no raised comparison).
  TextKey exactly() const;
  // Whether the key can match an entry other than its own item.
  bool differs_raised() const { return kind_ == Kind::item && raised_ && stored_; }

 private:
  enum class Kind { any, item, pattern };
  Kind kind_ = Kind::any;
  int32_t si_ = 0;
  bool stored_ = true;
  bool raised_ = false;  // a given key, compared raised to capitals
  std::string pattern_;  // the key raised, or its pattern
};

// Puts "*" in force as the substring wildcard for a search the store makes
// itself, and the caller's setting back when it goes.
class StarWildcard {
 public:
  StarWildcard();
  ~StarWildcard();
  StarWildcard(const StarWildcard&) = delete;
  StarWildcard& operator=(const StarWildcard&) = delete;

 private:
  int32_t was_on_ = 0;
  TextBuffer<1> saved_;
};

// The direct report of a fault of the store's records (a chain that runs
// past the step limit, a record that cannot be read); the status takes its
// code, which never stops the process.
void report_store_fault(std::string_view routine, std::string_view text, int32_t& status);

}  // namespace wellio
