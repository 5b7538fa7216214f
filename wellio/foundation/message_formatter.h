#pragma once
// The message formatter: puts the prefix "%FAC-S-ROUTINE, " in front of a
// message text, expands its placeholders from the packed argument list and
// breaks the result into at most three lines of 79 characters in the
// library's line buffer, from where the library handler and the direct
// report write it out.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/signal.h"

namespace wellio {

inline constexpr int32_t kLineWidth = 79;
inline constexpr int32_t kMaxLines = 3;

// The library's one line buffer: three blank-padded lines and how many of
// them the last message filled.
struct LineBuffer {
  char lines[kMaxLines][kLineWidth];
  int32_t count = 0;

  // Line `index` (0-based), all 79 characters.
  std::string_view line(int32_t index) const {
    return {lines[index], static_cast<std::size_t>(kLineWidth)};
  }
  // Stores a line, cut or blank-padded to 79 characters.
  void set_line(int32_t index, std::string_view text);
};

LineBuffer& line_buffer();

// Formats a message into the line buffer. Status 0; 2 when the message was
// cut to three lines; or the failure of the message's last number conversion.
// Only the severity of `code` is used. A directive whose argument is missing
// (number 0 or beyond the argument letters, no address) or whose argument is
// too small for what the directive reads is written out as it stands.
void FMTMSG(const PackedArgs& args, const int32_t& code, std::string_view routine,
            std::string_view types, std::string_view facility, std::string_view message,
            int32_t& status);

}  // namespace wellio
