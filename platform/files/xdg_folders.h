#pragma once
// The base folders of the XDG layout, where a Linux desktop keeps a user's
// settings and state, and the making of folders that only their owner may
// enter.
//
// Each variable counts only when it holds an absolute path; unset, empty or
// relative, the XDG default applies. The answers are read from the
// environment at every call, so a test that points a variable elsewhere is
// obeyed at once.

#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/files/file_status.h"

namespace platform {

// The folder of the suite's own below each base folder.
inline constexpr std::string_view kSuiteFolderName = "veltrane";

// $HOME when it is absolute, else the home folder of the password database;
// empty when neither is known, which makes every folder below it unusable
// rather than relative.
std::string home_folder();

// $XDG_CONFIG_HOME, else $HOME/.config.
std::string xdg_config_home();

// The first absolute folder of $XDG_CONFIG_DIRS, else /etc/xdg.
std::string xdg_first_config_dir();

// $XDG_STATE_HOME, else $HOME/.local/state.
std::string xdg_state_home();

// Makes `path` and every missing folder above it, each new one with `mode`
// (less nothing: the umask is not applied). Folders that exist are left as
// they are. A path that exists but is no folder is ENOTDIR.
FileStatus make_folders(const std::string& path, mode_t mode);

// $XDG_STATE_HOME/veltrane/<program>, made when missing with every new
// folder 0700: a program's own logs are nobody else's business.
FileStatus program_state_folder(std::string_view program, std::string& folder);

}  // namespace platform
