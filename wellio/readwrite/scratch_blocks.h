#pragma once
// Context blocks a reader or writer takes for itself and gives back on
// every way out: a scratch block copied from a caller's block, and the
// caller's cursors kept aside and put back.

#include <cstdint>

namespace wellio {

// A new block with the parent's cursors (or none for -1), freed when it
// goes; block() is -1 when the store had none to give (the status says
// why).
class ScratchBlock {
 public:
  ScratchBlock(int32_t parent, int32_t& status);
  ~ScratchBlock();
  ScratchBlock(const ScratchBlock&) = delete;
  ScratchBlock& operator=(const ScratchBlock&) = delete;

  int32_t block() const { return block_; }
  bool made() const { return block_ != -1; }

 private:
  int32_t block_ = -1;
};

// The cursors of the caller's block, put back into it when this goes (the
// block moves meanwhile as the routine works).
class CallersCursors {
 public:
  CallersCursors(int32_t context, int32_t& status);
  ~CallersCursors();
  CallersCursors(const CallersCursors&) = delete;
  CallersCursors& operator=(const CallersCursors&) = delete;

  bool kept() const { return saved_ != -1; }

 private:
  int32_t context_;
  int32_t saved_ = -1;
};

}  // namespace wellio
