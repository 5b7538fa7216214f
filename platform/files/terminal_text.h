#pragma once
// Text on its way to a terminal (or a log a user reads), made safe: every
// control byte (below 0x20, DEL, and the C1 controls U+0080..U+009F) and
// every byte that is no part of a valid UTF-8 character becomes \xHH.
// Valid UTF-8 and printable ASCII stay as they are (a backslash too).
// A name that holds an escape sequence, a carriage return or bytes of
// another encoding so prints as what it is, and cannot move the cursor or
// recolour the terminal.

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

enum class LineEnds {
  escaped,  // a line feed and a TAB become \x0A, \x09: one name, one line
  kept,     // a message's own line ends and TABs pass
};

// Appends `text` made safe to `out`.
void append_terminal_text(std::string& out, std::string_view text, LineEnds line_ends);

// A file's name (or any word of a user's) as a message quotes it: made
// safe with its line ends and TABs escaped too, so that the message line
// that quotes it stays one line. Every message that names a file shows the
// name through this; the descriptors' filter cannot, as it passes the
// messages' own line ends.
std::string quoted_name(std::string_view name);

// A stream of bytes made safe as it is written in pieces: a UTF-8
// character cut between two pieces is held until the next, so it is not
// taken for bytes of another encoding. Line ends are kept. Safe to use
// from several threads.
class TerminalBytes {
 public:
  // What of `bytes` (after what was held) may be written now.
  std::string Take(std::string_view bytes);
  // What is still held, made safe: the end of the stream.
  std::string Rest();

 private:
  std::mutex mutex_;
  std::string held_;
};

}  // namespace platform
