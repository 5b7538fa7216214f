#pragma once
// The XDG data folders, where shared data files (documents a program shows)
// are looked for, by the rules of xdg_folders.h; defined with the other
// base folders in xdg_folders.cpp.

#include <string>
#include <vector>

namespace platform {

// $XDG_DATA_HOME, else $HOME/.local/share.
std::string xdg_data_home();

// The absolute folders of $XDG_DATA_DIRS in order, else /usr/local/share and
// /usr/share.
std::vector<std::string> xdg_data_dirs();

}  // namespace platform
