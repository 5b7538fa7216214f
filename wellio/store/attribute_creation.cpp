/*
 * Adds attributes to a set's template, makes or resets the matching ABs of its objects, and
 * provides the storage helpers that the changing routines share. SCRTAB makes its checks, stores
 * the label, finds room in the template and creates an AB for each object before it links
 * anything, so a failure on the way can hand the ABs back. SCREAB works on one object, starting
 * from the template entry. Objects chain their ABs by pool index while allocation works with
 * handles, so an AB that moves must have its link and the attribute cursor rewritten.
 */
#include "wellio/store/attribute_creation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"
#include "wellio/store/store_texts.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace ew = entry_words;
namespace aw = ab_words;
namespace af = attribute_flags;
namespace codes = store_codes;

constexpr int32_t kDefaultCode = 19;

// The characteristics of a new template entry.
struct NewEntry {
  int32_t flags = 0;
  int32_t units = 0;
  int32_t code = kDefaultCode;
  int32_t count = 1;
  int32_t element_size = 1;
  int32_t pending = 0;  // the status of units the tables could not resolve
};

// Cannot fail: units or a code that cannot be used fall back to the default and the entry is still
// made. The code's trouble is only signalled, the units' status is kept in `pending`.
NewEntry characteristics(std::string_view units, int32_t code, int32_t count, int32_t flag,
                         bool lis) {
  NewEntry e;
  // A nonzero flag makes an invariant entry, which does not get the present bit.
  e.flags = flag == 0 ? af::kOrdinaryEntry | af::kPresent : af::kInvariant;
  if (lis) e.flags |= af::kLisAttribute;
  if (is_blank(units)) {
    e.flags |= af::kDefaultUnits;
  } else {
    int32_t found = 0;
    // Units added at run time may have negative indexes; 0 is none.
    const int32_t index = units_index(units, lis, found);
    if (index != 0 && !is_failure(found)) {
      e.units = index;
      e.flags |= af::kTemplateUnits;
    } else {
      e.flags |= af::kDefaultUnits;
      // Unknown units, and an index of 0 without a failure, are passed on as they came. Any other
      // failure is signalled under CRTATB first.
      const bool own_signal = found == codes::kUnknownUnits || !is_failure(found);
      e.pending = own_signal ? found : SIGNL0(GETEDT(), found, "CRTATB", " ");
    }
  }
  if (code == 0) {
    e.flags |= af::kDefaultCode;
  } else if (RPISVL(code)) {
    e.code = code;
    e.flags |= af::kTemplateCode;
  } else {
    // The signal's result is dropped; the entry keeps code 19 and its default flag.
    SIGNLI(GETEDT(), kStatusIllegalRepCode, "CRTATB", "I ", code);
    e.flags |= af::kDefaultCode;
  }
  // A count of -1 means none was given and leaves the count at 1. Other values, 0 included, are
  // stored as given.
  if (count == -1) {
    e.flags |= af::kDefaultCount;
  } else {
    e.count = count;
    e.flags |= af::kCountGiven | af::kTemplateCount;
  }
  int32_t ignored = 0;
  // Taken from e.code and not from the argument, so a refused code gets the element size of the
  // default.
  e.element_size = RPGGSZ(e.code, ignored);
  return e;
}

// An AB made for one object of the set, to be linked once every object has
// one.
struct MadeAttribute {
  int32_t object;  // pool index of the OB
  // The index is what an object's chain stores; the handle is what free_record needs to undo the
  // allocation.
  int32_t index;
  int32_t handle;
};

// Usable only while none of the ABs is linked, because it does not touch the objects' chains.
void give_back(const std::vector<MadeAttribute>& made) {
  for (const MadeAttribute& m : made) free_record(m.handle);
}

}  // namespace

// The length of an AB with room for one element inside; a negative element size counts as 0.
int32_t attribute_words(const int32_t* entry) {
  return aw::kFixedWords + std::max(entry[ew::kElementSize], 0);
}

// Returns the AB's pool index, or 0 after signalling. The AB is not linked yet: the caller must
// append it to an object or free it by `handle`.
int32_t make_attribute(const int32_t* entry, int32_t flags, std::string_view routine,
                       int32_t& handle, int32_t& status) {
  const int32_t index = make_record(attribute_words(entry), kRecordFlags, handle, status);
  if (index == 0) {
    SIGTXT0(status, codes::kReportError, routine, store_texts::kCannotMakeAttribute);
    return 0;
  }
  fill_attribute(index, handle, entry, flags);
  return index;
}

