/*
 * Cuts a filter string into descriptions and pattern lists, tests file names against the patterns
 * and writes a filter out as a chooser label. The parser splits at "|" first and only then splits
 * the second field of a pair at ";", so a ";" in a description does no harm. Matching and
 * labelling share one test for the catch-all patterns.
 */
#include "platform/ui/file_filter.h"

#include <fnmatch.h>

namespace platform::ui {
namespace {

std::vector<std::string> split_patterns(const std::string& text) {
  std::vector<std::string> patterns;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    std::string pattern = text.substr(start, end - start);
    std::size_t first = pattern.find_first_not_of(' ');
    std::size_t last = pattern.find_last_not_of(' ');
    // Outer blanks go, so "*.c; *.h" gives "*.c" and "*.h"; a blank piece, as after a final ";",
    // adds nothing.
    if (first != std::string::npos) patterns.push_back(pattern.substr(first, last - first + 1));
    start = end + 1;
  }
  return patterns;
}

bool matches_everything(const std::string& pattern) { return pattern == "*.*" || pattern == "*"; }

}  // namespace

std::vector<FileFilter> parse_file_filters(const std::string& text) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('|', start);
    if (end == std::string::npos) end = text.size();
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  std::vector<FileFilter> filters;
  for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
    if (fields[i].empty() && fields[i + 1].empty()) break;  // the closing "||"
    FileFilter filter{fields[i], split_patterns(fields[i + 1])};
    if (!filter.patterns.empty()) filters.push_back(std::move(filter));
  }
  return filters;
}

bool filter_matches(const FileFilter& filter, const std::string& file_name) {
  for (const std::string& pattern : filter.patterns) {
    // Tested before fnmatch, which would refuse "*.*" for a name without a dot, such as
    // "Makefile".
    if (matches_everything(pattern)) return true;
    if (fnmatch(pattern.c_str(), file_name.c_str(), FNM_CASEFOLD) == 0) return true;
  }
  return false;
}

std::string chooser_filter_text(const FileFilter& filter) {
  std::string label = filter.description;
  std::size_t open = label.rfind('(');
  // Only a label ending in ")" is cut, from its last "(": "Text (*.txt)" becomes "Text " and then
  // "Text".
  if (open != std::string::npos && !label.empty() && label.back() == ')') label.erase(open);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  std::string patterns;
  for (const std::string& pattern : filter.patterns) {
    if (!patterns.empty()) patterns += ' ';
    patterns += matches_everything(pattern) ? "*" : pattern;
  }
  return label.empty() ? "(" + patterns + ")" : label + " (" + patterns + ")";
}

}  // namespace platform::ui
