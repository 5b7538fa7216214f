#pragma once
// What a combine or an extract of the views holds open: an output written
// beside its name with its read-while-write marker, the LIS layer and its
// units. A job shares them with its worker; when the window thread had to
// leave a worker after an abort, the worker is the last owner and closes
// them when it ends, the output then removed as failed.

#include <optional>
#include <sstream>
#include <string>

#include "framesrv/objects/rp66.h"
#include "plexmoor/dlis_opening.h"
#include "plexmoor/lis_storage_set.h"
#include "plexmoor/output_beside.h"

namespace plexmoor {

class CPlexmoorApp;

// OpenDlisInput, answering only whether it opened.
bool OpenForReading(framesrv::Rp66File& file, const std::string& path);

// An output of a job, on disk or on a tape, as the batch writes it
// (OutputBeside): the window keeps what its making and naming said, to
// show it once the output is finished.
class JobOutput {
 public:
  // Starts the output `target` (a tape by its name): false when the file
  // beside cannot be made.
  bool Open(const std::string& target);
  // The path the writer opens.
  const std::string& WritePath() const { return beside_->WritePath(); }
  // The writer has opened WritePath.
  void MarkWriting() { beside_->MarkWriting(); }
  // Done: the output takes its name (false when it cannot). Failed: the
  // output on disk is removed. Nothing when no output is open.
  bool Finish(bool done);
  // What the output said since it was last asked, without the last line
  // end; empty when nothing.
  std::string TakeSaid();

 private:
  std::ostringstream said_;
  // Declared after what it writes to: an output a worker leaves unfinished
  // is finished as failed when the job goes.
  std::optional<OutputBeside> beside_;
};

// A DLIS output file: the file goes (and closes) before its output is
// finished (framesrv's writer removes the marker file when it closes the
// output).
struct DlisJobOutput {
  JobOutput output;
  framesrv::Rp66File file;
};

// The LIS layer of a job (LU 1 the input, LU 2 the output) and its output.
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

  JobOutput output;
  CLisStorageSet layer;
  bool inputOpen = false;
  bool outputOpen = false;
};

}  // namespace plexmoor
