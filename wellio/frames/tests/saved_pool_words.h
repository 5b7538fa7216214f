#pragma once
// Runs of the pool's words kept so that a test can change them between two
// frames and put them back as they were.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "wellio/frames/frame_layout.h"

namespace wellio::test {

class SavedPoolWords {
 public:
  // Keeps the `count` words from `first`.
  void save(int32_t first, int32_t count) {
    runs_.push_back(
        {first, std::vector<int32_t>(&frame_word(first, 0), &frame_word(first, count))});
  }
  // Puts every kept run back as it was saved.
  void restore() const {
    for (const Run& run : runs_)
      std::copy(run.words.begin(), run.words.end(), &frame_word(run.first, 0));
  }

 private:
  struct Run {
    int32_t first = 0;
    std::vector<int32_t> words;
  };
  std::vector<Run> runs_;
};

}  // namespace wellio::test
