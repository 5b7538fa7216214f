#pragma once
// The object model's lists of children (e66_List holds e66_Root pointers):
// an item by index as the class the list holds, an item's index, and the
// last item taken off, as owners that tear their children down use it; and
// the typed queues (e66_ObjectQueue) the IFLR layer keeps, made on first
// use.

#include <cstdint>
#include <memory>
#include <new>

#include "framesrv/engine/e66_list.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_queue.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {

// The item at index as Item (the list holds only children of that class),
// or null.
template <typename Item>
Item* list_item_at(const e66_List& list, int32_t index) {
  e66_Root* found = nullptr;
  if (index < 0 || list.GetAt(&found, static_cast<uint32_t>(index)) == 0) return nullptr;
  return static_cast<Item*>(found);
}

// The item's index, or the count when the list does not hold it.
inline int32_t list_index_of(const e66_List& list, const e66_Root* item) {
  const int32_t count = list.GetCount();
  for (int32_t index = 0; index < count; ++index) {
    if (list_item_at<e66_Root>(list, index) == item) return index;
  }
  return count;
}

// The last item, taken off the list.
inline e66_Root* take_last_item(e66_List& list) {
  const int32_t last = list.GetCount() - 1;
  e66_Root* item = list_item_at<e66_Root>(list, last);
  list.RemoveAt(static_cast<uint32_t>(last));
  return item;
}

// The elements a queue holds (0 for none).
template <typename T>
uint32_t queue_count(const e66_ObjectQueue<T>* queue) {
  return queue != nullptr ? queue->Size() : 0;
}

// The queue, made with that capacity when there is none (utilbase's
// generic failure on origin when the heap refuses).
template <typename T>
e66_ObjectQueue<T>* made_queue(e66_Root* origin, std::unique_ptr<e66_ObjectQueue<T>>& queue,
                               uint32_t capacity) {
  if (queue == nullptr) {
    queue.reset(new (std::nothrow) e66_ObjectQueue<T>(capacity));
    if (queue == nullptr) e66_Raise(origin, platform::kUtlGenericFailure);
  }
  return queue.get();
}

// Takes the item off the queue: true when it was there.
template <typename T>
bool remove_from_queue(e66_Root* origin, e66_ObjectQueue<T>* queue, const T* item) {
  const uint32_t count = queue_count(queue);
  for (uint32_t index = 0; index < count; ++index) {
    if (queue->GetAt(index) == item) {
      queue->RemoveAt(origin, index);
      return true;
    }
  }
  return false;
}

}  // namespace framesrv
