#pragma once
// The object model's lists of children (e66_List holds e66_Root pointers):
// an item by index as the class the list holds, an item's index, and the
// last item taken off, as owners that tear their children down use it.

#include <cstdint>

#include "framesrv/engine/e66_list.h"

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

}  // namespace framesrv
