#pragma once
// Channel sample queues: small circular queues of 32-bit words in which
// the converters keep the recent samples of each channel. A queue is a run
// of `depth` samples of `size` words inside a block from QALLOC; the caller
// keeps its base, its current sample, the sample size and the depth.
//
// A word holds an integer or the bits of a single-precision real. Only the
// value QFILL writes depends on which, so QFILL has an integer and a real
// twin and every other routine moves words for both kinds alike.
//
// Sizes and positions are worked out in 64 bits. The queue routines write
// only inside the queue their arguments describe (base to base + size x
// depth); a current sample outside it, a size or depth below 1, and counts
// of 0 or less change nothing.

#include <cstdint>

namespace wellio {

// A zeroed block of count x size words; null when the product is not
// above 0, beyond 32 bits, or the heap refuses it.
int32_t* QALLOC(const int32_t& count, const int32_t& size);
// Frees the block at the cell (null: nothing) and empties the cell.
void QFREE(int32_t*& block);
// Moves the pointer on by `words` words: the queue just carved ends there.
void QSTEP(int32_t*& pointer, const int32_t& words);
// The current sample moves on by one; from the last it returns to the base.
void QADV(int32_t* const& base, int32_t*& current, const int32_t& size, const int32_t& depth);
// Copies the current sample into the one QADV would move to.
void QNEXT(int32_t* const& base, int32_t* const& current, const int32_t& size,
           const int32_t& depth);
// Copies the current sample into every sample of the queue after it.
void QLATER(int32_t* const& base, int32_t* const& current, const int32_t& size,
            const int32_t& depth);
// Copies the current sample into every sample of the queue.
void QREPL(int32_t* const& base, int32_t* const& current, const int32_t& size,
           const int32_t& depth);
// Copies `words` words (they may overlap).
void QCOPY(const int32_t* const& source, int32_t* const& destination, const int32_t& words);
// Writes the value into `words` words: an integer, or a real's bits.
void QFILL(int32_t* const& address, const int32_t& words, const int32_t& value);
void QFILL(int32_t* const& address, const int32_t& words, const float& value);

// A block of QALLOC's held by one owner and given back with QFREE when the
// owner lets go of it or goes.
class QueueBlock {
 public:
  QueueBlock() = default;
  QueueBlock(const QueueBlock&) = delete;
  QueueBlock& operator=(const QueueBlock&) = delete;
  QueueBlock(QueueBlock&& other) noexcept;
  QueueBlock& operator=(QueueBlock&& other) noexcept;
  ~QueueBlock() { release(); }

  // Takes a new block of count x size words (the old one given back);
  // false, holding none, when QALLOC refuses it.
  bool allocate(int32_t count, int32_t size);
  void release();

  int32_t* words() const { return words_; }
  int64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  int32_t* words_ = nullptr;
  int64_t size_ = 0;
};

}  // namespace wellio
