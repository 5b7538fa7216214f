// The sample queue primitives on queues carved out of one block, with
// guard words on both sides that no routine may touch.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "wellio/convert/sample_queues.h"

namespace wellio {
namespace {

// Runs the queue routines on small blocks of 32-bit words and compares the whole queue with the
// expected words after the call. Most tests go through a fixture that numbers the queue words from
// 1, so a copied sample can be recognised by its values, and that can tell whether the words just
// outside the queue survived. The remaining tests call the allocator directly, covering carving,
// freeing, refused sizes and moving ownership.
constexpr int32_t kQueueGuardWord = 0x5A5A5A5A;

// A block of two guard words, a queue of `depth` samples of `size` words
// holding 1, 2, 3 ... and two guard words.
class GuardedQueue {
 public:
  // The whole block is filled with guard words first and the queue part is then overwritten. For
  // size 2 and depth 3 that is 10 words: guards at 0, 1, 8 and 9, the values 1 to 6 at 2 to 7.
  GuardedQueue(int32_t size, int32_t depth) : size_(size), depth_(depth) {
    block_ = QALLOC(size * depth + 4, 1);
    for (int32_t k = 0; k < size * depth + 4; ++k) block_[k] = kQueueGuardWord;
    base_ = block_;
    // Only base_ moves; block_ must keep the start of the allocation for QFREE and for the leading
    // guards.
    QSTEP(base_, 2);
    for (int32_t k = 0; k < size * depth; ++k) base_[k] = k + 1;
  }
  ~GuardedQueue() { QFREE(block_); }
  // The destructor frees block_, so a copy would free the same block twice.
  GuardedQueue(const GuardedQueue&) = delete;
  GuardedQueue& operator=(const GuardedQueue&) = delete;

  int32_t* base() const { return base_; }
  // No range check: k equal to the depth gives the first guard word after the queue.
  int32_t* sample(int32_t k) const { return base_ + static_cast<int64_t>(k) * size_; }
  std::vector<int32_t> words() const { return {base_, base_ + size_ * depth_}; }
  bool guards_kept() const {
    const int32_t* end = base_ + size_ * depth_;
    return block_[0] == kQueueGuardWord && block_[1] == kQueueGuardWord && end[0] == kQueueGuardWord && end[1] == kQueueGuardWord;
  }

