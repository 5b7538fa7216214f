#pragma once
// The one source of pseudo-random numbers of the suite.
//
// Code that draws numbers asks `current_random()`. Tests put a SeededRandom
// in its place with a ScopedRandomOverride, so what they draw is the same on
// every run.

#include <cstdint>
#include <mutex>
#include <random>

namespace platform {

class RandomSource {
 public:
  virtual ~RandomSource() = default;

  // 64 evenly distributed bits.
  virtual uint64_t next() = 0;

  // A number in 0 .. bound - 1, every one equally likely; 0 for bound 0.
  uint64_t below(uint64_t bound);
};

// The same numbers for the same seed, on every machine and every run: the
// 64-bit Mersenne twister, whose output the C++ standard fixes. Draws may
// come from several threads.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed);
  uint64_t next() override;

 private:
  std::mutex mutex_;
  std::mt19937_64 engine_;
};

// Seeded from the system's entropy, so each process draws other numbers.
class SystemRandom final : public SeededRandom {
 public:
  SystemRandom();
};

// The source in force for the whole process: one SystemRandom unless a
// ScopedRandomOverride is alive.
RandomSource& current_random();

// Puts `source` in force until this object goes away, then restores what was
// in force before. Overrides nest; end them in reverse order of making.
class ScopedRandomOverride {
 public:
  explicit ScopedRandomOverride(RandomSource& source);
  ~ScopedRandomOverride();
  ScopedRandomOverride(const ScopedRandomOverride&) = delete;
  ScopedRandomOverride& operator=(const ScopedRandomOverride&) = delete;

 private:
  RandomSource* previous_;
};

}  // namespace platform
