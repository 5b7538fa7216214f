#pragma once
// lasvet's command line: the program's argument words. A word is a switch
// when it starts with "-", or with "/" and holds no further "/" (so
// "/data/well.las" is a path); every other word is a field, a path with
// its double quotes removed and trimmed, blanks inside it kept.

#include <string>
#include <vector>

namespace lasvet {

struct CommandLine {
  // The fields in their order: the LAS file and the log file; with a
  // conversion the LAS file and the version 3.0 file, when named. A run
  // refuses any further field.
  std::vector<std::string> fields;
  // A switch whose first letter is W, in either case: the WRAP checks of
  // versions 1.2 and 2.0 run.
  bool wrap = false;
  // A switch whose first letter is 3: the LAS file is converted to version
  // 3.0.
  bool convert = false;
  // The first switch of each option of a conversion, as written; empty when
  // there is none. First letter T: the data are delimited by TABs; C: by
  // commas; L: the sections are titled ~Log_Parameter, ~Log_Definition and
  // ~Log_Data.
  std::string tabSwitch;
  std::string commaSwitch;
  std::string logTitlesSwitch;
  // "--help", "-h" or "/?".
  bool help = false;
  // The first switch that is none of these; empty when there is none.
  std::string unknownSwitch;
};

CommandLine readCommandLine(const std::vector<std::string>& words);

}  // namespace lasvet
