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

template <typename OnField>
void FieldSplitter::walk(std::string_view record, OnField field) const {
  if (record.empty()) return;
  if (!has_separator_) {
    field(0, record.size());
    return;
  }
  const bool blank = separator_ == kBlank;
  bool quoted = false;
  size_t start = 0;
  bool inField = false;  // blank separator only: a field has begun
  for (size_t at = 0; at < record.size(); ++at) {
    const char c = record[at];
    if (quote_option_ && c == kQuote) quoted = !quoted;
    const bool separates = c == separator_ && !quoted;
    if (!blank) {
      if (separates) {
        field(start, at - start);
        start = at + 1;
      }
    } else if (separates && inField) {
      field(start, at - start);
      inField = false;
    } else if (!separates && !inField) {
      start = at;
      inField = true;
    }
  }
  if (!blank || inField) field(start, record.size() - start);
}

void FieldSplitter::set_record(std::string_view record) {
  record_.assign(record);
  fields_.clear();
  walk(record_, [this](size_t start, size_t length) { fields_.emplace_back(start, length); });
}

size_t FieldSplitter::count_fields(std::string_view record) const {
  if (record.empty()) return 0;
  if (has_separator_ && !(quote_option_ && record.find(kQuote) != std::string_view::npos)) {
    // Without quotes that count, a count needs no walk: with the blank, a
    // field begins at each non-blank after a blank or at the start; with
    // another separator, each one ends a field and one more follows.
    size_t count = 0;
    if (separator_ == kBlank) {
      count = record.front() != kBlank;
      for (size_t at = 1; at < record.size(); ++at)
        count += static_cast<size_t>(record[at] != kBlank) & static_cast<size_t>(record[at - 1] == kBlank);
    } else {
      count = 1;
      for (char c : record) count += static_cast<size_t>(c == separator_);
    }
    return count;
  }
  size_t count = 0;
  walk(record, [&count](size_t, size_t) { ++count; });
  return count;
}

std::string_view FieldSplitter::field(size_t number) const {
  if (number == 0) return record_;
  if (number > fields_.size()) return {};
  const auto& [start, length] = fields_[number - 1];
  return std::string_view(record_).substr(start, length);
}

}  // namespace platform::formsrt
