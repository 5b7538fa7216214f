// The frame type found at the head of the LU's list by its encoded name
// (head_frame_type_named) against FDPDDP on the same bytes: each word the
// short step reads changed in turn, it answers FDPDDP's descriptor with the
// list unchanged, or 0 and FDPDDP is asked.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wellio/frames/dlis_frame_type_names.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/saved_pool_words.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// Two frame types are read so that both hold their encoded names, then head_frame_type_named is
// asked for a name under a series of changes to the list and to the head's descriptor. FDPDDP gets
// the same bytes after it in each case, and the two are compared whenever the short step gave an
// answer. Every case works on the same pool words, so they are saved before the change and put
// back after the calls.
Bytes encoded_name(const std::string& identifier) {
  Bytes bytes;
  rp66::put_obname(bytes, {1, 0, identifier});
  return bytes;
}

// SLOW and SLOX have the same length and differ in their last byte alone, so a comparison that
// stops early would take one for the other.
test::DlisUnitSpec two_type_spec() {
  test::DlisUnitSpec spec{
      .channels = {{.name = {1, 0, "GR"}}, {.name = {1, 0, "V"}}},
      .frames = {{.name = {1, 0, "SLOW"}, .channels = {{1, 0, "GR"}}},
                 {.name = {1, 0, "SLOX"}, .channels = {{1, 0, "V"}}}}};
  // Each type read once, SLOW last: both hold their encoded names and SLOW
  // heads the list.
  for (const char* frame : {"SLOX", "SLOW"}) {
    Bytes body = test::frame_record_head(frame, 1);
    rp66::put_fsingl(body, 1.0F);
    spec.frame_records.push_back(body);
  }
  return spec;
}

class DlisFrameTypeNamesTest : public test::FrameTest {};

TEST_F(DlisFrameTypeNamesTest, HeadStepAnswersAsFdpddpOrLeavesItToIt) {
  const int32_t lu = read_unit(two_type_spec());
  // The frame types made known before their records are read.
  const int32_t slow_ftid = ftid_of(lu, "SLOW");
  const int32_t slox_ftid = ftid_of(lu, "SLOX");
  for (int k = 0; k < 2; ++k) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(lu, ftid, number, status);
    ASSERT_EQ(status, 0);
  }
  const int32_t ld = test::lu_descriptor_of(lu);
  const int32_t slow = test::descriptor_of(lu, slow_ftid);
  const int32_t slox = test::descriptor_of(lu, slox_ftid);
  // The cases marked as taken or not rest on this order.
  ASSERT_EQ(at(ld, lu_words::kFrameDescriptors), slow);

  struct Case {
    std::string label;
    std::string identifier;
    std::function<void()> change;
    // Whether the short step must answer itself; false means it has to return 0 and leave the name
    // to FDPDDP.
    bool taken;
  };
  const int32_t block = frame_word(slow, fd_words::kEncodedName);
  // The encoded SLOW is 7 bytes: origin, copy, length and four letters. SLOWER is 9, and the
  // shortened case holds 6 against the 7 asked for. In the changed byte case word 1 holds bytes 4
  // to 7, so 0x100 flips the lowest bit of byte 5 and the O becomes an N.
  const std::vector<Case> cases = {
      {"the head's name", "SLOW", [] {}, true},
      {"the other type's name", "SLOX", [] {}, false},
      {"a name of no type", "SLOZ", [] {}, false},
      {"a longer name", "SLOWER", [] {}, false},
      {"the head's name held shorter",
       "SLOW",
       [&] { frame_word(slow, fd_words::kEncodedNameLength) -= 1; },
       false},
      {"the head holding no name",
       "SLOW",
       [&] { frame_word(slow, fd_words::kEncodedNameHandle) = 0; },
       false},
      {"a byte of the head's name changed",
       "SLOW",
       [&] { frame_word(block, 1) ^= 0x100; },
       false},
      {"the other type at the head",
       "SLOX",
       [&] {
         // SLOX goes first with SLOW after it. SLOW's link to the next must be cleared, or the two
         // would point at each other and a walk of the list would not end.
         at(ld, lu_words::kFrameDescriptors) = slox;
         frame_word(slox, fd_words::kNext) = slow;
         frame_word(slow, fd_words::kNext) = 0;
       },
       true},
      {"an empty list", "SLOW", [&] { at(ld, lu_words::kFrameDescriptors) = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::SavedPoolWords saved;
    // Each count is one more than the index of the last word needed, so that word is kept too.
    saved.save(ld, lu_words::kFrameDescriptors + 1);
    saved.save(slow, fd_words::kPrevious + 1);
    saved.save(slox, fd_words::kPrevious + 1);
    saved.save(block, 4);
    c.change();
    const Bytes name = encoded_name(c.identifier);
    const auto length = static_cast<int32_t>(name.size());
    // Taken after the change and before either call, so a reordering by one of them shows in the
    // checks below.
    const int32_t head = at(ld, lu_words::kFrameDescriptors);
    // Asked before FDPDDP, so it sees the list just as the case set it up.
    const int32_t short_answer = head_frame_type_named(ld, name.data(), length);
    EXPECT_EQ(short_answer != 0, c.taken);
    int32_t descriptor = -1;
    int32_t status = -1;
    FDPDDP(ld, 0, descriptor, name.data(), length, status);
    if (short_answer != 0) {
      EXPECT_EQ(short_answer, head);
      EXPECT_EQ(descriptor, short_answer);
      EXPECT_EQ(status, 0);
      EXPECT_EQ(at(ld, lu_words::kFrameDescriptors), head);
    }
    // Without this a case would start from the links or name bytes the one before it changed.
    saved.restore();
  }
  // The list is whole again and its head holds a name, so the 0 comes from the empty name asked
  // for.
  EXPECT_EQ(head_frame_type_named(ld, nullptr, 0), 0);
}

}  // namespace
}  // namespace wellio
