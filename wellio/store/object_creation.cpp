#include "wellio/store/object_creation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/number_sources.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace ew = entry_words;
namespace aw = ab_words;
namespace ow = ob_words;
namespace af = attribute_flags;
namespace codes = store_codes;
namespace texts = store_texts;

constexpr int32_t kOriginRecordType = 1;
constexpr int32_t kFileHeaderRecordType = 0;
constexpr int32_t kLisReelHeaderType = 132;
constexpr int32_t kLisTapeHeaderType = 130;
constexpr int32_t kLargestDefiningOrigin = 127;
constexpr std::size_t kFileNameLength = 65;

// The object's records while it is made: its OB and, per AB, the AB and its
// value block; freed together when a later one cannot be made. The list of
// handles is one kept for every object made (no allocation an object).
struct NewObject {
  int32_t ob_handle = 0;
  int32_t ob_index = 0;
  std::vector<int32_t>& handles = kept_handles();

  NewObject() { handles.clear(); }
  static std::vector<int32_t>& kept_handles() {
    static std::vector<int32_t> handles;
    return handles;
  }

  void give_back() const {
    for (int32_t h : handles) free_record(h);
    free_record(ob_handle);
  }
};

bool holds_number(const OriginTable& table, int32_t number) {
  for (int32_t i = 0; i < table.entries(); ++i) {
    if (table.at(i, origin_words::kNumber) == number) return true;
  }
  return false;
}

// The origin an ORIGIN object takes: the one asked for unless another ORIGIN
// object of the file holds it (then drawn from 1..16383); for the file's
// first, the defining origin, at most 127.
int32_t free_origin(const OriginTable& table, int32_t asked, bool& defining_redrawn) {
  int32_t origin = asked;
  for (int32_t draws = 0; holds_number(table, origin) && draws < kStoreWalkLimit; ++draws) {
    origin = NXTORN(0);
  }
  defining_redrawn = table.entries() == 0 && origin > kLargestDefiningOrigin;
  if (defining_redrawn) origin = NXTORN(1);
  return origin;
}

// The flags of a new object's AB for a template entry: present for an
// ordinary attribute of a DLIS set, absent for one of a LIS set, present and
// invariant for an invariant one.
int32_t new_attribute_flags(const int32_t* entry, bool lis_set) {
  int32_t flags = entry[ew::kFlags] & ~af::kValueStored;
  if ((flags & af::kInvariant) == 0) {
    flags = lis_set ? flags & ~(af::kPresent | af::kInvariant) : flags | af::kPresent;
  }
  return flags;
}

// The words of the value block of an AB of the entry, or 0 when its values
// lie inside the AB.
int64_t value_block_words(const int32_t* entry) {
  const int64_t count = entry[ew::kCount];
  if (count < 2) return 0;
  return (static_cast<int64_t>(std::max(entry[ew::kElementSize], 0)) + 1) * count;
}

// A template's entry positions, in order, and the sizes of the records of
// an object made from it (the OB, then each AB and its value block, if
// any), kept while the template's words stay as they were: objects are
// made one after another from one template. They depend on the template's
// size and its words up to the end of its last entry, and are found again
// when any of them changes.
struct TemplateShape {
  int32_t size = -1;
  std::vector<int32_t> words;
  std::vector<int32_t> positions;
  std::vector<int32_t> record_sizes;
  bool records_fit = false;  // no value block above the largest record
};

void find_shape(const TemplateWords& sh, TemplateShape& shape) {
  shape.positions.clear();
  for (int32_t p = 1, steps = 0; sh.holds_entry(p) && p < sh.words[0] && steps < kStoreWalkLimit;
       p += ew::kWords, ++steps) {
    shape.positions.push_back(p);
    if (sh.words[p + ew::kLastMark] == -1) break;
  }
  shape.record_sizes.assign(1, ow::kWords);
  shape.records_fit = true;
  for (const int32_t p : shape.positions) {
    const int32_t* entry = sh.words + p;
    shape.record_sizes.push_back(attribute_words(entry));
    if (const int64_t words = value_block_words(entry); words != 0) {
      shape.records_fit = shape.records_fit && words <= pool_layout::kMaxObjectWords;
      shape.record_sizes.push_back(static_cast<int32_t>(std::min<int64_t>(words, INT32_MAX)));
    }
  }
  shape.size = sh.size;
  const int32_t end = shape.positions.empty() ? 1 : shape.positions.back() + ew::kWords;
  shape.words.assign(sh.words, sh.words + end);
}

