// wellio's messages in a job's error listing: from the warning level up,
// without wellio's leading blank, each thread's into its own listing, and
// those given before the listing opens written as it opens.

#include "dlispeek/listing/error_listing_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "dlispeek/op_dlis/tests/op_dlis_setup.h"
#include "wellio/foundation/signal.h"

namespace listing_test {
namespace {

// wellio's warning "BAD ELEMENT LIMIT VALUES FOR CHANNEL %C1 LU %I2 FT %I3".
constexpr int32_t kBadElementLimit = 0x60FA2;
// "BAD INDEX TYPE %C1 FOR FRAME OBJECT %C2 LU %I3", hidden by the lister.
constexpr int32_t kBadIndexType = 0x61173;

void warn(const std::string& channel) {
  wellio::SIGNLCII(wellio::GETEDT(), kBadElementLimit, "SFECRE", "CII ", channel, 1, 1);
}

std::string warning(const std::string& channel) {
  return "%FIO-W-SFECRE, BAD ELEMENT LIMIT VALUES FOR CHANNEL " + channel + " LU 1 FT 1\n";
}

std::string text_of(std::FILE* listing) {
  std::rewind(listing);
  std::string text;
  for (int c; (c = std::fgetc(listing)) != EOF;) text += static_cast<char>(c);
  std::fclose(listing);
  return text;
}

using ErrorListingMessagesTest = odl_test::OdlTest;

TEST_F(ErrorListingMessagesTest, EachThreadsWarningsReachItsOwnListing) {
  std::FILE* listing = nullptr;
  std::FILE* other_listing = std::tmpfile();
  {
    ErrorListingMessages messages(&listing);
    warn("OPENING");  // no listing open yet: held for the next
    listing = std::tmpfile();
    ASSERT_NE(listing, nullptr);
    messages.Deliver();
    warn("DEPT");
    wellio::SIGNLCCI(wellio::GETEDT(), kBadIndexType, "FMINIT", "CCI ", "WHEN", "MAIN", 1);
    std::thread other([&other_listing] {
      ErrorListingMessages theirs(&other_listing);
      warn("THEIRS");
    });
    other.join();
    warn("GR");
  }
  warn("AFTER");  // no job: standard output only, as always
  EXPECT_EQ(text_of(listing), warning("OPENING") + warning("DEPT") + warning("GR"));
  EXPECT_EQ(text_of(other_listing), warning("THEIRS"));
}

}  // namespace
}  // namespace listing_test