void append_attribute(int32_t* ob, int32_t ab_index) {
  // Holds the address of the word to overwrite, so an object without attributes needs no special
  // case. With a chain 40, 90, -1 it ends at the next word of the AB at 90.
  int32_t* link = &ob[ob_words::kFirstAttribute];
  for (int32_t steps = 0; *link != -1 && steps < kStoreWalkLimit; ++steps) {
    int32_t* ab = attribute_record(*link);
    if (ab == nullptr) break;
    link = &ab[aw::kNext];
  }
  *link = ab_index;
}

int32_t units_index(std::string_view units, bool lis, int32_t& status) {
  constexpr int32_t kLisUnits = 1;
  constexpr int32_t kDlisUnits = 2;
  return UNCTOI(units, lis ? kLisUnits : kDlisUnits, status);
}

// Returns the handle of a block with at least `words` words, or 0 after signalling. kValueInside
// as `block` means there is none yet and a new one is made, whose handle the caller must store.
int32_t value_block_with_room(int32_t block, int64_t words, std::string_view routine,
                              int32_t& status, std::string_view cannot_make) {
  int32_t* pool = library_pool();
  // Tested in 64 bits before either cast to 32 bits below, so an oversized request is refused and
  // not cut short.
  const bool fits = words >= 1 && words <= pool_layout::kMaxObjectWords;
  if (block == kValueInside) {
    int32_t made = 0;
    if (!fits || make_record(static_cast<int32_t>(words), kRecordFlags, made, status) == 0) {
      SIGTXT0(status, codes::kReportError, routine, cannot_make);
      return 0;
    }
    return made;
  }
  int32_t at = 0;
  int32_t size = 0;
  if (!live_object(block, at, size)) {
    status = signal_invalid_context(routine);
    return 0;
  }
  // A block never shrinks here; elements past a smaller count stay in it until SSTCT clears them.
  if (words <= size) return block;
  // The allocator takes the words to add: a block of 6 that must hold 15 grows by 9.
  if (fits) MMEXOH(pool, block, static_cast<int32_t>(words - size), status);
  if (!fits || is_failure(status)) {
    SIGTXT0(status, codes::kReportError, routine, store_texts::kCannotExtendValueBlock);
    return 0;
  }
  const int32_t old_size = size;
  // The block may have moved, so its position is read again. Only the added words are cleared, 6
  // to 14 in that example.
  live_object(block, at, size);
  std::fill(pool + at + old_size, pool + at + size, 0);
  return block;
}

// Makes sure the AB at the attribute cursor has room for an element of the given size. Callers
// must go on with the returned pointer, since the AB may have moved.
int32_t* attribute_with_room(int32_t context, int32_t element_size, std::string_view routine,
                             int32_t& status) {
  int32_t* pool = library_pool();
  int32_t* c = context_block(context);
  const int32_t index = c[cw::kAttribute];
  int32_t* ab = checked_attribute(index, routine, status);
  if (ab == nullptr) return nullptr;
  const int32_t handle = ab[aw::kOwnHandle];
  int32_t at = 0;
  int32_t words = 0;
  live_object(handle, at, words);
  const int64_t needed = static_cast<int64_t>(aw::kFixedWords) + std::max(element_size, 0);
  if (needed <= words) return ab;

  // The word that names the AB, found before anything changes.
  int32_t* ob = checked_object(c[cw::kObject], routine, status);
  if (ob == nullptr) return nullptr;
  int32_t* link = &ob[ob_words::kFirstAttribute];
  // Searches for the word holding the AB's index, in the OB or in an earlier AB. A chain that
  // breaks off first and one longer than the walk limit are signalled with different texts.
  for (int32_t steps = 0; *link != index; ++steps) {
    int32_t* before = attribute_record(*link);
    if (before == nullptr) {
      SIGTXT0(status, codes::kReportError, routine, store_texts::kCannotFindAttribute);
      return nullptr;
    }
    if (steps >= kStoreWalkLimit) {
      SIGTXT0(status, codes::kReportError, routine, store_texts::kWildLoop100);
      return nullptr;
    }
    link = &before[aw::kNext];
  }
  const int32_t old_words = words;
  MMEXOH(pool, handle, static_cast<int32_t>(needed - old_words), status);
  if (is_failure(status)) {
    status = resignal(status, routine);
    return nullptr;
  }
  // Growth can move the record. The new index goes into the link found above and into the
  // attribute cursor, so both name the AB's present place.
  live_object(handle, at, words);
  std::fill(pool + at + old_words, pool + at + words, 0);
  *link = at;
  c[cw::kAttribute] = at;
  return pool + at;
}

