/*
 * Reads and writes INI text as a list of sections whose names are paths with backslashes, and
 * answers questions about the keys those paths form. Parsing skips lines it cannot read; writing
 * quotes and escapes names and texts as needed so that parsing gives them back. Sections are kept
 * in file order, next to an index from the folded name to the position, and the two must change
 * together. Section 0 has the empty name and holds the values that stand before the first header.
 */
#include "platform/registry/ini_document.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace platform::registry {

namespace {

constexpr std::string_view kNumberPrefix = "dword:";

// Only the letters a to z change, whatever the locale; other bytes, such as accented letters, must
// match exactly.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool is_printable_ascii(unsigned char c) { return c >= 0x20 && c < 0x7f; }

// The name in one letter case: names equal under same_name fold alike.
std::string folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = fold(c);
  return out;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

void append_quoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // Without the cast to unsigned, a byte from 0x80 up could be a negative char, and printing
        // it below would give more than two digits.
        if (is_printable_ascii(static_cast<unsigned char>(c))) {
          out += c;
        } else {
          // Room for the backslash, the x, two digits and the closing null: the byte 0xE9 becomes
          // \xe9.
          char escape[5];
          std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
          out += escape;
        }
    }
  }
  out += '"';
}

// Reads the quoted text that starts at text[at] (a '"'). On success `at` is
// just past the closing quote. An escape we do not know stays as written.
bool read_quoted(std::string_view text, size_t& at, std::string& out) {
  // When no closing quote is found the result is false, `at` is unchanged, and `out` holds
  // whatever was read so far, so callers must not use it.
  out.clear();
  size_t i = at + 1;
  while (i < text.size()) {
    char c = text[i];
    if (c == '"') {
      at = i + 1;
      return true;
    }
    // A backslash that is the very last character has nothing to escape and is copied as it is.
    if (c != '\\' || i + 1 >= text.size()) {
      out += c;
      ++i;
      continue;
    }
    char next = text[i + 1];
    switch (next) {
      case '\\':
      case '"':
        out += next;
        i += 2;
        break;
      case 'r':
        out += '\r';
        i += 2;
        break;
      case 'n':
        out += '\n';
        i += 2;
        break;
      case 't':
        out += '\t';
        i += 2;
        break;
      case 'x':
        // Both digits must be there; otherwise the case falls through and the backslash is kept as
        // written.
        if (i + 3 < text.size() && hex_digit(text[i + 2]) >= 0 && hex_digit(text[i + 3]) >= 0) {
          out += static_cast<char>(hex_digit(text[i + 2]) * 16 + hex_digit(text[i + 3]));
          i += 4;
          break;
        }
        [[fallthrough]];
      default:
        // Only the backslash is copied here. The character after it is read on the next turn, so
        // \q comes out as \q.
        out += c;
        ++i;
    }
  }
  return false;
}

// A quoted text that makes up the whole of `text`, blanks after it allowed.
bool read_whole_quoted(std::string_view text, std::string& out) {
  size_t at = 0;
  return !text.empty() && text.front() == '"' && read_quoted(text, at, out) &&
         trim_blanks(text.substr(at)).empty();
}

