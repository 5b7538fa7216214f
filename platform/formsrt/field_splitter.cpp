#include "platform/formsrt/field_splitter.h"

namespace platform::formsrt {

namespace {

constexpr char kBlank = ' ';
constexpr char kQuote = '"';

}  // namespace

void FieldSplitter::set_separator(std::string_view separator) {
  has_separator_ = !separator.empty();
  separator_ = has_separator_ ? separator.front() : kBlank;
}

void FieldSplitter::set_record(std::string_view record) {
  record_.assign(record);
  fields_.clear();
  if (record_.empty()) return;
  if (!has_separator_) {
    fields_.emplace_back(0, record_.size());
    return;
  }
  const bool blank = separator_ == kBlank;
  bool quoted = false;
  size_t start = 0;
  bool inField = false;  // blank separator only: a field has begun
  for (size_t at = 0; at < record_.size(); ++at) {
    const char c = record_[at];
    if (quote_option_ && c == kQuote) quoted = !quoted;
    const bool separates = c == separator_ && !quoted;
    if (!blank) {
      if (separates) {
        fields_.emplace_back(start, at - start);
        start = at + 1;
      }
    } else if (separates && inField) {
      fields_.emplace_back(start, at - start);
      inField = false;
    } else if (!separates && !inField) {
      start = at;
      inField = true;
    }
  }
  if (!blank || inField) fields_.emplace_back(start, record_.size() - start);
}

std::string_view FieldSplitter::field(size_t number) const {
  if (number == 0) return record_;
  if (number > fields_.size()) return {};
  const auto& [start, length] = fields_[number - 1];
  return std::string_view(record_).substr(start, length);
}

}  // namespace platform::formsrt