void SCRTAB(const int32_t& context, std::string_view label, std::string_view units,
            const int32_t& code, const int32_t& count, const int32_t& flag, int32_t& status) {
  status = 0;
  const int32_t n = context;
  TemplateWords sh;
  int32_t* row = set_at_cursor(n, sh, "CRTATB", status);
  if (row == nullptr) return;
  // A blank label would be stored as no label, and an entry without one reads
  // as the end of an empty template.
  if (is_blank(label)) {
    status = SIGNLC(GETEDT(), codes::kNotValidIdent, "CRTATB", "C ", label);
    return;
  }
  // Decides two things: an invariant attribute is refused once the set has objects, and the units'
  // pending status is returned only when it has none.
  const bool has_objects = row[row_words::kFirstObject] != -1;
  if (flag != 0 && has_objects) {
    status = SIGNL0(GETEDT(), codes::kInvariantAttribute, "CRTATB", " ");
    return;
  }
  int32_t* pool = library_pool();
  int32_t label_si = 0;
  MMALSH(pool, label, -1, 1, row[row_words::kFid], 0, label_si, status);
  if (is_failure(status)) {
    SIGTXT0(status, codes::kReportError, "CRTATB", store_texts::kCannotStoreLabel);
    return;
  }
  const bool lis = (row[row_words::kFlags] & row_flags::kLisSet) != 0;
  NewEntry e = characteristics(units, code, count, flag, lis);
  // Drops a mild status left by storing the label. Trouble with the units waits in e.pending until
  // the end.
  status = 0;

  // The entry's place: after the last one, the template growing by an entry
  // when it has no room left.
  const int32_t last = sh.empty() ? -1 : sh.words[0] - ew::kWords;
  if (last != -1 && !checked_position(sh, last, "CRTATB", status)) return;
  // Word 0 holds the position after the last entry. With W words to an entry, the first goes to 1
  // and sets word 0 to 1 + W; the next call then finds last = 1 and places its entry at 1 + W.
  const int32_t q = last == -1 ? 1 : last + ew::kWords;
  if (static_cast<int64_t>(q) + ew::kWords > sh.size) {
    MMEXOH(pool, row[row_words::kTemplate], ew::kWords, status);
    if (is_failure(status)) {
      status = resignal(status, "CRTATB");
      return;
    }
    // The template may have moved, so row and template are taken again, the added words cleared,
    // and the row's own note of position and size renewed.
    row = sdt_row(context_block(n)[cw::kSet]);
    template_of(row, sh);
    std::fill_n(sh.words + sh.size - ew::kWords, ew::kWords, 0);
    row[row_words::kTemplateIndex] = static_cast<int32_t>(sh.words - pool);
    row[row_words::kTemplateWords] = sh.size;
  }
  int32_t entry[ew::kWords] = {e.flags,        -1, label_si, e.units, e.code, e.count, kValueInside,
                               e.element_size, 0,  0,        0};

  // Every object's absent AB, made before anything is linked.
  std::vector<MadeAttribute> made;
  // Objects that exist already get the attribute as absent, with the characteristics of the entry
  // but no value.
  const int32_t absent = e.flags & ~(af::kValueStored | af::kPresent | af::kInvariant);
  int32_t object = row[row_words::kFirstObject];
  for (int32_t steps = 0; object != -1 && steps < kStoreWalkLimit; ++steps) {
    int32_t* ob = checked_object(object, "CRTATB", status);
    // Word 0 of the template has not moved yet, so after a failure the new entry is still not part
    // of it.
    if (ob == nullptr) return give_back(made);
    MadeAttribute m{object, 0, 0};
    m.index = make_attribute(entry, absent, "CRTATB", m.handle, status);
    if (m.index == 0) return give_back(made);
    made.push_back(m);
    // Read through the pool index and not through `ob`, which was taken before the allocation.
    object = library_pool()[object + ob_words::kNextObject];
  }

  // Nothing from here on can be refused. The former last entry loses its mark before the new one
  // is written behind it.
  if (last != -1) sh.words[last + ew::kLastMark] = 0;
  std::copy(entry, entry + ew::kWords, sh.words + q);
  sh.words[0] = q + ew::kWords;
  int32_t* c = context_block(n);
  c[cw::kTemplate] = q;
  for (const MadeAttribute& m : made) {
    append_attribute(pool + m.object, m.index);
    // The current object's attribute cursor follows to the new AB, in step with the template
    // cursor.
    if (m.object == c[cw::kObject]) c[cw::kAttribute] = m.index;
  }
  status = has_objects ? 0 : e.pending;
}

