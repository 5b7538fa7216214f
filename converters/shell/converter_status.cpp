/*
 * Turns a status position into its text, bounds checked.
 */
#include "converters/shell/converter_status.h"

#include <iterator>

#include "converters/shell/shell_texts.h"

namespace converters {

// The range check below relies on this equality to stay inside the table.
static_assert(std::size(kConverterStatusTexts) == kStatusTextCount);

std::string ConverterStatusText(int position) {
  if (position < 0 || position >= kStatusTextCount) return {};
  return kConverterStatusTexts[position];
}

}  // namespace converters
