#pragma once
// The alias file's lines, one at a time: a line in, what it says out (a
// name and its alias to enter, nothing, or the error text). Needs nothing
// of wellio but its text table, so the LIS tools can link it on its own.
//
// The file: "#" comments and empty lines; "%KIND" (the letters after the
// "%") starts name lines "NAME ALIAS" of that kind; "%ALIAS KIND ALIAS"
// starts a list of names that all take that alias (ARRAY, CHANNEL and CODE
// lists are CHANNEL lists; only CHANNEL, PARAMETER and TOOL lists count).
// Everything is upper-cased (ASCII); words are parted by blanks or tabs.

#include <cstddef>
#include <string>
#include <string_view>

namespace wellio {

// What the lines read so far set up.
struct AliasReaderState {
  std::string kind;          // empty before the first directive
  bool aliasList = false;    // an %ALIAS list is in force
  std::string listAlias;     // the list's alias (may be empty)
  std::size_t aliasLimit = 4;  // 5 for TOOL
};

struct AliasLine {
  enum class Action { none, entry, error };
  Action action = Action::none;
  std::string kind;
  std::string name;
  std::string alias;  // empty: the name is entered without an alias
  std::string error;  // the error text of Action::error
};

// One line without its line end (a "\r" before it is dropped too).
AliasLine read_alias_line(AliasReaderState& state, std::string_view line);

}  // namespace wellio
