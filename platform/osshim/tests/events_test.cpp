/*
 * Runs processes in a layer and checks what their waits return when an event is set, deleted or
 * left alone until the limit. The results rest on cooperative switching: sek_Dismiss lets the new
 * processes run up to their wait before the first one goes on. Events are made outside the layer
 * and can still be asked about after it ends.
 */
#include "platform/osshim/events.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"
#include "platform/osshim/tests/layer_scenes.h"

namespace {

using osshim_test::run_layer;
using osshim_test::start_process;
using std::chrono::milliseconds;

TEST(Events, ASetEndsEveryWaitAndStays) {
  const int32_t event = platform::sek_CreateEvent("DISMOUNT TAPE0");
  std::vector<std::string> log;
  run_layer([&] {
    for (const char* name : {"A", "B"}) {
      start_process(name, [&log, event, name] {
        const int32_t result = platform::sek_AwaitEvent(event, -1);
        log.push_back(std::string(name) + std::to_string(result));
      });
    }
    platform::sek_Dismiss();
    log.push_back("set");
    // Setting only lines A and B up, in the order they began to wait; they log once the first
    // process ends and hands the token on.
    platform::sek_SetEvent(event);
  });
  EXPECT_EQ(log, (std::vector<std::string>{"set", "A1", "B1"}));
  EXPECT_EQ(platform::sek_AwaitEvent(event, 0), 1);
}

TEST(Events, EveryWaitHasALimit) {
  platform::FixedClock clock;
  // The layer's timer sleeps on this clock in steps of at most 10 ms, so 250 ms takes 25 steps and
  // the unlimited wait needs no real ten minutes.
  platform::ScopedClockOverride use(clock);
  const int32_t event = platform::sek_CreateEvent("never set");
  struct Case {
    int32_t timeout_ms;
    milliseconds waited;
  };
  for (const Case& c : {Case{0, milliseconds(0)}, Case{250, milliseconds(250)},
                        Case{-1, platform::kUnlimitedEventWait}}) {
    int32_t result = -1;
    const milliseconds start = clock.monotonic();
    run_layer([&] { result = platform::sek_AwaitEvent(event, c.timeout_ms); });
    EXPECT_EQ(result, 0) << c.timeout_ms;
    EXPECT_GE(clock.monotonic() - start, c.waited) << c.timeout_ms;
    EXPECT_LT(clock.monotonic() - start, c.waited + milliseconds(100)) << c.timeout_ms;
  }
}

TEST(Events, DeletingAnEventEndsItsWaitsWithTheStatus) {
  const int32_t event = platform::sek_CreateEvent("going");
  int32_t result = 0;
  run_layer([&] {
    start_process("waiter", [&] { result = platform::sek_AwaitEvent(event, -1); });
    platform::sek_Dismiss();
    platform::sek_DeleteEventWithStatus(event, 7);
  });
  EXPECT_EQ(result, 7);
  // The handle is unknown by now, which gives 0 and not the status 7.
  EXPECT_EQ(platform::sek_AwaitEvent(event, 0), 0);
}

TEST(Events, AThreadOutsideALayerOnlyLooks) {
  const int32_t event = platform::sek_CreateEvent("outside");
  // No running process calls here, so even -1 returns at once.
  EXPECT_EQ(platform::sek_AwaitEvent(event, -1), 0);
  platform::sek_SetEvent(event);
  EXPECT_EQ(platform::sek_AwaitEvent(event, -1), 1);
}

}  // namespace