bool printable_without(std::string_view text, std::string_view forbidden) {
  for (char c : text) {
    if (!is_printable_ascii(static_cast<unsigned char>(c)) || forbidden.find(c) != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

// Whether a name reads back the same when written without quotes.
bool bare_name_reads_back(std::string_view name) {
  // Parsing trims blanks at the ends, takes a leading ; or # for a comment and a leading [ for a
  // header, and ends a bare name at the first equals sign. Names touched by any of this have to be
  // quoted.
  return !name.empty() && name.front() != ' ' && name.back() != ' ' &&
         std::string_view(";#[").find(name.front()) == std::string_view::npos &&
         printable_without(name, "=\"");
}

// Unlike a value name, a section name may start with ; or # and contain an equals sign, since the
// line it stands on starts with a bracket.
bool bare_section_reads_back(std::string_view name) {
  return !name.empty() && name.front() != ' ' && name.back() != ' ' && printable_without(name, "\"[]");
}

void append_name(std::string& out, std::string_view name, bool bare) {
  if (bare) {
    out += name;
  } else {
    append_quoted(out, name);
  }
}

void append_value(std::string& out, const Value& value) {
  if (value.type == ValueType::number) {
    char digits[9];
    // Eight digits with leading zeros, so 42 is written as dword:0000002a.
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(value.number));
    out += kNumberPrefix;
    out += digits;
  } else {
    append_quoted(out, value.text);
  }
}

// "dword:" and one to eight hexadecimal digits, the prefix in any case.
bool read_number(std::string_view text, uint32_t& number) {
  // The text must be longer than the prefix, so "dword:" without digits is no number and is read
  // as plain text.
  if (text.size() <= kNumberPrefix.size() || !same_name(text.substr(0, kNumberPrefix.size()), kNumberPrefix)) {
    return false;
  }
  std::string_view digits = text.substr(kNumberPrefix.size());
  // Eight digits fill the 32 bits exactly, so the sum below cannot overflow.
  if (digits.size() > 8) return false;
  number = 0;
  for (char c : digits) {
    int digit = hex_digit(c);
    if (digit < 0) return false;
    number = number * 16 + static_cast<uint32_t>(digit);
  }
  return true;
}

// Tries the strictest shape first. A text that is neither fully quoted nor a number is taken
// literally, so an unclosed quote keeps its quote character. That case returns a new Value because
// the failed attempt may have left part of the text in `value`.
Value read_value(std::string_view text) {
  Value value;
  if (read_whole_quoted(text, value.text)) return value;
  uint32_t number;
  if (read_number(text, number)) return Value::of_number(number);
  return Value::of_text(text);
}

// The name of a "[...]" line; false when the line has none.
bool read_section_line(std::string_view line, std::string& name) {
  std::string_view inside = trim_blanks(line.substr(1));
  if (!inside.empty() && inside.front() == '"') {
    size_t at = 0;
    if (!read_quoted(inside, at, name)) return false;
    return trim_blanks(inside.substr(at)) == "]" && !name.empty();
  }
  // The last closing bracket ends a bare name, so [a]b] names the section a]b, and whatever
  // follows that bracket is ignored.
  size_t close = inside.rfind(']');
  if (close == std::string_view::npos) return false;
  name = std::string(trim_blanks(inside.substr(0, close)));
  return !name.empty();
}

// A "name=value" line; false when the line has no such shape.
bool read_value_line(std::string_view line, NamedValue& named) {
  // The line must be non-empty and already trimmed, as parse() passes it.
  size_t equals;
  if (line.front() == '"') {
    size_t at = 0;
    if (!read_quoted(line, at, named.name)) return false;
    std::string_view rest = trim_blanks(line.substr(at));
    if (rest.empty() || rest.front() != '=') return false;
    // With no blanks at the end of the line, `rest` is its tail, and the difference in length is
    // the place of the equals sign. In the six characters "a" =1 the rest has two, which gives
    // position 4.
    equals = line.size() - rest.size();
  } else {
    // The first equals sign divides a bare name from its value, so further ones belong to the
    // value.
    equals = line.find('=');
    if (equals == std::string_view::npos) return false;
    named.name = std::string(trim_blanks(line.substr(0, equals)));
  }
  named.value = read_value(trim_blanks(line.substr(equals + 1)));
  return true;
}

// Whether the section `section` lies below the key `key`: "A\B" lies
// below "a", "A10" does not lie below "A1". Nothing lies below the empty
// name here; the file key's children are the sections' first parts.
bool is_below(std::string_view section, std::string_view key) {
  // The length is checked first, so that looking at the character after the key stays inside the
  // section's name.
  return !key.empty() && section.size() > key.size() && section[key.size()] == '\\' &&
         same_name(section.substr(0, key.size()), key);
}

}  // namespace

bool same_name(std::string_view first, std::string_view second) {
  if (first.size() != second.size()) return false;
  for (size_t i = 0; i < first.size(); ++i) {
    if (fold(first[i]) != fold(second[i])) return false;
  }
  return true;
}

// Orders without regard to letter case and puts a shorter name before a longer one that starts
// with it. Names that differ in case alone are then ordered by their bytes, so two different names
// never tie.
bool name_less(std::string_view first, std::string_view second) {
  const size_t common = std::min(first.size(), second.size());
  for (size_t i = 0; i < common; ++i) {
    if (fold(first[i]) != fold(second[i])) return fold(first[i]) < fold(second[i]);
  }
  return first.size() != second.size() ? first.size() < second.size() : first < second;
}

const Value* IniSection::find(std::string_view value_name) const {
  for (const NamedValue& named : values) {
    if (same_name(named.name, value_name)) return &named.value;
  }
  return nullptr;
}

// An existing value keeps its place and the spelling of its name; only a new name is added, at the
// end.
void IniSection::set(std::string_view value_name, const Value& value) {
  for (NamedValue& named : values) {
    if (same_name(named.name, value_name)) {
      named.value = value;
      return;
    }
  }
  values.push_back({std::string(value_name), value});
}

bool IniSection::remove(std::string_view value_name) {
  for (auto it = values.begin(); it != values.end(); ++it) {
    if (same_name(it->name, value_name)) {
      values.erase(it);
      return true;
    }
  }
  return false;
}

// Creates section 0 and its index entry together. section() with an empty name therefore finds it
// and never adds a second nameless section.
IniDocument::IniDocument() : sections_(1), positions_{{std::string(), 0}} {}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument document;
  IniSection* current = &document.sections_.front();
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // The last line may lack a line feed; then all the remaining text is consumed, which ends the
    // loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = trim_blanks(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      std::string name;
      // A header that cannot be read leaves no current section, so the values under it are dropped
      // and not added to the section before. A repeated header goes on filling the section that
      // already has the name.
      current = read_section_line(line, name) ? &document.section(name) : nullptr;
      continue;
    }
    NamedValue named;
    // When a name occurs twice in a section, the first value counts.
    if (current != nullptr && read_value_line(line, named) && current->find(named.name) == nullptr) {
      current->values.push_back(std::move(named));
    }
  }
  return document;
}

