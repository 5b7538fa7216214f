#pragma once
// The foundation's part of the library's start-up (LISINI, in
// wellio/startup), in its two steps: the layers above start in between, as
// they need the pool and the gauge units come after them.

#include <cstdint>

namespace wellio {

// Signalling (start_signalling, with or without the console) and the memory
// pool: its header cleared, then MMINI with kLibraryPoolWords, and the pool
// may grow (allow_library_pool_growth). A failure is left in the status
// word.
void start_foundation(bool connect_console, int32_t& status);

// The gauge units "KPAG" and "PSIG", the default time zone 0 and the pattern
// wildcards at their start-up settings. A failure is left in the status word.
void complete_foundation(int32_t& status);

}  // namespace wellio
