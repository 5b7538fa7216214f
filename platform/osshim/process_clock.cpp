/*
 * Sleeps on the base clock only when the caller could not wait as a process.
 */
#include "platform/osshim/process_clock.h"

#include "platform/osshim/layer.h"

namespace platform {

void ProcessClock::sleep(std::chrono::milliseconds duration) {
  if (!osshim::wait_as_process(duration)) base_.sleep(duration);
}

}  // namespace platform
