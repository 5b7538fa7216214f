/*
 * Builds names from the path text alone. DiskInputNames fills a grid row: it splits the input,
 * takes folder and name from the proposed output or else from the input, then cuts the name to a
 * base and adds the extension.
 */
#include "converters/shell/output_names.h"

#include "platform/tape/tape_names.h"

namespace converters {

namespace {

// ASCII only, whatever the locale.
bool safe_in_name(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
         c == '-';
}

}  // namespace

bool IsTapeDevice(const std::string& path) { return platform::is_tape_name(path); }

std::string WithExtension(const std::string& path, std::string_view extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  // A dot counts only past the last slash: in "/data/run.1/file" it stands at 9, before the slash
  // at 11, so the name has no extension.
  const bool has_dot = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string named = has_dot ? path.substr(0, dot + 1) : path + '.';
  named += extension;
  return named;
}

std::string OutputNameFromTapeName(std::string_view name) {
  std::string output;
  for (const char c : name) {
    if (c == ' ') continue;
    output += safe_in_name(static_cast<unsigned char>(c)) ? c : '_';
  }
  return output;
}

void SplitPath(const std::string& path, std::string& folder, std::string& name) {
  const std::size_t slash = path.rfind('/');
  const std::size_t split = slash == std::string::npos ? 0 : slash + 1;
  folder = path.substr(0, split);
  name = path.substr(split);
}

RowNames DiskInputNames(const std::string& input, const std::string& output, bool combined,
                        const std::string& default_base, const std::string& extension) {
  RowNames names;
  SplitPath(input, names.input_folder, names.input_name);
  if (!output.empty()) {
    SplitPath(output, names.output_folder, names.output_name);
    if (names.output_name.empty()) names.output_name = default_base;
  } else {
    names.output_folder = names.input_folder;
    names.output_name = names.input_name;
  }
  // Without a dot, rfind gives npos and substr keeps the whole name. "a.b.dlis" gives "a.b";
  // ".dlis" gives an empty base, as a combined output does, and both then take default_base.
  std::string base = combined ? std::string() : names.output_name.substr(0, names.output_name.rfind('.'));
  // An input without a name (todlis adds one with a warning) is no base.
  if (base.empty()) base = default_base;
  names.output_name = base + extension;
  return names;
}

}  // namespace converters
