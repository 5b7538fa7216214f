// Channel updates applied at their frame: the order of the list, adoption
// by a new descriptor, the checks of OLD and NEW, a channel missing from the
// map, and the frame layout, bound variables and count variables that
// follow an enlarged channel.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/channel_updates.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/update_unit_setup.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
using testsupport::Bytes;

// Values for one channel-update record, with defaults for a channel of one dimension. The counts
// are numbers of dimensions and the elements are what the channel has before (OLD) and after (NEW)
// the given frame; a test names the fields that matter to it.
struct UpdateValues {
  int32_t frame = 0;
  int32_t new_count = 1;
  int32_t new_elements = 0;
  int32_t old_count = 1;
  int32_t old_elements = 0;
};

// Drives an update through its stages: open_update_unit builds the map, update_record makes the
// records, adopt_updates moves them to the descriptor and ties them to slots. A test then sets the
// last frame number and calls FMAFUP, or reads frames with NXTFRM. The order matters, since the
// records copy their frame's identity from d_ and the slots come from the map.
class ChannelUpdatesTest : public test::UpdateUnitTest {
 protected:
  // The unit of U1 (update_unit_setup.h) with these frames, U1's map built.
  void open_update_unit(const std::vector<Bytes>& frames) {
    open_u1(frames, {});
    ftid_ = ftid_of(lu_, "U1");
    d_ = test::descriptor_of(lu_, ftid_);
    int32_t status = -1;
    // The map has to exist before updates are tied to slots and before a test looks at an entry.
    FMBFMP(lu_, ftid_, status);
    EXPECT_EQ(status, 0);
    // Signals raised by opening the unit and building the map are dropped, so the tests see what
    // their updates cause.
    test::signalled.clear();
  }
  // A channel-update record for a channel of the file, not yet listed.
  int32_t update_record(std::string_view channel, const UpdateValues& v) const {
    int32_t fid = -1;
    int32_t status = -1;
    GTIUFN(frame_word(d_, fd_words::kContext), fid, status);
    EXPECT_EQ(status, 0);
    // The channel's name is stored in the library pool under the file id obtained from the
    // descriptor's context, and the record keeps the reference that comes back, not the text.
    const int32_t name = MMGSH(library_pool(), channel, 1, -1, fid, status);
    EXPECT_EQ(status, 0);
    int32_t handle = 0;
    const int32_t u = make_record(cu_words::kWords, 0, handle, status);
    EXPECT_NE(u, 0);
    frame_word(u, cu_words::kHandle) = handle;
    frame_word(u, cu_words::kName) = name;
    frame_word(u, cu_words::kOrigin) = 1;
    frame_word(u, cu_words::kFrameNumber) = v.frame;
    frame_word(u, cu_words::kNewCount) = v.new_count;
    frame_word(u, cu_words::kNewElements) = v.new_elements;
    frame_word(u, cu_words::kOldCount) = v.old_count;
    frame_word(u, cu_words::kOldElements) = v.old_elements;
    // These four words repeat the file, name, origin and copy number of d_, so the record names
    // this frame type as its target.
    frame_word(u, cu_words::kFid) = frame_word(d_, fd_words::kFid);
    frame_word(u, cu_words::kFrameName) = frame_word(d_, fd_words::kName);
    frame_word(u, cu_words::kFrameOrigin) = frame_word(d_, fd_words::kOrigin);
    frame_word(u, cu_words::kFrameCopyNumber) = frame_word(d_, fd_words::kCopyNumber);
    return u;
  }
  // Updates waiting on the LU, read in the order given, then adopted by
  // U1's descriptor and tied to their slots.
  void adopt_updates(const std::vector<int32_t>& read_in_order) const {
    const int32_t ld = test::lu_descriptor_of(lu_);
    for (const int32_t u : read_in_order) {
      // Each record goes in at the head, so the waiting list runs from the last read to the first.
      // Records read as 10, 5, 5 wait as 5, 5, 10 with the two for frame 5 swapped, and adoption
      // has to restore their reading order.
      frame_word(u, cu_words::kNext) = at(ld, lu_words::kPendingChannelUpdates);
      at(ld, lu_words::kPendingChannelUpdates) = u;
    }
    int32_t status = -1;
    FMMOUP(ld, d_, status);
    EXPECT_EQ(status, 0);
    // Adoption moves the records: the unit's waiting list must be empty afterwards, or another
    // descriptor could meet them again.
    EXPECT_EQ(at(ld, lu_words::kPendingChannelUpdates), 0);
    // Tying to slots follows adoption because it works on the descriptor's own list. A channel
    // that the map lacks still gives status 0 here; it is reported when the update falls due.
    FMUASN(d_, status);
    EXPECT_EQ(status, 0);
  }
  std::vector<int32_t> listed_frames() const {
    std::vector<int32_t> frames;
    for (int32_t u = frame_word(d_, fd_words::kChannelUpdates); u != 0;
         u = frame_word(u, cu_words::kNext)) {
      frames.push_back(frame_word(u, cu_words::kFrameNumber));
    }
    return frames;
  }
  // The "UPDATE APPLIED" signals since the last clear: slot and NEW elements.
  static std::vector<std::pair<std::string, std::string>> applied() {
    std::vector<std::pair<std::string, std::string>> found;
    for (const test::Signalled& s : test::signalled) {
      // The check on 11 arguments protects the two indexed reads below.
      if (s.code == codes::kUpdateApplied && s.args.size() == 11) {
        found.emplace_back(s.args[6], s.args[10]);
      }
    }
    return found;
  }
  std::vector<int32_t> signalled_codes() const {
    std::vector<int32_t> found;
    for (const test::Signalled& s : test::signalled) {
      // Applied updates are left out, so an empty result means that nothing was complained about.
      if (s.code != codes::kUpdateApplied) found.push_back(s.code);
    }
    return found;
  }

