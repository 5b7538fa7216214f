/*
 * Tests a clock that wraps a base clock and turns a sleep inside a layer process into a wait that
 * lets other processes run. The first test installs it as the current clock and reads the effect
 * from the order of a log; the second calls it directly outside a layer, where sleeps and readings
 * go straight to the base.
 */
#include "platform/osshim/process_clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"
#include "platform/osshim/tests/layer_scenes.h"

namespace {

using std::chrono::milliseconds;

TEST(ProcessClock, APauseInAProcessLetsTheOthersRun) {
  platform::FixedClock base({915545229, 0});
  platform::ProcessClock clock(base);
  platform::ScopedClockOverride use(clock);
  std::vector<std::string> log;
  osshim_test::run_layer([&] {
    osshim_test::start_process("reader", [&] {
      log.push_back("reader pauses");
      // As wellio's read-while-write reader pauses between attempts.
      platform::current_clock().sleep(milliseconds(100));
      log.push_back("reader reads again");
    });
    // Runs during the reader's pause; a sleep that held up the whole layer would put this entry
    // last.
    osshim_test::start_process("other", [&] { log.push_back("other runs"); });
  });
  EXPECT_EQ(log, (std::vector<std::string>{"reader pauses", "other runs", "reader reads again"}));
  EXPECT_GE(base.monotonic(), milliseconds(100));
}

TEST(ProcessClock, OutsideAProcessItIsTheBaseClock) {
  platform::FixedClock base({915545229, 500});
  platform::ProcessClock clock(base);
  clock.sleep(milliseconds(250));
  EXPECT_EQ(base.monotonic(), milliseconds(250));
  EXPECT_EQ(clock.monotonic(), milliseconds(250));
  // The sleep moves the wall time too: 500 + 250 = 750 ms within the same second.
  EXPECT_EQ(clock.now(), (platform::WallTime{915545229, 750}));
}

}  // namespace
