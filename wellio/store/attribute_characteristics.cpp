/*
 * Changes the representation code, units or count of one object's AB, or the code or units of a
 * template entry. The outer routines turn the label into a search key and pass it to their bodies,
 * which first settle the context block's cursors through attribute_to_change or entry_to_change. A
 * body then makes its checks, obtains any storage it needs, and writes the new value and its flags
 * last, so a refusal on the way leaves the characteristic as it was. Calls that can move an AB or
 * entry are followed by taking its pointer again.
 */
#include "wellio/store/attribute_characteristics.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/store/attribute_creation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_state.h"

namespace wellio {
namespace {

namespace cw = context_words;
namespace ew = entry_words;
namespace aw = ab_words;
namespace af = attribute_flags;
namespace codes = store_codes;

// Who changes an object's attribute: the name of its refusals, and the name
// under which it refuses an invariant attribute.
struct Changer {
  std::string_view name;
  std::string_view invariant_name;
};

constexpr Changer kCode{"SETRP", "SETRP"};
constexpr Changer kUnits{"SETUT", "SSTUT"};
constexpr Changer kCount{"SETCT", "SSTCT"};

// The AB an object routine changes, or nullptr after its refusal.
int32_t* ab_to_change(int32_t context, std::string_view label, const Changer& who,
                      int32_t& status) {
  return attribute_to_change(context, label, who.name, who.invariant_name, status);
}

// The characteristic is the object's own now, and the attribute present.
void make_own(int32_t* ab, int32_t pair) {
  // `pair` holds the default bit and the template bit of one characteristic. Clearing both leaves
  // the object as its source; the bits of the other characteristics stay.
  set_ab_flags(ab, (ab_flags(ab) & ~pair) | af::kPresent);
}

// The units index of a text, for the LIS or DLIS tables; false with the
// tables' status when they cannot resolve it.
bool resolved_units(std::string_view units, bool lis, int32_t& index, int32_t& status) {
  int32_t found = 0;
  index = units_index(units, lis, found);
  // A severity below 2 counts as resolved, and its status is dropped. The caller's status is
  // written only on failure, while `index` is written either way.
  if (severity_of(found) < 2) return true;
  status = found;
  return false;
}

}  // namespace

int32_t* attribute_to_change(int32_t context, std::string_view label, std::string_view routine,
                             std::string_view invariant_routine, int32_t& status) {
  // The object is checked before the search, so an unpositioned object is refused whatever the
  // label is.
  if (object_at_cursor(context, routine, status) == nullptr) return nullptr;
  if (!is_cursor_key(label)) {
    // The search has its own status because an absent attribute is acceptable here: kAbsentValue
    // must not reach the caller as a failure.
    int32_t found = 0;
    SFNATB(context, label, 2, found);
    if (found != 0 && found != codes::kAbsentValue) {
      status = found;
      return nullptr;
    }
  }
  const int32_t* c = context_block(context);
  // Both ways meet here. The search leaves its find at the attribute cursor, so a named label and
  // the current-attribute label are checked alike from this point.
  if (c[cw::kAttribute] == -1) {
    status = SIGNL0(GETEDT(), codes::kAttributeUnpositioned, routine, " ");
    return nullptr;
  }
  int32_t* ab = checked_attribute(c[cw::kAttribute], routine, status);
  if (ab == nullptr) return nullptr;
  if ((ab_flags(ab) & af::kInvariant) != 0) {
    status = SIGNL0(GETEDT(), codes::kInvariantAttribute, invariant_routine, " ");
    return nullptr;
  }
  return ab;
}

int32_t* entry_to_change(int32_t context, std::string_view label, std::string_view routine,
                         int32_t& status) {
  TemplateWords sh;
  if (set_at_cursor(context, sh, routine, status) == nullptr) return nullptr;
  // Cleared before the search, so the object cursor is lost even when the label is not found. Only
  // an unpositioned set leaves it alone.
  context_block(context)[cw::kObject] = -1;
  if (!is_cursor_key(label)) {
    SFNTAB(context, label, 2, status);
    if (status != 0) return nullptr;
  }
  return entry_at_cursor(context, routine, status);
}

void SSTRP(const int32_t& context, std::string_view label, const int32_t& code,
           int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t new_code = code;
  // attribute_to_change checks the object again; checking it here too makes an unpositioned object
  // win over an illegal code.
  if (object_at_cursor(n, kCode.name, status) == nullptr) return;
  if (!RPISVL(new_code)) {
    status = SIGNLI(GETEDT(), kStatusIllegalRepCode, kCode.name, "I ", new_code);
    return;
  }
  int32_t* ab = ab_to_change(n, label, kCode, status);
  if (ab == nullptr) return;
  if ((ab_flags(ab) & af::kValueStored) != 0) {
    status = SIGNL0(GETEDT(), codes::kValueAlreadySet, kCode.name, " ");
    return;
  }
  // Setting the code the AB already has skips the storage work but still marks the code as the
  // object's own.
  if (new_code != ab_code(ab)) {
    int32_t ignored = 0;
    const int32_t size = RPGGSZ(new_code, ignored);
    // A shorter or equal element fits the room the AB has, so only a longer one grows it. The AB
    // may move then, which is why the returned pointer replaces `ab`.
    if (size > ab_element_size(ab)) {
      // Every AB keeps room for one element inside, whether or not a value
      // block holds its elements now.
      ab = attribute_with_room(n, size, kCode.name, status);
      if (ab == nullptr) return;
      // No value is stored: the elements take their new length from the
      // block's start.
      const int64_t words = (static_cast<int64_t>(size) + 1) * std::max(ab[aw::kCount], 1);
      // An element takes its size plus one word, so size 2 and count 3 need 9 words. A block that
      // grows keeps its handle, so the result is only tested for 0. On failure the AB may be
      // longer, but its code and size are still the old ones.
      if (ab_has_block(ab) &&
          value_block_with_room(ab_block(ab), words, kCode.name, status) == 0) {
        return;
      }
    }
    set_ab_code(ab, new_code, size);
  }
  make_own(ab, af::kDefaultCode | af::kTemplateCode);
}

void SETRP(const int32_t& context, std::string_view label, const int32_t& code,
           int32_t& status) {
  SSTRP(context, label_key(label), code, status);
}

void SSTUT(const int32_t& context, std::string_view label, std::string_view units,
           int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t* ab = ab_to_change(n, label, kUnits, status);
  if (ab == nullptr) return;
  int32_t index = 0;
  if (!resolved_units(units, (ab_flags(ab) & af::kLisAttribute) != 0, index, status)) {
    // Unknown units go back to the caller as they are, without being signalled again; other
    // failures are signalled under SETUT.
    if (status != codes::kUnknownUnits) status = resignal(status, kUnits.name);
    return;
  }
  // The unit tables may have called the handlers; take the AB again.
  int32_t* changed = checked_attribute(context_block(n)[cw::kAttribute], kUnits.name, status);
  if (changed == nullptr) return;
  changed[aw::kUnits] = index;
  make_own(changed, af::kDefaultUnits | af::kTemplateUnits);
  status = 0;
}

void SETUT(const int32_t& context, std::string_view label, std::string_view units,
           int32_t& status) {
  SSTUT(context, label_key(label), units, status);
}

void SSTCT(const int32_t& context, std::string_view label, const int32_t& count,
           int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t new_count = count;
  int32_t* ab = ab_to_change(n, label, kCount, status);
  if (ab == nullptr) return;
  // The old count marks where clearing starts when a block is used again. With element size 2,
  // going from 2 to 5 elements clears words 6 to 14 of the block.
  const int32_t old_count = std::max(ab[aw::kCount], 0);
  // A count of 1 or less needs no block: it goes straight to the count word, and a block already
  // there is kept.
  if (new_count > 1) {
    // The product is formed in 64 bits so that a huge count cannot wrap; value_block_with_room
    // then refuses what is too large for the pool.
    const int64_t element = static_cast<int64_t>(ab_element_size(ab)) + 1;
    const bool inside = !ab_has_block(ab);
    const int32_t block =
        value_block_with_room(ab_block(ab), element * new_count, kCount.name, status);
    if (block == 0) return;
    int32_t* pool = library_pool();
    int32_t at = 0;
    int32_t size = 0;
    // Looked up after the call, because a block that was extended may have moved.
    live_object(block, at, size);
    if (inside) {
      // The element kept inside becomes element 1.
      if ((ab_flags(ab) & af::kValueStored) != 0) std::copy_n(ab + aw::kElement, element, pool + at);
      set_ab_block(ab, block);
    } else if (new_count > old_count) {
      // Elements beyond the old count may hold what a larger count held
      // before; the new ones are empty.
      std::fill(pool + at + element * old_count, pool + at + element * new_count, 0);
    }
  }
  ab[aw::kCount] = new_count;
  make_own(ab, af::kDefaultCount | af::kTemplateCount);
}

void SETCT(const int32_t& context, std::string_view label, const int32_t& count,
           int32_t& status) {
  SSTCT(context, label_key(label), count, status);
}

void SMDTRP(const int32_t& context, const int32_t& code, std::string_view label,
            int32_t& status) {
  status = 0;
  const int32_t n = context;
  const int32_t new_code = code;
  TemplateWords sh;
  if (set_at_cursor(n, sh, "SMDTRP", status) == nullptr) return;
  // Checked before entry_to_change, so an illegal code leaves the object and template cursors
  // where they were.
  if (!RPISVL(new_code)) {
    status = SIGNLI(GETEDT(), kStatusIllegalRepCode, "SMDTRP", "I ", new_code);
    return;
  }
  int32_t* entry = entry_to_change(n, label, "SMDTRP", status);
  if (entry == nullptr) return;
  if ((entry[ew::kFlags] & af::kValueStored) != 0) {
    status = SIGNL0(GETEDT(), codes::kValueAlreadySet, "SMDTRP", " ");
    return;
  }
  int32_t ignored = 0;
  entry[ew::kCode] = new_code;
  // attribute_words sizes new ABs from this word, so code and size must change together. ABs made
  // earlier keep their length until something grows them.
  entry[ew::kElementSize] = RPGGSZ(new_code, ignored);
  entry[ew::kFlags] = (entry[ew::kFlags] & ~af::kDefaultCode) | af::kTemplateCode;
}

void SMDTUT(const int32_t& context, std::string_view units, std::string_view label,
            int32_t& status) {
  status = 0;
  const int32_t n = context;
  int32_t* entry = entry_to_change(n, label, "SMDTUT", status);
  if (entry == nullptr) return;
  // The LIS flag comes from the set's row here, while SSTUT takes it from the AB.
  const int32_t* row = sdt_row(context_block(n)[cw::kSet]);
  int32_t index = 0;
  if (!resolved_units(units, (row[row_words::kFlags] & row_flags::kLisSet) != 0, index, status)) {
    return;
  }
  // The unit tables may have called the handlers; take the entry again.
  entry = entry_at_cursor(n, "SMDTUT", status);
  if (entry == nullptr) return;
  entry[ew::kUnits] = index;
  entry[ew::kFlags] = (entry[ew::kFlags] & ~af::kDefaultUnits) | af::kTemplateUnits;
  status = 0;
}

}  // namespace wellio
