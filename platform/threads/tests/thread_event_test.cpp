#include "platform/threads/thread_event.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(ThreadEvent, AWaitBeforeTheSetEndsAtTheLimit) {
  platform::ThreadEvent event;
  EXPECT_FALSE(event.is_set());
  EXPECT_FALSE(event.wait_for(milliseconds(0)));
  EXPECT_FALSE(event.wait_for(milliseconds(-5)));
}

TEST(ThreadEvent, ASetFromAnotherThreadEndsTheWaitAndStays) {
  platform::ThreadEvent event;
  std::thread setter([&event] { event.set(); });
  // The limit only guards against a hang; the set ends the wait.
  EXPECT_TRUE(event.wait_for(milliseconds(60000)));
  setter.join();
  EXPECT_TRUE(event.is_set());
  EXPECT_TRUE(event.wait_for(milliseconds(0)));
}

}  // namespace
