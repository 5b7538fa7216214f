#pragma once
// The attributes of a template or an object, in order. The array is carved
// from the object pieces (r66_object_pieces.h) like the attributes
// themselves: a large file's objects are millions, and a heap block each
// for their few attributes' places cost more to make and to free than the
// attributes did. It does not own the attributes.
//
// A place holds an engine attribute, or an object's attribute as its set's
// reading left it: a held record (r66_held_attribute.h) in the set's
// memory, its address with the low bit set. The member makes the engine
// attribute from a held record when one is asked for (SetMember::
// GetAttributeAt); GetAt on a held place is a fault, stopped in a Debug
// build.
//
// An object its set's reading makes takes its row from the set's memory
// (ReserveIn), which goes whole with the set: such a room is never given
// back by the row.

#include <cassert>
#include <cstdint>

namespace framesrv {

class e66_ValueArena;
class r66_Attribute;
struct r66_HeldAttribute;

class r66_AttributeRow {
 public:
  r66_AttributeRow() = default;
  ~r66_AttributeRow();
  r66_AttributeRow(const r66_AttributeRow&) = delete;
  r66_AttributeRow& operator=(const r66_AttributeRow&) = delete;

  int32_t GetCount() const { return static_cast<int32_t>(count_); }
  // The engine attribute at a position, or null outside the row; the place
  // must not hold a held record.
  r66_Attribute* GetAt(int32_t index) const {
    if (index < 0 || static_cast<uint32_t>(index) >= count_) return nullptr;
    assert((slots_[index] & kHeldTag) == 0 && "a held attribute is made before it is handed out");
    return reinterpret_cast<r66_Attribute*>(slots_[index]);
  }
  // Whether the place (inside the row) holds a held record, and the record.
  bool IsHeldAt(int32_t index) const {
    return index >= 0 && static_cast<uint32_t>(index) < count_ && (slots_[index] & kHeldTag) != 0;
  }
  const r66_HeldAttribute* HeldAt(int32_t index) const {
    assert(IsHeldAt(index));
    return reinterpret_cast<const r66_HeldAttribute*>(slots_[index] & ~kHeldTag);
  }
  // Whether the place holds that engine attribute (a held record is no
  // attribute's).
  bool Holds(int32_t index, const r66_Attribute* attribute) const {
    return index >= 0 && static_cast<uint32_t>(index) < count_ &&
           slots_[index] == reinterpret_cast<uintptr_t>(attribute);
  }
  // The first place holding the attribute, or the count when none does.
  int32_t IndexOf(const r66_Attribute* attribute) const;
  // The most places a row holds.
  static constexpr uint32_t kMostPlaces = (uint32_t{1} << 30) - 1;

  // Room for at least `capacity` attributes in all (at most kMostPlaces).
  // Memory refused, or more places, throws std::bad_alloc, the row
  // unchanged.
  void Reserve(int32_t capacity);
  // The same, the room carved from `arena`, whose owner takes it back with
  // the arena (the row leaves it there when it grows or goes).
  void ReserveIn(int32_t capacity, e66_ValueArena* arena);
  // At the end (std::bad_alloc as Reserve).
  void Append(r66_Attribute* attribute);
  void AppendHeld(const r66_HeldAttribute* held);
  // The engine attribute made from the held record at that place, in its
  // place.
  void PlaceMade(int32_t index, r66_Attribute* attribute) {
    assert(IsHeldAt(index));
    slots_[index] = reinterpret_cast<uintptr_t>(attribute);
    held_only_ = 0;
  }
  // The last place holding the attribute, found from the end (a member's
  // teardown takes its attributes off from the last): 1, or 0 when none
  // holds it.
  int32_t RemoveLast(const r66_Attribute* attribute);
  // Every place taken off at once when none holds an engine attribute (an
  // object as its set's reading left it): true; false, the row unchanged,
  // when one does.
  bool DropAllIfHeldOnly() {
    // A row no engine attribute ever entered is dropped without a look at
    // its places (the objects of a set read and never asked for one).
    if (held_only_ == 0) {
      uintptr_t tags = kHeldTag;
      for (uint32_t index = 0; index < count_; ++index) tags &= slots_[index];
      if (tags == 0) return false;
    }
    count_ = 0;
    return true;
  }
  // The last place taken off (nothing when the row is empty).
  void DropLast() {
    if (count_ > 0) --count_;
  }

 private:
  // Held records are at least 2-byte aligned: the low bit is free.
  static constexpr uintptr_t kHeldTag = 1;

  void append_word(uintptr_t word);
  // The room moved to `slots` of `capacity`, the old room given back
  // unless an arena's.
  void move_to(uintptr_t* slots, uint32_t capacity, bool inArena);

  uintptr_t* slots_ = nullptr;
  uint32_t count_ = 0;
  // A row holds fewer than kMostPlaces places (Reserve): the top bits say
  // whether the room is an arena's and whether no engine attribute ever
  // entered the row (Append and PlaceMade clear it).
  uint32_t capacity_ : 30 = 0;
  uint32_t in_arena_ : 1 = 0;
  uint32_t held_only_ : 1 = 1;
};

}  // namespace framesrv
