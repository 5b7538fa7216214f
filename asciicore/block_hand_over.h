#pragma once
// Blocks handed from one thread (the giver) to another (the taker) in
// order, at most a given number waiting at once; the taker gives each
// block back when it takes the next, and the giver fills it again, so the
// blocks' memory is made once.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace asciicore {

template <typename Block>
class BlockHandOver {
 public:
  explicit BlockHandOver(size_t most_waiting) : most_waiting_(most_waiting) {}

  // The giver: hands `block` over, waiting while the most wait, and gets
  // in it a block the taker gave back (as the taker left it) or a new one.
  void give(Block& block) {
    std::unique_lock<std::mutex> guard(lock_);
    changed_.wait(guard, [&] { return waiting_.size() < most_waiting_; });
    hand_over(block);
  }
  // The giver: gives as `give` does unless the most wait already; false
  // (nothing given, `block` as it was) then.
  bool try_give(Block& block) {
    std::unique_lock<std::mutex> guard(lock_);
    if (waiting_.size() >= most_waiting_) return false;
    hand_over(block);
    return true;
  }

  // The giver: no more blocks come.
  void finish() {
    {
      std::lock_guard<std::mutex> guard(lock_);
      finished_ = true;
    }
    changed_.notify_all();
  }

  // The taker: gives `block` back and takes the next one into it; false
  // (nothing taken) once the giver has finished and none waits.
  bool take(Block& block) {
    std::unique_lock<std::mutex> guard(lock_);
    spare_.push_back(std::move(block));
    changed_.wait(guard, [&] { return finished_ || !waiting_.empty(); });
    if (waiting_.empty()) return false;
    block = std::move(waiting_.front());
    waiting_.pop_front();
    changed_.notify_all();
    return true;
  }

 private:
  // Puts `block` in the queue (under the lock) and gives the giver a spare
  // one.
  void hand_over(Block& block) {
    waiting_.push_back(std::move(block));
    if (spare_.empty()) {
      block = Block{};
    } else {
      block = std::move(spare_.back());
      spare_.pop_back();
    }
    changed_.notify_all();
  }

  const size_t most_waiting_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Block> waiting_;
  std::vector<Block> spare_;
  bool finished_ = false;
};

}  // namespace asciicore
