/*
 * Merges one style into another field by field, so when styles are overlaid in turn, the last one
 * to set a field wins.
 */
#include "platform/ui/cell_style.h"

namespace platform::ui {
namespace {

template <typename T>
void take(std::optional<T>& field, const std::optional<T>& over) {
  // Presence decides, not the value: a read_only of false replaces true.
  if (over) field = over;
}

}  // namespace

void CellStyle::overlay(const CellStyle& over) {
  take(value, over.value);
  take(kind, over.kind);
  take(read_only, over.read_only);
  take(interior, over.interior);
  take(text_colour, over.text_colour);
  take(weight, over.weight);
  take(alignment, over.alignment);
  take(tooltip, over.tooltip);
  take(date_format, over.date_format);
  take(progress_low, over.progress_low);
  take(progress_high, over.progress_high);
  take(caption, over.caption);
  take(choices, over.choices);
  // item_data is a std::any, which take does not accept.
  if (over.item_data.has_value()) item_data = over.item_data;
}

}  // namespace platform::ui
