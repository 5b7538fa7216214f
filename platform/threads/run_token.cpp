/*
 * Passes one token among seats while the caller holds the shared mutex. A seat leaves the line as
 * it becomes the holder. Each seat waits on its own condition variable, so a handover notifies the
 * chosen seat alone.
 */
#include "platform/threads/run_token.h"

#include <algorithm>
#include <cassert>

namespace platform {

void RunToken::line_up(Seat& seat, Lock& lock) {
  assert(lock.owns_lock() && lock.mutex() == &mutex_);
  (void)lock;
  const auto behind = std::find_if(line_.begin(), line_.end(), [&seat](const Seat* waiting) {
    return waiting->priority < seat.priority;
  });
  line_.insert(behind, &seat);
  if (holder_ == nullptr) hand_to_first_in_line();
}

void RunToken::pass_on(Seat& holder, Lock& lock) {
  assert(lock.owns_lock() && lock.mutex() == &mutex_ && holder_ == &holder);
  (void)lock;
  holder.holds_ = false;
  holder_ = nullptr;
  if (!line_.empty()) hand_to_first_in_line();
}

void RunToken::await_turn(Seat& seat, Lock& lock) {
  assert(lock.owns_lock() && lock.mutex() == &mutex_);
  // The flag also covers a token handed over before this wait began, whose notification would
  // otherwise be missed.
  seat.turn_.wait(lock, [&seat] { return seat.holds_; });
}

void RunToken::step_back(Seat& holder, Lock& lock) {
  if (line_.empty() || line_.front()->priority < holder.priority) return;
  pass_on(holder, lock);
  line_up(holder, lock);
  await_turn(holder, lock);
}

bool RunToken::holds(const Seat& seat, const Lock& /*lock*/) const { return holder_ == &seat; }

bool RunToken::is_free(const Lock& /*lock*/) const { return holder_ == nullptr; }

void RunToken::hand_to_first_in_line() {
  Seat* next = line_.front();
  line_.pop_front();
  holder_ = next;
  next->holds_ = true;
  next->turn_.notify_one();
}

}  // namespace platform
