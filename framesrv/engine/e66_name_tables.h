#pragma once
// Look-ups in the engine's tables of names (e66_texts.h): a name by its code,
// and a code by its name compared as e66_NameEquals does.

#include <cstddef>
#include <cstdint>

namespace framesrv {

// ASCII a to z compare as upper case; the whole texts must match. Null
// matches nothing.
int32_t e66_NameEquals(const char* a, const char* b);

// The name of the code; null outside the table.
template <size_t N>
const char* name_of_code(const char* const (&names)[N], int32_t code) {
  return code >= 0 && static_cast<size_t>(code) < N ? names[code] : nullptr;
}

// The code of the name; -1 when none matches.
template <size_t N>
int32_t code_of_name(const char* const (&names)[N], const char* text) {
  for (size_t i = 0; i < N; ++i) {
    if (e66_NameEquals(names[i], text) != 0) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace framesrv