void CRTATB(const int32_t& context, std::string_view label, std::string_view units,
            const int32_t& code, const int32_t& count, const int32_t& flag, int32_t& status) {
  SCRTAB(context, upper_identifier(label), units, code, count, flag, status);
}

// Mode 0 marks the object's attribute present, and mode 1 makes it absent and resets it to the
// template's characteristics. In either mode an AB the object lacks is made first.
void SCREAB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t m = mode;
  const int32_t search_mode = is_cursor_key(label) ? 0 : 2;
  // The template is searched first: an attribute it does not define is refused before the object
  // is looked at.
  SFNTAB(n, label, search_mode, status);
  if (status != 0) return;
  int32_t* c = context_block(n);
  const int32_t* row = checked_row(c[cw::kSet], "SCREAB", status);
  TemplateWords sh;
  if (row == nullptr || !checked_template(row, sh, "SCREAB", status) ||
      !checked_position(sh, c[cw::kTemplate], "SCREAB", status)) {
    return;
  }
  const int32_t* entry = sh.words + c[cw::kTemplate];
  if ((entry[ew::kFlags] & af::kInvariant) != 0) {
    status = SIGNL0(GETEDT(), codes::kInvariantAttribute, "SCREAB", " ");
    return;
  }
  if (c[cw::kObject] == -1) {
    status = SIGNL0(GETEDT(), codes::kObjectUnpositioned, "SCREAB", " ");
    return;
  }
  int32_t found = 0;
  SFNATB(n, label, search_mode, found);
  c = context_block(n);
  // A missing AB is made from the entry, an absent one is used as it is, and any other status ends
  // the call.
  if (found == codes::kAttributeNotFound) {
    int32_t* ob = checked_object(c[cw::kObject], "SCREAB", status);
    if (ob == nullptr) return;
    int32_t handle = 0;
    const int32_t made =
        make_attribute(entry, entry[ew::kFlags] & ~af::kValueStored, "SCREAB", handle, status);
    if (made == 0) return;
    append_attribute(ob, made);
    // Moving the cursor to the new AB lets the code below treat it like one that was found.
    c[cw::kAttribute] = made;
  } else if (found != 0 && found != codes::kAbsentValue) {
    status = found;
    return;
  }
  int32_t* ab = checked_attribute(c[cw::kAttribute], "SCREAB", status);
  if (ab == nullptr) return;
  // The template's element size may have grown since the AB was made.
  if (m == 1) ab = attribute_with_room(n, entry[ew::kElementSize], "SCREAB", status);
  if (ab == nullptr) return;
  if (m == 0) {
    set_ab_flags(ab, ab_flags(ab) | af::kPresent);
  } else if (m == 1) {
    set_ab_flags(ab, entry[ew::kFlags] & ~(af::kValueStored | af::kPresent | af::kInvariant));
    ab[aw::kUnits] = entry[ew::kUnits];
    ab[aw::kCount] = entry[ew::kCount];
    set_ab_code(ab, entry[ew::kCode], entry[ew::kElementSize]);
    // The block's handle is read and the block freed before the word is set back to an element
    // kept inside.
    free_record(ab_block(ab));
    set_ab_block(ab, kValueInside);
  }
  status = 0;
}

void SETABS(const int32_t& context, std::string_view label, int32_t& status) {
  // Mode 1 empties the AB but leaves it in the object's chain, so later searches still find the
  // attribute as absent.
  SCREAB(context, label_key(label), 1, status);
}

}  // namespace wellio
