#pragma once
// A circular double-ended array of pointers with index access. Logical index
// i lives in slot head + i (wrapping once); the empty flag, not the last
// index, tells an empty queue from a queue of one. A full queue grows by its
// increment, which doubles after every six growths. The queue does not own
// its elements; e66_ObjectQueue adds typed access and DeleteAll for owners.
//
// Every operation that may raise takes the object to raise on first; null
// means the executive.

#include <cstdint>
#include <memory>

namespace framesrv {

class e66_Root;

class e66_Queue {
 public:
  // `capacity` slots, 10 when 0.
  explicit e66_Queue(uint32_t capacity);
  virtual ~e66_Queue();
  e66_Queue(const e66_Queue&) = delete;
  e66_Queue& operator=(const e66_Queue&) = delete;

  // Empties the queue; the capacity becomes the initial capacity and the
  // increment.
  virtual void Reset();
  // Reset, then a fresh slot array of the capacity.
  virtual void Allocate();
  // Frees the slot array; the queue is unusable until Allocate.
  virtual void FreeSlots();
  // When not empty: room for `increment` more, the elements copied to slots
  // 0.. in logical order.
  virtual void Grow(e66_Root* origin);
  // Moves the elements at index.. one slot towards the tail.
  virtual void ShiftTailForInsert(e66_Root* origin, uint32_t index);
  // Closes the gap at index from the later side.
  virtual void ShiftTailForRemove(e66_Root* origin, uint32_t index);
  // Closes the gap at index from the earlier side; QueueBadIndex past the
  // last index.
  virtual void ShiftHeadForRemove(e66_Root* origin, uint32_t index);
  // Moves the elements at 0..k one slot before the head; QueueFull when full,
  // QueueBadIndex when k is past the last index.
  virtual void ShiftHeadForInsert(e66_Root* origin, uint32_t k);
  // The slot of logical index `index`.
  virtual uint32_t PhysicalIndex(e66_Root* origin, uint32_t index) const;
  // count - 1, or 0 when empty.
  virtual uint32_t GetLastIndex() const;
  virtual uint32_t GetCapacity() const;
  // Back to the larger of the initial capacity and the element count.
  virtual void Shrink(e66_Root* origin);
  virtual int32_t IsEmpty() const;
  // The elements held, without a call (a frame's reading counts its
  // frame type's short lists many times a record).
  uint32_t Size() const { return Count(); }

  // Grows first when full.
  void Append(e66_Root* origin, void* item);
  // Inserts before logical index `index` (grows first when full) and answers
  // the slot used. QueueBadIndex past the last index: an index one past it is
  // an append, which callers make with Append.
  uint32_t InsertAt(e66_Root* origin, void* item, uint32_t index);
  // The element taken out, or null (nothing raised) when there is none at
  // that index.
  void* RemoveAt(e66_Root* origin, uint32_t index);
  // The element, or null when there is none at that index.
  void* GetAt(uint32_t index) const;

 private:
  uint32_t Next(uint32_t slot) const { return slot + 1 == capacity_ ? 0 : slot + 1; }
  uint32_t Previous(uint32_t slot) const { return slot == 0 ? capacity_ - 1 : slot - 1; }
  uint32_t Count() const { return empty_ ? 0 : last_index_ + 1; }
  // The elements in logical order in a new array of `capacity` slots.
  std::unique_ptr<void*[]> Gathered(e66_Root* origin, uint32_t capacity) const;

  uint32_t capacity_;
  uint32_t initial_capacity_;
  uint32_t increment_;
  std::unique_ptr<void*[]> slots_;
  int32_t full_;
  int32_t empty_;
  uint32_t growth_counter_;
  uint32_t head_;
  uint32_t tail_;
  uint32_t last_index_;
};

// A queue of owned elements of type T.
template <typename T>
class e66_ObjectQueue : public e66_Queue {
 public:
  using e66_Queue::e66_Queue;

  void Append(e66_Root* origin, T* item) { e66_Queue::Append(origin, item); }
  uint32_t InsertAt(e66_Root* origin, T* item, uint32_t index) {
    return e66_Queue::InsertAt(origin, item, index);
  }
  T* RemoveAt(e66_Root* origin, uint32_t index) {
    return static_cast<T*>(e66_Queue::RemoveAt(origin, index));
  }
  T* GetAt(uint32_t index) const { return static_cast<T*>(e66_Queue::GetAt(index)); }
  // Takes every element out from the front and destroys it.
  void DeleteAll(e66_Root* origin) {
    while (!IsEmpty()) delete RemoveAt(origin, 0);
  }
};

}  // namespace framesrv