// Section 0 has to be written first, as it has no header and its values would otherwise be read
// into the section above them. Comments and unreadable lines of the parsed text do not come back,
// because parse() does not store them.
std::string IniDocument::text() const {
  std::string out;
  for (const IniSection& section : sections_) {
    if (!section.name.empty()) {
      if (!out.empty()) out += '\n';
      out += '[';
      append_name(out, section.name, bare_section_reads_back(section.name));
      out += "]\n";
    }
    for (const NamedValue& named : section.values) {
      append_name(out, named.name, bare_name_reads_back(named.name));
      out += '=';
      append_value(out, named.value);
      out += '\n';
    }
  }
  return out;
}

const IniSection* IniDocument::find_section(std::string_view name) const {
  auto found = positions_.find(folded(name));
  return found == positions_.end() ? nullptr : &sections_[found->second];
}

IniSection& IniDocument::section(std::string_view name) {
  // The index entry is made with the position the new section is about to take, so the push_back
  // must follow before anything else is added.
  auto [position, added] = positions_.try_emplace(folded(name), sections_.size());
  if (added) sections_.push_back({std::string(name), {}});
  return sections_[position->second];
}

void IniDocument::index_sections() {
  positions_.clear();
  for (size_t i = 0; i < sections_.size(); ++i) positions_.emplace(folded(sections_[i].name), i);
}

// A key needs no section of its own: [A\B] alone makes both A\B and A exist. The empty name is
// always held, through section 0.
bool IniDocument::holds_key(std::string_view name) const {
  for (const IniSection& section : sections_) {
    if (same_name(section.name, name) || is_below(section.name, name)) return true;
  }
  return false;
}

// Lists the direct children once each, in file order and in the spelling met first. For the key A,
// the sections A\B\C and A\b give just B.
std::vector<std::string> IniDocument::subkey_names(std::string_view name) const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;  // the names listed, folded
  for (const IniSection& section : sections_) {
    std::string_view below = std::string_view(section.name);
    if (!name.empty()) {
      if (!is_below(below, name)) continue;
      // Drops the key and the backslash behind it, which is_below() has found there.
      below.remove_prefix(name.size() + 1);
    }
    std::string_view child = below.substr(0, below.find('\\'));
    // For the empty name this passes over section 0, which is no child of itself.
    if (child.empty()) continue;
    if (seen.insert(folded(child)).second) names.emplace_back(child);
  }
  return names;
}

// Removes the key with everything below it and keeps the others in order. The empty name matches
// nothing here, so the answer is false.
bool IniDocument::remove_key(std::string_view name) {
  // sections_[0], the file key's own values, always stays.
  auto removed = std::remove_if(sections_.begin() + 1, sections_.end(), [name](const IniSection& section) {
    return same_name(section.name, name) || is_below(section.name, name);
  });
  if (removed == sections_.end()) return false;
  sections_.erase(removed, sections_.end());
  // Erasing moves the later sections forward, so the stored positions would be wrong without a
  // rebuild.
  index_sections();
  return true;
}

}  // namespace platform::registry
