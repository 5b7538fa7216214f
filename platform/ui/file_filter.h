#pragma once
// File-type filters of the open and save choosers, given in the programs'
// form "Description|pattern;pattern|Description|pattern||": pairs of a
// description and patterns, "|" between them, "||" at the end.

#include <string>
#include <vector>

namespace platform::ui {

struct FileFilter {
  std::string description;
  std::vector<std::string> patterns;
};

// The pairs in order. A description without its pattern part at the end is
// dropped; empty patterns are dropped.
std::vector<FileFilter> parse_file_filters(const std::string& text);

// Whether a file name (no folder) matches one of the filter's patterns.
// Letter case does not count, as in the choosers the programs were written
// for; "*.*" and "*" match every name, with or without a dot.
bool filter_matches(const FileFilter& filter, const std::string& file_name);

// The filter as a Qt chooser shows it: the description without a trailing
// "(...)" and then the patterns in parentheses, "*.*" written "*".
std::string chooser_filter_text(const FileFilter& filter);

}  // namespace platform::ui
