#pragma once
// The conversion log of a batch run (/clog, else beside the output). The
// converter empties the log it opens and writes it from its start: two runs
// naming one log wrote into one file, and what stood under the name after
// both was a mix of their lines, or the failed run's log where the
// successful run said its log was. So a run's log is its own: the converter
// writes it under a hidden name beside the log's (platform::AtomicWriter),
// and it takes its name once the converter has closed it. A run claims the
// log before anything is written; a log another running process writes
// (its hidden file beside the name is there) is refused as an output
// another run writes is. An interrupted run leaves no log, and an earlier
// log as it was.

#include <iosfwd>
#include <string>

#include "platform/files/atomic_writer.h"

namespace converters {

class BatchLog {
 public:
  // 0 when `path` is this run's log from now on: its file beside the name
  // is made (when none can be made there, the converter is given the log's
  // own name, as before, and the run goes on without a log when that does
  // not open either). 48, and the refusal's
  // line on `errors`, when another run is writing a log of that name. Of
  // two runs that claim one log at the same moment, one gets it.
  int Claim(const std::string& path, std::ostream& errors);

  // The file the converter is to write: the file beside the log's name,
  // else the log's own.
  const std::string& WritePath() const { return write_path_; }

  // After the converter closed the file: the log takes its name (an
  // earlier log of that name is replaced). False when it cannot.
  bool Place();

 private:
  platform::AtomicWriter writer_;
  std::string write_path_;
  bool beside_ = false;
};

}  // namespace converters
