#pragma once
// The File Manager values: the machine-wide settings "Default Area" and
// "Focus Client" of SOFTWARE\Veltrane\Orbel\File Manager, which give the
// first folder of the programs' open-file dialogs. Read only.

#include <string>

namespace converters {

// The named text value of the File Manager key; empty when the key or the
// value is missing, is no text, or is longer than 259 bytes.
std::string ReadFileManagerValue(const std::string& name);

// Where an open-file dialog starts when it remembers no folder: the Default
// Area's Focus Client folder when both values are set, else the user's home.
std::string FileManagerStartFolder();

}  // namespace converters
