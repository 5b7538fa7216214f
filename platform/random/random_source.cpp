#include "platform/random/random_source.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <exception>

namespace platform {

namespace {

std::atomic<RandomSource*> overriding_source{nullptr};

uint64_t system_seed() {
  try {
    std::random_device device;
    return (uint64_t{device()} << 32) ^ device();
  } catch (const std::exception&) {
    // No entropy device: the time in nanoseconds and the process number
    // still differ between runs.
    struct timespec at;
    clock_gettime(CLOCK_REALTIME, &at);
    return (uint64_t(at.tv_sec) * 1000000000u + uint64_t(at.tv_nsec)) ^ (uint64_t(getpid()) << 40);
  }
}

}  // namespace

uint64_t RandomSource::below(uint64_t bound) {
  if (bound == 0) return 0;
  // Draws under `threshold` are thrown away, so that what remains is a whole
  // number of rounds of 0 .. bound - 1 and no remainder is favoured.
  uint64_t threshold = -bound % bound;
  for (;;) {
    uint64_t draw = next();
    if (draw >= threshold) return draw % bound;
  }
}

SeededRandom::SeededRandom(uint64_t seed) : engine_(seed) {}

uint64_t SeededRandom::next() {
  std::lock_guard<std::mutex> lock(mutex_);
  return engine_();
}

SystemRandom::SystemRandom() : SeededRandom(system_seed()) {}

RandomSource& current_random() {
  static SystemRandom system_source;
  RandomSource* source = overriding_source.load();
  return source != nullptr ? *source : system_source;
}

ScopedRandomOverride::ScopedRandomOverride(RandomSource& source)
    : previous_(overriding_source.exchange(&source)) {}

ScopedRandomOverride::~ScopedRandomOverride() { overriding_source.store(previous_); }

}  // namespace platform
