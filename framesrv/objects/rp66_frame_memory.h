#pragma once
// rp66_FrameMemory: the memory one reading of a file's FRAME objects makes
// its frames in (a frame, its engine part and its name text in one block),
// and which of the frames made in it are still alive.
//
// The file lets go of the memory when its frames go. A caller may have
// taken a frame out of the file's list and keep it past that: the memory
// then stays until the last such frame is deleted, so that no kept frame
// stands in freed memory; else it goes whole at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "framesrv/engine/e66_value_arena.h"

namespace framesrv {

class Rp66Frame;

class rp66_FrameMemory {
 public:
  // Room kept for the places of `frames` frames.
  explicit rp66_FrameMemory(std::size_t frames) { made_.reserve(frames); }
  rp66_FrameMemory(const rp66_FrameMemory&) = delete;
  rp66_FrameMemory& operator=(const rp66_FrameMemory&) = delete;

  // A zero-filled block on a 16-byte boundary, or null.
  void* Allocate(uint64_t bytes) noexcept { return arena_.Allocate(bytes); }

  // The frame made in a block of this memory: its place among those made.
  uint32_t Made(Rp66Frame* frame) {
    made_.push_back(frame);
    ++alive_;
    return static_cast<uint32_t>(made_.size() - 1);
  }

  // The frame at `place` destroyed (its block stays with the memory). The
  // memory goes with its last frame once the file let go of it.
  void Gone(uint32_t place) {
    made_[place] = nullptr;
    if (--alive_ == 0 && let_go_) delete this;
  }

  // Each frame made here still alive.
  template <typename Visit>
  void ForEachAlive(Visit visit) const {
    if (alive_ == 0) return;
    for (Rp66Frame* frame : made_) {
      if (frame != nullptr) visit(*frame);
    }
  }

  // The file's hold given up: the memory goes now when no frame of it is
  // alive, else with the last of them.
  static void LetGo(std::unique_ptr<rp66_FrameMemory> memory) {
    if (memory == nullptr || memory->alive_ == 0) return;
    memory->let_go_ = true;
    memory.release();
  }

 private:
  e66_ValueArena arena_;
  // The frames made, in order; null where one was destroyed.
  std::vector<Rp66Frame*> made_;
  std::size_t alive_ = 0;
  bool let_go_ = false;
};

}  // namespace framesrv
