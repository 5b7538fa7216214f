/*
 * Moves 32-bit sample words within circular queues and manages the blocks that hold them. The
 * routines that take a current sample first turn its pointer into a word offset with
 * sample_position, and change nothing when that gives -1. QueueBlock puts QALLOC and QFREE behind
 * a single owner, so pointers into its block go stale once it is released, reallocated or
 * destroyed.
 */
#include "wellio/convert/sample_queues.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

namespace wellio {
namespace {

// The word position of `current` in the queue (0 to size x depth - 1) when
// it starts a sample of it; -1 otherwise, and for a queue of no words.
int64_t sample_position(const int32_t* base, const int32_t* current, int32_t size,
                        int32_t depth) {
  if (base == nullptr || current == nullptr || size < 1 || depth < 1) return -1;
  const auto b = reinterpret_cast<std::uintptr_t>(base);
  const auto c = reinterpret_cast<std::uintptr_t>(current);
  // The order test comes first because the unsigned subtraction would wrap for a pointer below the
  // base.
  if (c < b || (c - b) % sizeof(int32_t) != 0) return -1;
  const uint64_t position = (c - b) / sizeof(int32_t);
  const uint64_t words = static_cast<uint64_t>(size) * static_cast<uint64_t>(depth);
  // With size 3 and depth 4, offset 9 starts the last sample, while 4 falls inside a sample and 12
  // is past the end.
  if (position >= words || position % static_cast<uint64_t>(size) != 0) return -1;
  return static_cast<int64_t>(position);
}

void copy_sample(int32_t* base, int64_t from, int64_t to, int32_t size) {
  if (from == to) return;
  std::memmove(base + to, base + from, static_cast<std::size_t>(size) * sizeof(int32_t));
}

}  // namespace

int32_t* QALLOC(const int32_t& count, const int32_t& size) {
  const int64_t words = int64_t{count} * int64_t{size};
  // Each factor is tested by itself, since two negative ones would give a positive product.
  if (count < 1 || size < 1 || words > std::numeric_limits<int32_t>::max()) return nullptr;
  return new (std::nothrow) int32_t[static_cast<std::size_t>(words)]();
}

void QFREE(int32_t*& block) {
  delete[] block;
  block = nullptr;
}

void QSTEP(int32_t*& pointer, const int32_t& words) { pointer += words; }

void QADV(int32_t* const& base, int32_t*& current, const int32_t& size, const int32_t& depth) {
  const int64_t position = sample_position(base, current, size, depth);
  if (position < 0) return;
  const int64_t next = position + size;
  // With size 3 and depth 4, offset 6 moves to 9, and 9 gives 12, which wraps to the base.
  current = next >= int64_t{size} * depth ? base : base + next;
}

void QNEXT(int32_t* const& base, int32_t* const& current, const int32_t& size,
           const int32_t& depth) {
  const int64_t position = sample_position(base, current, size, depth);
  if (position < 0 || depth == 1) return;
  const int64_t next = position + size;
  copy_sample(base, position, next >= int64_t{size} * depth ? 0 : next, size);
}

void QLATER(int32_t* const& base, int32_t* const& current, const int32_t& size,
            const int32_t& depth) {
  const int64_t position = sample_position(base, current, size, depth);
  if (position < 0 || depth == 1) return;
  // Does not wrap: with size 2, depth 4 and the current sample at offset 2, it writes offsets 4
  // and 6 and leaves 0 alone.
  for (int64_t to = position + size; to < int64_t{size} * depth; to += size) {
    copy_sample(base, position, to, size);
  }
}

void QREPL(int32_t* const& base, int32_t* const& current, const int32_t& size,
           const int32_t& depth) {
  const int64_t position = sample_position(base, current, size, depth);
  if (position < 0 || depth == 1) return;
  for (int64_t to = 0; to < int64_t{size} * depth; to += size) copy_sample(base, position, to, size);
}

void QCOPY(const int32_t* const& source, int32_t* const& destination, const int32_t& words) {
  if (words < 1 || source == nullptr || destination == nullptr) return;
  std::memmove(destination, source, static_cast<std::size_t>(words) * sizeof(int32_t));
}

void QFILL(int32_t* const& address, const int32_t& words, const int32_t& value) {
  if (address == nullptr) return;
  for (int32_t k = 0; k < words; ++k) address[k] = value;
}

void QFILL(int32_t* const& address, const int32_t& words, const float& value) {
  int32_t bits = 0;
  // Copies the bit pattern; a conversion to integer would turn 1.5 into 1.
  std::memcpy(&bits, &value, sizeof bits);
  QFILL(address, words, bits);
}

// The source is left null with size 0, so its destructor frees nothing.
QueueBlock::QueueBlock(QueueBlock&& other) noexcept
    : words_(std::exchange(other.words_, nullptr)), size_(std::exchange(other.size_, 0)) {}

QueueBlock& QueueBlock::operator=(QueueBlock&& other) noexcept {
  if (this != &other) {
    release();
    words_ = std::exchange(other.words_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

bool QueueBlock::allocate(int32_t count, int32_t size) {
  // The old block goes first, so its contents are lost even when the new allocation fails.
  release();
  words_ = QALLOC(count, size);
  if (words_ == nullptr) return false;
  size_ = int64_t{count} * size;
  return true;
}

void QueueBlock::release() {
  QFREE(words_);
  size_ = 0;
}

}  // namespace wellio
