// Count variables bound to a channel's dimension (DFCNT) and the counts
// taken again from the store (FMUPCD).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_counts.h"
#include "wellio/frames/tests/update_unit_setup.h"
#include "wellio/store/object_renaming.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_search.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;

class FrameCountsTest : public test::UpdateUnitTest {
 protected:
  // U1 with two frames of B's 2 and 3 elements, its map built; a block on
  // B's CHANNEL object.
  void open_counted_unit() {
    open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F),
             test::u1_frame_record(2, 2.0F, {0.5F, 0.5F, 0.5F}, 22.0F)},
            {});
    ftid_ = ftid_of(lu_, "U1");
    d_ = test::descriptor_of(lu_, ftid_);
    int32_t status = -1;
    FMBFMP(lu_, ftid_, status);
    EXPECT_EQ(status, 0);
    channel_b_ = new_context(file_);
    FNDSET(channel_b_, "*", "CHANNEL", 2, status);
    FNDOBJ(channel_b_, "B", 0, 1, 0, 2, status);
    EXPECT_EQ(status, 0);
    test::signalled.clear();
  }

  int32_t ftid_ = 0;
  int32_t d_ = 0;
  int32_t channel_b_ = -1;
};

TEST_F(FrameCountsTest, CountVariablesGetTheCountsAndKeepTheirAddresses) {
  open_counted_unit();
  int32_t dimension_count = -1;
  int32_t elements = -1;
  int32_t status = -1;
  DFCNT(lu_, ftid_, -1, -1, "B", dimension_count, elements, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dimension_count, 1);
  EXPECT_EQ(elements, 2);
  const int32_t entry = test::entry_of(d_, 2);
  EXPECT_NE(frame_word(entry, fm_count_words::kDimensionCountVariable), 0);
  EXPECT_NE(frame_word(entry, fm_count_words::kElementCountVariable), 0);

  DFCNT(lu_, ftid_, 1, 3, "B", dimension_count, elements, status);
  EXPECT_EQ(status, codes::kChannelNotFound);
  DFCNT(lu_, ftid_, -1, -1, "D", dimension_count, elements, status);
  EXPECT_EQ(status, codes::kChannelNotFound);
  ASSERT_EQ(test::signals(codes::kChannelNotFound).size(), 2u);
  EXPECT_EQ(test::signals(codes::kChannelNotFound)[1].routine, "DFCNT");
  EXPECT_EQ(test::signals(codes::kChannelNotFound)[1].args[2], "D");
  DFCNT(lu_, 99, -1, -1, "B", dimension_count, elements, status);
  EXPECT_EQ(status, codes::kFrameTypeNotFound);
}

// A frame type whose map is not built yet gets it for the binding.
TEST_F(FrameCountsTest, CountVariablesBuildTheMap) {
  open_u1({test::u1_frame_record(1, 1.0F, {0.5F, 0.5F}, 11.0F)}, {});
  const int32_t ftid = ftid_of(lu_, "U1");
  int32_t dimension_count = -1;
  int32_t elements = -1;
  int32_t status = -1;
  DFCNT(lu_, ftid, 1, 0, "C", dimension_count, elements, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(elements, 1);
  EXPECT_NE(frame_word(test::descriptor_of(lu_, ftid), fd_words::kMapHandle), 0);
}

// B's DIMENSION made 3 in the store: FMUPCD takes it, C moves behind it,
// the frame grows, and frame 2 (3 elements of B) reads right.
TEST_F(FrameCountsTest, CountsTakenAgainFromTheStoreMoveTheLayout) {
  open_counted_unit();
  int32_t dimension_count = -1;
  int32_t elements = -1;
  int32_t status = -1;
  DFCNT(lu_, ftid_, -1, -1, "B", dimension_count, elements, status);
  float c = 0.0F;
  DFCGVR(lu_, ftid_, -1, -1, "C", 0, &c, "\"", 1, 1, nullptr, 42, 1, 0, status);
  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu_, ftid, number, status);
  EXPECT_EQ(c, 11.0F);

  SETIVL(channel_b_, 3, "DIMENSION", 0, 1, "\"", status);
  ASSERT_EQ(status, 0);
  FMUPCD(lu_, ftid_, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(elements, 3);
  EXPECT_EQ(frame_word(d_, fd_words::kFrameSize), 4 + 12 + 4);
  EXPECT_EQ(frame_word(test::subfield_of(test::entry_of(d_, 3), 1), sf_words::kPosition),
            frame_word(d_, fd_words::kHeaderBytes) + 1 + 4 + 12);
  NXTFRM(lu_, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(c, 22.0F);
  // Nothing changed: nothing moves.
  FMUPCD(lu_, ftid_, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(frame_word(d_, fd_words::kFrameSize), 4 + 12 + 4);
}

// C's object renamed: it is reported and B's new count is still taken. The
// CHANNEL set cleared: nothing is found.
TEST_F(FrameCountsTest, ChannelsWithoutTheirObjectsAreReported) {
  open_counted_unit();
  int32_t status = -1;
  const int32_t channel_c = new_context(file_);
  FNDSET(channel_c, "*", "CHANNEL", 2, status);
  FNDOBJ(channel_c, "C", 0, 1, 0, 2, status);
  RNMOBJ(channel_c, 1, 0, "Z", status);
  ASSERT_EQ(status, 0);
  SETIVL(channel_b_, 4, "DIMENSION", 0, 1, "\"", status);
  FMUPCD(lu_, ftid_, status);
  EXPECT_EQ(status, codes::kChannelObjectMissing);
  ASSERT_EQ(test::signals(codes::kChannelObjectMissing).size(), 1u);
  EXPECT_EQ(test::signals(codes::kChannelObjectMissing)[0].args,
            (std::vector<std::string>{"C", "3", std::to_string(lu_), std::to_string(ftid_)}));
  EXPECT_EQ(frame_word(test::entry_of(d_, 2), fm_words::kElements), 4);
  EXPECT_EQ(frame_word(d_, fd_words::kFrameSize), 4 + 16 + 4);

  CLRSET(channel_b_, status);
  ASSERT_EQ(status, 0);
  FMUPCD(lu_, ftid_, status);
  EXPECT_EQ(status, codes::kErrorInSet);
  EXPECT_EQ(test::signals(codes::kErrorInSet).back().args.back(), "CHANNEL");
  EXPECT_EQ(test::pool_faults(), "");
}

}  // namespace
}  // namespace wellio
