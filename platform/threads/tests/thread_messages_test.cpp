/*
 * Checks that messages leave the queue in posting order, both within one thread and across two,
 * and that a limited wait on an empty queue ends.
 */
#include "platform/threads/thread_messages.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using std::chrono::milliseconds;

TEST(ThreadMessageQueue, MessagesComeInTheOrderPostedAndAnEmptyQueueEndsAtTheLimit) {
  platform::ThreadMessageQueue queue;
  platform::ThreadMessage message;
  EXPECT_FALSE(queue.get_for(message, milliseconds(0)));
  EXPECT_FALSE(queue.get_for(message, milliseconds(-1)));
  queue.post({0x8001, 7, 1});
  queue.post({0x8014, 0, 0});
  queue.post_quit();
  EXPECT_EQ(queue.size(), 3u);
  ASSERT_TRUE(queue.get_for(message, milliseconds(0)));
  EXPECT_EQ(message.message, 0x8001u);
  EXPECT_EQ(message.wparam, 7u);
  EXPECT_EQ(message.lparam, 1);
  EXPECT_EQ(queue.get().message, 0x8014u);
  EXPECT_EQ(queue.get().message, platform::kQuitMessage);
  EXPECT_EQ(queue.size(), 0u);
}

TEST(ThreadMessageQueue, APostFromAnotherThreadEndsTheWait) {
  platform::ThreadMessageQueue queue;
  std::thread poster([&queue] {
    for (uint32_t k = 1; k <= 100; ++k) queue.post({k, 0, 0});
  });
  // The numbers start at 1 because 0 is the quit message. Both loops run at the same time, so
  // get() may find the queue empty and have to wait.
  for (uint32_t k = 1; k <= 100; ++k) EXPECT_EQ(queue.get().message, k);
  poster.join();
}

}  // namespace
