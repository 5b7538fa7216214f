#pragma once
// What a batch run may do with the conversion log it names (with /clog, or
// the output's name with "log"): the converter truncates the log when it
// starts, so the log must not be one of the run's other files, and a file
// already under its name is replaced only when it is a conversion log of
// ours, told by its first line (as lasvet tells its reports). Checked
// before anything is written.

#include <iosfwd>
#include <string>
#include <vector>

namespace converters {

// A file of the run the log must not overwrite, and what the refusal
// calls it ("/dlis input file").
struct RunFile {
  std::string role;
  std::string path;
};

// True when the file at `path` begins as the converters' logs begin.
bool IsConversionLog(const std::string& path);

// True when both names reach the same file: the same text, the same path
// once made absolute and its links resolved (a file not made yet counts by
// its name), or the same file by device and inode.
bool NamesSameFile(const std::string& first, const std::string& second);

// 0 when the log may be written. Else the refusal's line on `errors` and
// its exit code: 47 when the log is one of `others`, 48 when something
// that is no conversion log is under its name.
int CheckLogPath(const std::string& log, const std::vector<RunFile>& others, std::ostream& errors);

}  // namespace converters
