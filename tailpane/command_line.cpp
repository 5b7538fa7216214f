#include "tailpane/command_line.h"

#include <dirent.h>

#include <algorithm>
#include <memory>

#include "tailpane/viewer_texts.h"

namespace tailpane {

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) {
             return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
           };
           return lower(x) == lower(y);
         });
}

// A word is a switch when it starts with "-", or with "/" and holds no
// further "/" (so "/Automation" is a switch and "/logs/a.log" a path). A
// "-" alone is a switch too, which no list of files takes: the viewer
// follows files, not its standard input (a file named "-" is "./-").
bool is_switch(std::string_view word) {
  if (word.empty()) return false;
  if (word.front() == '-') return true;
  return word.size() > 1 && word.front() == '/' && word.find('/', 1) == std::string_view::npos;
}

// Qt's options that take the next argument as their value (the display
// platform's among them), and those that stand alone.
constexpr std::string_view kQtValueOptions[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "session", "qwindowgeometry", "geometry",
    "qwindowtitle", "title", "qwindowicon", "icon", "display", "name", "visual", "style", "stylesheet"};
constexpr std::string_view kQtFlagOptions[] = {"reverse", "testability", "nograb", "dograb", "widgetcount", "sync"};
// Qt's options that carry their value after "=".
constexpr std::string_view kQtJoinedOptions[] = {"style=", "stylesheet=", "qmljsdebugger="};

bool has_wildcards(std::string_view text) {
  return text.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

CommandLine parse_command_line(const std::vector<std::string>& arguments) {
  CommandLine line;
  for (const std::string& argument : arguments) {
    if (is_switch(argument)) {
      std::string_view name = std::string_view(argument).substr(1);
      if (same_letters(name, texts::kAutomationSwitch) ||
          same_letters(name, texts::kEmbeddingSwitch)) {
        line.automation = true;
      } else if (name == "h" || name == "-help" || name == "?") {
        line.help = true;
      } else {
        line.unknown_switches.push_back(argument);
      }
      continue;
    }
    line.file_lists.push_back(argument);
  }
  return line;
}

std::vector<std::string> without_qt_options(const std::vector<std::string>& arguments) {
  std::vector<std::string> kept;
  for (size_t k = 0; k < arguments.size(); ++k) {
    std::string_view word = arguments[k];
    if (word.starts_with("--")) word.remove_prefix(1);
    if (word.size() < 2 || word.front() != '-') {
      kept.push_back(arguments[k]);
      continue;
    }
    word.remove_prefix(1);
    const auto is = [word](std::string_view option) { return word == option; };
    const auto joined = [word](std::string_view option) { return word.starts_with(option); };
    if (std::any_of(std::begin(kQtFlagOptions), std::end(kQtFlagOptions), is) ||
        std::any_of(std::begin(kQtJoinedOptions), std::end(kQtJoinedOptions), joined)) {
      continue;
    }
    if (k + 1 < arguments.size() && std::any_of(std::begin(kQtValueOptions), std::end(kQtValueOptions), is)) {
      ++k;
      continue;
    }
    kept.push_back(arguments[k]);
  }
  return kept;
}

std::vector<std::string> split_file_list(std::string_view list) {
  while (list.size() >= 2 && list.front() == '"' && list.back() == '"')
    list = list.substr(1, list.size() - 2);
  std::vector<std::string> pieces;
  size_t begin = 0;
  while (begin <= list.size()) {
    size_t comma = list.find(',', begin);
    if (comma == std::string_view::npos) comma = list.size();
    if (comma > begin) pieces.emplace_back(list.substr(begin, comma - begin));
    begin = comma + 1;
  }
  return pieces;
}

bool wildcard_matches(std::string_view pattern, std::string_view name) {
  if (pattern == "*.*") return true;
  // Iterative matching with one back-track point for the last "*".
  size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> expand_piece(const std::string& piece) {
  const size_t slash = piece.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : piece.substr(0, slash + 1);
  const std::string pattern = piece.substr(folder.size());
  std::vector<std::string> found;
  if (pattern.empty()) return found;
  // A file named outright is named even when it is missing, so that opening
  // it reports the failure; a wildcard that matches nothing names nothing.
  if (!has_wildcards(pattern)) return {piece};
  std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.empty() ? "." : folder.c_str()),
                                              closedir);
  if (!listing) return found;
  std::vector<std::string> names;
  while (const dirent* entry = readdir(listing.get())) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    if (wildcard_matches(pattern, name)) names.emplace_back(name);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) found.push_back(folder + name);
  return found;
}

}  // namespace tailpane
