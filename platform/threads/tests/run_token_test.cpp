#include "platform/threads/run_token.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using platform::RunToken;

// Threads that each take `steps` turns, noting "<name><step>" while they
// hold the token and stepping back after each step.
struct TurnTaking {
  RunToken token;
  std::vector<std::string> steps;

  void run(RunToken::Seat& seat, const std::string& name, int count) {
    RunToken::Lock lock(token.mutex());
    token.await_turn(seat, lock);
    for (int step = 1; step <= count; ++step) {
      steps.push_back(name + std::to_string(step));
      if (step < count) token.step_back(seat, lock);
    }
    token.pass_on(seat, lock);
  }
};

TEST(RunToken, EqualSeatsTakeTurnsInTheOrderTheyLinedUp) {
  TurnTaking turns;
  RunToken::Seat a, b, c;
  {
    RunToken::Lock lock(turns.token.mutex());
    turns.token.line_up(a, lock);  // the free token goes to a at once
    EXPECT_TRUE(turns.token.holds(a, lock));
    turns.token.line_up(b, lock);
    turns.token.line_up(c, lock);
  }
  std::thread tc([&] { turns.run(c, "C", 2); });
  std::thread tb([&] { turns.run(b, "B", 2); });
  std::thread ta([&] { turns.run(a, "A", 3); });
  ta.join();
  tb.join();
  tc.join();
  EXPECT_EQ(turns.steps, (std::vector<std::string>{"A1", "B1", "C1", "A2", "B2", "C2", "A3"}));
  RunToken::Lock lock(turns.token.mutex());
  EXPECT_TRUE(turns.token.is_free(lock));
}

TEST(RunToken, AHigherSeatGoesFirstAndALowerOneWaits) {
  TurnTaking turns;
  RunToken::Seat low, high, holder;
  low.priority = 1;
  high.priority = 5;
  holder.priority = 4;
  {
    RunToken::Lock lock(turns.token.mutex());
    turns.token.line_up(holder, lock);
    turns.token.line_up(low, lock);
    turns.token.line_up(high, lock);
  }
  std::thread tl([&] { turns.run(low, "L", 1); });
  std::thread th([&] { turns.run(high, "H", 1); });
  std::thread tholder([&] { turns.run(holder, "P", 3); });
  tholder.join();
  th.join();
  tl.join();
  // The holder yields to the higher seat, then keeps running past the lower
  // one until it passes the token on for good.
  EXPECT_EQ(turns.steps, (std::vector<std::string>{"P1", "H1", "P2", "P3", "L1"}));
}

}  // namespace
