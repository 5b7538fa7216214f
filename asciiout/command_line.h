#pragma once
// asciiout's command line: switches and the plain words that follow them.
//
// A word is a switch when it starts with "-", or with "/" and holds no
// further "/" (so "/data/run1.dlis" is a path, and "-10" is a switch: no
// negative number can be given). A switch is known by the first three
// letters of its lower-cased word ("/dir" direction, "/dlis", "/sta" start,
// "/ste" step, "/sto" stop, "/sty" style, "/sh" showabsents; "/i..." is
// /indexformat when the word holds "index", else /interactive; "/h",
// "--help" and "/?" are /help). A switch takes its value: one word, two
// for /style (a style and "canadian") and /step (a number and its units);
// the rules for each value are in command_line.cpp.
//
// What cannot be a command line is kept as `usageError`, the first such
// fault with the words it concerns: an unknown switch, a switch without its
// value, a value the switch does not know, a word no switch takes.

#include <string>
#include <vector>

#include "asciicore/unit_table.h"

namespace asciiout {

class CAsciiOutCommandLineInfo {
 public:
  std::string odfFile;
  std::string dlisFile;
  std::string asciiFile;
  int direction = 0;  // 1 increasing, -1 decreasing, 0 as in the DLIS file
  bool directionGiven = false;
  double start = asciicore::kAbsentValue;
  double stop = asciicore::kAbsentValue;
  std::string startWord;  // the /start and /stop values as typed
  std::string stopWord;
  bool startGiven = false;
  bool startError = false;
  bool stopGiven = false;
  bool stopError = false;
  std::string style = "LAS20";  // an output style code
  bool styleGiven = false;
  bool canadian = false;
  bool canadianGiven = false;
  bool wrap = false;
  bool wrapGiven = false;
  bool showAbsents = false;
  bool showAbsentsGiven = false;
  double step = asciicore::kAbsentValue;
  int stepDecimals = 0;  // digits after the /step value's first point
  std::string stepWord;  // the /step number as typed
  bool stepGiven = false;
  bool stepError = false;
  std::string stepUnits;  // "F", "M" or "S"
  bool stepUnitsGiven = false;
  std::string indexFormat = "F12.4";
  std::string indexFormatWord;  // as typed
  bool indexFormatGiven = false;
  bool indexFormatError = false;
  bool interactive = true;  // cleared by the first word, set by /interactive
  bool hasParameters = false;
  bool help = false;
  // The first fault of the command line; empty when there is none.
  std::string usageError;

  // Every word of the command line (without the program's name) in order.
  void ParseCommandLine(const std::vector<std::string>& words);
  // One word as typed (a switch with its "/" or "-", which the messages
  // quote too).
  void ParseParam(const std::string& typed, bool isSwitch, bool isLast);

 private:
  enum class Expected { nothing, odf, dlis, ascii, style, wrap, showAbsents, step, direction, indexFormat, start, stop };

  void TakeSwitch(const std::string& typed, const std::string& word);
  void TakeValue(const std::string& typed, const std::string& word);
  // A switch whose value has not come yet is a fault.
  void EndSwitch();
  void Refuse(const std::string& text);

  Expected expected_ = Expected::nothing;
  // The switch being read, as typed, and the words it has taken.
  std::string switchWord_;
  int valuesTaken_ = 0;
  // What a two-word value has taken: the style and "canadian", the step's
  // number and units.
  bool styleTaken_ = false;
  bool canadianTaken_ = false;
  bool numberTaken_ = false;
  bool unitsTaken_ = false;
};

}  // namespace asciiout
