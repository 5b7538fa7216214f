#include "wellio/convert/dlcutl.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "wellio/convert/alias_lines.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"

namespace wellio {
namespace {

namespace texts = convert_texts;

// Names longer than this are never in the table (the design's working
// strings held no more).
constexpr std::size_t kLongestName = 132;

// Absent until the first entry or file; deleted by a new file or a clear.
std::optional<std::map<std::string, std::string>>& alias_table() {
  static std::optional<std::map<std::string, std::string>> table;
  return table;
}

std::map<std::string, std::string>& table_in_use() {
  if (!alias_table()) alias_table().emplace();
  return *alias_table();
}

std::string key_of(std::string_view kind, std::string_view name) {
  std::string key(kind);
  key += '|';
  key += name;
  return key;
}

// Enters KIND|NAME; true when an entry was replaced.
bool enter(std::string_view kind, std::string_view name, std::string_view alias) {
  auto& table = table_in_use();
  const std::string value = alias.empty() ? std::string(texts::kAliasNoAlias) : std::string(alias);
  const bool added = table.insert_or_assign(key_of(kind, name), value).second;
  if (!alias.empty()) table.try_emplace(key_of(kind, alias), value);
  return !added;
}

std::string_view without_trailing_blanks_and_nuls(std::string_view text) {
  const std::size_t end = text.find_last_not_of(std::string_view(" \0", 2));
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

int32_t dlc_ReadAliasFile(std::string_view name, FixedText message) {
  alias_table().reset();
  message.fill();
  std::ifstream file{std::string(without_trailing_blanks_and_nuls(name))};
  if (!file) return converter_codes::kErrorOpeningAliasFile;
  table_in_use();
  AliasReaderState state;
  // Whole lines, however long: a line cut in two would enter its tail as
  // a name of its own.
  std::string line;
  while (std::getline(file, line)) {
    const AliasLine read = read_alias_line(state, line);
    if (read.action == AliasLine::Action::error) {
      message.assign(read.error);
      return converter_codes::kErrorProcessingAliasFile;
    }
    if (read.action == AliasLine::Action::entry) enter(read.kind, read.name, read.alias);
  }
  return 0;
}

int32_t dlc_LookupAlias(std::string_view kind, std::string_view name, FixedText alias) {
  if (!alias_table() || name.size() > kLongestName) return 0;
  const auto& table = *alias_table();
  auto found = table.find(key_of(kind, name));
  if (found == table.end() && kind == texts::kChannelType) {
    found = table.find(key_of(texts::kArrayKind, name));
  }
  if (found == table.end()) return 0;
  const std::string& text = found->second;
  const std::size_t used = std::min<std::size_t>(text.size(), alias.length());
  std::copy_n(text.data(), used, alias.data());
  std::fill(alias.data() + used, alias.data() + alias.length(), '\0');
  return 1;
}

int32_t dlc_EnterName(std::string_view kind, std::string_view name) {
  return enter(kind, name, {}) ? 1 : 0;
}

void dlc_EnterAlias(std::string_view kind, std::string_view name, std::string_view alias) {
  enter(kind, name, alias);
}

void dlc_ClearAliases() { alias_table().reset(); }

}  // namespace wellio
