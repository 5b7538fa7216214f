/*
 * Cuts a title line into a section name and its association, and a name further into its base,
 * index number or root. A name from parseSectionTitle still carries any "[n]", which
 * parseSectionIndex can then split off. Both parsers answer input that does not fit with empty
 * text, and nothing is kept between calls.
 */
#include "lasvet/rules/section_titles.h"

#include <algorithm>

#include "lasvet/rules/rules_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr char kBlank = ' ';
constexpr char kBar = '|';
constexpr int kLargestIndexNumber = 32767;

// The text before its first blank (all of it without one).
std::string_view firstWord(std::string_view text) { return text.substr(0, text.find(kBlank)); }

}  // namespace

std::string parseSectionTitle(std::string_view line, std::string& association) {
  association.clear();
  std::string_view title = trim(line);
  if (title.size() < 2 || title.front() != texts::kTitleMark) return {};
  std::string_view rest = trim(title.substr(1));
  const size_t bar = rest.find(kBar);
  if (bar != std::string_view::npos) {
    association = trim(firstWord(trim(rest.substr(bar + 1))));
    // The single blank lets a caller tell a bare "|" from a title without any bar, whose
    // association stays empty.
    if (association.empty()) association = std::string(1, kBlank);
    rest = trim(rest.substr(0, bar));
  }
  return std::string(trim(firstWord(rest)));
}

std::string parseSectionIndex(std::string_view name, int16_t& number) {
  number = -1;
  const std::string_view text = trim(name);
  const size_t open = text.find('[');
  const size_t close = text.find(']');
  if (open == std::string_view::npos && close == std::string_view::npos)
    return std::string(trim(firstWord(text)));
  // A "]" before the "[" must be turned away here, or the unsigned length close - open - 1 below
  // would wrap around.
  if (open == std::string_view::npos || close == std::string_view::npos || open > close) return {};
  if (text.back() != ']' || std::count(text.begin(), text.end(), '[') != 1 ||
      std::count(text.begin(), text.end(), ']') != 1) {
    return {};
  }
  const std::string_view digits = text.substr(open + 1, close - open - 1);
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return {};
    value = value * 10 + (c - '0');
    // Tested after each digit, so value never passes 32767 * 10 + 9 = 327679 and a long run of
    // digits cannot overflow.
    if (value > kLargestIndexNumber) return {};
  }
  number = static_cast<int16_t>(value);
  return std::string(firstWord(trim(text.substr(0, open))));
}

std::string sectionRootName(std::string_view name) {
  std::string_view root = name.substr(0, name.find('_'));
  return std::string(root.substr(0, root.find('[')));
}

}  // namespace lasvet
