/*
 * Shortens lines for findings while still reporting their full length.
 */
#include "lasvet/rules/long_lines.h"

#include "lasvet/rules/rules_texts.h"

namespace lasvet {

std::string quotedLine(std::string_view line, int64_t length) {
  // Both sizes are tested because `line` may already be cut. A 300-character line becomes its
  // first 256 and " ... (300 characters)".
  if (length <= static_cast<int64_t>(kLongestQuote) && line.size() <= kLongestQuote) return std::string(line);
  std::string quote(line.substr(0, kLongestQuote));
  quote += texts::kQuoteCutLead;
  quote += std::to_string(length);
  quote += texts::kQuoteCutTail;
  return quote;
}

std::string quotedReadLine(std::string_view part, std::string_view line,
                           const platform::formsrt::LineReader& file) {
  return quotedLine(part, file.line_length() - static_cast<int64_t>(line.size() - part.size()));
}

}  // namespace lasvet
