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
  // is made (when none can be made there, a log of that name the run may
  // write is given to the converter as it stands). A log that cannot be
  // written at all: when the user `named` it (/clog), 50 and a line naming
  // it, its folder and the system's reason on `errors`, before anything
  // is converted; a log the run named itself is left out (the converter
  // writes none, and nothing of it goes to standard output). 48, and the
  // refusal's line on `errors`, when another run is writing a log of that
  // name. Of two runs that claim one log at the same moment, one gets it.
  int Claim(const std::string& path, bool named, std::ostream& errors);

  // The file the converter is to write: the file beside the log's name,
  // else the log's own; "" for no log.
  const std::string& WritePath() const { return write_path_; }

  // After the converter closed the file: the log takes its name (an
  // earlier log of that name is replaced). False when it cannot.
  bool Place();

  // The line that says the log was not written, with the system's reason
  // when it is known.
  std::string NotWrittenLine() const;

 private:
  platform::AtomicWriter writer_;
  std::string path_;
  std::string write_path_;
  std::string unwritable_reason_;
  bool beside_ = false;
};

}  // namespace converters
