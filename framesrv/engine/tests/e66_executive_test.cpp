/*
 * Checks that a process has one executive, made on the first request or directly, and that each
 * later request returns it. The query function only looks, while the get function also creates.
 * Since the object outlives a test, the tests that expect none at their start need a process in
 * which nothing has made one yet.
 */
#include "framesrv/engine/e66_executive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/tests/engine_test_support.h"

namespace framesrv {
namespace {

using test::Node;
using test::Outcome;
using test::run_capturing;

TEST(Executive, MadeByTheFirstAskAndTheSameEverAfter) {
  EXPECT_EQ(e66_QryExecutive(), nullptr);
  e66_Root* executive = e66_GetExecutive();
  ASSERT_NE(executive, nullptr);
  EXPECT_EQ(e66_GetExecutive(), executive);
  EXPECT_EQ(e66_QryExecutive(), executive);
  EXPECT_EQ(executive->ClassId(), kClassExecutive);
  e66_Root* found = nullptr;
  EXPECT_EQ(executive->FindSuper(&found, 0), 0);
}

TEST(Executive, ThreadsAskingAtOnceShareOne) {
  register_message_tables();
  constexpr int kThreads = 8;
  // Sized before the threads start, so each writes its own slot and no lock is needed.
  std::vector<e66_Root*> seen(kThreads, nullptr);
  // Counts down to 0 as the threads arrive; none goes on before the last is there, which makes
  // simultaneous first requests likely.
  std::atomic<int> waiting{kThreads};
  const Outcome outcome = run_capturing([&] {
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        // All start asking together.
        waiting.fetch_sub(1);
        while (waiting.load() > 0) std::this_thread::yield();
        seen[t] = e66_GetExecutive();
      });
    }
    for (std::thread& thread : threads) thread.join();
  });
  EXPECT_FALSE(outcome.threw);
  EXPECT_EQ(outcome.error_output, "");
  for (e66_Root* executive : seen) EXPECT_EQ(executive, e66_QryExecutive());
  EXPECT_NE(e66_QryExecutive(), nullptr);
}

TEST(Executive, ASecondExecutiveIsRefused) {
  register_message_tables();
  e66_Root* executive = e66_GetExecutive();
  const Outcome outcome = run_capturing([] { new e66_Executive(); });
  EXPECT_TRUE(outcome.threw);
  EXPECT_EQ(outcome.id, E66::NoMoreExec);
  EXPECT_EQ(outcome.error_output, "Can't initialize another Executive.\n");
  // The refused construction must not replace the executive already in service.
  EXPECT_EQ(e66_QryExecutive(), executive);
}

TEST(Executive, AnExecutiveMadeDirectlyIsTheOneServed) {
  // Works only while no executive exists, as a second construction throws.
  e66_Executive* own = new e66_Executive();
  EXPECT_EQ(e66_QryExecutive(), own);
  EXPECT_EQ(e66_GetExecutive(), own);
}

// The answer is the same both times, so a caller cannot tell from it whether the object was
// already held.
TEST(Executive, AddToListAnswersOneForANewAndAHeldObject) {
  auto* executive = static_cast<e66_Executive*>(e66_GetExecutive());
  Node object(nullptr);
  EXPECT_EQ(executive->AddToList(&object), 1);
  EXPECT_EQ(executive->AddToList(&object), 1);
}

}  // namespace
}  // namespace framesrv
