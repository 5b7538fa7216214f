/*
 * Opens the named drive and unloads its tape; only a drive that does not open counts as failure.
 */
#include "plexmoor/output_tape.h"

#include <memory>

#include "converters/tape/tape_module.h"

namespace plexmoor {

bool UnloadOutputTape(const std::string& tape) {
  const std::unique_ptr<platform::TapeDevice> drive = converters::OpenTapeDrive(tape, false);
  if (drive == nullptr) return false;
  (void)converters::UnloadTape(*drive);
  return true;
}

}  // namespace plexmoor
