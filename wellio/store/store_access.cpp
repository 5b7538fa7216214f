/*
 * Puts checked access to pool records, cursors and text keys between the store's routines and the
 * raw integer pool. The cursor functions step from context block to the record, row or template it
 * names; the step that fails has already signalled and set the status, so a caller need only test
 * for nullptr. Record and template pointers lead into the pool and must be fetched again after a
 * call that may compact or grow it. Text keys read the wildcard setting when they are built, so a
 * StarWildcard has to stand before a key that relies on it.
 */
#include "wellio/store/store_access.h"

#include <algorithm>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/wildcard_pattern.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

constexpr int32_t kIdentifierLength = 255;

}  // namespace

int32_t signal_invalid_context(std::string_view routine) {
  return SIGNL0(GETEDT(), store_codes::kInvalidContext, routine, " ");
}

// On failure the caller's handle keeps its old value. The index 0 can mean failure because objects
// lie past the pool's header.
int32_t make_record(int32_t words, int32_t flags, int32_t& handle, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t made = 0;
  MMALOH(pool, words, flags, made, status);
  if (is_failure(status)) return 0;
  int32_t size = 0;
  const int32_t index = MMGMMP(pool, made, 0, size, status);
  std::fill_n(pool + index, words, 0);
  handle = made;
  return index;
}

// Needs at least one size, since the last record's end bounds the fill. With sizes 4 and 5, the
// first at index 100 and rounded to 6 words, the second starts at 106 and words 100 to 110 are
// zeroed.
bool make_records_together(std::span<const int32_t> words, int32_t flags,
                           std::span<int32_t> handles, std::span<int32_t> indices) {
  int32_t* pool = library_pool();
  if (!claim_objects_together(pool, words, flags, handles, indices)) return false;
  // The records lie one after another: zeroed at once, the words each
  // record's 3-word rounding leaves before the next included.
  const std::size_t last = words.size() - 1;
  std::fill(pool + indices[0], pool + indices[last] + words[last], 0);
  return true;
}

void free_record(int32_t handle) {
  using namespace pool_layout;
  int32_t* pool = library_pool();
  // The range test comes first: a handle outside it has no table entry to read for the free flag
  // below.
  if (handle < 1 || handle > handed_out_handles(pool)) return;
  // Unlike live_entry, this does not test the one-word flag, so one-word objects are freed too.
  if ((pool[entry_index(pool[kOhTable], 2, handle)] & kOhFree) != 0) return;
  int32_t ignored = 0;
  MMDEOH(pool, handle, ignored);
}

bool lu_format_is_lis(int32_t lu) {
  constexpr int32_t kLisFormat = 1;
  const LuRow* row = lu_row(lu);
  return row != nullptr && row->format == kLisFormat;
}

bool origin_table_of(const int32_t* row, OriginTable& table) {
  int32_t at = 0;
  int32_t size = 0;
  if (!live_object(row[row_words::kOriginTable], at, size)) return false;
  int32_t* words = library_pool() + at;
  // Held in 64 bits so that a damaged, huge count cannot overflow the product below and pass the
  // size test. With 4-word entries, a count of 2 needs 9 words.
  const int64_t n = words[origin_words::kEntries];
  if (n < 0 || 1 + origin_words::kEntryWords * n > size) return false;
  table.words = words;
  table.size = size;
  return true;
}

int32_t signal_bad_set_index(int32_t row, std::string_view routine) {
  return SIGNLI(GETEDT(), store_codes::kBadSetIndex, routine, "I ", row);
}

int32_t* set_at_cursor(int32_t context, TemplateWords& sh, std::string_view routine,
                       int32_t& status) {
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return nullptr;
  // Tested before checked_row, so that an unset cursor gets its own report instead of a bad row
  // index.
  if (c[context_words::kSet] == -1) {
    status = SIGNL0(GETEDT(), store_codes::kSetUnpositioned, routine, " ");
    return nullptr;
  }
  int32_t* row = checked_row(c[context_words::kSet], routine, status);
  if (row == nullptr || !checked_template(row, sh, routine, status)) return nullptr;
  return row;
}

int32_t* object_at_cursor(int32_t context, std::string_view routine, int32_t& status) {
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return nullptr;
  if (c[context_words::kObject] < 0) {
    status = SIGNL0(GETEDT(), store_codes::kObjectUnpositioned, routine, " ");
    return nullptr;
  }
  return checked_object(c[context_words::kObject], routine, status);
}