const TemplateShape& shape_of(const TemplateWords& sh) {
  static TemplateShape shape;
  const bool same = shape.size == sh.size &&
                    std::equal(shape.words.begin(), shape.words.end(), sh.words);
  if (!same) find_shape(sh, shape);
  return shape;
}

// Links an object's ABs in template order.
void link_attribute(int32_t* pool, const NewObject& made, int32_t& previous, int32_t index) {
  if (previous == -1) {
    pool[made.ob_index + ow::kFirstAttribute] = index;
  } else {
    pool[previous + aw::kNext] = index;
  }
  previous = index;
}

// The ABs of a new object, one per template entry in order; false after a
// report when one cannot be made.
bool make_attributes(const TemplateWords& sh, bool lis_set, NewObject& made, int32_t& status) {
  int32_t* pool = library_pool();
  int32_t previous = -1;
  for (const int32_t p : shape_of(sh).positions) {
    const int32_t* entry = sh.words + p;
    int32_t handle = 0;
    const int32_t index =
        make_attribute(entry, new_attribute_flags(entry, lis_set), "CRTOBJ", handle, status);
    if (index == 0) return false;
    made.handles.push_back(handle);
    if (const int64_t words = value_block_words(entry); words != 0) {
      const int32_t block = value_block_with_room(kValueInside, words, "CRTOBJ", status);
      if (block == 0) return false;
      made.handles.push_back(block);
      set_ab_block(pool + index, block);
    }
    link_attribute(pool, made, previous, index);
  }
  return true;
}

// The OB, the ABs and their value blocks of a new object claimed together,
// one search of the pool's free list instead of one a record, and the ABs
// filled and linked as make_attributes makes them; the OB's own words are
// the caller's. False, nothing made, when the pool has no one free block
// for them all: make_record and make_attributes then make them one by one,
// with the pool's compaction, growth and reports.
bool make_records_of_object(const TemplateWords& sh, bool lis_set, NewObject& made) {
  static std::vector<int32_t> handles;
  static std::vector<int32_t> indices;
  const TemplateShape& shape = shape_of(sh);
  if (!shape.records_fit) return false;
  const std::vector<int32_t>& positions = shape.positions;
  const std::vector<int32_t>& sizes = shape.record_sizes;
  handles.resize(sizes.size());
  indices.resize(sizes.size());
  if (!make_records_together(sizes, kRecordFlags, handles, indices)) return false;
  int32_t* pool = library_pool();
  made.ob_handle = handles[0];
  made.ob_index = indices[0];
  pool[made.ob_index + ow::kFirstAttribute] = -1;
  int32_t previous = -1;
  std::size_t k = 1;
  for (const int32_t p : positions) {
    const int32_t* entry = sh.words + p;
    const int32_t index = indices[k];
    fill_attribute(index, handles[k], entry, new_attribute_flags(entry, lis_set));
    made.handles.push_back(handles[k++]);
    if (value_block_words(entry) != 0) {
      set_ab_block(pool + index, handles[k]);
      made.handles.push_back(handles[k++]);
    }
    link_attribute(pool, made, previous, index);
  }
  return true;
}

// Links an OB after the set's last object (found along the chain when the
// row's last-object word names none).
void append_object(int32_t* row, int32_t ob_index) {
  int32_t* link = &row[row_words::kFirstObject];
  if (int32_t* last = object_record(row[row_words::kLastObject])) link = &last[ow::kNextObject];
  for (int32_t steps = 0; *link != -1 && steps < kStoreWalkLimit; ++steps) {
    int32_t* ob = object_record(*link);
    if (ob == nullptr) break;
    link = &ob[ow::kNextObject];
  }
  *link = ob_index;
  row[row_words::kLastObject] = ob_index;
}

}  // namespace

