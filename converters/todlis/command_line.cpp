/*
 * Sorts the words of a command line into the fields that the batch run and the window read. A
 * switch and its value arrive in separate calls of ParseParam, joined by `pending_`: the switch
 * sets it, and the next plain word uses it up.
 */
#include "converters/todlis/command_line.h"

#include "converters/shell/command_words.h"
#include "converters/shell/shell_texts.h"
#include "converters/todlis/todlis_texts.h"

namespace todlis {

void CTodlisCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  converters::ParseSwitchWords(
      words, [this](const std::string& param, bool is_switch, bool is_last) { return ParseParam(param, is_switch, is_last); },
      [this] { return static_cast<int>(pending_); }, refusedWord);
}

bool CTodlisCommandLineInfo::ParseParam(const std::string& param, bool is_switch, bool /*is_last*/) {
  // Only the first word clears the flag, so in "/interactive /lis a.lis" the later words leave the
  // 1 set by /interactive alone.
  if (itemsSeen == 0) interactive = 0;
  itemsSeen = 1;
  if (!is_switch) {
    // Reset before the value is stored, so a switch takes one word: in "/lis a.lis b.lis" the
    // second name finds no target and is refused.
    const Target target = pending_;
    pending_ = Target::none;
    switch (target) {
      case Target::input: lisInput = param; break;
      case Target::output:
        dlisOutput = param;
        emptyName.Note(param, "/dlis", texts::kOutputRole);
        break;
      case Target::log:
        logPath = param;
        emptyName.Note(param, "/clog", converters::kLogFileRole);
        break;
      case Target::none: return false;
    }
    return true;
  }
  switch (converters::SwitchLetter(param)) {
    case 'l': pending_ = Target::input; break;
    case 'd': pending_ = Target::output; break;
    case 'c': pending_ = Target::log; break;
    case 'h': help = 1; break;
    case 'i': interactive = 1; break;
    case 'm': combined = 1; break;
    // Unlike a flag, an unknown switch also drops the waiting target, so a word after it is not
    // taken as the earlier switch's value.
    default: pending_ = Target::none; return false;
  }
  return true;
}

}  // namespace todlis
