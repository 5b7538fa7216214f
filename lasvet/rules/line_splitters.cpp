/*
 * Cuts lines and texts into fields, either with the run state's shared splitter or by direct
 * search for a delimiter. The splitter keeps its separator, record and quote option between calls,
 * so the functions using it set the separator and their text anew, and its contents should not be
 * relied on after another call here.
 */
#include "lasvet/rules/line_splitters.h"

#include <optional>

#include "lasvet/rules/run_state.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::FieldSplitter;
using platform::formsrt::trim;

constexpr std::string_view kBlank = " ";
// The largest int16_t, so the field count always fits splitLine's return type.
constexpr size_t kMostFields = 32767;

// The shared splitter, given the separator and the record (trimmed first
// when the separator is the blank).
FieldSplitter& split(std::string_view record, std::string_view separator) {
  FieldSplitter& awk = runState().awk;
  awk.set_separator(separator);
  awk.set_record(separator == kBlank ? trim(record) : record);
  return awk;
}

}  // namespace

int16_t splitLine(std::string_view line, std::string& separator, std::vector<std::string>& fields) {
  fields.assign(1, std::string());
  if (separator.size() > 1) separator.resize(1);
  if (trim(line).empty() || separator.empty()) return 0;
  const FieldSplitter& awk = split(line, separator);
  if (awk.field_count() > kMostFields) return 0;
  for (size_t i = 1; i <= awk.field_count(); ++i) fields.emplace_back(awk.field(i));
  return static_cast<int16_t>(awk.field_count());
}

size_t countFields(std::string_view text, std::string_view separator) {
  FieldSplitter& awk = runState().awk;
  awk.set_separator(separator);
  return awk.count_fields(separator == kBlank ? trim(text) : text);
}

size_t countPieces(std::string_view text, std::string_view delimiter) {
  // An empty delimiter would not move the search position forward, so it is answered before the
  // loop.
  if (delimiter.empty()) return 1;
  size_t pieces = 1;
  // The search resumes behind the whole delimiter, so matches do not overlap: "aaa" at "aa" counts
  // 2 pieces.
  for (size_t at = platform::formsrt::find_nocase(text, delimiter); at != std::string_view::npos;
       at = platform::formsrt::find_nocase(text, delimiter, at + delimiter.size())) {
    ++pieces;
  }
  return pieces;
}

std::vector<std::string> splitAtEvery(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  size_t start = 0;
  if (!delimiter.empty()) {
    for (size_t at = platform::formsrt::find_nocase(text, delimiter); at != std::string_view::npos;
         at = platform::formsrt::find_nocase(text, delimiter, start)) {
      pieces.emplace_back(text.substr(start, at - start));
      start = at + delimiter.size();
    }
  }
  // The rest after the last delimiter, which is empty when the text ends with one: "1," gives "1"
  // and "".
  pieces.emplace_back(text.substr(start));
  return pieces;
}

void splitBeforeBlanks(std::string_view text, std::vector<std::string>& pieces) {
  pieces.clear();
  size_t start = 0;
  // Starting at 1 keeps text[at - 1] valid. In "A  B C" the cuts fall at 1 and 4, and the blank at
  // 2 is passed over because it follows another blank.
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] == ' ' && text[at - 1] != ' ') {
      pieces.emplace_back(text.substr(start, at - start));
      start = at;
    }
  }
  if (start + 1 < text.size()) pieces.emplace_back(text.substr(start));
  if (pieces.empty()) pieces.emplace_back();
}

void splitTrimmed(std::string_view text, std::vector<std::string>& array,
                  std::string_view separator) {
  array.assign(1, std::string());
  if (text.empty()) return;
  FieldSplitter& awk = runState().awk;
  awk.set_quote_option(true);
  awk.set_separator(separator);
  awk.set_record(text);
  if (awk.field_count() == 0) return;
  // The empty placeholder goes, so that the fields start at element 0, unlike in splitLine and
  // splitNumbers.
  array.clear();
  for (size_t i = 1; i <= awk.field_count(); ++i) array.emplace_back(trim(awk.field(i)));
}

void splitNumbers(std::string_view text, std::string_view separator,
                  std::vector<std::string>& array) {
  const FieldSplitter& awk = split(text, separator);
  // Collected apart from the caller's array, so a field that overflows halfway leaves no partial
  // list behind.
  std::vector<std::string> numbers(1);
  for (size_t i = 1; i <= awk.field_count(); ++i) {
    std::optional<double> number = platform::formsrt::Val(awk.field(i));
    if (!number) {
      array.assign(1, std::string());
      return;
    }
    numbers.push_back(platform::formsrt::general_text(*number));
  }
  array = std::move(numbers);
}

}  // namespace lasvet
