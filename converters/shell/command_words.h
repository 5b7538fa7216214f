#pragma once
// The words of tolis's and todlis's command lines, as their parsers get
// them: each word in order, a switch without its "/" or "-".
//
// A word is a switch when it starts with "-", or with "/" and holds no
// further "/" (so "/dlis" is a switch and "/data/run1.dlis" a path). Only a
// switch's first letter counts, in either case.

#include <functional>
#include <string>
#include <vector>

namespace converters {

// Calls `param` (word, is_switch, is_last) for every word in order.
void ParseCommandWords(const std::vector<std::string>& words,
                       const std::function<void(const std::string&, bool, bool)>& param);

// The letter a switch (without its prefix) is known by, lower-cased
// (ASCII, whatever the locale); ' ' for a switch without a letter, which no
// program's table names.
char SwitchLetter(const std::string& param);

}  // namespace converters
