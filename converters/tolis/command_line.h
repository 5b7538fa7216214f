#pragma once
// tolis's command line: switches and their parameters, in any order.
//
// Only the first letter of a switch counts, in either case: /alias, /clog,
// /dlis and /lis take the next plain word as their value (one word; a
// switch given again takes a new one); /help, /interactive, /mode, /smblk
// and /tif are flags, which leave a value still to come to its switch. A
// plain word that no switch takes, and a switch of any other letter, are
// refused (refusedWord). A word is a switch when it starts with "-", or
// with "/" and holds no further "/".

#include <string>
#include <vector>

#include "converters/shell/command_words.h"

namespace tolis {

class CTolisCommandLineInfo {
 public:
  std::string aliasPath;
  std::string logPath;
  std::string dlisInput;  // a disk path or a tape drive
  std::string lisOutput;
  int largeBlocks = 1;    // output blocks of 8192 bytes, else 1024 (/smblk)
  int tif = 0;            // TIF-encapsulated output, extension "tap"
  int combined = 0;       // several inputs into one output (the window only)
  int interactive = 1;    // cleared by the first word, set by /interactive
  int paramsSeen = 0;
  int help = 0;
  converters::RefusedWord refusedWord;
  // An output or log switch given an empty name.
  converters::EmptyNamedSwitch emptyName;

  // Every word of the command line in order.
  void ParseCommandLine(const std::vector<std::string>& words);
  // One word; a switch without its "/" or "-". False when the word is not
  // taken (ParseCommandLine refuses it).
  bool ParseParam(const std::string& param, bool is_switch, bool is_last);

 private:
  enum class Target { none, alias, log, dlis, lis };
  Target pending_ = Target::none;
};

}  // namespace tolis
