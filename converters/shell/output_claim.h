#pragma once
// An output on disk claimed by a run before its converter opens it. The
// converter makes its own file beside the output's name only when it opens
// the output, a while after the run's checks: two runs on one output (two
// batch runs whose logs differ, a batch run and a window's row) both passed
// their checks, both converted the whole input, and the one that finished
// second failed at its end ("File exists") or replaced the other's output.
// So a run marks the output as its own before it converts: an empty file
// beside the name (platform::AtomicWriter's, never given the name), held
// until the run releases it (an interrupt removes it too). A run that
// finds such a file of another running process, or the converter's own
// file there, refuses the output.

#include <optional>
#include <string>

#include "platform/files/atomic_writer.h"

namespace converters {

class OutputClaim {
 public:
  enum class Refusal {
    // Claimed; or left unclaimed when no file can be made beside it (the
    // converter then says why it cannot write there).
    none,
    name_taken,     // something stands under the name
    being_written,  // another running process writes it
  };

  // Under the folder's lock, so that of two runs that claim one output at
  // the same moment one gets it: refuses `path` when another running
  // process is writing it (its file beside the name in `writer`), or, with
  // `name_must_be_free` (a batch run, which never overwrites), when
  // anything stands under the name; else claims it. An earlier claim of
  // this object is given up first.
  Refusal Claim(const std::string& path, bool name_must_be_free, std::string& writer);

  // Gives the claim up: its file is removed.
  void Release() { claim_.reset(); }

 private:
  std::optional<platform::AtomicWriter> claim_;
};

}  // namespace converters
