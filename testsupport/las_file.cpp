/*
 * Collects lines without their ends and joins them only in text(). Titles, parameters, records and
 * comments all go through line(), which appends to one list, and the builder calls return the
 * object so that they can be chained. Because ends are added on output, without_final_line_end()
 * may come before or after the lines themselves.
 */
#include "testsupport/las_file.h"

#include <stdexcept>

namespace testsupport::las {

namespace {

constexpr size_t kValueColumn = 21;
constexpr size_t kColonColumn = 41;

// Blanks up to the column (1-based), at least one.
void pad_to(std::string& line, size_t column) {
  // "STRT.M" has 6 characters, so 21 - 1 - 6 = 14 blanks put the next character in column 21. From
  // 20 characters on, a single blank is added and the field moves right.
  line.append(line.size() + 1 < column ? column - 1 - line.size() : 1, ' ');
}

std::string_view end_of(LineEnd ends) {
  switch (ends) {
    case LineEnd::lf:
      return "\n";
    case LineEnd::cr:
      return "\r";
    case LineEnd::crlf:
      break;
  }
  return "\r\n";
}

}  // namespace

LasFile& LasFile::section(std::string_view title) { return line("~" + std::string(title)); }

LasFile& LasFile::parameter(std::string_view mnemonic, std::string_view unit,
                            std::string_view value, std::string_view description) {
  std::string text(mnemonic);
  text += '.';
  text += unit;
  pad_to(text, kValueColumn);
  text += value;
  pad_to(text, kColonColumn);
  text += ": ";
  text += description;
  return line(text);
}

LasFile& LasFile::record(const std::vector<std::string>& values,
                         const std::vector<size_t>& per_line) {
  // Without counts the record is one line; if it has no values either, that line is empty.
  std::vector<size_t> counts = per_line.empty() ? std::vector<size_t>{values.size()} : per_line;
  size_t total = 0;
  for (size_t count : counts) total += count;
  // Tested before the first line is added, so a throw leaves the file as it was.
  if (total != values.size())
    throw std::invalid_argument("the line counts of a record must add up to its values");
  size_t next = 0;
  for (size_t count : counts) {
    std::string text;
    for (size_t i = 0; i < count; ++i) {
      if (i > 0) text += ' ';
      // The index runs on across lines: counts {2, 1} lay three values a, b, c out as "a b" and
      // "c".
      text += values[next++];
    }
    line(text);
  }
  return *this;
}

LasFile& LasFile::comment(std::string_view text) { return line("#" + std::string(text)); }

LasFile& LasFile::line(std::string_view text) {
  lines_.emplace_back(text);
  return *this;
}

LasFile& LasFile::without_final_line_end() {
  final_line_end_ = false;
  return *this;
}

std::string LasFile::text() const {
  const std::string_view end = end_of(ends_);
  std::string text;
  for (size_t i = 0; i < lines_.size(); ++i) {
    text += lines_[i];
    if (i + 1 < lines_.size() || final_line_end_) text += end;
  }
  return text;
}

Bytes LasFile::bytes() const {
  const std::string all = text();
  return Bytes(all.begin(), all.end());
}

}  // namespace testsupport::las
