#pragma once
// The forms runtime's rules for text, as the programs written for it rely
// on them: text is single bytes, trimming removes blanks only (not TABs),
// and comparing or searching "as text" folds the ASCII letters only, so
// "ft" equals "FT" while Latin-1 letters match only themselves, whatever
// the locale.

#include <cstddef>
#include <string_view>

namespace platform::formsrt {

// Without the blanks (not TABs) at both ends.
std::string_view trim(std::string_view text);

bool equals_nocase(std::string_view first, std::string_view second);

// Below 0, 0 or above 0 as `first` sorts before, with or after `second`,
// byte by byte once ASCII letters are folded.
int compare_nocase(std::string_view first, std::string_view second);

// Where `part` first stands in `text` at or after `from`, letters folded;
// npos when it does not. An empty part is found at `from` (when `from` lies
// inside the text or at its end).
size_t find_nocase(std::string_view text, std::string_view part, size_t from = 0);

}  // namespace platform::formsrt
