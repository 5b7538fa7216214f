/*
 * Passes names and box texts through TerminalText, the latter line by line so that line ends
 * bypass it.
 */
#include "dlispeek/window/shown_text.h"

#include "converters/shell/terminal_text.h"
#include "platform/ui/qt_text.h"

QString ShownName(const std::string& name) { return platform::ui::to_qt(converters::TerminalText(name)); }

std::string ShownLines(const std::string& text) {
  std::string shown;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    // For "a\r\n", lineEnd is 1, so both end bytes are copied raw; a CR elsewhere goes through
    // TerminalText. Checking end > start first avoids reading before a leading LF.
    const size_t lineEnd = end > start && text[end - 1] == '\r' ? end - 1 : end;
    shown += converters::TerminalText(std::string_view(text).substr(start, lineEnd - start));
    shown += text.substr(lineEnd, end + 1 - lineEnd);
  }
  // The rest after the last LF, empty if the text ends with one.
  shown += converters::TerminalText(std::string_view(text).substr(start));
  return shown;
}
