#pragma once
// An output of the batch pipelines. On disk it is written under a hidden
// name beside its own (platform::AtomicWriter), with its read-while-write
// marker beside that name, and takes its own name only when it was written
// whole: a run that fails leaves neither the output, nor its marker, nor
// the file written beside, so a retry is not refused by a broken output.
// A tape is written as it stands; after a failure it keeps what was
// written, and the output says so.

#include <iosfwd>
#include <optional>
#include <string>

#include "platform/files/atomic_writer.h"
#include "platform/files/removed_if_interrupted.h"
#include "plexmoor/output_marker.h"

namespace plexmoor {

class OutputBeside {
 public:
  // `errors` takes the lines of an output that cannot be made or named,
  // and of a tape that keeps a failed output's part.
  explicit OutputBeside(std::ostream& errors) : errors_(errors) {}
  // Not finished: failed.
  ~OutputBeside();
  OutputBeside(const OutputBeside&) = delete;
  OutputBeside& operator=(const OutputBeside&) = delete;

  // Starts the output `target`, on disk or (`onDisk` false) on a tape.
  // On disk the file beside is made: false, said on the errors, when that
  // fails (nothing is left then). An interrupted run removes the file
  // beside and any marker of it (the writers' own would have it say
  // failed), as the output never had its name. The batch refuses an output
  // that exists, and a file another run put under the name meanwhile is
  // kept too (Finish fails: "File exists"); the window asked before it
  // replaces one.
  bool Open(const std::string& target, bool onDisk,
            platform::AtomicWriter::Existing existing = platform::AtomicWriter::Existing::kept);
  // The path the writer opens: the file beside, or the tape.
  const std::string& WritePath() const { return writePath_; }
  // The writer has opened WritePath: on disk its marker says "writing".
  void MarkWriting();
  // Ends the output once its writer closed it. Done: the marker goes and
  // the output takes its name (false, said on the errors and the file
  // beside removed, when the rename fails). Failed: on disk the file
  // beside and its marker are removed; a tape that was written to keeps
  // what it got, which is said.
  bool Finish(bool done);

 private:
  std::ostream& errors_;
  std::string target_;
  std::string writePath_;
  bool onDisk_ = false;
  bool open_ = false;
  bool writing_ = false;
  std::optional<platform::AtomicWriter> beside_;
  std::optional<OutputMarker> marker_;
  platform::RemovedIfInterrupted markerRemovedIfInterrupted_;
};

// Why a batch run does not write the output `target` on disk: something is
// under its name (`exists`, whose "%s" takes the name), or another run is
// writing it now (the line names that run's file beside the name, which
// takes the name when that run is done). The run refuses such an output
// before it does any work for it. None when it may write it.
std::optional<std::string> BatchOutputRefusal(const std::string& target, const char* exists);

}  // namespace plexmoor
