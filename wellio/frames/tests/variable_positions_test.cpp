// Variable-size items: values behind an IDENT move with its length, items
// are located only as far as a caller needs, and element walks skip the
// items of earlier elements.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// A frame of "V1": A (float), B (IDENT), C (float), O (3 OBNAMEs).
Bytes varying_frame_body(uint32_t number, float a, std::string_view b, float c,
                         const std::array<rp66::ObName, 3>& o) {
  // The parts are appended in channel order, so an item starts wherever the one before it ends:
  // with "HELLO" in B, C lies six bytes behind A's end, with an empty B only one.
  Bytes body = test::frame_record_head("V1", number);
  rp66::put_fsingl(body, a);
  rp66::put_ident(body, b);
  rp66::put_fsingl(body, c);
  for (const rp66::ObName& name : o) rp66::put_obname(body, name);
  return body;
}

// Both tests that read values and the one that refuses a binding start from the same unit, whose
// frames hold variable-size items between and behind the fixed ones.
class VariablePositionsTest : public test::FrameTest {
 protected:
  // The two frames differ in the length of B (5 characters, then 0) and of each name in O (1, 2,
  // 3, then 0, 6, 1), so a position kept from the first frame would give wrong values in the
  // second.
  int32_t varying_unit() {
    return read_unit(test::DlisUnitSpec{
        .channels = {{.name = {1, 0, "A"}},
                     {.name = {1, 0, "B"}, .code = rp66::IDENT},
                     {.name = {1, 0, "C"}},
                     {.name = {1, 0, "O"}, .code = rp66::OBNAME, .dimension = {3}, .element_limit = {3}}},
        .frames = {{.name = {1, 0, "V1"},
                    .channels = {{1, 0, "A"}, {1, 0, "B"}, {1, 0, "C"}, {1, 0, "O"}}}},
        .frame_records = {varying_frame_body(1, 1.0F, "HELLO", 2.0F, {{{1, 4, "X"}, {2, 5, "YY"}, {3, 6, "ZZZ"}}}),
                          varying_frame_body(2, 3.0F, "", 4.0F, {{{1, 7, ""}, {2, 8, "LONGER"}, {3, 9, "Q"}}})}});
  }
};

TEST_F(VariablePositionsTest, ValuesBehindAnIdentFollowItsLength) {
  const int32_t lu = varying_unit();
  const int32_t ftid = ftid_of(lu, "V1");
  float a = 0.0F;
  float c = 0.0F;
  std::array<char, 8> b{};
  std::array<int32_t, 2> copies{};  // copy numbers of elements 2 and 3 of O
  int32_t status = -1;
  // C is bound before A and B, so the values must arrive by channel and not by the order of
  // binding.
  DFCGVR(lu, ftid, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCCVR(lu, ftid, -1, -1, "B", 0, b.data(), 8, "\"", 1, 1, nullptr, -1, 0, status);
  EXPECT_EQ(status, 0);
  // Subfield 2 of an OBNAME is its copy number; starting at element 2 makes the walk pass over
  // element 1, whose size depends on its name.
  DFCGVR(lu, ftid, -1, -1, "O", 2, copies.data(), "\"", 2, 2, nullptr, 41, 1, 0, status);
  EXPECT_EQ(status, 0);
  const int32_t d = test::descriptor_of(lu, ftid);
  const int32_t c_sub = test::subfield_of(test::entry_of(d, 3), 1);
  // Read before a frame is loaded, this is the base for both checks below: C's position with no
  // bytes counted for B.
  const int32_t c_default = frame_word(c_sub, sf_words::kPositionCopy);

  int32_t read = 0;
  int32_t number = 0;
  NXTFRM(lu, read, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a, 1.0F);
  EXPECT_EQ(std::string(b.data()), "HELLO");
  EXPECT_EQ(c, 2.0F);
  EXPECT_EQ(copies, (std::array<int32_t, 2>{5, 6}));
  // B takes its length byte and the five characters of "HELLO", which moves C by 6.
  EXPECT_EQ(frame_word(c_sub, sf_words::kPosition), c_default + 1 + 5);

  NXTFRM(lu, read, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a, 3.0F);
  EXPECT_EQ(std::string(b.data()), "");  // an empty IDENT takes its length byte only
  EXPECT_EQ(c, 4.0F);
  // Element 1 now has an empty name and is a byte shorter than before, while "LONGER" pushes
  // element 3 further back.
  EXPECT_EQ(copies, (std::array<int32_t, 2>{8, 9}));
  // The shift starts again from the base in each frame; added to the first frame's position it
  // would come to 7 instead of 1.
  EXPECT_EQ(frame_word(c_sub, sf_words::kPosition), c_default + 1);
}

TEST_F(VariablePositionsTest, ReadingAChannelBeforeTheItemsLocatesNothing) {
  const int32_t lu = varying_unit();
  const int32_t ftid = ftid_of(lu, "V1");
  float a = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "A", 0, &a, "\"", 1, 1, nullptr, 42, 1, 0, status);
  int32_t read = 0;
  int32_t number = 0;
  NXTFRM(lu, read, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(a, 1.0F);
  const int32_t d = test::descriptor_of(lu, ftid);
  // Loading stopped at slot 2, which is B: A was the only bound channel, so nothing needed the
  // length of the IDENT.
  EXPECT_EQ(frame_word(d, fd_words::kLoadingSlot), 2);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kItemsLocated));
}

TEST_F(VariablePositionsTest, CharacterElementsBelowOneCharacterAreRefused) {
  const int32_t lu = varying_unit();
  const int32_t ftid = ftid_of(lu, "V1");
  std::array<char, 8> b{};
  for (const int32_t size : {0, -1}) {
    SCOPED_TRACE(size);
    // Cleared for each size, so that the count of one below covers this call's report alone.
    test::signalled.clear();
    int32_t status = -1;
    DFCCVR(lu, ftid, -1, -1, "B", 0, b.data(), size, "\"", 1, 1, nullptr, -1, 0, status);
    EXPECT_EQ(status, frame_codes::kReportError);
    ASSERT_EQ(test::signals(frame_codes::kDefineVariableFailed).size(), 1U);
    EXPECT_EQ(test::signals(frame_codes::kDefineVariableFailed)[0].routine, "DFCCVR");
  }
  const int32_t d = test::descriptor_of(lu, ftid);
  // The refusal must come before the binding is counted, or the next frame would be loaded through
  // a variable of no usable size.
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d, 2), 1), sf_words::kBindingCount), 0);
  int32_t read = 0;
  int32_t number = 0;
  int32_t status = -1;
  NXTFRM(lu, read, number, status);
  EXPECT_EQ(status, 0);
  // The frame holds "HELLO" in B, so an untouched array shows that neither refused call left a
  // binding behind.
  EXPECT_EQ(b, (std::array<char, 8>{}));
}

}  // namespace
}  // namespace wellio
