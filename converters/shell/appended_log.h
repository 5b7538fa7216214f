#pragma once
// The conversion log of a window's run: every output's conversion adds its
// lines to the log the Options name, one after the other. The converter
// empties the log it is given each time it starts (once an output), so it
// is given a private file beside the log, whose lines are appended to the
// log once the converter has closed it.

#include <string>

namespace converters {

class AppendedLog {
 public:
  explicit AppendedLog(std::string path) : path_(std::move(path)) {}
  ~AppendedLog();
  AppendedLog(const AppendedLog&) = delete;
  AppendedLog& operator=(const AppendedLog&) = delete;

  // The name to give the converter's start: a new empty file beside the
  // log; empty (no log) when none can be made there.
  std::string Begin();
  // After the converter has closed the file given: its lines are appended
  // to the log and the file removed. False when the log could not be
  // written.
  bool End();

 private:
  std::string path_;
  std::string given_;
};

}  // namespace converters
