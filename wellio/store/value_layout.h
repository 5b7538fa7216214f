#pragma once
// Where an attribute's values lie: in an object's AB or in a template entry
// (both read through ValueHolder), element by element:
// element 1 inside the record while there is no value block, every element
// in the value block once there is one.
//
// Positions are checked against the record or block they lie in, so a value
// is never read or written outside them: an element the storage does not
// hold has no position.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_layout.h"

namespace wellio {

// The words of an attribute that its values use, read and written in the
// layout of the record that holds them: an object's AB or a template entry
// (store_layout.h). A holder without a record is none (`found` false).
class ValueHolder {
 public:
  ValueHolder() = default;
  // An AB of `words` words from `ab`, and a template entry.
  static ValueHolder of_attribute(int32_t* ab, int32_t words) { return {ab, words, true}; }
  static ValueHolder of_entry(int32_t* entry) { return {entry, entry_words::kWords, false}; }

  bool found() const { return record_ != nullptr; }
  // The record's first word (an AB's own handle, an entry's flags).
  int32_t* record() const { return record_; }
  int32_t record_words() const { return room_; }
  // The words the record has from the element kept inside on.
  int32_t inside_room() const { return room_ - inside_at(); }
  // The element kept inside: its flag word, the element's words after it.
  int32_t* inside() const { return record_ + inside_at(); }

  int32_t flags() const {
    return object_ ? ab_flags(record_) : record_[entry_words::kFlags];
  }
  void set_flags(int32_t flags) const {
    if (object_) {
      set_ab_flags(record_, flags);
    } else {
      record_[entry_words::kFlags] = flags;
    }
  }
  int32_t label() const {
    return record_[object_ ? ab_words::kLabel : entry_words::kLabel];
  }
  int32_t units() const {
    return record_[object_ ? ab_words::kUnits : entry_words::kUnits];
  }
  int32_t code() const { return object_ ? ab_code(record_) : record_[entry_words::kCode]; }
  int32_t count() const {
    return record_[object_ ? ab_words::kCount : entry_words::kCount];
  }
  void set_count(int32_t count) const {
    record_[object_ ? ab_words::kCount : entry_words::kCount] = count;
  }
  int32_t element_size() const {
    return object_ ? ab_element_size(record_) : record_[entry_words::kElementSize];
  }
  bool has_block() const {
    return object_ ? ab_has_block(record_) : record_[entry_words::kValueBlock] != kValueInside;
  }
  // The value block's handle, kValueInside without one.
  int32_t block() const {
    return object_ ? ab_block(record_) : record_[entry_words::kValueBlock];
  }
  // Gives the holder a value block; the element kept inside is left empty.
  void set_block(int32_t block) const;
  int32_t stride() const { return element_size() + 1; }
  // LIS units (kind 1) or DLIS units (kind 2).
  int32_t units_kind() const {
    constexpr int32_t kLisUnits = 1;
    constexpr int32_t kDlisUnits = 2;
    return (flags() & attribute_flags::kLisAttribute) != 0 ? kLisUnits : kDlisUnits;
  }

 private:
  ValueHolder(int32_t* record, int32_t room, bool object)
      : record_(record), room_(room), object_(object) {}
  int32_t inside_at() const { return object_ ? ab_words::kElement : entry_words::kValue; }

  int32_t* record_ = nullptr;
  int32_t room_ = 0;  // the record's words
  bool object_ = false;
};

// The holder of an AB (its pool words; nullptr words for a record that is
// not a live AB) and of a template entry (its words inside the template).
ValueHolder holder_of_attribute(int32_t* ab);
// The holder of the AB at pool index `index` (attribute_record's check and
// the holder's in one look at the handle table). Inline: the getters and
// the reader's value writer ask it for every value.
inline ValueHolder holder_of_attribute_at(int32_t index) {
  int32_t size = 0;
  int32_t* ab = own_record(index, ab_words::kFixedWords, size);
  if (ab == nullptr) return {};
  return ValueHolder::of_attribute(ab, size);
}
ValueHolder holder_of_entry(int32_t* entry);

// The pool index of element e's flag word, or -1 when the holder's storage
// does not hold it: an element other than 1 without a value block, an
// element beyond the value block, an element kept inside that the record
// has no room for, an element size the code does not fit.
int32_t element_index(const ValueHolder& h, int32_t element);
// The words an element of `code` needs at least (its unpacked size; 0 for a
// code outside the table, which sets no bound), and element_index with that
// bound already known for the holder's code: a caller that stores many
// values of one code asks the table once. Inline for the element kept
// inside (an attribute's common case, read and written value after value);
// an element of a value block is found by element_index_in_block.
int32_t least_element_size(int32_t code);
int32_t element_index_in_block(const ValueHolder& h, int32_t element);
inline int32_t element_index(const ValueHolder& h, int32_t element, int32_t least_size) {
  if (!h.found() || element < 1 || h.element_size() < 0) return -1;
  if (least_size > h.element_size()) return -1;
  if (h.has_block()) return element_index_in_block(h, element);
  if (element != 1 || h.stride() > h.inside_room()) return -1;
  return static_cast<int32_t>(h.inside() - library_pool());
}

// The room for `element` in a holder, as SCHKAE tells it; `keep_inside`
// says whether the element may stay inside the record while there is no
// value block. A refused block is reported under `routine` with
// `cannot_make`.
void make_value_room(const ValueHolder& h, int32_t element, bool keep_inside,
                     std::string_view routine, std::string_view cannot_make, int32_t& status);

// The room for `element` in an AB at pool index `ab`: element 1 stays
// inside while there is no value block (a count below 1 becomes 1);
// otherwise a value block is made, the element inside moving into its
// element 1 ("CANNOT ALLOCATE SPACE FOR ATTRIBUTE VALUE BLOCK" under SCHKAE
// when the pool refuses), or extended up to the element. The count becomes
// the element when it was smaller, and the elements that count newly claims
// are empty. A failure leaves the AB as it was.
void SCHKAE(const int32_t& ab, const int32_t& element, int32_t& status);
// The same for the template entry at pool index `entry`, where only
// element 1 of a code of one subfield is kept inside, and only while the
// count is at most 1 ("CANNOT ALLOCATE SPACE FOR TEMPLATE VALUE BLOCK"
// under SCHKTE).
void SCHKTE(const int32_t& entry, const int32_t& element, const int32_t& subfields,
            int32_t& status);

}  // namespace wellio
