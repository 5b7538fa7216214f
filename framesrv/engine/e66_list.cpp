/*
 * Keeps an ordered array of object pointers in which the slots below the count are the elements,
 * null pointers and repeats included. Append and InsertAt both go through MakeRoom, which chooses
 * the new size and leaves allocating and copying to Reserve. The searches by pointer or by name
 * end in an index, and the removals hand it to RemoveAt, which closes the gap. The pointers are
 * borrowed, so an object has to be taken out before it is destroyed: Print and the name searches
 * call through every non-null pointer they reach.
 */
#include "framesrv/engine/e66_list.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_texts.h"

namespace framesrv {

e66_List::e66_List(int32_t capacity)
    : capacity_(0), increment_(capacity > 0 ? capacity : 10), count_(0) {}

void e66_List::Print() const {
  std::printf("%s", kListOpenText);
  for (int32_t i = 0; i < count_; ++i) {
    if (slots_[i] != nullptr) slots_[i]->Print();
    std::printf("%s", kListSeparatorText);
  }
  std::printf("%s", kListCloseText);
}

void e66_List::MakeRoom() {
  if (count_ < capacity_) return;
  constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
  // The sum is taken in 64 bits so that it cannot wrap. The list fails here once a whole increment
  // no longer fits in 32 bits.
  if (static_cast<int64_t>(capacity_) + increment_ > kLargest) {
    e66_Raise(e66_QryExecutive(), platform::kUtlGenericFailure);
  }
  // With an increment of 10 the capacity goes 0, 10, 20, 40, 80.
  Reserve(static_cast<int32_t>(
      std::min(static_cast<int64_t>(capacity_) + std::max(increment_, capacity_), kLargest)));
}

void e66_List::Reserve(int32_t capacity) {
  if (capacity <= capacity_) return;
  // Only the slots below the count are ever read; those past it are written
  // first (a set's list of objects is reserved for its whole record).
  std::unique_ptr<e66_Root*[]> slots =
      allocate_uncleared_array<e66_Root*>(e66_QryExecutive(), static_cast<size_t>(capacity));
  std::copy(slots_.get(), slots_.get() + count_, slots.get());
  slots_ = std::move(slots);
  capacity_ = capacity;
}

int32_t e66_List::Append(e66_Root* object) {
  MakeRoom();
  slots_[count_++] = object;
  return 1;
}

int32_t e66_List::InsertAt(e66_Root* object, uint32_t index) {
  if (index > static_cast<uint32_t>(count_)) return 0;
  MakeRoom();
  // Runs from the end because the ranges overlap: a forward copy would overwrite elements not yet
  // moved. The slot pointers are read after MakeRoom, which may have replaced the array.
  std::copy_backward(slots_.get() + index, slots_.get() + count_, slots_.get() + count_ + 1);
  slots_[index] = object;
  ++count_;
  return 1;
}

int32_t e66_List::RemoveAt(uint32_t index) {
  if (index >= static_cast<uint32_t>(count_)) return 0;
  std::copy(slots_.get() + index + 1, slots_.get() + count_, slots_.get() + index);
  --count_;
  return 1;
}

int64_t e66_List::IndexOf(const e66_Root* object) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (slots_[i] == object) return i;
  }
  return -1;
}

int64_t e66_List::IndexOfName(const char* name) const {
  for (int32_t i = 0; i < count_; ++i) {
    if (slots_[i] != nullptr && slots_[i]->IsNamed(name)) return i;
  }
  return -1;
}

int32_t e66_List::Remove(e66_Root* object) {
  const int64_t index = IndexOf(object);
  return index < 0 ? 0 : RemoveAt(static_cast<uint32_t>(index));
}

int32_t e66_List::RemoveLast(e66_Root* object) {
  for (int32_t i = count_ - 1; i >= 0; --i) {
    if (slots_[i] == object) return RemoveAt(static_cast<uint32_t>(i));
  }
  return 0;
}

int32_t e66_List::RemoveByName(const char* name) {
  const int64_t index = IndexOfName(name);
  return index < 0 ? 0 : RemoveAt(static_cast<uint32_t>(index));
}

int32_t e66_List::GetAt(e66_Root** out, uint32_t index) const {
  if (index >= static_cast<uint32_t>(count_)) return 0;
  *out = slots_[index];
  return 1;
}

int32_t e66_List::FindByName(e66_Root** out, const char* name) const {
  const int64_t index = IndexOfName(name);
  if (index < 0) return 0;
  *out = slots_[index];
  return 1;
}

int32_t e66_List::ContainsName(const char* name) const { return IndexOfName(name) < 0 ? 0 : 1; }

int32_t e66_List::Contains(e66_Root* object) const { return IndexOf(object) < 0 ? 0 : 1; }

int32_t e66_List::AddUnique(e66_Root* object) { return IndexOf(object) >= 0 ? 1 : Append(object); }

int32_t e66_List::MoveTo(e66_Root* object, uint32_t index) {
  const int64_t held = IndexOf(object);
  if (held < 0) return InsertAt(object, index);
  if (index >= static_cast<uint32_t>(count_) || slots_[index] == object) return 1;
  RemoveAt(static_cast<uint32_t>(held));
  // The index was below the old count, so it is at most the new one and InsertAt accepts it: A
  // moved to 2 in A, B, C gives B, C and then B, C, A.
  return InsertAt(object, index);
}

}  // namespace framesrv
