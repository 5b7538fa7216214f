/*
 * Hands out small numbers from two ranges, either by counting or by drawing, as IDMODE last chose.
 * The state is shared by the whole process: each range has its own counter, while the last drawn
 * number is common to both.
 */
#include "wellio/store/number_sources.h"

#include "platform/random/random_source.h"

namespace wellio {
namespace {

constexpr int32_t kSmallRange = 128;
constexpr int32_t kLargeRange = 16384;
// The draws of one random number: far more than needed, since at most one
// draw in 64 is refused.
constexpr int32_t kMostDraws = 16777207;

struct NumberSources {
  bool random = true;
  int32_t next_small = 1;
  int32_t next_large = 100;
  int32_t last = 0;
};

NumberSources sources;

int32_t in_order(int32_t& counter, int32_t range) {
  const int32_t n = counter;
  // The range is exclusive: for 128, after 127 comes 1, since 127 + 1 < 128 fails.
  counter = n + 1 < range ? n + 1 : 1;
  return n;
}

}  // namespace

int32_t IDNEXT(const int32_t& small_range) {
  const int32_t range = small_range != 0 ? kSmallRange : kLargeRange;
  if (!sources.random) {
    return in_order(small_range != 0 ? sources.next_small : sources.next_large, range);
  }
  platform::RandomSource& random = platform::current_random();
  int32_t n = 0;
  for (int32_t draws = 0; draws < kMostDraws; ++draws) {
    n = static_cast<int32_t>(random.below(static_cast<uint64_t>(range)));
    // Draws run from 0 to range - 1; 0 and the previous draw are refused.
    if (n > 0 && n != sources.last) break;
  }
  sources.last = n;
  return n;
}

int32_t NXTORN(const int32_t& small_range) { return IDNEXT(small_range); }

// The counters are kept, so a return to counting goes on where it stopped.
void IDMODE(const int32_t& mode) { sources.random = mode != 0; }

}  // namespace wellio
