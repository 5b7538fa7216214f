/*
 * Works out page ranges and the page due at each position by arithmetic alone.
 */
#include "platform/ui/print_order.h"

#include <algorithm>

namespace platform::ui {

PageRange ChosenPages(int64_t page_count, int64_t from_page, int64_t to_page) {
  if (from_page <= 0 && to_page <= 0) return {0, page_count};
  // Of 10 pages, 8 to 20 gives {7, 10} and 12 to 20 the empty {10, 10}.
  const int64_t begin = std::clamp<int64_t>(from_page - 1, 0, page_count);
  return {begin, std::clamp<int64_t>(to_page, begin, page_count)};
}

int64_t PrintOrder::printed_count() const {
  return std::max<int64_t>(pages.end - pages.begin, 0) * std::max<int64_t>(copies, 1);
}

int64_t PrintOrder::page_at(int64_t printed) const {
  // At least 1, so an empty range cannot divide by zero.
  const int64_t chosen = std::max<int64_t>(pages.end - pages.begin, 1);
  const int64_t in_copy = collate ? printed % chosen : printed / std::max<int64_t>(copies, 1);
  return last_page_first ? pages.end - 1 - in_copy : pages.begin + in_copy;
}

}  // namespace platform::ui
