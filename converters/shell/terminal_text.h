#pragma once
// A name or line read from a user's file, made safe to print on a terminal.

#include <string>
#include <string_view>

namespace converters {

// The text as a terminal shows it safely: every control byte (below 0x20,
// DEL, and the C1 controls U+0080..U+009F) and every byte that is no part
// of a valid UTF-8 character becomes \xHH. Valid UTF-8 and printable ASCII
// stay as they are (a backslash too: tape names hold them), so a plain name
// prints unchanged and the text holds no line end.
std::string TerminalText(std::string_view text);

}  // namespace converters
