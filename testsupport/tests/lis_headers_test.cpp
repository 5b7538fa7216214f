/*
 * Compares the fixed-width text bodies of LIS reel, tape and file headers with strings laid out by
 * hand. Fields are padded with spaces to their widths, so a body has the same length whatever is
 * filled in: 126 bytes for a reel or tape, 56 for a file.
 */
#include "testsupport/lis_headers.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace testsupport::lis {
namespace {

TEST(LisHeaders, ReelOrTapeBodyPlacesEveryField) {
  Bytes body = reel_tape_body({.service_name = "SERVIC",
                               .date = "24/01/15",
                               .origin = "ORIG",
                               .name = "REEL01",
                               .continuation = "01",
                               .neighbour_name = "PREVREEL",
                               .comments = "HELLO"});
  const std::string expected = "SERVIC      24/01/15  ORIG  REEL01    01  PREVREEL  HELLO" +
                               std::string(69, ' ');
  // Checks the hand-laid string first, so that a miscounted space is not taken for an error of the
  // builder. The comments field is 5 + 69 = 74 characters wide.
  ASSERT_EQ(expected.size(), 126u);
  EXPECT_EQ(body, text_bytes(expected));
}

TEST(LisHeaders, FileBodyPlacesEveryField) {
  Bytes body = file_header_body({.name = "MAIN  .001",
                                 .sub_level = "SUBLEV",
                                 .version = "VERSION1",
                                 .date = "24/01/15",
                                 .max_record_length = " 1024",
                                 .file_type = "LO",
                                 .neighbour_name = "MAIN  .000"});
  // Sub-level, version and date touch each other, with no space between. The record length is
  // placed as given, its leading space included.
  const std::string expected = "MAIN  .001  SUBLEVVERSION124/01/15  1024  LO  MAIN  .000";
  ASSERT_EQ(expected.size(), 56u);
  EXPECT_EQ(body, text_bytes(expected));
}

TEST(LisHeaders, BlankFieldsGiveABlankBody) {
  EXPECT_EQ(reel_tape_body({}), text_bytes(std::string(126, ' ')));
  EXPECT_EQ(file_header_body({}), text_bytes(std::string(56, ' ')));
}

TEST(LisHeaders, RefusesFieldsThatDoNotFit) {
  // Seven characters for a field of six, and below three for a field of two: a long text is
  // refused, not cut.
  EXPECT_THROW(reel_tape_body({.service_name = "SERVICE"}), std::invalid_argument);
  EXPECT_THROW(file_header_body({.file_type = "LOG"}), std::invalid_argument);
}

}  // namespace
}  // namespace testsupport::lis
