/*
 * Turns the command line's words into the fields the application reads. ParseSwitchWords feeds
 * each word to ParseParam, and pending_ carries a switch that awaits its value from one call to
 * the next.
 */
#include "converters/tolis/command_line.h"

#include "converters/shell/command_words.h"
#include "converters/shell/shell_texts.h"
#include "converters/tolis/tolis_texts.h"

namespace tolis {

void CTolisCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  converters::ParseSwitchWords(
      words, [this](const std::string& param, bool is_switch, bool is_last) { return ParseParam(param, is_switch, is_last); },
      [this] { return static_cast<int>(pending_); }, refusedWord);
}

bool CTolisCommandLineInfo::ParseParam(const std::string& param, bool is_switch, bool /*is_last*/) {
  // Done at the first word only; clearing it at each word would let "/i /d x" lose its
  // /interactive again.
  if (paramsSeen == 0) interactive = 0;
  paramsSeen = 1;
  if (!is_switch) {
    // Cleared before the value is stored, so a switch takes one word: in "/d a b", "b" finds no
    // target and is refused.
    const Target target = pending_;
    pending_ = Target::none;
    switch (target) {
      case Target::alias: aliasPath = param; break;
      case Target::log:
        logPath = param;
        emptyName.Note(param, "/clog", converters::kLogFileRole);
        break;
      case Target::dlis: dlisInput = param; break;
      case Target::lis:
        lisOutput = param;
        emptyName.Note(param, "/lis", texts::kOutputRole);
        break;
      case Target::none: return false;
    }
    return true;
  }
  switch (converters::SwitchLetter(param)) {
    case 'a': pending_ = Target::alias; break;
    case 'c': pending_ = Target::log; break;
    case 'd': pending_ = Target::dlis; break;
    case 'l': pending_ = Target::lis; break;
    case 'h': help = 1; break;
    case 'i': interactive = 1; break;
    case 'm': combined = 1; break;
    case 's': largeBlocks = 0; break;
    case 't': tif = 1; break;
    // An unknown switch also drops a waiting one: after "/a /x", a plain word no longer becomes
    // the alias path.
    default: pending_ = Target::none; return false;
  }
  return true;
}

}  // namespace tolis
