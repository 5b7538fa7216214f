/*
 * Reads an alias file line by line, with AliasReaderState carrying the last directive from call to
 * call. Lines starting with "%" go to read_directive, which rewrites that state; other lines are
 * read against it, as a name with its own alias or as a name taking the list's alias. One state
 * must therefore serve a file's lines in order.
 */
#include "wellio/convert/alias_lines.h"

#include <vector>

#include "wellio/convert/convert_texts.h"

namespace wellio {
namespace {

namespace texts = convert_texts;

bool is_separator(char c) { return c == ' ' || c == '\t'; }

// The words are views into text, which must outlive them.
std::vector<std::string_view> words_of(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t k = 0;
  while (k < text.size()) {
    while (k < text.size() && is_separator(text[k])) ++k;
    const std::size_t first = k;
    while (k < text.size() && !is_separator(text[k])) ++k;
    if (k > first) words.push_back(text.substr(first, k - first));
  }
  return words;
}

std::string quoted(std::string_view line) { return "\"" + std::string(line) + "\""; }

AliasLine error_line(std::string text) {
  AliasLine result;
  result.action = AliasLine::Action::error;
  result.error = std::move(text);
  return result;
}

std::size_t limit_for(std::string_view kind) { return kind == texts::kToolType ? 5 : 4; }

AliasLine read_directive(AliasReaderState& state, std::string_view line) {
  std::size_t end = 1;
  while (end < line.size() && line[end] >= 'A' && line[end] <= 'Z') ++end;
  // A "%" with no letter after it gives an empty kind, so name lines after it are refused as if no
  // directive had come.
  const std::string_view word = line.substr(1, end - 1);
  if (word != texts::kAliasDirective) {
    state.kind = std::string(word);
    state.aliasList = false;
  } else {
    const std::vector<std::string_view> words = words_of(line.substr(end));
    // Returns before the state is touched, so the earlier directive stays in force.
    if (words.empty()) return error_line(std::string(texts::kAliasUnparsable) + quoted(line));
    std::string_view kind = words[0];
    if (kind == texts::kArrayKind || kind == texts::kChannelType || kind == texts::kCodeKind) {
      kind = texts::kChannelType;
    }
    state.kind = std::string(kind);
    state.aliasList = true;
    state.listAlias = words.size() > 1 ? std::string(words[1]) : std::string();
  }
  state.aliasLimit = limit_for(state.kind);
  return {};
}

}  // namespace

AliasLine read_alias_line(AliasReaderState& state, std::string_view raw) {
  if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
  std::string upper(raw);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  // This views a local string, so what goes into the result is copied. Error texts quote the
  // upper-cased line.
  const std::string_view line = upper;
  if (line.empty() || line.front() == '#') return {};
  if (line.front() == '%') return read_directive(state, line);

  const std::vector<std::string_view> words = words_of(line);
  // A line of blanks says nothing (the design would have refused it as a
  // name without an alias).
  if (words.empty()) return {};
  AliasLine result;
  result.kind = state.kind;
  result.name = std::string(words[0]);
  if (state.aliasList) {
    if (state.kind != texts::kChannelType && state.kind != texts::kParameterType &&
        state.kind != texts::kToolType) {
      // A fresh result, since the one above already holds a kind and a name. Names in lists of
      // other kinds are passed over without an error.
      return {};
    }
    result.action = AliasLine::Action::entry;
    result.alias = state.listAlias;
    return result;
  }
  if (state.kind.empty()) {
    return error_line(std::string(texts::kAliasLineWord) + quoted(line) +
                      std::string(texts::kAliasNotPreceded));
  }
  // A five-letter alias passes under TOOL and is refused under other kinds. Words after the second
  // are ignored.
  if (words.size() < 2 || words[1].size() > state.aliasLimit) {
    return error_line(std::string(texts::kAliasInvalid) + quoted(line));
  }
  result.action = AliasLine::Action::entry;
  result.alias = std::string(words[1]);
  return result;
}

}  // namespace wellio
