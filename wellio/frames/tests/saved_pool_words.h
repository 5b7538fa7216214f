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
    const int32_t* words = library_pool() + first;
    runs_.push_back({first, std::vector<int32_t>(words, words + count)});
  }
  // Puts every kept run back as it was saved, through frame_word as the
  // library's writers do (each word that changes counts).
  void restore() const {
    for (const Run& run : runs_) {
      for (std::size_t k = 0; k < run.words.size(); ++k) {
        frame_word(run.first, static_cast<int32_t>(k)) = run.words[k];
      }
    }
  }

 private:
  struct Run {
    int32_t first = 0;
    std::vector<int32_t> words;
  };
  std::vector<Run> runs_;
};

}  // namespace wellio::test
