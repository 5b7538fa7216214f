#pragma once
// The process-wide source of small numbers for new FILE-HEADER and ORIGIN
// objects, FILE-SET-NUMBER values and renumbered origins: 1..127 (a file's
// defining origin) or 1..16383, handed out in order or at random (random
// after start-up). Random numbers come from platform::current_random(), so
// tests draw them from a fixed seed; a number is never 0 and never the one
// handed out just before (in either range).

#include <cstdint>

namespace wellio {

// The next number: 1..127 for a non-zero range flag, else 1..16383. In
// order, the first counts 1 .. 127 and the second 100 .. 16383, each
// starting again at 1 after its last.
int32_t IDNEXT(const int32_t& small_range);
// The same, the name under which the creators ask for an origin number.
int32_t NXTORN(const int32_t& small_range);
// 0 hands the numbers out in order, anything else at random.
void IDMODE(const int32_t& mode);

}  // namespace wellio
