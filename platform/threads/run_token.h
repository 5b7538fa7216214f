#pragma once
// One run token shared by a group of OS threads: only the thread whose seat
// holds the token runs, the others wait for their turn. The holder hands the
// token on at points of its own choosing (a yield, a wait), so the threads
// behave as cooperative processes on one processor, while each keeps its own
// OS stack (which the sanitizers follow, unlike switched contexts).
//
// Seats waiting for the token stand in a line ordered by priority, highest
// first, and in the order they lined up among equals. Every call takes the
// caller's lock on mutex(), so the owner can keep its own state under the
// same mutex and change it together with the token.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace platform {

class RunToken {
 public:
  using Lock = std::unique_lock<std::mutex>;

  class Seat {
   public:
    int32_t priority = 0;

   private:
    friend class RunToken;
    std::condition_variable turn_;
    bool holds_ = false;
  };

  std::mutex& mutex() { return mutex_; }

  // The seat joins the line behind every seat of its priority or higher. A
  // free token goes to the first seat in line at once.
  void line_up(Seat& seat, Lock& lock);

  // The holder gives the token to the first seat in line, or leaves it free
  // when the line is empty.
  void pass_on(Seat& holder, Lock& lock);

  // Blocks the calling thread until the seat holds the token.
  void await_turn(Seat& seat, Lock& lock);

  // The holder lets the seats in line that may go before it run: it steps
  // behind those of its own priority and waits for its turn. Returns at once
  // when the line holds no seat of its priority or higher.
  void step_back(Seat& holder, Lock& lock);

  bool holds(const Seat& seat, const Lock& lock) const;
  // No seat holds the token (so the line is empty too: a free token is
  // always handed to the first seat that lines up).
  bool is_free(const Lock& lock) const;

 private:
  void hand_to_first_in_line();

  std::mutex mutex_;
  Seat* holder_ = nullptr;
  std::deque<Seat*> line_;
};

}  // namespace platform
