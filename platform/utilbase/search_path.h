#pragma once
// The suite's search path for support files (an alias file, a driver): the
// folder of the running program, the folder above it, then the machine-wide
// settings folder. Names may be written with '\' as the original programs
// did; it reads as '/'.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The machine-wide folder, the last place searched.
inline constexpr std::string_view kMachineSupportFolder = "/etc/xdg/veltrane";

// The full path of the first regular file called `name` in the search path's
// folders, or `name` exactly as given when none is found. Only names that
// stay inside a folder are looked up: an absolute name or one with a ".."
// part is given back unchanged, so a name cannot reach files elsewhere.
std::string sms_searchPathName(std::string_view name);

// The folder of the running program; empty when the system cannot tell.
std::string program_folder();

// The search path itself, in order: the running program's folder and the one
// above it (left out when the system cannot tell the program's path), then
// kMachineSupportFolder.
std::vector<std::string> search_path_folders();

// The lookup of sms_searchPathName over the given folders.
std::string search_folders_for(std::string_view name, const std::vector<std::string>& folders);

}  // namespace platform