  // Both are set again by each open_update_unit, so a test that reopens the unit must not keep an
  // older descriptor.
  int32_t ftid_ = 0;
  int32_t d_ = 0;
};

// The OLD and NEW values form a chain, 2 to 3 to 4 to 2. Applying the two updates of frame 5 in
// the wrong order would break it and leave 3 elements instead of 4.
TEST_F(ChannelUpdatesTest, UpdatesApplyInFrameOrderAndOneFramesInTheOrderRead) {
  open_update_unit({});
  const int32_t at10 = update_record("B", {.frame = 10, .new_elements = 2, .old_elements = 4});
  const int32_t at5_first = update_record("B", {.frame = 5, .new_elements = 3, .old_elements = 2});
  const int32_t at5_second = update_record("B", {.frame = 5, .new_elements = 4, .old_elements = 3});
  adopt_updates({at10, at5_first, at5_second});
  EXPECT_EQ(listed_frames(), (std::vector<int32_t>{5, 5, 10}));
  EXPECT_EQ(frame_word(frame_word(d_, fd_words::kChannelUpdates), cu_words::kSlot), 2);

  const int32_t ld = test::lu_descriptor_of(lu_);
  int32_t status = -1;
  // The last frame is 4 and the first update is for frame 5, so nothing is due.
  frame_word(d_, fd_words::kLastFrameNumber) = 4;
  FMAFUP(ld, d_, status);
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(applied().empty());
  // An update is due once its frame number has been reached or passed: at 9 both updates for frame
  // 5 apply and the one for frame 10 waits.
  frame_word(d_, fd_words::kLastFrameNumber) = 9;
  FMAFUP(ld, d_, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(applied(), (std::vector<std::pair<std::string, std::string>>{{"2", "3"}, {"2", "4"}}));
  EXPECT_FALSE(descriptor_flagged(d_, fd_flags::kNoUpdateApplied));
  EXPECT_TRUE(descriptor_flagged(d_, fd_flags::kUpdated));
  test::signalled.clear();
  // Equality is enough, so the update for frame 10 applies at frame 10.
  frame_word(d_, fd_words::kLastFrameNumber) = 10;
  FMAFUP(ld, d_, status);
  EXPECT_EQ(applied(), (std::vector<std::pair<std::string, std::string>>{{"2", "2"}}));
  EXPECT_EQ(frame_word(d_, fd_words::kChannelUpdates), 0);
  // A, B's 2 elements and C, of 4 bytes each.
  EXPECT_EQ(frame_word(d_, fd_words::kFrameSize), 4 + 8 + 4);
  EXPECT_EQ(signalled_codes(), std::vector<int32_t>{});
  EXPECT_EQ(test::pool_faults(), "");
}

// The checks of one update at its frame: each row gives the update, the
// codes signalled and B's elements after it.
TEST_F(ChannelUpdatesTest, OldAndNewValuesAreCheckedAndAMissingChannelIsDropped) {
  struct Case {
    const char* what;
    const char* channel;
    UpdateValues values;
    std::vector<int32_t> codes;
    int32_t b_elements;
  };
  // B starts with 2 elements and a limit of 4 in each row. NEW 9 is therefore cut to 4, while OLD
  // 7 is wrong but does not stop NEW 1 from taking effect. For D, B keeps its 2 elements.
  const std::vector<Case> cases = {
      {"valid", "B", {.frame = 2, .new_elements = 3, .old_elements = 2}, {}, 3},
      {"NEW past ELEMENT-LIMIT is cut",
       "B",
       {.frame = 2, .new_count = 1, .new_elements = 9, .old_elements = 2},
       {codes::kUpdateNewInvalid},
       4},
      {"NEW with more dimensions than ELEMENT-LIMIT is cut",
       "B",
       {.frame = 2, .new_count = 2, .new_elements = 4, .old_elements = 2},
       {codes::kUpdateNewInvalid},
       4},
      {"wrong OLD is reported and applied",
       "B",
       {.frame = 2, .new_elements = 1, .old_elements = 7},
       {codes::kUpdateOldInvalid},
       1},
      {"a channel the frame type lacks",
       "D",
       {.frame = 2, .new_elements = 3, .old_elements = 1},
       {codes::kUpdateNotInMap},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopening gives each row a fresh B; otherwise the elements left by one row would be the OLD
    // of the next.
    open_update_unit({});
    adopt_updates({update_record(c.channel, c.values)});
    test::signalled.clear();
    frame_word(d_, fd_words::kLastFrameNumber) = 2;
    int32_t status = -1;
    FMAFUP(test::lu_descriptor_of(lu_), d_, status);
    // Complaints about an update go out as signals, and the status stays 0 even for the dropped
    // one.
    EXPECT_EQ(status, 0);
    EXPECT_EQ(signalled_codes(), c.codes);
    EXPECT_EQ(frame_word(test::entry_of(d_, 2), fm_words::kElements), c.b_elements);
    // A dropped update leaves the list as well, so it is not reported again at later frames.
    EXPECT_EQ(frame_word(d_, fd_words::kChannelUpdates), 0);
    if (c.codes == std::vector<int32_t>{codes::kUpdateNotInMap}) {
      EXPECT_EQ(test::signalled.front().args.back(), "D");
    }
  }
}

// C has no ELEMENT-LIMIT: an update cut to its limit keeps its one element.
TEST_F(ChannelUpdatesTest, AChannelWithoutLimitIsCutToItsElements) {
  open_update_unit({});
  // Its single element serves as the limit, so NEW 5 is cut back to 1 and the channel does not
  // grow.
  adopt_updates({update_record("C", {.frame = 1, .new_elements = 5, .old_elements = 1})});
  frame_word(d_, fd_words::kLastFrameNumber) = 1;
  int32_t status = -1;
  FMAFUP(test::lu_descriptor_of(lu_), d_, status);
  EXPECT_EQ(signalled_codes(), std::vector<int32_t>{codes::kUpdateNewInvalid});
  EXPECT_EQ(frame_word(test::entry_of(d_, 3), fm_words::kElements), 1);
}

// B grows from 2 to 3 elements at frame 2: C is read from its shifted
// position, the frame grows, the decode of frame 2 says so, and the count
// variables and the handler see the counts.
TEST_F(ChannelUpdatesTest, EnlargingTheMiddleChannelShiftsTheNextOne) {
  // In frame 1, C lies at byte 4 + 8 = 12 of the values; from frame 2 on, at 4 + 12 = 16. With the
  // old layout, C would receive 8.0 in frame 2, the third element of B.
  open_update_unit({test::u1_frame_record(1, 1.0F, {2.0F, 3.0F}, 4.0F),
                    test::u1_frame_record(2, 5.0F, {6.0F, 7.0F, 8.0F}, 9.0F),
                    test::u1_frame_record(3, 10.0F, {11.0F, 12.0F, 13.0F}, 14.0F)});
  adopt_updates({update_record("B", {.frame = 2, .new_elements = 3, .old_elements = 2})});
  std::array<float, 1> c{};
  std::array<float, 4> b{};
  int32_t status = -1;
  DFCGVR(lu_, ftid_, -1, -1, "C", 0, c.data(), "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  // Four elements are bound although B has 2 at first. The binding covers B's growth up to its
  // limit without being made again.
  DFCGVR(lu_, ftid_, -1, -1, "B", 0, b.data(), "\"", 1, 4, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  int32_t dimension_count = -1;
  int32_t elements = -1;
  const int32_t entry = test::entry_of(d_, 2);
  // The count variables are hung on the map entry directly, as registered pointer values, and the
  // test must give them back itself.
  frame_word(entry, fm_count_words::kDimensionCountVariable) = PVLOC(dimension_count);
  frame_word(entry, fm_count_words::kElementCountVariable) = PVLOC(elements);

  struct Expected {
    int32_t status;
    float c;
    int32_t elements;
  };
  // Frame 1 leaves the element count at -1, because it is written when an update applies. Frame 2
  // reports the update in its status and sets 3, and frame 3 is an ordinary read that leaves 3 in
  // place.
  const std::vector<Expected> expected = {
      {0, 4.0F, -1}, {codes::kUpdatesApplied, 9.0F, 3}, {0, 14.0F, 3}};
  int32_t ftid = 0;
  int32_t number = 0;
  for (const Expected& e : expected) {
    test::signalled.clear();
    NXTFRM(lu_, ftid, number, status);
    SCOPED_TRACE(number);
    EXPECT_EQ(status, e.status);
    EXPECT_EQ(c[0], e.c);
    EXPECT_EQ(elements, e.elements);
    if (e.status == codes::kUpdatesApplied) {
      const auto handled = std::find_if(
          test::signalled.begin(), test::signalled.end(),
          [](const test::Signalled& s) { return s.code == codes::kUpdateApplied; });
      ASSERT_NE(handled, test::signalled.end());
      // The channel's name, its counts before (ninth) and after (eleventh).
      EXPECT_EQ(handled->args[5], "B");
      EXPECT_EQ(handled->args[8], "2");
      EXPECT_EQ(handled->args[10], "3");
    }
  }
  // The fourth element is still 0: B has 3 elements, and the rest of the bound range is not
  // written.
  EXPECT_EQ(b, (std::array<float, 4>{11.0F, 12.0F, 13.0F, 0.0F}));
  EXPECT_EQ(dimension_count, 1);
  EXPECT_EQ(frame_word(d_, fd_words::kFrameSize), 4 + 12 + 4);
  // The variables are locals of this test, so their registrations are released before they go out
  // of scope. The words are then set to 0 so that the entry no longer refers to released values.
  release_pointer_value(frame_word(entry, fm_count_words::kDimensionCountVariable));
  release_pointer_value(frame_word(entry, fm_count_words::kElementCountVariable));
  frame_word(entry, fm_count_words::kDimensionCountVariable) = 0;
  frame_word(entry, fm_count_words::kElementCountVariable) = 0;
}

}  // namespace
}  // namespace wellio
