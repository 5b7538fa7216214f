#pragma once
// Names the converter programs make for their outputs and logs, and the one
// test of whether a path names a tape drive.

#include <string>
#include <string_view>

namespace converters {

// Whether the path names a tape drive ("\\.\Tape0", "/dev/nst0", a
// "sim:" image...): platform/tape's one test.
bool IsTapeDevice(const std::string& path);

// The path with `extension` (no dot) in place of its own: everything up to
// and including the last "." of its last path component, then the
// extension; a last component without "." gets "." and the extension
// appended ("/data/run.1/file" gives "/data/run.1/file.lis").
std::string WithExtension(const std::string& path, std::string_view extension);

// The file name a name read from a tape or file header gives an output:
// blanks dropped, "." as "_", and every character but ASCII letters,
// digits, "_" and "-" as "_", so a name on a tape cannot steer where the
// output goes ("WLS.001" gives "WLS_001", "../x" gives "___x").
std::string OutputNameFromTapeName(std::string_view name);

// The command-line word's switch letter, lower-cased: a word is a switch
// when it starts with "-", or with "/" and holds no further "/" (so
// "/data/run1.dlis" is a path). '\0' for a plain word, and ' ' for a switch
// without a letter ("/" alone), which no switch table names.
char SwitchLetter(std::string_view word);
// A letter of a switch in lower case (ASCII, whatever the locale).
char AsciiLower(char c);

}  // namespace converters
