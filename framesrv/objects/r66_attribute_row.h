#pragma once
// The attributes of a template or an object, in order. The array is carved
// from the object pieces (r66_object_pieces.h) like the attributes
// themselves: a large file's objects are millions, and a heap block each
// for their few attributes' places cost more to make and to free than the
// attributes did. It does not own the attributes.

#include <cstdint>

namespace framesrv {

class r66_Attribute;

class r66_AttributeRow {
 public:
  r66_AttributeRow() = default;
  ~r66_AttributeRow();
  r66_AttributeRow(const r66_AttributeRow&) = delete;
  r66_AttributeRow& operator=(const r66_AttributeRow&) = delete;

  int32_t GetCount() const { return static_cast<int32_t>(count_); }
  // The attribute at a position, or null outside the row.
  r66_Attribute* GetAt(int32_t index) const {
    return index >= 0 && static_cast<uint32_t>(index) < count_ ? slots_[index] : nullptr;
  }
  // Room for at least `capacity` attributes in all. Memory refused throws
  // std::bad_alloc, the row unchanged.
  void Reserve(int32_t capacity);
  // At the end (std::bad_alloc as Reserve).
  void Append(r66_Attribute* attribute);
  // The last place holding the attribute, found from the end (a member's
  // teardown takes its attributes off from the last): 1, or 0 when none
  // holds it.
  int32_t RemoveLast(const r66_Attribute* attribute);
  // The last place taken off (nothing when the row is empty).
  void DropLast() {
    if (count_ > 0) --count_;
  }

 private:
  r66_Attribute** slots_ = nullptr;
  uint32_t count_ = 0;
  uint32_t capacity_ = 0;
};

}  // namespace framesrv
