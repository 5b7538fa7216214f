/*
 * Checks that nested captures of standard output work like a stack: the innermost takes what is
 * printed, from other threads too, and the outer one resumes when it ends.
 */
#include "platform/utilbase/standard_output.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(StandardOutput, ACaptureTakesWhatAnyThreadPrints) {
  platform::StandardOutputCapture outer;
  platform::print_to_standard_output("%%ODL-UTIL-%s: %d\n", "SEMREL", 3);
  {
    platform::StandardOutputCapture inner;
    // The join makes sure the thread has written before the text is read.
    std::thread([] { platform::write_to_standard_output("from a thread"); }).join();
    EXPECT_EQ(inner.text(), "from a thread");
  }
  platform::print_to_standard_output("%.2f", 2.5);
  EXPECT_EQ(outer.text(), "%ODL-UTIL-SEMREL: 3\n2.50");
}

}  // namespace
