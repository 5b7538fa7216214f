#pragma once
// The per-user service file through which the session bus starts a viewer
// for a client when none runs: $XDG_DATA_HOME/dbus-1/services/<bus name>.service,
// naming the program that wrote it, started with "-Automation". A normal
// start of either build writes it; the one started last is the one named.

#include <string>

#include "platform/files/file_status.h"

namespace tailpane {

// $XDG_DATA_HOME (absolute), else $HOME/.local/share; the file below it.
std::string service_file_path();
// The file's text, or empty when the program's path cannot be written in
// it (a path that is not UTF-8).
std::string service_file_text(const std::string& program);
// Writes the text when the file does not already hold it.
platform::FileStatus write_service_file(const std::string& program);

}  // namespace tailpane
