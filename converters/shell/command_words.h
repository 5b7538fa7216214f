#pragma once
// The words of tolis's and todlis's command lines, as their parsers get
// them: each word in order, a switch without its "/" or "-".
//
// A word is a switch when it starts with "-", or with "/" and holds no
// further "/" (so "/dlis" is a switch and "/data/run1.dlis" a path). Only a
// switch's first letter counts, in either case; "--help" and "/?" are the
// help switch's other spellings.

#include <functional>
#include <string>
#include <vector>

namespace converters {

// Calls `param` (word, is_switch, is_last) for every word in order.
void ParseCommandWords(const std::vector<std::string>& words,
                       const std::function<void(const std::string&, bool, bool)>& param);

// The letter a switch (without its prefix) is known by, lower-cased
// (ASCII, whatever the locale): a switch written with two dashes by the
// letter after them, "?" by 'h'; ' ' for a switch without a letter, which
// no program's table names.
char SwitchLetter(const std::string& param);

// The first word of a command line that its program does not take: a
// plain word that is not the value of the switch before it (a switch takes
// one word), a switch whose letter the program does not know, or a switch
// whose value does not follow it. A program refuses the whole command line for it
// (kExitCommandLineRefused).
class RefusedWord {
 public:
  // Each keeps the first word refused only.
  void Refuse(const std::string& word, bool is_switch);
  void RefuseWithoutValue(const std::string& typed_switch);
  bool Any() const { return why_ != Why::none; }
  const std::string& Word() const { return word_; }
  // The line that names it, for standard error.
  std::string Line() const;

 private:
  enum class Why { none, stray_word, unknown_switch, without_value };
  void Keep(const std::string& word, Why why);

  std::string word_;
  Why why_ = Why::none;
};

// The switches of an output's or a log's name whose last word was empty
// ("" on a shell's line). Such a name read as none, and the run took the
// default name; a batch run refuses it (kExitNoDiskSpace, as other names
// that cannot be written) before it looks at any file.
class EmptyNamedSwitch {
 public:
  // The name `value` given to `switch_name` ("/lis"), which names the
  // `role` ("/lis output file"); a later one replaces it.
  void Note(const std::string& value, const char* switch_name, const char* role);
  bool Any() const;
  // The line that names the first switch left with an empty name, for
  // standard error.
  std::string Line() const;

 private:
  struct Given {
    std::string switch_name;
    const char* role;
    bool empty;
  };
  std::vector<Given> given_;
};

// Runs `parse_param` (a word without its switch prefix, is_switch, is_last:
// false when the word is not taken) over `words` as ParseCommandWords
// hands them, and refuses into `refused` what the parser does not take. A
// switch that takes a value leaves `pending_value` answering the value's
// kind (nonzero) until its value comes: a switch whose value does not come
// (another switch or the line's end follows it) is refused; it left the
// value to its default before (`/lis` at the end converted into the
// default output). A value given again replaces the earlier one.
void ParseSwitchWords(const std::vector<std::string>& words,
                      const std::function<bool(const std::string&, bool, bool)>& parse_param,
                      const std::function<int()>& pending_value, RefusedWord& refused);

}  // namespace converters
