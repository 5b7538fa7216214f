/*
 * Tests how processes of a layer take turns, wait, disconnect and end, and what the same calls do
 * outside a layer. Most scenes write a log from several processes and compare its order after
 * run_layer has returned. Where time matters a fixed clock is put in place first, so waits move
 * that clock and the times can be checked exactly or by a lower bound.
 */
#include "platform/osshim/processes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/osshim/tests/layer_scenes.h"
#include "platform/threads/thread_event.h"

namespace {

using osshim_test::run_layer;
using osshim_test::start_process;
using std::chrono::milliseconds;
using Log = std::vector<std::string>;

TEST(Processes, TwoProcessesAlternateAtEachDismiss) {
  Log log;
  // Makes a body that logs, gives way once and logs again. The name is copied into the inner
  // lambda because the parameter ends with this call, long before the body runs.
  auto stepper = [&log](std::string name) {
    return [&log, name] {
      log.push_back(name + "1");
      platform::sek_Dismiss();
      log.push_back(name + "2");
    };
  };
  const int32_t result = run_layer([&] {
    // Puts the first process on the default priority of start_process, level with A and B.
    platform::sek_SetPriority(0, 4);
    start_process("A", stepper("A"));
    start_process("B", stepper("B"));
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log, (Log{"A1", "B1", "A2", "B2"}));
}

TEST(Processes, AWaitingProcessLetsTheOthersRunAndWakesOnTheClock) {
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  Log log;
  milliseconds woke_at{-1};
  run_layer([&] {
    start_process("A", [&] {
      log.push_back("A1");
      // The arguments are seconds and milliseconds, so this waits 100 ms.
      platform::sek_ProcessWait(0, 100);
      woke_at = clock.monotonic();
      log.push_back("A2");
    });
    start_process("B", [&] {
      for (const char* step : {"B1", "B2", "B3"}) {
        log.push_back(step);
        platform::sek_Dismiss();  // A still waits: B runs on
      }
    });
  });
  EXPECT_EQ(log, (Log{"A1", "B1", "B2", "B3", "A2"}));
  EXPECT_GE(woke_at, milliseconds(100));
}

TEST(Processes, ADisconnectedProcessLetsTheOthersRunUntilItReconnects) {
  Log log;
  platform::ThreadEvent b_done;
  run_layer([&] {
    start_process("A", [&] {
      log.push_back("A1");
      // From here until the reconnect A does not hold up the layer, so B can run while A's thread
      // blocks. Without it B could never set the event A waits for.
      const int32_t token = platform::sek_ThrDisconnect();
      EXPECT_NE(token, 0);
      // A blocking call of its own thread; the layer runs B meanwhile.
      EXPECT_TRUE(b_done.wait_for(std::chrono::minutes(1)));
      platform::sek_ThrReconnect(token);
      log.push_back("A2");
    });
    start_process("B", [&] {
      log.push_back("B1");
      platform::sek_Dismiss();
      log.push_back("B2");
      // Ends A's blocking wait; B2 is already logged, so A2 has to come after it.
      b_done.set();
    });
  });
  EXPECT_EQ(log, (Log{"A1", "B1", "B2", "A2"}));
}

TEST(Processes, HigherPrioritiesRunFirstAndEqualOnesInTurn) {
  struct Case {
    int32_t own_priority;
    Log expected;
  };
  // After M1 the first process gives way. At priority 0 it comes after both H (5) and L (1), which
  // gives H1, L1, M2. At 5 it is level with H and takes its turn after it, still ahead of L: H1,
  // M2, L1.
  for (const Case& c : {Case{0, {"M1", "H1", "L1", "M2"}}, Case{5, {"M1", "H1", "M2", "L1"}}}) {
    Log log;
    run_layer([&] {
      platform::sek_SetPriority(0, c.own_priority);
      start_process(
          "L", [&] { log.push_back("L1"); }, 1);
      start_process(
          "H", [&] { log.push_back("H1"); }, 5);
      log.push_back("M1");
      platform::sek_Dismiss();
      log.push_back("M2");
    });
    EXPECT_EQ(log, c.expected) << "own priority " << c.own_priority;
  }
}

TEST(Processes, EachProcessHasItsOwnIdAndName) {
  int32_t first_id = 0, job_id = 0, created_id = 0;
  std::string first_name, job_name;
  run_layer([&] {
    first_id = platform::sek_GetProcId();
    first_name = platform::sek_ProcessName();
    created_id = start_process("List DLIS", [&] {
      job_id = platform::sek_GetProcId();
      job_name = platform::sek_ProcessName();
    });
  });
  EXPECT_NE(first_id, 0);
  EXPECT_EQ(job_id, created_id);
  EXPECT_NE(job_id, first_id);
  EXPECT_EQ(first_name, "main");
  EXPECT_EQ(job_name, "List DLIS");
  // Outside a layer the thread is a process of its own, without a name.
  const int32_t outside = platform::sek_GetProcId();
  EXPECT_NE(outside, 0);
  EXPECT_NE(outside, first_id);
  // Asking again gives the same id, so a lock taken outside a layer can be matched to its owner
  // later.
  EXPECT_EQ(outside, platform::sek_GetProcId());
  EXPECT_STREQ(platform::sek_ProcessName(), "");
}

TEST(Processes, OutsideALayerNothingSwitches) {
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  platform::sek_Dismiss();
  // 0 stands for "not disconnected", and the reconnect accepts it, so callers can pair the two
  // calls without asking whether a layer runs.
  EXPECT_EQ(platform::sek_ThrDisconnect(), 0);
  platform::sek_ThrReconnect(0);
  platform::sek_ProcessWait(1, 250);  // a plain sleep of the clock
  // 1 second and 250 milliseconds, added up on the clock.
  EXPECT_EQ(clock.monotonic(), milliseconds(1250));
  // The creation is refused with id 0, so the null body is never called.
  EXPECT_EQ(platform::sek_CreateProcessWithStack(osshim_test::run_body, "x", nullptr, 4,
                                                 platform::sek_DefaultStackSize),
            0);
}

TEST(Processes, ALayerRunsOneAtATimeAndEndsWithItsLastProcess) {
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  Log log;
  int32_t nested = 0;
  const int32_t result = run_layer([&] {
    // The nested layer is refused, but run_layer still clears the shared scene bodies. It
    // therefore has to come before start_process: afterwards it would destroy the body of "late"
    // before that has run.
    nested = run_layer([] {});
    // The first process ends before the one it made; the layer waits for it.
    start_process("late", [&] {
      platform::sek_ProcessWait(5, 0);
      log.push_back("late");
    });
    log.push_back("first");
  });
  EXPECT_EQ(nested, -1);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(log, (Log{"first", "late"}));
  // A new layer can start once the last has ended.
  EXPECT_EQ(run_layer([] {}), 1);
}

TEST(Processes, AReconnectWithAnotherTokenDoesNothing) {
  Log log;
  run_layer([&] {
    const int32_t token = platform::sek_ThrDisconnect();
    platform::sek_ThrReconnect(token + 1000);  // still disconnected
    // A process that is already disconnected gets 0, which proves that the wrong token did not
    // reconnect it.
    EXPECT_EQ(platform::sek_ThrDisconnect(), 0);
    platform::sek_ThrReconnect(token);
    log.push_back("back");
    // A token other than 0 shows that the right token had brought the process back.
    EXPECT_NE(platform::sek_ThrDisconnect(), 0);
    platform::sek_ThrReconnect(token);
  });
  EXPECT_EQ(log, (Log{"back"}));
}

}  // namespace
