#pragma once
// The library's start-up, the first call of every client. It sets up the
// dispatch table with the library handler, lays out the memory pool, clears
// the logical-unit table, sets up the static-data store, has the store, the
// file reader and writer and the frame layer install their routines (in the
// record layers' upper-layer services, the reader's and writer's tables,
// and the foundation's CGTFET, which asks the reader's DGTFET), defines the
// gauge units "KPAG" and "PSIG", and resets the default time zone and the
// wildcards. A second call changes nothing and is refused with 858498.
//
// It starts every layer of the library, so it sits above all of them.

#include <cstdint>

#include "wellio/foundation/export.h"

namespace wellio {

// The first argument's value that keeps the start-up quiet: the console unit
// is left as it is when the library is loaded.
inline constexpr int32_t kQuietStartUp = 632092;

// A failing step ends the set-up with its status; the library then counts
// as started all the same (the set-up is not tried again).
WELLIO_API void LISINI(const int32_t& quiet, int32_t& status);

}  // namespace wellio
