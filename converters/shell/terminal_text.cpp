#include "converters/shell/terminal_text.h"

#include "platform/files/terminal_text.h"

namespace converters {

std::string TerminalText(std::string_view text) {
  std::string out;
  platform::append_terminal_text(out, text, platform::LineEnds::escaped);
  return out;
}

}  // namespace converters
