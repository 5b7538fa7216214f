/*
 * Tests the locks with scenes of processes. Each test makes its locks and result variables outside
 * the layer, lets the processes fill them in, and checks them once run_layer has returned and
 * every process has ended. Within a scene sek_Dismiss sets the order: the others go on to their
 * next wait or their end, so a log can be compared as an exact sequence. A limit of -1 waits for
 * as long as it takes, 0 only tries, and other limits are in milliseconds.
 */
#include "platform/osshim/locks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"
#include "platform/osshim/tests/layer_scenes.h"

namespace {

using osshim_test::run_layer;
using osshim_test::start_process;
using Log = std::vector<std::string>;

TEST(Locks, WaitersGetAFreedLockInTheOrderTheyBeganToWait) {
  Log log;
  const int32_t lock = platform::sek_CreateLock("test lock");
  ASSERT_NE(lock, 0);
  int32_t first = 0;
  run_layer([&] {
    first = platform::sek_GetProcId();
    EXPECT_TRUE(platform::sek_ObtainLockWithTimeout(lock, -1));
    for (const char* name : {"B", "C"}) {
      // The name is captured by value, since the loop variable may be gone when the body runs.
      start_process(name, [&log, lock, name] {
        log.push_back(std::string(name) + " waits");
        EXPECT_TRUE(platform::sek_ObtainLockWithTimeout(lock, -1));
        EXPECT_EQ(platform::sek_LockOwner(lock), platform::sek_GetProcId());
        log.push_back(std::string(name) + " holds");
        EXPECT_TRUE(platform::sek_ReleaseLockForProcess(lock, 0));
      });
    }
    // B and C run up to their waits here, in the order they were made; waiting leaves the owner as
    // it was.
    platform::sek_Dismiss();
    EXPECT_EQ(platform::sek_LockOwner(lock), first);
    log.push_back("main releases");
    EXPECT_TRUE(platform::sek_ReleaseLockForProcess(lock, 0));
    // The first release ended this process's ownership, so a second one is refused.
    EXPECT_FALSE(platform::sek_ReleaseLockForProcess(lock, 0));
  });
  EXPECT_EQ(log, (Log{"B waits", "C waits", "main releases", "B holds", "C holds"}));
  EXPECT_EQ(platform::sek_LockOwner(lock), 0);
}

TEST(Locks, AWaitWithALimitEndsWithoutTheLockWhenTheTimeIsUp) {
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  const int32_t lock = platform::sek_CreateLock("held");
  bool tried = true, waited = true;
  std::chrono::milliseconds gave_up_at{0};
  run_layer([&] {
    platform::sek_ObtainLockWithTimeout(lock, -1);
    start_process("B", [&] {
      tried = platform::sek_ObtainLockWithTimeout(lock, 0);
      waited = platform::sek_ObtainLockWithTimeout(lock, 300);
      gave_up_at = clock.monotonic();
    });
    // Ten seconds of the fixed clock, far beyond B's limit of 300 ms, so the lock cannot come free
    // while B waits.
    platform::sek_ProcessWait(10, 0);  // holds the lock all the while
  });
  EXPECT_FALSE(tried);
  EXPECT_FALSE(waited);
  // The two bounds show that B's own limit ended the wait, and not the holder waking at 10000 ms.
  EXPECT_GE(gave_up_at, std::chrono::milliseconds(300));
  EXPECT_LT(gave_up_at, std::chrono::milliseconds(10000));
}

TEST(Locks, AProcessThatEndsHoldingALockHandsItOn) {
  const int32_t lock = platform::sek_CreateLock("abandoned");
  bool got = false;
  run_layer([&] {
    platform::sek_SetPriority(0, 4);
    // Made first, so it has the lock before the waiter asks; it never releases it, and only its
    // end can pass the lock on.
    start_process("holder", [&] {
      platform::sek_ObtainLockWithTimeout(lock, -1);
      platform::sek_Dismiss();  // the waiter begins to wait; then the holder ends
    });
    start_process("waiter", [&] { got = platform::sek_ObtainLockWithTimeout(lock, -1); });
  });
  EXPECT_TRUE(got);
}

TEST(Locks, OfTwoProcessesWaitingForEachOthersLockTheFirstToWaitGivesUp) {
  const int32_t one = platform::sek_CreateLock("one");
  const int32_t two = platform::sek_CreateLock("two");
  Log log;
  run_layer([&] {
    platform::sek_SetPriority(0, 4);
    start_process("A", [&] {
      platform::sek_ObtainLockWithTimeout(one, -1);
      platform::sek_Dismiss();
      // A holds one and B holds two when A starts this wait. B's request for one then closes the
      // circle, and A's wait returns false in spite of its limit of -1. A still holds one and
      // releases it next, which lets B's wait succeed.
      log.push_back(platform::sek_ObtainLockWithTimeout(two, -1) ? "A got two" : "A gave up");
      platform::sek_ReleaseLockForProcess(one, 0);
    });
    start_process("B", [&] {
      platform::sek_ObtainLockWithTimeout(two, -1);
      platform::sek_Dismiss();
      log.push_back(platform::sek_ObtainLockWithTimeout(one, -1) ? "B got one" : "B gave up");
    });
  });
  EXPECT_EQ(log, (Log{"A gave up", "B got one"}));
}

TEST(Locks, DeletingALockEndsTheWaitsForIt) {
  const int32_t lock = platform::sek_CreateLock("going");
  bool got = true;
  run_layer([&] {
    platform::sek_ObtainLockWithTimeout(lock, -1);
    start_process("waiter", [&] { got = platform::sek_ObtainLockWithTimeout(lock, -1); });
    // The waiter must already be waiting when the lock is deleted, or the test would only cover a
    // request for a deleted lock, which is checked after the layer.
    platform::sek_Dismiss();
    platform::sek_DeleteLock(lock);
  });
  EXPECT_FALSE(got);
  EXPECT_FALSE(platform::sek_ObtainLockWithTimeout(lock, -1));
  EXPECT_EQ(platform::sek_LockOwner(lock), 0);
}

TEST(Locks, AThreadOutsideALayerTakesOnlyFreeLocks) {
  const int32_t lock = platform::sek_CreateLock("outside");
  EXPECT_TRUE(platform::sek_ObtainLockWithTimeout(lock, -1));
  EXPECT_TRUE(platform::sek_ObtainLockWithTimeout(lock, -1));  // no depth: still its own
  EXPECT_EQ(platform::sek_LockOwner(lock), platform::sek_GetProcId());
  bool other_got = true;
  // The layer's first process has another id than the thread outside, so the lock counts as taken.
  run_layer([&] { other_got = platform::sek_ObtainLockWithTimeout(lock, 0); });
  EXPECT_FALSE(other_got);
  EXPECT_FALSE(platform::sek_ReleaseLockForProcess(lock, platform::sek_GetProcId() + 1));
  EXPECT_TRUE(platform::sek_ReleaseLockForProcess(lock, 0));
  EXPECT_EQ(platform::sek_LockOwner(lock), 0);
}

}  // namespace
