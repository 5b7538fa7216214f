#pragma once
// Adding an attribute to a set's template, and making or resetting the AB
// of an attribute of the current object.
//
// Every object of a set keeps one AB per template entry, in template order:
// a new attribute gives each object an absent AB for it, and when an AB
// cannot be made for one of them the attribute is not added at all.

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "wellio/foundation/export.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_texts.h"

namespace wellio {

// Adds an attribute at the end of the template of the set at the set
// cursor; the template cursor stands on it (and the AB cursor on the
// current object's new AB). A non-zero flag makes it invariant: refused
// with "ATTEMPT TO CHANGE INVARIANT ATTRIBUTE" (GDB 155) when the set has
// objects, whose values it would fix. Count -1 is the default count (1),
// code 0 the default code (19, also for an invalid code, signalled with HIO
// 224), blank units no units (as are units the unit tables cannot resolve,
// whose status is returned when the set has no objects). A blank label is
// refused ("VALUE %C1 IS NOT VALID FOR TYPE IDENT").
WELLIO_API void CRTATB(const int32_t& context, std::string_view label, std::string_view units,
                       const int32_t& code, const int32_t& count, const int32_t& flag,
                       int32_t& status);
// CRTATB's body, for a label already in upper case.
void SCRTAB(const int32_t& context, std::string_view label, std::string_view units,
            const int32_t& code, const int32_t& count, const int32_t& flag, int32_t& status);

// Marks an attribute of the current object absent: its count, code and units
// the template's again, its values gone.
WELLIO_API void SETABS(const int32_t& context, std::string_view label, int32_t& status);
// Finds the AB of an attribute of the current object (the one at the cursors
// for the one-double-quote label) and, mode 0, marks it present or, mode 1,
// resets it from the template (absent). An invariant attribute is refused
// (GDB 155).
void SCREAB(const int32_t& context, std::string_view label, const int32_t& mode, int32_t& status);

// A new AB for the template entry `entry` (its words from the entry's
// flags), element size + 10 words: the entry's label and characteristics,
// the flags given, its one element inside and 0, not linked. Its pool index
// (0 when the pool refuses, after the report "CANNOT ALLOCATE AB" under
// `routine`) and handle.
int32_t make_attribute(const int32_t* entry, int32_t flags, std::string_view routine,
                       int32_t& handle, int32_t& status);
// The words of the AB make_attribute makes for the entry, and those words
// written into a zero-filled record of that size at `index` (inline: an
// object's every attribute is filled so).
int32_t attribute_words(const int32_t* entry);
inline void fill_attribute(int32_t index, int32_t handle, const int32_t* entry, int32_t flags) {
  int32_t* ab = library_pool() + index;
  ab[ab_words::kOwnHandle] = handle;
  ab[ab_words::kFlags] = 0;
  set_ab_flags(ab, flags);
  set_ab_code(ab, entry[entry_words::kCode], std::max(entry[entry_words::kElementSize], 0));
  ab[ab_words::kNext] = -1;
  ab[ab_words::kLabel] = entry[entry_words::kLabel];
  ab[ab_words::kUnits] = entry[entry_words::kUnits];
  ab[ab_words::kCount] = entry[entry_words::kCount];
  set_ab_block(ab, kValueInside);
}
// Links an AB after the object's last one.
void append_attribute(int32_t* ob, int32_t ab_index);

// The units index of a text in the LIS or the DLIS unit tables (UNCTOI),
// with the tables' status.
int32_t units_index(std::string_view units, bool lis, int32_t& status);

// A value block of `words` words: for kValueInside a new one, zero-filled,
// else the block given, extended when it is shorter (its new words 0). Its
// handle, or 0 after a report under `routine` (`cannot_make`, "CANNOT
// EXTEND VALUE BLOCK"), the block given as it was.
int32_t value_block_with_room(int32_t block, int64_t words, std::string_view routine,
                              int32_t& status,
                              std::string_view cannot_make = store_texts::kCannotMakeValueBlock);

// The AB at the block's attribute cursor (of the object at its object
// cursor) with room inside for one element of `element_size` words: grown
// when it is shorter (the new words 0), which may move it; the link to it
// and the attribute cursor follow. nullptr after a report under `routine`
// when the pool cannot grow it or the object's chain does not lead to it
// ("CANNOT FIND ATTRIBUTE POINTER", "WILD LOOP 100"); the AB is then as it
// was.
int32_t* attribute_with_room(int32_t context, int32_t element_size, std::string_view routine,
                             int32_t& status);

}  // namespace wellio
