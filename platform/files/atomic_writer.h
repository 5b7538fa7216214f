#pragma once
// Replacing a file so that readers see either the old content or the new,
// never a mix, even when the write fails half-way or the machine stops.
//
// The new content goes into a hidden temporary file beside the target (same
// folder, so same file system), which is synced and then renamed over the
// target. A writer that is destroyed without a successful commit, or whose
// commit fails, deletes its temporary file and leaves the target untouched.
// The temporary file is registered for removal when the program is
// interrupted (interrupt_cleanup.h) while it exists; it is made and
// registered under one InterruptCleanupHold, so an interruption taken by
// another thread meanwhile leaves nothing either.

#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace platform {

class AtomicWriter {
 public:
  AtomicWriter() = default;
  ~AtomicWriter();
  AtomicWriter(const AtomicWriter&) = delete;
  AtomicWriter& operator=(const AtomicWriter&) = delete;

  // What commit does with a file that has the target's name by then.
  enum class Existing {
    replaced,
    // Left alone, and the commit fails (EEXIST): for an output a run
    // refuses to overwrite, which another process may have made meanwhile.
    kept,
  };

  // Creates the temporary file for `target`. When the target exists its
  // permission bits are given to the new file; otherwise the new file gets
  // 0666 less the umask, as any new file would. A symbolic link named as the
  // target is replaced, not followed.
  FileStatus open(const std::string& target, Existing existing = Existing::replaced);

  // The temporary file, to write the new content through.
  File& file() { return temp_; }

  // Syncs and closes the temporary file and renames it over the target
  // (or, Existing::kept, to the target's name while it is free).
  FileStatus commit();

  // The temporary file of a writer of `target` in another process that is
  // still running ("" when there is none): another run is writing the
  // target, and will give its file that name when done.
  static std::string live_temporary_file(const std::string& target);

 private:
  FileStatus make_registered_temporary(const std::string& target);
  void discard();

  std::string target_;
  Existing existing_ = Existing::replaced;
  File temp_;
  int cleanup_slot_ = -1;
};

// Replaces `target` by `bytes` through an AtomicWriter.
FileStatus atomic_replace(const std::string& target, std::string_view bytes);

// The outcome of atomic_copy: the status, and whether a failure came from
// opening or reading the source rather than from writing the target.
struct AtomicCopyStatus {
  FileStatus status;
  bool in_source = false;
};

// Replaces `target` by a copy of the file `source` through an AtomicWriter;
// after a failure nothing new is left under `target`.
AtomicCopyStatus atomic_copy(const std::string& source, const std::string& target);

}  // namespace platform
