#pragma once
// todlis's command line: /lis (input), /dlis (output) and /clog (log) take
// the next plain word as their value (one word; a switch given again takes
// a new one); /help, /interactive and /mode are flags, which leave a value
// still to come to its switch. A plain word that no switch takes, and a
// switch of any other letter, are refused (refusedWord). Only a switch's
// first letter counts, in either case (converters/shell/command_words.h).

#include <string>
#include <vector>

#include "converters/shell/command_words.h"

namespace todlis {

class CTodlisCommandLineInfo {
 public:
  std::string logPath;
  std::string dlisOutput;
  std::string lisInput;   // a disk path or a tape drive
  int interactive = 1;    // cleared by the first word, set by /interactive
  int itemsSeen = 0;
  int help = 0;
  int combined = 0;       // several inputs into one output (the window only)
  converters::RefusedWord refusedWord;
  // An output or log switch given an empty name.
  converters::EmptyNamedSwitch emptyName;

  void ParseCommandLine(const std::vector<std::string>& words);
  // One word; a switch without its "/" or "-". False when the word is not
  // taken (ParseCommandLine refuses it).
  bool ParseParam(const std::string& param, bool is_switch, bool is_last);

 private:
  enum class Target { none, output, input, log };
  Target pending_ = Target::none;
};

}  // namespace todlis
