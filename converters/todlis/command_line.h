#pragma once
// todlis's command line: /lis (input), /dlis (output) and /clog (log) say
// where the next plain word goes (a later word replaces an earlier one);
// /help, /interactive and /mode are flags; any other switch makes the next
// plain word go nowhere. Only a switch's first letter counts, in either
// case (converters/shell/command_words.h).

#include <string>
#include <vector>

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

  void ParseCommandLine(const std::vector<std::string>& words);
  // One word; a switch without its "/" or "-".
  void ParseParam(const std::string& param, bool is_switch, bool is_last);

 private:
  enum class Target { none, output, input, log };
  Target pending_ = Target::none;
};

}  // namespace todlis
