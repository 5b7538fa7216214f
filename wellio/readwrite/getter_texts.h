#pragma once
// The text a cursor getter of the store gives (set type, set name, object
// identifier...), without its trailing blanks, for the set writers' checks
// and reports.

#include <cstdint>
#include <string>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

using CursorTextGetter = void (*)(FixedText, const int32_t&, int32_t&);

inline std::string text_from_getter(CursorTextGetter getter, int32_t context, int32_t& status) {
  TextBuffer<255> text;
  getter(text.text_arg(), context, status);
  return std::string(text.trimmed());
}

}  // namespace wellio
