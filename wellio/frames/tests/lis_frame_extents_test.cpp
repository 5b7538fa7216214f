// A LIS frame's index is read where the cursor's extent holds it, and the
// extent a record's frames are read in is kept from one frame to the next.
// The index read in place leaves the value, the cursor and the value cell
// exactly as positioning the cursor, RPGVL and RPCNVD leave them, and
// changes nothing when it does not apply. Each word the kept extent and
// the index read depend on, changed between two frames, leaves frame 2
// and frame 3 as on a second unit, changed alike, whose kept extent and
// plans were dropped before frame 2.

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_index_in_extent.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/lis_frame_extents.h"
#include "wellio/frames/lis_move_plans.h"
#include "wellio/frames/tests/frame_record_places.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio::lis_frame_extents_test {
namespace {

namespace lisf = testsupport::lis;

// Opens in-memory LIS units, reads their frames with NXTFRM into variables bound by DFCGVR, and
// compares two ways of reaching the same result. The fixture binds one set of variables for the
// units a test opens, and a frame's outcome is copied into a Delivery before the next call can
// overwrite it. One test snapshots a record's cursor words and the value cell, reads an index in
// place, restores the snapshot and repeats the read through LRCPOS, RPGVL and RPCNVD. The other
// runs a change twice, with and without the state kept from frame 1. That state is global, so the
// order of change, drop and next frame matters.
constexpr int32_t kFsingl = 2;
constexpr int32_t kLis68 = 68;
constexpr int32_t kLis32BitInteger = 73;
// Ten LIS 68 values of 4 bytes each: DEPT, GR and the eight of ARR. Positions in a record count
// from 1, so frame 2 starts at byte 41.
constexpr int32_t kFrameBytes = 40;
constexpr int kFramesPerRecord = 5;

// Frame f (from 1) of record r (from 0): DEPT = 1000 + the frame's number
// in the file, GR = that number, ARR = number x 10 + element (8 values).
testsupport::Bytes frames_record(int r) {
  testsupport::Bytes body;
  for (int f = 1; f <= kFramesPerRecord; ++f) {
    // Numbers run on across records: r = 1, f = 2 gives 7, so DEPT is 1007, GR is 7 and ARR is 71
    // to 78. A frame taken from the wrong record or place therefore shows in its values.
    const int number = r * kFramesPerRecord + f;
    lisf::put_lis68(body, 1000.0F + static_cast<float>(number));
    lisf::put_lis68(body, static_cast<float>(number));
    for (int e = 1; e <= 8; ++e) lisf::put_lis68(body, static_cast<float>(number * 10 + e));
  }
  return body;
}

// The variables the channels are bound to, grouped so that a frame's values can be copied and
// compared as one.
struct Held {
  double dept = 0;
  float gr = 0;
  std::array<float, 8> arr{};
  bool operator==(const Held&) const = default;
};
// GoogleTest finds PrintTo through the argument's namespace and uses it when a comparison fails.
// The first and last elements stand for the array.
void PrintTo(const Held& held, std::ostream* out) {
  *out << "{dept " << held.dept << " gr " << held.gr << " arr " << held.arr[0] << ".."
       << held.arr[7] << "}";
}

// What a frame leaves.
struct Delivery {
  int32_t status = 0;
  int32_t number = 0;
  Held held;
  int32_t cell_code = 0;
  // The cell's double is held as its bits, so a NaN equals itself and the two zeros differ, which
  // a comparison of doubles would not give.
  uint64_t cell_bits = 0;
  test::RecordPlace place;
  std::vector<std::array<int32_t, 2>> kept;
  std::vector<int32_t> codes;  // signalled
  bool operator==(const Delivery&) const = default;
};
void PrintTo(const Delivery& d, std::ostream* out) {
  *out << "{status " << d.status << " frame " << d.number << " ";
  PrintTo(d.held, out);
  *out << " cell " << d.cell_code << "/" << d.cell_bits << " ";
  test::PrintTo(d.place, out);
  *out << " signals " << d.codes.size() << "}";
}

// The cursor's words of a record and the value cell.
struct CursorAndCell {
  int32_t extent = 0;
  int32_t offset = 0;
  int32_t position = 0;
  int32_t cell_code = 0;
  uint64_t cell_bits = 0;
  bool operator==(const CursorAndCell&) const = default;
};
void PrintTo(const CursorAndCell& c, std::ostream* out) {
  *out << "{cursor " << c.extent << " +" << c.offset << " at " << c.position << " cell "
       << c.cell_code << "/" << c.cell_bits << "}";
}
// Takes a snapshot straight from the record's words, without calling a cursor routine that could
// move what is being measured.
CursorAndCell cursor_and_cell(int32_t record) {
  return {at(record, lr_words::kCursorExtent), at(record, lr_words::kCursorOffset),
          at(record, lr_words::kCursorPosition), value_cell().code,
          std::bit_cast<uint64_t>(value_cell().double_value())};
}
// Puts back each word that cursor_and_cell takes, so a second read starts from the state the first
// one started from. A word added to the snapshot has to be added here too.
void restore(int32_t record, const CursorAndCell& saved) {
  at(record, lr_words::kCursorExtent) = saved.extent;
  at(record, lr_words::kCursorOffset) = saved.offset;
  at(record, lr_words::kCursorPosition) = saved.position;
  value_cell().code = saved.cell_code;
  value_cell().set_double(std::bit_cast<double>(saved.cell_bits));
}

class LisFrameExtentsTest : public test::LisFrameTest {
 protected:
  void TearDown() override {
    // The kept extent lives outside the fixture and would otherwise still be there when the next
    // test begins.
    forget_lis_frame_extent();
    test::LisFrameTest::TearDown();
  }
  // Opens a unit of three records with DEPT, GR and ARR bound; its frame
  // type's descriptor.
  int32_t open_bound() {
    // Three records of five frames, 15 in all, which leaves a whole record to move on to after the
    // first.
    lu_ = lis_unit(test::lis_frame_unit(test::index_channel_entries(),
                                        {test::lis_channel("DEPT", 1, 1, "F"),
                                         test::lis_channel("GR"), test::lis_channel("ARR", 8)},
                                        {frames_record(0), frames_record(1), frames_record(2)}));
    // The frame type is looked up by its sample count; DEPT, GR and ARR are each made with one
    // sample a frame.
    ft_ = lis_ftid(lu_, 1);
    int32_t status = -1;
    // The binding holds the variable's address, so held_ must stay in place while the unit is
    // read. The internal code goes with the variable's type: 43 for the double here, 42 for the
    // floats below.
    DFCGVR(lu_, ft_, -1, -1, "DEPT", 0, &held_.dept, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ft_, -1, -1, "GR", 0, &held_.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu_, ft_, -1, -1, "ARR", 0, held_.arr.data(), "\"", 1, 8, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    return test::descriptor_of(lu_, ft_);
  }
  Delivery next_frame(int32_t d) {
    // Cleared before the call, so that the codes gathered below are those of this one frame.
    test::signalled.clear();
    Delivery delivery;
    int32_t ftid = 0;
    NXTFRM(lu_, ftid, delivery.number, delivery.status);
    // Copied now because the next NXTFRM writes into the same bound variables.
    delivery.held = held_;
    delivery.cell_code = value_cell().code;
    delivery.cell_bits = std::bit_cast<uint64_t>(value_cell().double_value());
    delivery.place = test::record_place(d);
    delivery.kept = test::kept_failures(d);
    for (const test::Signalled& s : test::signalled) delivery.codes.push_back(s.code);
    return delivery;
  }
  // The bytes of the extent the record's cursor stands in, for a case to
  // write into.
  static uint8_t* held_bytes(int32_t ld, int32_t record, int32_t position) {
    // held.first is the record position of the first byte at held.data: with first = 1, position
    // 41 is data + 40. Nothing checks the range, so the caller must name a position inside the
    // extent.
    const ExtentBytes held = cursor_extent_bytes(ld, record);
    return const_cast<uint8_t*>(held.data) + (position - held.first);
  }

  int32_t lu_ = 0;
  int32_t ft_ = 0;
  Held held_;
  // Gives PVLOC a location that no channel is bound to; as a member it outlives the call that
  // registers it.
  double unrelated_ = 0;
};

TEST_F(LisFrameExtentsTest, TheIndexReadInPlaceLeavesWhatTheRecordsWayLeaves) {
  // Each case reads an index value of the record frame 1 was read from;
  // `bytes` (when given) are written at the position first.
  struct Case {
    std::string name;
    int32_t code = kLis68;
    // Zero is taken by the default, so a case that wants position 0 itself gives -1.
    int32_t position = 0;  // 0: frame 2's index
    std::vector<uint8_t> bytes;
    bool taken = true;
  };
  const int32_t length = kFramesPerRecord * kFrameBytes;
  // The record is 200 bytes long. Position 197 is the last at which four bytes fit, and 198 would
  // need byte 201. The bytes 7F C0 00 01 appear under both codes: as FSINGL they are a NaN and are
  // refused, while LIS 68 has no such special values and they are read in place.
  const std::vector<Case> cases = {
      {"LIS 68, frame 2's index", kLis68, 0, {}, true},
      {"LIS 68, the record's first bytes", kLis68, 1, {}, true},
      {"LIS 68, the record's last four bytes", kLis68, length - 3, {}, true},
      {"FSINGL, the LIS 68 bytes as they are", kFsingl, 0, {}, true},
      {"FSINGL, negative", kFsingl, 0, {0xC1, 0x20, 0x00, 0x00}, true},
      {"FSINGL, zero", kFsingl, 0, {0x00, 0x00, 0x00, 0x00}, true},
      {"FSINGL, infinity (the record's way)", kFsingl, 0, {0x7F, 0x80, 0x00, 0x00}, false},
      {"FSINGL, minus infinity (the record's way)", kFsingl, 0, {0xFF, 0x80, 0x00, 0x00}, false},
      {"FSINGL, NaN (the record's way)", kFsingl, 0, {0x7F, 0xC0, 0x00, 0x01}, false},
      {"LIS 68, an exponent of all ones", kLis68, 0, {0x7F, 0xC0, 0x00, 0x01}, true},
      {"code 73 (the record's way)", kLis32BitInteger, 0, {}, false},
      {"past the record's end (the record's way)", kLis68, length - 2, {}, false},
      {"position 0 (the record's way)", kLis68, -1, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A unit of its own for each case, since a case may overwrite record bytes and move the
    // cursor.
    const int32_t d = open_bound();
    ASSERT_NE(d, 0);
    // Reading frame 1 attaches the record, which gives the descriptor a current record and the
    // cursor an extent to stand in.
    ASSERT_EQ(next_frame(d).status, 0);
    const int32_t ld = test::lu_descriptor_of(lu_);
    const int32_t record = frame_word(d, fd_words::kCurrentRecord);
    ASSERT_NE(record, 0);
    // Maps 0 to 41, the index of frame 2, and -1 to 0; other positions pass unchanged.
    const int32_t position = c.position == 0 ? kFrameBytes + 1 : std::max(c.position, 0);
    if (!c.bytes.empty()) {
      // Written before the snapshot and before either read, so both ways meet the same bytes.
      std::memcpy(held_bytes(ld, record, position), c.bytes.data(), c.bytes.size());
    }
    // Taken before the CursorExtent is built, so a change made by building it would be caught as
    // well.
    const CursorAndCell before = cursor_and_cell(record);

    CursorExtent extent(ld, record);
    double in_place = 0;
    const bool taken = read_index_in_extent(extent, c.code, position, in_place);
    const CursorAndCell after_in_place = cursor_and_cell(record);
    EXPECT_EQ(taken, c.taken);
    if (!taken) {
      // A refusal must leave the cursor and the cell untouched, because the caller then goes the
      // record's way from that state.
      EXPECT_EQ(after_in_place, before);
      continue;
    }
    // Without this the second way would start from the cursor and cell the first one left, and
    // could agree with it by accident.
    restore(record, before);
    int32_t status = 0;
    int32_t at_position = 0;
    // The order is fixed: the cursor is placed, RPGVL fetches the value there into the value cell,
    // and RPCNVD converts the cell in place.
    LRCPOS(ld, record, position, at_position, status);
    ASSERT_FALSE(is_failure(status));
    int32_t bytes = 0;
    RPGVL(ld, record, c.code, 0, bytes, status);
    ASSERT_FALSE(is_failure(status));
    RPCNVD(kInternalDouble, status);
    ASSERT_FALSE(is_failure(status));
    EXPECT_EQ(after_in_place, cursor_and_cell(record));
    // Compared as bits, so that a difference in the sign of zero counts.
    EXPECT_EQ(std::bit_cast<uint64_t>(in_place),
              std::bit_cast<uint64_t>(value_cell().double_value()));
  }
}

TEST_F(LisFrameExtentsTest, EveryWordTheKeptExtentAndTheIndexDependOnChangesTheNextFrameAlike) {
  // Each case changes words after frame 1; `kept` tells whether the extent
  // kept from frame 1 still serves the record then.
  struct Case {
    std::string name;
    // Receives the frame type's descriptor, the unit's descriptor and the current record, all as
    // they stand after frame 1.
    std::function<void(int32_t d, int32_t ld, int32_t record)> change;
    bool kept = false;
  };
  const std::vector<Case> cases = {
      {"nothing", [](int32_t, int32_t, int32_t) {}, true},
      {"index code FSINGL",
       [](int32_t d, int32_t, int32_t) { frame_word(d, fd_words::kIndexCode) = kFsingl; }, true},
      {"index code 73 (the record's way)",
       [](int32_t d, int32_t, int32_t) { frame_word(d, fd_words::kIndexCode) = kLis32BitInteger; },
       true},
      {"index FSINGL, frame 2's value infinite",
       [](int32_t d, int32_t ld, int32_t record) {
         frame_word(d, fd_words::kIndexCode) = kFsingl;
         // IEEE plus infinity, written over the index of frame 2. The in-place read refuses it,
         // yet the extent still serves, since its words are unchanged and only the data differs.
         const std::array<uint8_t, 4> infinity = {0x7F, 0x80, 0x00, 0x00};
         std::memcpy(held_bytes(ld, record, kFrameBytes + 1), infinity.data(), infinity.size());
       },
       true},
      {"index FSINGL, frame 2's value NaN",
       [](int32_t d, int32_t ld, int32_t record) {
         frame_word(d, fd_words::kIndexCode) = kFsingl;
         // A NaN with the sign bit set, again a value the in-place read leaves to the record's
         // way.
         const std::array<uint8_t, 4> nan = {0xFF, 0xC0, 0x00, 0x00};
         std::memcpy(held_bytes(ld, record, kFrameBytes + 1), nan.data(), nan.size());
       },
       true},
      {"frames 4 bytes shorter (every index elsewhere)",
       [](int32_t d, int32_t, int32_t) { frame_word(d, fd_words::kFrameSize) -= 4; }, true},
      {"the record's cursor back at its first byte",
       [](int32_t, int32_t ld, int32_t record) {
         int32_t status = 0;
         int32_t at_position = 0;
         // Moves the cursor back from where frame 1 left it; the kept extent must serve wherever
         // in the record the cursor stands.
         LRCPOS(ld, record, 1, at_position, status);
       },
       true},
      {"the extent's data start 4 bytes on (the record moved in its buffer)",
       [](int32_t, int32_t, int32_t record) {
         // Two steps: the record's cursor word leads to the extent, and the extent's own word is
         // changed there.
         at(at(record, lr_words::kCursorExtent), extent_words::kDataStart) += 4;
       },
       false},
      {"the extent's data end 50 bytes back (frame 2 not held whole)",
       [](int32_t, int32_t, int32_t record) {
         at(at(record, lr_words::kCursorExtent), extent_words::kDataEnd) -= 50;
       },
       false},
      {"the extent's record position 4 on",
       [](int32_t, int32_t, int32_t record) {
         at(at(record, lr_words::kCursorExtent), extent_words::kPosition) += 4;
       },
       false},
      {"the physical record's buffer word another",
       [](int32_t, int32_t, int32_t record) {
         // One step further than the cases above: from the cursor to its extent, then to the
         // physical record that the extent names.
         const int32_t physical = at(at(record, lr_words::kCursorExtent), extent_words::kRecord);
         at(physical, pr_words::kBuffer) += 1;
       },
       false},
      {"a pointer value registered", [this](int32_t, int32_t, int32_t) { PVLOC(unrelated_); },
       false},
      {"the record spent: frame 2 from the next record, attached anew",
       [](int32_t d, int32_t, int32_t) {
         // With the frame number at the record's full count, the next NXTFRM has to attach another
         // record. The extent is still expected to serve, because that is asked about the old
         // record before the call.
         frame_word(d, fd_words::kFrameInRecord) = frame_word(d, fd_words::kFramesPerRecord);
       },
       true},
  };
  // Runs one case on a fresh unit: frame 1, the change, the drop if asked for, then two more
  // frames.
  const auto frames_2_and_3 = [this](const Case& c, bool drop) {
    std::array<Delivery, 2> deliveries;
    const int32_t d = open_bound();
    EXPECT_EQ(next_frame(d).status, 0);
    const int32_t ld = test::lu_descriptor_of(lu_);
    const int32_t record = frame_word(d, fd_words::kCurrentRecord);
    c.change(d, ld, record);
    if (drop) {
      // Dropped after the change, so that frame 2 must find its extent and plans anew from the
      // changed words.
      forget_lis_frame_extent();
      lis_move_plans.fill(LisMovePlan{});
    }
    // Asked before frame 2 is read, as reading may replace what is kept. After a drop the answer
    // must be no, whatever the case says.
    EXPECT_EQ(kept_lis_frame_extent.serves_later_lis_step(ld, record), !drop && c.kept);
    deliveries[0] = next_frame(d);
    deliveries[1] = next_frame(d);
    return deliveries;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::array<Delivery, 2> kept = frames_2_and_3(c, false);
    const std::array<Delivery, 2> dropped = frames_2_and_3(c, true);
    // The whole outcome is compared: status, values, cell, place in the record, kept failures and
    // signals.
    EXPECT_EQ(kept[0], dropped[0]);
    EXPECT_EQ(kept[1], dropped[1]);
  }
  // Unchanged, frames 2 and 3 are the file's.
  const std::array<Delivery, 2> plain = frames_2_and_3(cases[0], false);
  // The comparisons above would also pass if both runs were wrong alike, so here the values are
  // fixed: DEPT of frame 2 is 1000 + 2, and the last ARR element of frame 3 is 3 x 10 + 8 = 38.
  EXPECT_EQ(plain[0].status, 0);
  EXPECT_EQ(plain[0].held.dept, 1002.0);
  EXPECT_EQ(plain[1].held.gr, 3.0F);
  EXPECT_EQ(plain[1].held.arr[7], 38.0F);
}

}  // namespace
}  // namespace wellio::lis_frame_extents_test
