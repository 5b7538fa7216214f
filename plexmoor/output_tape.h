#pragma once
// A storage set written to a tape is taken out of its drive when it is
// done, so the next one cannot be written over it.

#include <string>

namespace plexmoor {

// Unloads the tape in the named drive: false when the drive does not open.
bool UnloadOutputTape(const std::string& tape);

}  // namespace plexmoor
