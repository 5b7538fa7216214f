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
// one word), or a switch whose letter the program does not know. A program
// refuses the whole command line for it (kExitCommandLineRefused).
class RefusedWord {
 public:
  // Keeps the first word refused only.
  void Refuse(const std::string& word, bool is_switch);
  bool Any() const { return !word_.empty() || switch_; }
  const std::string& Word() const { return word_; }
  // The line that names it, for standard error.
  std::string Line() const;

 private:
  std::string word_;
  bool switch_ = false;
};

}  // namespace converters
