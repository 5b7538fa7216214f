#pragma once
// The input probe of tolis's window: whether a disk file or tape holds
// DLIS, and the name of its first logical file, read through wellio.
// The window probes each tape input it adds.

#include <string>

#include "converters/tolis/wellio_routines.h"

namespace tolis {

class StorageSetProbe {
 public:
  // `wellio` must outlive the probe.
  explicit StorageSetProbe(WellioRoutines& wellio) : wellio_(wellio) {}

  // The name of the input's first logical file (trailing blanks removed),
  // or empty when the input is not a readable DLIS storage set; `result`
  // says "success" or why. A tape that another user holds is refused before
  // wellio is touched. Starts wellio (quietly) once per probe object; a
  // library that runs already is no failure. The logical
  // unit is closed and released on every path once it was assigned.
  // The name is the file's own: a caller that makes an output name of it
  // cuts it with converters::OutputNameFromTapeName.
  std::string ProbeStorageSet(const std::string& path, std::string& result);

 private:
  WellioRoutines& wellio_;
  bool library_started_ = false;
};

}  // namespace tolis
