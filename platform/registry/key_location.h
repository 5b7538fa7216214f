#pragma once
// Where a key of the registry lives on disk.
//
// Two roots: the user's settings in $XDG_CONFIG_HOME/veltrane and the
// machine's in veltrane below the first folder of $XDG_CONFIG_DIRS. The
// variable VELTRANE_CONFIG_ROOT=D moves them to D/user and D/machine, so
// tests and trial runs touch nothing of the user's own.
//
// Keys are kept below Software\Veltrane only. The path is split at "\" and
// its parts compare without regard to ASCII letter case. The part after
// Software\Veltrane names a file of the root, <part>.ini; the parts after
// it, joined by "\", name a section of that file, and the key named by the
// file part alone holds the values before the first section. So
// Software\Veltrane\Lasvet\Startup is the section [Startup] of Lasvet.ini.

#include <string>
#include <string_view>

namespace platform::registry {

enum class Root { user, machine };

// The folder of a root (not made here); empty when no home folder is known.
std::string root_folder(Root root);

struct KeyLocation {
  std::string folder;   // the root's folder
  std::string file;     // the file part of the key, as the caller spelt it
  std::string section;  // the section, empty for the file key itself
};

// Fills `location` for a key path and answers kSuccess; kNotFound for a
// path outside Software\Veltrane or naming it alone; kInvalidParameter for
// an empty part, a NUL byte, or a "/" in the file part.
long locate_key(Root root, std::string_view path, KeyLocation& location);

// The path of the key's file, found without regard to ASCII letter case
// (the exact spelling first); empty when the folder holds none.
std::string find_key_file(const KeyLocation& location);

// The path a new file for the key gets: the file part as spelt, ".ini".
std::string new_key_file(const KeyLocation& location);

}  // namespace platform::registry
