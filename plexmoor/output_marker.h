#pragma once
// The read-while-write marker plexmoor keeps beside an output file on disk
// while it writes it: "writing" from when it is made, then "done" (the
// marker goes) or "failed" (it stays, with its failure line). An output
// left unfinished, by a failure that ended its writing early, is marked
// failed: a reader never takes a broken output for a complete one.

#include <string>

#include "wellio/record_io/rww_marker.h"

namespace plexmoor {

class OutputMarker {
 public:
  explicit OutputMarker(const std::string& dataPath);
  ~OutputMarker();
  OutputMarker(const OutputMarker&) = delete;
  OutputMarker& operator=(const OutputMarker&) = delete;

  // Done or failed; the marker is released.
  void Finish(bool done);
  // The output was removed: so is its marker, whatever it says; the marker
  // is released.
  void Withdraw();

 private:
  rww::SmfMarker* marker_;
};

}  // namespace plexmoor
