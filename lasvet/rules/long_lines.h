#pragma once
// Lines of any length: how the checks read them and how a finding quotes
// them, so that neither a run's memory nor its report grows with the
// length of a line.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formsrt/line_reader.h"

namespace lasvet {

// The most of one line a check keeps. A longer line is judged on this
// much of it; its length counts whole (line_length()).
inline constexpr size_t kLongestLineKept = size_t{1} << 20;

// The line reader of the checks: lines are kept up to kLongestLineKept.
// Routines that copy a file's lines (the header-line editor, the repairs,
// the unwrap) read whole lines with a plain LineReader.
class LasLineReader : public platform::formsrt::LineReader {
 public:
  LasLineReader() : LineReader(kDefaultBlock, kLongestLineKept) {}
};

// The most of a line a finding quotes.
inline constexpr size_t kLongestQuote = 256;

// A line (or a field of one) as a finding shows it: whole up to
// kLongestQuote characters, else its first kLongestQuote followed by its
// length in characters. `length` is the whole line's, which may be more
// than the text at hand (a line that was cut when it was read).
std::string quotedLine(std::string_view line, int64_t length);
inline std::string quotedLine(std::string_view line) {
  return quotedLine(line, static_cast<int64_t>(line.size()));
}

// `part` of `line`, the line `file` handed over last (the line itself or
// its trimmed text), quoted with the whole line's length less what the
// part leaves out of the line at hand.
std::string quotedReadLine(std::string_view part, std::string_view line,
                           const platform::formsrt::LineReader& file);

}  // namespace lasvet
