/*
 * Keeps a queue of untyped pointers in a ring of slots that grows when full. head_ is the slot of
 * element 0 and tail_ the slot the next append fills; they are equal both when the ring is full
 * and when it is empty, so full_ and empty_ tell the two apart and each change must keep them
 * right. InsertAt and RemoveAt open or close a gap by shifting the shorter side. The queue stores
 * the pointers and does not free what they point to.
 */
#include "framesrv/engine/e66_queue.h"

#include <algorithm>
#include <limits>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"

namespace framesrv {
namespace {

e66_Root* raiser(e66_Root* origin) { return origin != nullptr ? origin : e66_QryExecutive(); }

}  // namespace

e66_Queue::e66_Queue(uint32_t capacity) : capacity_(capacity != 0 ? capacity : 10) { Allocate(); }

e66_Queue::~e66_Queue() = default;

// Takes the present capacity as both the growth step and the floor Shrink goes back to; the slots
// themselves are not touched.
void e66_Queue::Reset() {
  initial_capacity_ = capacity_;
  increment_ = capacity_;
  full_ = 0;
  empty_ = 1;
  growth_counter_ = 0;
  head_ = 0;
  tail_ = 0;
  last_index_ = 0;
}

void e66_Queue::Allocate() {
  Reset();
  slots_ = allocate_array<void*>(e66_QryExecutive(), capacity_);
}

void e66_Queue::FreeSlots() { slots_.reset(); }

// Copies the elements in order to the front of a new block, so it must run while head_ and
// capacity_ still describe the old one. With capacity 10, head 7 and 5 elements, slots 7 to 9 go
// first, then slots 0 and 1. The new capacity must be at least the count.
std::unique_ptr<void* []> e66_Queue::Gathered(e66_Root* origin, uint32_t capacity) const {
  std::unique_ptr<void*[]> slots = allocate_array<void*>(raiser(origin), capacity);
  // The ring in two runs: from the head to the block's end, then from its
  // start.
  const uint32_t count = Count();
  const uint32_t first = std::min(count, capacity_ - head_);
  std::copy_n(slots_.get() + head_, first, slots.get());
  std::copy_n(slots_.get(), count - first, slots.get() + first);
  return slots;
}

void e66_Queue::Grow(e66_Root* origin) {
  if (empty_) return;
  const uint64_t grown = static_cast<uint64_t>(capacity_) + increment_;
  if (grown > std::numeric_limits<uint32_t>::max()) {
    e66_Raise(raiser(origin), platform::kUtlGenericFailure);
  }
  slots_ = Gathered(origin, static_cast<uint32_t>(grown));
  head_ = 0;
  tail_ = Count();
  full_ = 0;
  capacity_ = static_cast<uint32_t>(grown);
  // The sixth growth doubles the step: starting at 10, six growths reach 70 and the seventh gives
  // 90.
  if (++growth_counter_ > 5) {
    growth_counter_ = 0;
    increment_ = increment_ <= std::numeric_limits<uint32_t>::max() / 2
                     ? increment_ * 2
                     : std::numeric_limits<uint32_t>::max();
  }
}

void e66_Queue::ShiftTailForInsert(e66_Root* origin, uint32_t index) {
  if (empty_) return;
  // A full queue has no slot behind its tail: moving into it would overwrite
  // the head element.
  if (full_) e66_Raise(raiser(origin), E66::QueueFull);
  // Runs from the back so that no element is overwritten before it has moved; the first move fills
  // the free slot at the tail.
  for (uint32_t i = last_index_ + 1; i > index; --i) {
    slots_[PhysicalIndex(origin, i)] = slots_[PhysicalIndex(origin, i - 1)];
  }
  ++last_index_;
  tail_ = Next(tail_);
  full_ = tail_ == head_ ? 1 : 0;
}

void e66_Queue::ShiftTailForRemove(e66_Root* origin, uint32_t index) {
  for (uint32_t i = index; i < last_index_; ++i) {
    slots_[PhysicalIndex(origin, i)] = slots_[PhysicalIndex(origin, i + 1)];
  }
  // After a removal, equal ends can only mean empty. full_ is left to RemoveAt, which clears it.
  tail_ = Previous(tail_);
  if (last_index_ > 0) --last_index_;
  empty_ = tail_ == head_ ? 1 : 0;
}

void e66_Queue::ShiftHeadForRemove(e66_Root* origin, uint32_t index) {
  if (index > last_index_) e66_Raise(raiser(origin), E66::QueueBadIndex, static_cast<int>(index));
  if (empty_) return;
  for (uint32_t i = index; i > 0; --i) {
    slots_[PhysicalIndex(origin, i)] = slots_[PhysicalIndex(origin, i - 1)];
  }
  head_ = Next(head_);
  if (last_index_ > 0) --last_index_;
  empty_ = head_ == tail_ ? 1 : 0;
}

void e66_Queue::ShiftHeadForInsert(e66_Root* origin, uint32_t k) {
  if (full_) e66_Raise(raiser(origin), E66::QueueFull);
  if (k > last_index_) e66_Raise(raiser(origin), E66::QueueBadIndex, static_cast<int>(k));
  if (empty_) return;
  const uint32_t new_head = Previous(head_);
  // Slot by slot from the front, so each move lands in the slot just freed.
  uint32_t to = new_head;
  // head_ must stay unchanged until the loop ends, since PhysicalIndex counts from it. With head 3
  // and k 1, slots 3 and 4 move to 2 and 3; slot 4 is then free and is index 2 from the new head.
  for (uint32_t i = 0; i <= k; ++i) {
    const uint32_t from = PhysicalIndex(origin, i);
    slots_[to] = slots_[from];
    to = from;
  }
  head_ = new_head;
  ++last_index_;
  full_ = head_ == tail_ ? 1 : 0;
}

uint32_t e66_Queue::PhysicalIndex(e66_Root* /*origin*/, uint32_t index) const {
  // Added in 64 bits so the sum cannot wrap. One subtraction is enough for an index up to the
  // capacity: head 7, index 5, capacity 10 gives slot 2.
  const uint64_t slot = static_cast<uint64_t>(head_) + index;
  return static_cast<uint32_t>(slot >= capacity_ ? slot - capacity_ : slot);
}

// Answers 0 for an empty queue as well as for one element; IsEmpty tells them apart.
uint32_t e66_Queue::GetLastIndex() const { return last_index_; }

uint32_t e66_Queue::GetCapacity() const { return capacity_; }

void e66_Queue::Shrink(e66_Root* origin) {
  const uint32_t count = Count();
  const uint32_t capacity = std::max(initial_capacity_, count);
  slots_ = Gathered(origin, capacity);
  capacity_ = capacity;
  increment_ = initial_capacity_;
  growth_counter_ = 0;
  head_ = 0;
  // A ring filled exactly has its tail back at slot 0, where the head is, and so must be marked
  // full.
  tail_ = count == capacity ? 0 : count;
  full_ = count == capacity && count != 0 ? 1 : 0;
}

int32_t e66_Queue::IsEmpty() const { return empty_; }

void e66_Queue::Append(e66_Root* origin, void* item) {
  if (full_) Grow(origin);
  slots_[tail_] = item;
  // The first element has index 0, so last_index_ stays; this must be tested before empty_ is
  // cleared.
  if (!empty_) ++last_index_;
  tail_ = Next(tail_);
  empty_ = 0;
  full_ = tail_ == head_ ? 1 : 0;
}

// Puts the item before the element now at index, so it cannot add behind the last one; Append does
// that. The answer is the slot in the ring, not the index.
uint32_t e66_Queue::InsertAt(e66_Root* origin, void* item, uint32_t index) {
  if (full_) Grow(origin);
  if (index > last_index_) e66_Raise(raiser(origin), E66::QueueBadIndex, static_cast<int>(index));
  if (empty_) {
    Append(origin, item);
    return head_;
  }
  if (index == 0) {
    head_ = Previous(head_);
    slots_[head_] = item;
    ++last_index_;
    full_ = head_ == tail_ ? 1 : 0;
    return head_;
  }
  // Move whichever side of the index is shorter.
  if (last_index_ / index == 1) {
    ShiftTailForInsert(origin, index);
  } else {
    ShiftHeadForInsert(origin, index - 1);
  }
  const uint32_t slot = PhysicalIndex(origin, index);
  slots_[slot] = item;
  return slot;
}

// A bad index gives null here, where InsertAt raises; a stored null pointer looks the same to the
// caller.
void* e66_Queue::RemoveAt(e66_Root* origin, uint32_t index) {
  if (empty_ || index > last_index_) return nullptr;
  void* item = slots_[PhysicalIndex(origin, index)];
  if (index == 0) {
    head_ = Next(head_);
    empty_ = head_ == tail_ ? 1 : 0;
    if (last_index_ > 0) --last_index_;
  } else if (last_index_ / index == 1) {
    ShiftTailForRemove(origin, index);
  } else {
    ShiftHeadForRemove(origin, index);
  }
  full_ = 0;
  return item;
}

void* e66_Queue::GetAt(uint32_t index) const {
  if (empty_ || index > last_index_) return nullptr;
  return slots_[PhysicalIndex(nullptr, index)];
}

}  // namespace framesrv
