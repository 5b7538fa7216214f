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

// The cells of a grid row for a disk input: its folder and name, and the
// output's. A folder keeps its final "/"; a path without "/" has an empty
// folder (the current one).
struct RowNames {
  std::string input_folder;
  std::string input_name;
  std::string output_folder;
  std::string output_name;
};

// The path split after its last "/".
void SplitPath(const std::string& path, std::string& folder, std::string& name);

// A disk input's row: the output is named by the proposed `output` path when
// one is given (`default_base` when it names no file), else beside the
// input; its name keeps its base up to the last "." and takes `extension`
// (".lis"), and a combined output, or one without a base, is
// `default_base` + `extension`.
RowNames DiskInputNames(const std::string& input, const std::string& output, bool combined,
                        const std::string& default_base, const std::string& extension);

}  // namespace converters
