#pragma once
// plexmoor's command line. A word is a switch when it begins with "-", or
// with "/" and holds no further "/" (so "/data/run1.dlis" is a path); only
// a switch's first letter counts, in either case ("/i", "/Input" and
// "-I" are one switch). Switches a, b, e, f, i, o and z make the plain
// word after them their value, a later switch of the kind replacing it;
// c, h, l, m, s, t and w set what they stand for; "/?", "-h" and "--help"
// are h. A command line the program cannot take is refused
// (`m_strRefusal`): an unknown switch, a switch that waits for a value none
// follows, a number (a or z) that is no number, a filter kind (f) whose
// first letter is none of b, c, l and p, or a plain word no switch waits
// for (a switch takes one word; a second after it is refused too).
// A number after a or z is its value even when it begins with "-".

#include <string>
#include <vector>

namespace plexmoor {

class CPlexmoorApp;

class CPlexmoorCommandLineInfo {
 public:
  // The values of the switches that are no specifications go straight into
  // the application's state.
  explicit CPlexmoorCommandLineInfo(CPlexmoorApp& app);

  // One word of the command line; a switch without its leading "/" or "-".
  void ParseParam(const std::string& text, bool isFlag);
  // Every word after the program's name, in order.
  void ParseCommandLine(const std::vector<std::string>& words);

  std::string m_strInput;          // /i: input file, wildcard pattern or tape
  std::string m_strOutput;         // /o: output file, folder or tape
  std::string m_strFileToExtract;  // /e: the one logical file to extract
  std::string m_strFilterFile;     // /b: channel filter file
  int m_bWindow = 1;               // open the window: until the first word, or /w
  int m_bParametersSeen = 0;
  int m_bHelp = 0;
  // Why the command line is refused, a line naming the word; empty when it
  // is taken. The first refusal counts.
  std::string m_strRefusal;

 private:
  // What the next plain word is.
  enum class Pending {
    none,
    input,
    output,
    fileToExtract,
    filterKind,
    filterFile,
    startIndex,
    stopIndex
  };

  void Store(const std::string& value);
  void Refuse(const std::string& line);

  CPlexmoorApp& app_;
  Pending pending_ = Pending::none;
  // The word being parsed as the user wrote it.
  std::string word_;
  // The switch that waits for its value ("" when none waits).
  std::string awaiting_;
  // The switch whose value the word before was ("" when it was none).
  std::string valued_;
};

}  // namespace plexmoor
