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
// Software\Veltrane itself is the root key: its subkeys are the root's
// files, and it holds no values.

#include <string>
#include <string_view>
#include <vector>

namespace platform::registry {

enum class Root { user, machine };

// The folder of a root (not made here); empty when no home folder is known.
std::string root_folder(Root root);

struct KeyLocation {
  std::string folder;   // the root's folder
  std::string file;     // the file part of the key, as the caller spelt it; empty for the root key
  std::string section;  // the section, empty for the file key itself

  bool is_root_key() const { return file.empty(); }
};

// Fills `location` for a key path and answers kSuccess; kNotFound for a
// path outside Software\Veltrane; kInvalidParameter for an empty part, a
// NUL byte, or a "/" in the file part.
long locate_key(Root root, std::string_view path, KeyLocation& location);

// The paths of the key's file: every file of the folder whose name matches
// without regard to ASCII letter case, the exact spelling first, the others
// in byte order. Only the first is read and written; the others are the
// same key spelt otherwise, which a delete of the key removes as well.
std::vector<std::string> find_key_files(const KeyLocation& location);

// The first of find_key_files; empty when the folder holds none.
std::string find_key_file(const KeyLocation& location);

// The file parts of the keys the folder holds, the subkeys of the root key:
// the names of its ".ini" files less the extension, sorted without regard
// to ASCII letter case (then in byte order), each key once (in the spelling
// that sorts first). Names that cannot be a key's part (empty, or with a
// "\") are passed over. Answers kNotFound when there is no folder.
long list_key_files(const std::string& folder, std::vector<std::string>& names);

// The path a new file for the key gets: the file part as spelt, ".ini".
std::string new_key_file(const KeyLocation& location);

}  // namespace platform::registry
