#pragma once
// The text of one settings file: the values of a key and of the keys below
// it, as an INI file.
//
//   Trace=dword:00000001          values of the file's own key come first
//   lasFile="/data/well.las"
//
//   [Startup]                     the key one level below: ...\Lasvet\Startup
//   doWrap="-1"
//   "name with = in it"="x\r\n"
//
//   [Printers\Plotter 1]          two levels below
//
// Texts are written in double quotes with the escapes \\ \" \r \n \t and
// \xHH for every other byte outside printable ASCII, so end blanks, line
// ends, quotes, "=", ";", "[x]" and Latin-1 bytes come back as they went in
// and the file stays plain ASCII. Numbers are written "dword:" and eight
// hexadecimal digits. Names are written bare when that reads back the same,
// in quotes otherwise; section names likewise.
//
// Reading is lenient, for files written by hand: a value that is neither
// quoted nor "dword:" with one to eight hexadecimal digits is the text after
// the "=", blanks and TABs around it removed; lines starting with ";" or "#"
// are comments; lines that are none of these shapes are passed over, as are
// the values under a section line without a name. Names of sections and
// values compare without regard to ASCII letter case; where a hand-written
// file repeats a section its values join the first, and where it repeats a
// name the first value counts. A file is written back in the shape above:
// comments and repeats of a hand-written file do not survive a write.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/registry/registry_value.h"

namespace platform::registry {

struct NamedValue {
  std::string name;
  Value value;
};

struct IniSection {
  std::string name;  // empty for the values of the file's own key
  std::vector<NamedValue> values;

  const Value* find(std::string_view value_name) const;
  // Replaces the value of that name, or adds one at the end.
  void set(std::string_view value_name, const Value& value);
  // False when there is no value of that name.
  bool remove(std::string_view value_name);
};

class IniDocument {
 public:
  IniDocument();

  static IniDocument parse(std::string_view text);
  std::string text() const;

  // The section of that name; the empty name is the file key's own values.
  const IniSection* find_section(std::string_view name) const;
  // The section of that name, added at the end when there is none.
  IniSection& section(std::string_view name);
  // True when the section exists or any section below it ("A" holds
  // "A\B"): a key exists while a key below it does.
  bool holds_key(std::string_view name) const;
  // The names of the keys one level below the key `name` (empty for the
  // file key), in the order their first section stands in the file: "A"
  // has "B" when the file holds [A\B] or [A\B\C]. A name comes once, as
  // first spelt; an empty part of a hand-written section name is no key
  // and is passed over.
  std::vector<std::string> subkey_names(std::string_view name) const;
  // Removes the section `name` and every section below it, leaving [A10]
  // when "A1" goes; the file key's own values stay. False when there was
  // none of them.
  bool remove_key(std::string_view name);

 private:
  // Remakes `positions_` after sections were removed.
  void index_sections();

  std::vector<IniSection> sections_;  // [0] is the file key's own values
  // The position in `sections_` of each section by its name in one letter
  // case (as same_name compares), so a file of many sections is read in
  // time linear in its length.
  std::unordered_map<std::string, size_t> positions_;
};

// Equality of names without regard to ASCII letter case; other bytes must
// match exactly.
bool same_name(std::string_view first, std::string_view second);
// The order of names without regard to ASCII letter case; names equal so
// are ordered by their bytes.
bool name_less(std::string_view first, std::string_view second);

}  // namespace platform::registry
