/*
 * Keeps units added at run time as seven-word records in pool objects and finds them again by name
 * or definition. ADDUNT gets a record number from next_record, has rewrite_added_unit fill the
 * words, and raises the count word last, since the readers stop at the count. SRCHAU gives a
 * record number that read_added_unit turns into an AddedUnit. The record holds handles of string
 * items, not texts; object_text follows them through item_text. next_record and object_text also
 * serve objects with other record layouts.
 */
#include "wellio/foundation/added_units.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_codes.h"

namespace wellio {
namespace {

constexpr int32_t kFirstRecords = 25;
constexpr int32_t kObjectWords = 1 + kFirstRecords * kAddedUnitWords;  // 176
// No count word here: the growth extends an object that already has one, so 176 words become 351,
// again a whole number of records.
constexpr int32_t kGrowthWords = kFirstRecords * kAddedUnitWords;      // 175
constexpr int32_t kLongestText = 255;
constexpr int32_t kLibraryGroup = 0;

int32_t dlis_units = -1;
int32_t lis_units = -1;

// Word offset in the object of word w (1 to 7) of record k.
int32_t word_of(int32_t k, int32_t w) { return 1 + kAddedUnitWords * (k - 1) + (w - 1); }

void put_text(int32_t handle, int32_t offset, std::string_view text, int32_t& status) {
  // A blank text is stored as handle 0 (the string items' "blank string").
  MMPCVL(library_pool(), handle, offset, text, -1, kLibraryGroup, 0, status);
  if (!is_failure(status)) status = 0;
}

}  // namespace

int32_t& added_dlis_units() { return dlis_units; }
int32_t& added_lis_units() { return lis_units; }

bool added_units_full(int32_t handle) { return added_unit_count(handle) >= kMostAddedUnits; }

int32_t added_unit_count(int32_t handle) {
  if (handle == -1) return 0;
  int32_t status = 0;
  return MMGIVL(library_pool(), handle, 0, status);
}

bool read_added_unit(int32_t handle, int32_t k, AddedUnit& unit, int32_t& status) {
  status = 0;
  if (k < 1 || k > added_unit_count(handle)) {
    status = unit_codes::kInvalidIndex;
    return false;
  }
  int32_t* pool = library_pool();
  unit.name = object_text(handle, word_of(k, 1), status);
  if (!is_failure(status)) unit.definition = object_text(handle, word_of(k, 2), status);
  // The reals take two words each, hence the steps from 3 to 5 to 7. Each read waits on the one
  // before, so the status keeps the first failure and the later fields keep their old values.
  if (!is_failure(status)) unit.factor = MMGDVL(pool, handle, word_of(k, 3), status);
  if (!is_failure(status)) unit.offset = MMGDVL(pool, handle, word_of(k, 5), status);
  if (!is_failure(status)) unit.group = MMGIVL(pool, handle, word_of(k, 7), status);
  return !is_failure(status);
}

void rewrite_added_unit(int32_t handle, int32_t k, std::string_view name,
                        std::string_view definition, double factor, double offset, int32_t group,
                        int32_t& status) {
  // k is not checked against the count, since ADDUNT calls this for the record just past it. A
  // failure stops the writing midway, with the earlier words already changed.
  status = 0;
  int32_t* pool = library_pool();
  put_text(handle, word_of(k, 1), name, status);
  if (is_failure(status)) return;
  put_text(handle, word_of(k, 2), definition, status);
  if (is_failure(status)) return;
  MMPDVL(pool, handle, word_of(k, 3), factor, status);
  if (is_failure(status)) return;
  MMPDVL(pool, handle, word_of(k, 5), offset, status);
  if (is_failure(status)) return;
  MMPIVL(pool, handle, word_of(k, 7), group, status);
}

int32_t next_record(int32_t& handle, int32_t record_words, int32_t first_words,
                    int32_t growth_words, std::string_view routine, int32_t& status) {
  status = 0;
  int32_t* pool = library_pool();
  if (handle == -1) {
    MMALOH(pool, first_words, 0, handle, status);
    if (!is_failure(status)) MMPIVL(pool, handle, 0, 0, status);
  } else {
    int32_t size = 0;
    MMGMMP(pool, handle, 0, size, status);
    const int32_t count = MMGIVL(pool, handle, 0, status);
    // Words left behind the last record, the count word taken off. With 176 words and 24 records 7
    // are left and the 25th fits; with 25 records 0 are left and the object grows first.
    if (size - 1 - record_words * count < record_words) {
      MMEXOH(pool, handle, growth_words, status);
    }
  }
  if (is_failure(status)) {
    status = resignal(status, routine);
    return 0;
  }
  return MMGIVL(pool, handle, 0, status) + 1;
}

int32_t ADDUNT(int32_t& handle, std::string_view name, std::string_view definition,
               const double& factor, const double& offset, const int32_t& group, int32_t& status) {
  if (added_units_full(handle)) {
    status = unit_codes::kUnknownExpression;
    return 0;
  }
  const int32_t k =
      next_record(handle, kAddedUnitWords, kObjectWords, kGrowthWords, "ADDUNT", status);
  if (k == 0) return 0;
  rewrite_added_unit(handle, k, name, definition, factor, offset, group, status);
  if (is_failure(status)) return 0;
  // The count goes up after the record is complete: if a write fails, the count stays and the next
  // ADDUNT uses the same record number again.
  MMPIVL(library_pool(), handle, 0, k, status);
  return k;
}

int32_t SRCHAU(const int32_t& handle, std::string_view key, int32_t& status) {
  status = 0;
  int32_t size = 0;
  // The size is not used further; this call's status decides whether the search goes on.
  MMGMMP(library_pool(), handle, 0, size, status);
  if (is_failure(status)) return 0;
  // The key as a unit text is stored: without trailing blanks and NULs (a
  // UNITS of NUL bytes is stored as the blank text, and compared as given
  // it was never found, so every reading added it again).
  const std::string_view wanted =
      key.substr(0, std::min<std::size_t>(static_cast<std::size_t>(LENSTR(key)), kLongestText));
  const int32_t count = added_unit_count(handle);
  // Names of the whole object come before definitions: if record 1 has the key as its definition
  // and record 2 as its name, the answer is 2. A failed text read lands in `read` and is not
  // reported.
  for (int32_t word : {1, 2}) {
    for (int32_t k = 1; k <= count; ++k) {
      int32_t read = 0;
      if (equal_padded(wanted, object_text(handle, word_of(k, word), read))) return k;
    }
  }
  return 0;
}

std::string object_text(int32_t handle, int32_t offset, int32_t& status) {
  const int32_t si = MMGIVL(library_pool(), handle, offset, status);
  return is_failure(status) ? std::string() : item_text(si, status);
}

std::string item_text(int32_t si, int32_t& status) {
  TextBuffer<kLongestText> text;
  int32_t count = 0;
  MMGSVL(text.text_arg(), library_pool(), si, count, status);
  if (!is_failure(status)) status = 0;
  return std::string(text.trimmed());
}

}  // namespace wellio
