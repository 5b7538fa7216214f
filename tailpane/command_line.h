#pragma once
// The viewer's command line. Each argument that is no switch is a list of
// files separated by commas, possibly enclosed in double quotes; a piece may
// hold the wildcards * and ?, matched against the names of the piece's
// folder. "-Automation" or "-Embedding" (also with "/", any letter case)
// starts the viewer for automation clients; "-h", "--help" or "/?" asks for
// the command line's help; any other switch is unknown.

#include <string>
#include <string_view>
#include <vector>

namespace tailpane {

struct CommandLine {
  bool automation = false;
  bool help = false;
  // The file lists as given, one an argument.
  std::vector<std::string> file_lists;
  // Switches the viewer does not know, as given: the viewer refuses them.
  std::vector<std::string> unknown_switches;
};

CommandLine parse_command_line(const std::vector<std::string>& arguments);

// The arguments without the options Qt takes for itself when the
// application object is made ("-platform NAME", "-display NAME",
// "-style=NAME", "-reverse" ..., with one dash or two), so that the
// viewer's own unknown switches are refused before a display is needed.
// A value option without its value is left to the viewer, which refuses it.
std::vector<std::string> without_qt_options(const std::vector<std::string>& arguments);

// A file list's pieces: while the text is at least two characters long and
// begins and ends with a double quote, both are removed; then it is cut at
// commas, empty pieces passed over (blanks are kept).
std::vector<std::string> split_file_list(std::string_view list);

// The files a piece names: the piece's folder (up to and including its last
// "/", the current folder when it has none) followed by each name of that
// folder that matches the rest of the piece, in byte order. A piece without
// wildcards names itself, existing or not (opening a missing file reports
// it). A wildcard that matches nothing: nothing.
std::vector<std::string> expand_piece(const std::string& piece);

// * any run of bytes, ? one byte, everything else itself; "*.*" matches
// every name, with a dot or without, as the system's file search did.
bool wildcard_matches(std::string_view pattern, std::string_view name);

}  // namespace tailpane
