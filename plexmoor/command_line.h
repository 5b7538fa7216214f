#pragma once
// plexmoor's command line. A word is a switch when it begins with "-", or
// with "/" and holds no further "/" (so "/data/run1.dlis" is a path); only
// a switch's first letter counts, in either case ("/i", "/Input" and
// "-I" are one switch). Switches a, b, e, f, i, o and z make the plain
// words after them their values, a later one replacing an earlier; c, h,
// l, m, s, t and w set what they stand for. A plain word no switch waits
// for is passed over.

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

  CPlexmoorApp& app_;
  Pending pending_ = Pending::none;
};

}  // namespace plexmoor