int32_t* entry_at_cursor(int32_t context, std::string_view routine, int32_t& status) {
  const int32_t* c = checked_context(context, routine, status);
  if (c == nullptr) return nullptr;
  const int32_t p = c[context_words::kTemplate];
  if (p == -1) {
    status = SIGNL0(GETEDT(), store_codes::kAttributeUnpositioned, routine, " ");
    return nullptr;
  }
  // The template cursor is an offset into the set's template, so the set cursor must lead to that
  // template before the offset can be checked.
  const int32_t* row = checked_row(c[context_words::kSet], routine, status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, routine, status) ||
      !checked_position(sh, p, routine, status)) {
    return nullptr;
  }
  return sh.words + p;
}

std::string stored_text(int32_t si) {
  if (si <= 0) return {};
  TextBuffer<kIdentifierLength> text;
  int32_t count = 0;
  int32_t status = 0;
  MMGSVL(text.text_arg(), library_pool(), si, count, status);
  // A failed read looks the same to the caller as an item with empty text.
  if (is_failure(status)) return {};
  return std::string(text.trimmed());
}

bool is_any_key(std::string_view key) {
  int32_t kss_on = 0;
  int32_t kch_on = 0;
  TextBuffer<1> kss;
  TextBuffer<1> kch;
  GETWLD(kss_on, kch_on, kss.text_arg(), kch.text_arg());
  // The whole key must be the wildcard: with "*" in force, "*" passes and "A*" does not.
  return kss_on != 0 && without_trailing_blanks(key) == kss.view();
}

std::string upper_identifier(std::string_view text) {
  TextBuffer<kIdentifierLength> upper;
  UPCASN(text, -1, upper.text_arg());
  return std::string(upper.trimmed());
}

std::string label_key(std::string_view label) {
  return is_cursor_key(label) ? std::string(store_texts::kCursorKey) : upper_identifier(label);
}

// With raised_ left false, matching compares item handles alone and reads no text.
TextKey TextKey::item(int32_t si) {
  TextKey key;
  key.kind_ = Kind::item;
  key.si_ = si;
  return key;
}

TextKey TextKey::given(std::string_view text, int32_t fid) {
  TextKey key;
  if (is_any_key(text)) return key;
  text = without_trailing_blanks(text);
  key.raised_ = true;
  key.pattern_ = raised_text(text);
  if (HASWLD(text)) {
    key.kind_ = Kind::pattern;
    return key;
  }
  // Looked up with the plain hash the items were stored under: a key without
  // wildcards hashes alike either way.
  key.kind_ = Kind::item;
  int32_t status = 0;
  key.si_ = MMGSH(library_pool(), text, 1, -1, fid, status);
  // An unstored key can still match by its raised text: "MAIN" finds a stored "Main" although no
  // item "MAIN" exists.
  key.stored_ = status == 0;
  return key;
}

// An unstored plain key then matches nothing, while a pattern key is unaffected because matches
// does not consult raised_ for it.
TextKey TextKey::exactly() const {
  TextKey key = *this;
  key.raised_ = false;
  return key;
}

bool TextKey::matches(int32_t si) const {
  switch (kind_) {
    case Kind::any:
      return true;
    case Kind::item:
      if (stored_ && si == si_) return true;
      // Entries without an item stop here, before any text is fetched.
      if (!raised_ || si <= 0) return false;
      break;
    case Kind::pattern:
      break;
  }
  int32_t ignored = 0;
  if (kind_ == Kind::item) {
    // Only a text of the key's length can match it raised.
    if (MMGSIZ(library_pool(), si, ignored) != static_cast<int32_t>(pattern_.size())) return false;
    return raised_text(stored_text(si)) == pattern_;
  }
  // A pattern also reaches this for an entry without an item, whose text then counts as empty.
  return IDPATM(pattern_, raised_text(stored_text(si)), ignored);
}

StarWildcard::StarWildcard() {
  int32_t kch_on = 0;
  TextBuffer<1> kch;
  GETWLD(was_on_, kch_on, saved_.text_arg(), kch.text_arg());
  int32_t ignored = 0;
  SETWLD(saved_.view(), store_texts::kAnyText, ignored);
}

StarWildcard::~StarWildcard() {
  int32_t ignored = 0;
  // If the substring wildcard was off, a blank is passed instead of the saved character. Nested
  // guards must end in reverse order, or an outer setting is restored too early.
  SETWLD(store_texts::kAnyText, was_on_ != 0 ? saved_.view() : std::string_view(" "), ignored);
}

void report_store_fault(std::string_view routine, std::string_view text, int32_t& status) {
  SIGTXT0(status, store_codes::kReportFault, routine, text);
}

}  // namespace wellio