 private:
  int32_t size_;
  int32_t depth_;
  int32_t* block_ = nullptr;
  int32_t* base_ = nullptr;
};

TEST(SampleQueuesTest, AdvanceFromTheLastSampleOfDepthThreeReturnsToTheBase) {
  GuardedQueue queue(2, 3);
  int32_t* current = queue.base();
  // The current pointer is moved in place, so each call starts where the previous one ended: word
  // offsets 0, 2, 4, then 0 again.
  QADV(queue.base(), current, 2, 3);
  EXPECT_EQ(current, queue.sample(1));
  QADV(queue.base(), current, 2, 3);
  EXPECT_EQ(current, queue.sample(2));
  QADV(queue.base(), current, 2, 3);
  EXPECT_EQ(current, queue.base());
  EXPECT_EQ(queue.words(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST(SampleQueuesTest, RepeatIntoNextCopiesForwardWithTheWrapAndNotOnDepthOne) {
  {
    GuardedQueue queue(2, 3);
    // Just one sample is written: 1, 2 replace 3, 4, while 5, 6 stay.
    QNEXT(queue.base(), queue.sample(0), 2, 3);
    EXPECT_EQ(queue.words(), (std::vector<int32_t>{1, 2, 1, 2, 5, 6}));
    QNEXT(queue.base(), queue.sample(2), 2, 3);  // the last: into the first
    EXPECT_EQ(queue.words(), (std::vector<int32_t>{5, 6, 1, 2, 5, 6}));
    EXPECT_TRUE(queue.guards_kept());
  }
  GuardedQueue single(3, 1);
  // With depth 1 the next sample after the wrap is the source itself, so the words must stay as
  // they were.
  QNEXT(single.base(), single.base(), 3, 1);
  EXPECT_EQ(single.words(), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(single.guards_kept());
}

TEST(SampleQueuesTest, ReplicateCountFourOfATwoWordSampleWritesEightWords) {
  GuardedQueue queue(2, 4);
  // The source is the third sample, so the copies have to go both before and after it.
  QREPL(queue.base(), queue.sample(2), 2, 4);
  EXPECT_EQ(queue.words(), (std::vector<int32_t>{5, 6, 5, 6, 5, 6, 5, 6}));
  EXPECT_TRUE(queue.guards_kept());
}

TEST(SampleQueuesTest, SpreadForwardFillsOnlyTheSamplesAfterTheSource) {
  GuardedQueue queue(2, 4);
  QLATER(queue.base(), queue.sample(1), 2, 4);
  EXPECT_EQ(queue.words(), (std::vector<int32_t>{1, 2, 3, 4, 3, 4, 3, 4}));
  QLATER(queue.base(), queue.sample(3), 2, 4);  // none after the last
  EXPECT_EQ(queue.words(), (std::vector<int32_t>{1, 2, 3, 4, 3, 4, 3, 4}));
  EXPECT_TRUE(queue.guards_kept());
}

// Counts of 0 (and below), a current sample outside the queue or off a
// sample's start: nothing changes, the current sample does not move.
TEST(SampleQueuesTest, CountsOfZeroAndStrayCurrentsChangeNothing) {
  struct Case {
    std::string what;
    // With size 2 and depth 3, offset 6 is the first guard after the queue, while 1 and 3 are
    // second words of samples.
    int32_t current;  // word offset from the base
    // The pointer is taken by reference so that a routine moving it is noticed by the caller's
    // check.
    void (*run)(const GuardedQueue& q, int32_t*& current);
  };
  const std::vector<Case> cases = {
      {"advance, depth 0", 0, [](const GuardedQueue& q, int32_t*& c) { QADV(q.base(), c, 2, 0); }},
      {"advance, size 0", 0, [](const GuardedQueue& q, int32_t*& c) { QADV(q.base(), c, 0, 3); }},
      {"repeat, depth 0", 0, [](const GuardedQueue& q, int32_t*& c) { QNEXT(q.base(), c, 2, 0); }},
      {"spread, depth 0", 0, [](const GuardedQueue& q, int32_t*& c) { QLATER(q.base(), c, 2, 0); }},
      {"replicate, depth 0", 0, [](const GuardedQueue& q, int32_t*& c) { QREPL(q.base(), c, 2, 0); }},
      {"replicate, depth -1", 0, [](const GuardedQueue& q, int32_t*& c) { QREPL(q.base(), c, 2, -1); }},
      {"copy 0", 0, [](const GuardedQueue& q, int32_t*& c) { QCOPY(q.sample(1), c, 0); }},
      {"copy -4", 0, [](const GuardedQueue& q, int32_t*& c) { QCOPY(q.sample(1), c, -4); }},
      {"fill 0", 0, [](const GuardedQueue&, int32_t*& c) { QFILL(c, 0, 7); }},
      {"fill -1 real", 0, [](const GuardedQueue&, int32_t*& c) { QFILL(c, -1, -999.25f); }},
      {"advance from the guard", 6, [](const GuardedQueue& q, int32_t*& c) { QADV(q.base(), c, 2, 3); }},
      {"repeat from the guard", 6, [](const GuardedQueue& q, int32_t*& c) { QNEXT(q.base(), c, 2, 3); }},
      {"replicate from a second word", 3,
       [](const GuardedQueue& q, int32_t*& c) { QREPL(q.base(), c, 2, 3); }},
      {"spread from a second word", 1,
       [](const GuardedQueue& q, int32_t*& c) { QLATER(q.base(), c, 2, 3); }},
  };
  for (const Case& c : cases) {
    // A new queue for each case keeps damage done by one from showing up in the next.
    GuardedQueue queue(2, 3);
    int32_t* current = queue.base() + c.current;
    c.run(queue, current);
    EXPECT_EQ(current, queue.base() + c.current) << c.what;
    EXPECT_EQ(queue.words(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6})) << c.what;
    EXPECT_TRUE(queue.guards_kept()) << c.what;
  }
}

TEST(SampleQueuesTest, CopyAndFillBothKinds) {
  GuardedQueue queue(3, 2);
  // The source comes first and the destination second: 4, 5, 6 land on 1, 2, 3.
  QCOPY(queue.sample(1), queue.sample(0), 3);
  EXPECT_EQ(queue.words(), (std::vector<int32_t>{4, 5, 6, 4, 5, 6}));
  QFILL(queue.sample(0), 3, 0);
  // The count is in words, not samples: two of the three words are filled, so the last one keeps
  // its 6.
  QFILL(queue.sample(1), 2, -999.25f);
  float real = 0.0f;
  // The real is stored as its bit pattern in an integer word; memcpy reads it back without
  // breaking the aliasing rules.
  std::memcpy(&real, queue.sample(1) + 1, sizeof real);
  EXPECT_EQ(real, -999.25f);
  EXPECT_EQ(queue.words()[0], 0);
  EXPECT_EQ(queue.words()[5], 6);
  EXPECT_TRUE(queue.guards_kept());
}

TEST(SampleQueuesTest, CarvingQueuesOutOfABlock) {
  int32_t* block = QALLOC(3, 4);  // two channels: 2 and 1 words per sample, 4 samples
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::vector<int32_t>(block, block + 12), std::vector<int32_t>(12, 0));
  int32_t* carve = block;
  int32_t* first = carve;
  // The first channel takes 8 of the 12 words, leaving 4 for the second.
  QSTEP(carve, 2 * 4);
  int32_t* second = carve;
  EXPECT_EQ(second - first, 8);
  QFILL(second, 4, 9);
  // QFREE also clears the pointer, which makes the second call harmless. The carved pointers are
  // not cleared and must not be used after this.
  QFREE(block);
  EXPECT_EQ(block, nullptr);
  QFREE(block);  // an empty cell: nothing
}

// count x size is worked out in 64 bits: a product past 32 bits is refused
// rather than wrapped into a small block.
TEST(SampleQueuesTest, BlocksThatOverflowOrHaveNoWordsAreRefused) {
  const int32_t most = std::numeric_limits<int32_t>::max();
  // 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits.
  const std::vector<std::pair<int32_t, int32_t>> refused = {
      {65536, 65536}, {most, 2}, {2, most}, {0, 5}, {5, 0}, {-1, 4}, {4, -1}};
  for (const auto& [count, size] : refused) {
    EXPECT_EQ(QALLOC(count, size), nullptr) << count << " x " << size;
  }
  QueueBlock block;
  // This product is 2^32 + 65536; wrapped to 32 bits it would pass for a valid block of 65536
  // words.
  EXPECT_FALSE(block.allocate(65536, 65537));
  EXPECT_TRUE(block.empty());
  // A refused request leaves the object usable, so the same one can allocate afterwards.
  ASSERT_TRUE(block.allocate(5, 2));
  EXPECT_EQ(block.size(), 10);
  // Moving hands over the words and their count, leaving the source empty, so one owner remains to
  // release them.
  QueueBlock moved(std::move(block));
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(moved.size(), 10);
  moved.release();
  EXPECT_EQ(moved.words(), nullptr);
}

}  // namespace
}  // namespace wellio