void SCRTOB(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
            std::string_view identifier, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t asked = origin;
  const int32_t copy = copy_number;
  TemplateWords sh;
  int32_t* row = set_at_cursor(n, sh, "CRTOBJ", status);
  if (row == nullptr) return;
  if (sh.empty()) {
    status = SIGNL0(GETEDT(), codes::kSetHasNoAttributes, "CRTOBJ", " ");
    return;
  }
  OriginTable table;
  if (!origin_table_of(row, table)) {
    status = signal_invalid_context("CRTOBJ");
    return;
  }
  const int32_t lu = row[row_words::kLu];
  const int32_t sequence = row[row_words::kSequence];
  const int32_t record_type = row[row_words::kRecordType];
  const bool origin_set = record_type == kOriginRecordType &&
                          stored_text(row[row_words::kSetType]) == texts::kOriginType;
  int32_t number = asked;
  bool defining_redrawn = false;
  if (origin_set) {
    for (int32_t i = 0; i < table.entries(); ++i) {
      if (table.at(i, origin_words::kAskedFor) == asked &&
          table.at(i, origin_words::kSourceLu) == lu) {
        status = SIGNLI(GETEDT(), codes::kOriginTranslated, "CRTOBJ", "I ", asked);
        return;
      }
    }
    number = free_origin(table, asked, defining_redrawn);
  } else if (record_type != kFileHeaderRecordType && record_type != kLisReelHeaderType &&
             record_type != kLisTapeHeaderType && !holds_number(table, asked)) {
    status = SIGNLII(GETEDT(), codes::kOriginNotValid, "CRTOBJ", "II ", asked, sequence);
    return;
  }

  // Room for the new origin entry first: nothing is linked before the
  // object is whole.
  int32_t* pool = library_pool();
  const int32_t entry = table.entries();
  if (origin_set && 1 + origin_words::kEntryWords * (entry + 1) > table.size) {
    MMEXOH(pool, row[row_words::kOriginTable], origin_words::kEntryWords, status);
    if (is_failure(status)) {
      status = resignal(status, "CRTOBJ");
      return;
    }
    origin_table_of(row, table);
  }
  // The name's look-up in the string items' index waits on memory in a file
  // of many objects; asked for now, it comes while the records are made.
  const ExpectedText name = expect_text(pool, identifier, -1, 1, row[row_words::kFid]);
  NewObject made;
  const bool lis_set = (row[row_words::kFlags] & row_flags::kLisSet) != 0;
  const bool made_together = make_records_of_object(sh, lis_set, made);
  if (!made_together) {
    made.ob_index = make_record(ow::kWords, kRecordFlags, made.ob_handle, status);
    if (made.ob_index == 0) {
      SIGTXT0(status, codes::kReportError, "CRTOBJ", texts::kCannotMakeObject);
      return;
    }
  }
  int32_t identifier_si = 0;
  MMALSH(pool, name, identifier_si, status);
  if (is_failure(status)) {
    SIGTXT0(status, codes::kReportFault, "CRTOBJ", texts::kCannotNameObject);
    made.give_back();
    return;
  }
  int32_t* ob = pool + made.ob_index;
  ob[ow::kOwnHandle] = made.ob_handle;
  ob[ow::kIdentifier] = identifier_si;
  ob[ow::kCopy] = copy;
  ob[ow::kOrigin] = number;
  if (!made_together) ob[ow::kFirstAttribute] = -1;
  ob[ow::kNextObject] = -1;
  ob[ow::kFlags] = 0;
  if (!made_together && !make_attributes(sh, lis_set, made, status)) {
    made.give_back();
    return;
  }

  int32_t pending = 0;
  if (origin_set) {
    if (entry == 0) {
      const StarWildcard star;
      int32_t ignored = 0;
      ORGCHG(n, texts::kFileHeaderType, texts::kAnyText, number, ignored);
    }
    table.at(entry, origin_words::kNumber) = number;
    table.at(entry, origin_words::kAskedFor) = number == asked ? -1 : asked;
    table.at(entry, origin_words::kSourceLu) = lu;
    table.at(entry, origin_words::kSourceSequence) = sequence;
    table.words[origin_words::kEntries] = entry + 1;
    if (number != asked) {
      std::string file_name = stored_text(row[row_words::kFileName]);
      if (file_name.size() > kFileNameLength) file_name.resize(kFileNameLength);
      pending = defining_redrawn
                    ? SIGNLICII(GETEDT(), codes::kDefiningOriginRenumbered, "CRTOBJ", "ICII ",
                                asked, file_name, kLargestDefiningOrigin, number)
                    : SIGNLICI(GETEDT(), codes::kOriginRenumbered, "CRTOBJ", "ICI ", asked,
                               file_name, number);
    }
  }
  append_object(row, made.ob_index);
  int32_t* block = context_block(n);
  block[cw::kObject] = made.ob_index;
  block[cw::kAttribute] = -1;
  block[cw::kTemplate] = -1;
  status = pending;
}

void CRTOBJ(const int32_t& context, const int32_t& origin, const int32_t& copy_number,
            std::string_view identifier, int32_t& status) {
  SCRTOB(context, origin, copy_number, upper_identifier(identifier), status);
}

}  // namespace wellio
