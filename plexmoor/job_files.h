#pragma once
// What a combine or an extract of the views holds open: an output with its
// read-while-write marker, the LIS layer and its units. A job shares them
// with its worker; when the window thread had to leave a worker after an
// abort, the worker is the last owner and closes them when it ends, the
// marker then saying that the output failed.

#include <optional>
#include <string>

#include "framesrv/objects/rp66.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/output_marker.h"

namespace plexmoor {

class CPlexmoorApp;

// Opens a DLIS storage set for reading, its first logical file current:
// false when it does not open (an id thrown counts as not opened).
bool OpenForReading(framesrv::Rp66File& file, const std::string& path);

// A DLIS output and its marker: the file goes (and closes) before the
// marker, which may then say failed (framesrv's writer removes the marker
// file when it closes the output).
struct DlisJobOutput {
  std::optional<OutputMarker> marker;
  framesrv::Rp66File file;
};

// The LIS layer of a job (LU 1 the input, LU 2 the output) and the marker
// of its output.
struct LisJobSets {
  explicit LisJobSets(CPlexmoorApp& app);
  // Closes the units still open, the output with its trailers.
  ~LisJobSets();
  LisJobSets(const LisJobSets&) = delete;
  LisJobSets& operator=(const LisJobSets&) = delete;

  // The input's LU given back.
  void CloseInput();
  // The output's trailers written and its LU given back: false with the
  // error text when that failed.
  bool CloseOutput(std::string& error);

  std::optional<OutputMarker> marker;
  CLisStorageSet layer;
  bool inputOpen = false;
  bool outputOpen = false;
};

}  // namespace plexmoor
