#pragma once
// The process's CPU time, for benches that time themselves on a machine
// shared with other work.

#include <ctime>

namespace bench {

// The process's CPU time in seconds, the kernel's work for it included
// (its copies from the page cache): other work on the machine does not
// lengthen it as it lengthens the time on the clock.
inline double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
