#pragma once
// A batch run's output on disk, claimed at the run's start. The converter
// makes its own file beside the output's name only when it opens the
// output, a while after the run's checks: two runs on one output whose
// logs differ both passed the checks, both converted the whole input, and
// the one that finished second failed at its end ("File exists"). So a
// run marks the output as its own before it converts: an empty file
// beside the name (platform::AtomicWriter's, never given the name), held
// until the run ends and removed then (an interrupt removes it too). A run
// that finds such a file of another running process refuses the output
// at its start, as it refuses the converter's own file there.

#include <iosfwd>
#include <string>

#include "platform/files/atomic_writer.h"

namespace converters {

class BatchOutputClaim {
 public:
  // 0 when `path` is this run's output from now on (when no file can be
  // made beside it the run goes on unclaimed, as before: the converter
  // then says why it cannot write there). 48, and the refusal's line on
  // `errors`, when something stands under the name (`exists`, whose "%s"
  // takes the path) or another run is writing it (the line calls it
  // `role` and names that run's file). Of two runs that claim one output
  // at the same moment, one gets it.
  int Claim(const std::string& path, const char* exists, const char* role, std::ostream& errors);

 private:
  platform::AtomicWriter claim_;
};

}  // namespace converters
