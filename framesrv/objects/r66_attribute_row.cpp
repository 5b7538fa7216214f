#include "framesrv/objects/r66_attribute_row.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "framesrv/objects/r66_object_pieces.h"

namespace framesrv {
namespace {

// Most templates hold a few attributes; a row grows by doubling from here.
constexpr uint32_t kFirstCapacity = 4;

}  // namespace

r66_AttributeRow::~r66_AttributeRow() {
  r66_FreeObject(slots_, capacity_ * sizeof(r66_Attribute*));
}

void r66_AttributeRow::Reserve(int32_t capacity) {
  if (capacity <= 0 || static_cast<uint32_t>(capacity) <= capacity_) return;
  const auto wanted = static_cast<uint32_t>(capacity);
  auto** slots = static_cast<r66_Attribute**>(r66_AllocateObject(wanted * sizeof(r66_Attribute*)));
  if (count_ > 0) std::memcpy(slots, slots_, count_ * sizeof(r66_Attribute*));
  r66_FreeObject(slots_, capacity_ * sizeof(r66_Attribute*));
  slots_ = slots;
  capacity_ = wanted;
}

void r66_AttributeRow::Append(r66_Attribute* attribute) {
  if (count_ == capacity_) {
    if (capacity_ >= INT32_MAX / 2) throw std::bad_alloc();
    Reserve(static_cast<int32_t>(std::max(kFirstCapacity, capacity_ * 2)));
  }
  slots_[count_++] = attribute;
}

int32_t r66_AttributeRow::RemoveLast(const r66_Attribute* attribute) {
  for (uint32_t index = count_; index > 0; --index) {
    if (slots_[index - 1] != attribute) continue;
    if (index < count_) {
      std::memmove(slots_ + index - 1, slots_ + index, (count_ - index) * sizeof(r66_Attribute*));
    }
    --count_;
    return 1;
  }
  return 0;
}

}  // namespace framesrv
