/*
 * Checks the tape helpers against tables of cases, with no drive involved. Scripted answers feed
 * the repeat loop, and its call count and last result are compared with the case. The other tests
 * look at how a result tells success from failure, how a failure's text and count are built, and
 * which tape code an errno value becomes.
 */
#include "platform/tape/tape_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

using platform::TapeCode;
using platform::TapeResult;

TEST(AskUntilSettled, AsksAgainOnlyWhileTheDriveReportsAChangeAndNeverPastTheLimit) {
  struct Case {
    std::vector<TapeCode> answers;  // the last one repeats
    int max_calls;
    int expected_calls;
    TapeCode expected;
  };
  const Case cases[] = {
      {{TapeCode::ok}, 100, 1, TapeCode::ok},
      {{TapeCode::media_changed, TapeCode::ok}, 100, 2, TapeCode::ok},
      {{TapeCode::bus_reset, TapeCode::media_changed, TapeCode::no_medium},
       100,
       3,
       TapeCode::no_medium},
      {{TapeCode::bus_reset}, 100, 100, TapeCode::bus_reset},
      {{TapeCode::media_changed}, 1, 1, TapeCode::media_changed},
      {{TapeCode::device_error}, 100, 1, TapeCode::device_error},
  };
  for (const Case& c : cases) {
    int calls = 0;
    TapeResult result = platform::ask_until_settled(c.max_calls, [&] {
      // The index stops at the last answer, which then repeats: with bus_reset alone and a limit
      // of 100, calls 0 to 99 all read entry 0 and the loop ends at the limit.
      TapeCode code = c.answers[std::min<std::size_t>(calls, c.answers.size() - 1)];
      ++calls;
      return TapeResult{code, 0, {}};
    });
    EXPECT_EQ(calls, c.expected_calls) << c.answers.size();
    EXPECT_EQ(result.code, c.expected);
  }
}

TEST(TapeResult, EarlyWarningCountsAsDoneAndFailuresNameTheirCode) {
  EXPECT_TRUE((TapeResult{TapeCode::early_warning, 5, {}}).ok());
  EXPECT_FALSE(platform::tape_failure(TapeCode::file_mark).ok());
  EXPECT_EQ(platform::tape_failure(TapeCode::media_changed).text, "media changed");
  // A detail follows the code's words after a colon; without one, the text is those words alone.
  EXPECT_EQ(platform::tape_failure(TapeCode::bus_reset, "drive 0", 3).text, "bus reset: drive 0");
  EXPECT_EQ(platform::tape_failure(TapeCode::bus_reset, "drive 0", 3).count, 3u);
}

TEST(SystemFailure, MapsErrorNumbersToTapeCodes) {
  const struct {
    int error;
    TapeCode expected;
  } cases[] = {
      {ENOSPC, TapeCode::end_of_medium},
      {ENOMEDIUM, TapeCode::no_medium},
      {EBUSY, TapeCode::busy},
      {EWOULDBLOCK, TapeCode::busy},
      {EROFS, TapeCode::write_protected},
      {ENOENT, TapeCode::no_device},
      {ENXIO, TapeCode::no_device},
      {EIO, TapeCode::device_error},
  };
  for (const auto& c : cases) {
    TapeResult result = platform::system_failure(c.error, "writing a block on /dev/nst0");
    EXPECT_EQ(result.code, c.expected) << c.error;
    // Only the caller's words and the colon are compared; what follows them is left open.
    EXPECT_NE(result.text.find("writing a block on /dev/nst0: "), std::string::npos) << result.text;
  }
}

}  // namespace
