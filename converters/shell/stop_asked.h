#pragma once
// A stop asked of a conversion job, kept by the job itself. The converter's
// own stop request is cleared when its output is opened, on the worker, so
// an Abort that comes while the worker is still starting (right after the
// row became active) would be lost and the whole input converted. The job
// notes the stop before it passes it to the converter, and raises it again
// once the output is open.
//
// The two threads each put a full fence between their two steps: either the
// worker's clear is ordered before the window's request, or the worker sees
// the note and raises the request itself.

#include <atomic>

namespace converters {

class StopAsked {
 public:
  // The window thread, before it asks the converter to stop.
  void note() {
    asked_.store(true);
    std::atomic_thread_fence(std::memory_order_seq_cst);
  }
  // The worker, after the output's open cleared the converter's request.
  bool asked_before_open() const {
    std::atomic_thread_fence(std::memory_order_seq_cst);
    return asked_.load();
  }

 private:
  std::atomic<bool> asked_{false};
};

}  // namespace converters
