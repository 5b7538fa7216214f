/*
 * Grows, fills and searches an array of pointer-sized words, each an attribute's address or a held
 * record's address with a tag bit. Both kinds of append go through one routine, which makes room
 * first when the array is full. Growth allocates the new room before the old is touched, so a
 * throw leaves the words as they were.
 */
#include "framesrv/objects/r66_attribute_row.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/objects/r66_object_pieces.h"

namespace framesrv {
namespace {

// Most templates hold a few attributes; a row grows by doubling from here.
constexpr uint32_t kFirstCapacity = 4;

}  // namespace

r66_AttributeRow::~r66_AttributeRow() {
  if (in_arena_ == 0) r66_FreeObject(slots_, capacity_ * sizeof(uintptr_t));
}

void r66_AttributeRow::move_to(uintptr_t* slots, uint32_t capacity, bool inArena) {
  if (count_ > 0) std::memcpy(slots, slots_, count_ * sizeof(uintptr_t));
  // Must run before the fields below change: in_arena_ and capacity_ still describe the old room
  // here.
  if (in_arena_ == 0) r66_FreeObject(slots_, capacity_ * sizeof(uintptr_t));
  slots_ = slots;
  capacity_ = capacity;
  in_arena_ = inArena ? 1 : 0;
}

void r66_AttributeRow::Reserve(int32_t capacity) {
  if (capacity <= 0 || static_cast<uint32_t>(capacity) <= uint32_t{capacity_}) return;
  const auto wanted = static_cast<uint32_t>(capacity);
  // A larger number would not fit the 30 bits of capacity_.
  if (wanted > kMostPlaces) throw std::bad_alloc();
  move_to(static_cast<uintptr_t*>(r66_AllocateObject(wanted * sizeof(uintptr_t))), wanted, false);
}

void r66_AttributeRow::ReserveIn(int32_t capacity, e66_ValueArena* arena) {
  if (capacity <= 0 || static_cast<uint32_t>(capacity) <= uint32_t{capacity_}) return;
  const auto wanted = static_cast<uint32_t>(capacity);
  if (wanted > kMostPlaces) throw std::bad_alloc();
  void* slots = arena->AllocateWords(wanted * sizeof(uintptr_t));
  if (slots == nullptr) throw std::bad_alloc();
  move_to(static_cast<uintptr_t*>(slots), wanted, true);
}

void r66_AttributeRow::append_word(uintptr_t word) {
  if (const uint32_t capacity = capacity_; count_ == capacity) {
    if (capacity >= kMostPlaces) throw std::bad_alloc();
    // Capacity goes 0, 4, 8, 16; a full arena row moves to object pieces here.
    Reserve(static_cast<int32_t>(std::min(kMostPlaces, std::max(kFirstCapacity, capacity * 2))));
  }
  slots_[count_++] = word;
}

void r66_AttributeRow::Append(r66_Attribute* attribute) {
  append_word(reinterpret_cast<uintptr_t>(attribute));
  // Never set back, even if the attribute is later removed; DropAllIfHeldOnly then checks the
  // places themselves.
  held_only_ = 0;
}

void r66_AttributeRow::AppendHeld(const r66_HeldAttribute* held) {
  const auto word = reinterpret_cast<uintptr_t>(held);
  assert((word & kHeldTag) == 0);
  append_word(word | kHeldTag);
}

int32_t r66_AttributeRow::IndexOf(const r66_Attribute* attribute) const {
  const auto word = reinterpret_cast<uintptr_t>(attribute);
  for (uint32_t index = 0; index < count_; ++index) {
    // A held place's word has its low bit set, so it cannot equal an aligned attribute's address.
    if (slots_[index] == word) return static_cast<int32_t>(index);
  }
  return static_cast<int32_t>(count_);
}

int32_t r66_AttributeRow::RemoveLast(const r66_Attribute* attribute) {
  const auto word = reinterpret_cast<uintptr_t>(attribute);
  for (uint32_t index = count_; index > 0; --index) {
    if (slots_[index - 1] != word) continue;
    if (index < count_) {
      // Closes the gap in order: with 5 places and a match at place 2, index is 3 and two words
      // move down.
      std::memmove(slots_ + index - 1, slots_ + index, (count_ - index) * sizeof(uintptr_t));
    }
    --count_;
    return 1;
  }
  return 0;
}

}  // namespace framesrv
