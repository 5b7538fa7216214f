/*
 * Leaves the escaping to the platform's quoted_name and returns its result.
 */
#include "converters/shell/terminal_text.h"

#include "platform/files/terminal_text.h"

namespace converters {

std::string TerminalText(std::string_view text) { return platform::quoted_name(text); }

}  // namespace converters
