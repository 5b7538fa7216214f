// A LIS frame that lies across two physical records is read in place in
// each of its two extents, and a binding's values across them with the
// record's gets. What it leaves is what the record's way leaves, binding
// by binding: a second unit on the same bytes, whose frame types move
// nothing themselves (FMSFTF), has each binding of list A moved by LRCPOS
// and move_binding_values at the delivery's physical frame and sample; the
// frame types delivered, values, statuses, kept failures, signals and the
// records' cursors and extents of the two compare equal at every
// delivery of the record, for a frame cut after each of its bytes, on
// buffered units and on units whose buffering was switched off, with the
// second physical record sound or broken.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/frame_value_moves.h"
#include "wellio/frames/lis_move_plans.h"
#include "wellio/frames/tests/frame_record_places.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/frames/tests/lis_frame_files.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/storage_units.h"

namespace wellio {
namespace lis_frames_across_extents_test {

namespace lisf = testsupport::lis;
using testsupport::Bytes;

constexpr uint8_t kLis16BitInteger = 79;
constexpr uint8_t kLis32BitInteger = 73;
constexpr uint8_t kLisByte = 66;

// What the bound variables hold: DEPT and TENS one LIS 68 value each into
// a REAL (a run of single values), ARR three into REALs, I16 two 16-bit integers byte-reversed, I32
// one 32-bit integer byte-reversed, BYT four bytes as they lie, LEN two LIS 68 values in feet into
// DOUBLEs in inches, WAVE one of its four samples into a REAL.
struct LisHeld {
  float dept = 0;
  float tens = 0;
  std::array<float, 3> arr{};
  std::array<int16_t, 2> i16{};
  int32_t i32 = 0;
  std::array<uint8_t, 4> byt{};
  std::array<double, 2> len{};
  float wave = 0;
  bool operator==(const LisHeld&) const = default;
};
void PrintTo(const LisHeld& held, std::ostream* out) {
  *out << "{dept " << held.dept << " tens " << held.tens << " arr " << held.arr[0] << " "
       << held.arr[1] << " " << held.arr[2] << " i16 " << held.i16[0] << " " << held.i16[1]
       << " i32 " << held.i32 << " byt " << int{held.byt[0]} << ".." << int{held.byt[3]} << " len "
       << held.len[0] << " " << held.len[1] << " wave " << held.wave << "}";
}

std::vector<lisf::DatumSpec> lis_across_channels() {
  std::vector<lisf::DatumSpec> channels = {
      test::lis_channel("DEPT", 1, 1, "F"), test::lis_channel("TENS"),
      test::lis_channel("ARR", 3),          test::lis_channel("I16", 1),
      test::lis_channel("I32", 1),          test::lis_channel("BYT", 1),
      test::lis_channel("LEN", 2, 1, "F"),  test::lis_channel("WAVE", 1, 4)};
  channels[3].representation_code = kLis16BitInteger;  // two 2-byte values in 4 bytes
  channels[4].representation_code = kLis32BitInteger;
  channels[5].representation_code = kLisByte;  // four bytes
  return channels;
}

// Frame f (from 1): DEPT = 100 + f, TENS = -(200 + f), ARR = f x 10 + element, I16 = -(f x
// 100 + element), I32 = f x 100000 + 7, BYT = element x 10 + f, LEN = f +
// element feet, WAVE = f x 1000 + sample (from 0).
Bytes lis_across_frame(int f) {
  Bytes frame;
  lisf::put_lis68(frame, static_cast<float>(100 + f));
  lisf::put_lis68(frame, static_cast<float>(-(200 + f)));
  for (int e = 1; e <= 3; ++e) lisf::put_lis68(frame, static_cast<float>(f * 10 + e));
  for (int e = 1; e <= 2; ++e) {
    const auto value = static_cast<uint16_t>(-(f * 100 + e));
    frame.push_back(static_cast<uint8_t>(value >> 8));
    frame.push_back(static_cast<uint8_t>(value & 0xFF));
  }
  const auto integer = static_cast<uint32_t>(f * 100000 + 7);
  for (int shift = 24; shift >= 0; shift -= 8)
    frame.push_back(static_cast<uint8_t>(integer >> shift));
  for (int e = 1; e <= 4; ++e) frame.push_back(static_cast<uint8_t>(e * 10 + f));
  for (int e = 1; e <= 2; ++e) lisf::put_lis68(frame, static_cast<float>(f + e));
  for (int s = 0; s < 4; ++s) lisf::put_lis68(frame, static_cast<float>(f * 1000 + s));
  return frame;
}

// How the physical record that holds the rest of the cut frame is broken.
enum class Break { kNone, kPastTheEnd, kNotContinuing };

// One data record of frames 1 to 3, frame 2 cut after its first `cut`
// bytes into a physical record of its own and the next. That next one's
// length runs past the end of the file (kPastTheEnd: the record ends with
// the first, and nothing follows), or it does not say it continues the
// record (kNotContinuing: the record layer takes it as the record's next
// extent after a logical-record header of its own).
Bytes lis_across_unit(std::size_t cut, Break broken) {
  lisf::LisFile unit({.max_physical_record_length = 1024});
  unit.record(lisf::kReelHeaderType, test::lis_reel_or_tape("REEL01"))
      .record(lisf::kTapeHeaderType, test::lis_reel_or_tape("TAPE01"))
      .record(lisf::kFileHeaderType, test::lis_file_header())
      .record(lisf::kDataFormatSpecificationType,
              lisf::dfsr_body(test::index_channel_entries(), lis_across_channels()));
  Bytes body;
  for (int f = 1; f <= 3; ++f) testsupport::put_bytes(body, lis_across_frame(f));
  const Bytes logical = lisf::logical_record(lisf::kNormalDataType, body);
  const auto at_cut =
      logical.begin() + static_cast<std::ptrdiff_t>(2 + lis_across_frame(1).size() + cut);
  unit.block(lisf::physical_record(lisf::kSuccessorContinuation, Bytes(logical.begin(), at_cut)));
  const Bytes rest(at_cut, logical.end());
  lisf::PhysicalOptions options;
  if (broken == Break::kPastTheEnd) options.length = static_cast<uint16_t>(rest.size() + 4 + 200);
  unit.block(lisf::physical_record(
      broken == Break::kNotContinuing ? 0 : lisf::kPredecessorContinuation, rest, options));
  if (broken != Break::kPastTheEnd) unit.record(lisf::kFileTrailerType, test::lis_file_header());
  return unit.bytes();
}

// What one delivery left.
struct LisDelivery {
  int32_t ftid = 0;
  LisHeld held;
  int32_t status = 0;
  std::array<test::RecordPlace, 2> places;  // of frame types "1" and "4"
  std::array<std::vector<std::array<int32_t, 2>>, 2> failures;
  std::vector<int32_t> codes;  // signalled
};

class LisFramesAcrossExtentsTest : public test::LisFrameTest {
 protected:
  struct Unit {
    int32_t lu = 0;
    std::array<int32_t, 2> ftids{};  // "1" and "4"
    LisHeld held;
  };

  // `unit` opened on the bytes, every channel bound, its buffering
  // switched off unless `buffered`.
  void open_bound(Unit& unit, const Bytes& bytes, const std::string& name, bool buffered) {
    unit.lu = lis_unit(bytes, name);
    if (!buffered) at(test::lu_descriptor_of(unit.lu), lu_words::kFlags) &= ~lu_flags::kBuffered;
    unit.ftids = {lis_ftid(unit.lu, 1), lis_ftid(unit.lu, 4)};
    const int32_t one = unit.ftids[0];
    LisHeld& h = unit.held;
    int32_t status = -1;
    DFCGVR(unit.lu, one, -1, -1, "DEPT", 0, &h.dept, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "TENS", 0, &h.tens, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "ARR", 0, h.arr.data(), "\"", 1, 3, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "I16", 0, h.i16.data(), "\"", 1, 2, nullptr, -4, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "I32", 0, &h.i32, "\"", 1, 1, nullptr, 41, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "BYT", 0, h.byt.data(), "\"", 1, 4, nullptr, -1, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, one, -1, -1, "LEN", 0, h.len.data(), "in", 1, 2, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftids[1], -1, -1, "WAVE", 0, &h.wave, "\"", 1, 1, nullptr, 42, 1, 0,
           status);
    EXPECT_EQ(status, 0);
  }

  static void close(const Unit& unit) { test::close_read_unit(unit.lu); }

  static LisDelivery what_is_left(const Unit& unit, int32_t ftid, int32_t status) {
    LisDelivery left{ftid, unit.held, status, {}, {}, {}};
    for (std::size_t t = 0; t < 2; ++t) {
      const int32_t d = test::descriptor_of(unit.lu, unit.ftids[t]);
      left.places[t] = test::record_place(d);
      left.failures[t] = test::kept_failures(d);
    }
    for (const test::Signalled& s : test::signalled) left.codes.push_back(s.code);
    return left;
  }

  static LisDelivery deliver_in_place(const Unit& unit) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    test::signalled.clear();
    NXTFRM(unit.lu, ftid, number, status);
    return what_is_left(unit, ftid, status);
  }

  // The next delivery of the reference unit: read with no moves, then each
  // binding of the frame type's list A moved the record's way at the
  // delivery's physical frame and sample, as the frame's moves would when
  // none can read in place; the status the frame read would end with.
  static LisDelivery deliver_the_records_way(const Unit& unit) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    test::signalled.clear();
    NXTFRM(unit.lu, ftid, number, status);
    if (is_failure(status) || status == frame_codes::kFrameNotFound) {
      return what_is_left(unit, ftid, status);
    }
    const int32_t ld = test::lu_descriptor_of(unit.lu);
    const int32_t d = test::descriptor_of(unit.lu, ftid);
    if (frame_word(d, fd_words::kTransferListA) == -1) {
      int32_t built = 0;
      SFMCVL(d, built);
    }
    const int32_t record = frame_word(d, fd_words::kCurrentRecord);
    const int32_t samples = std::max(int32_t{frame_word(d, fd_words::kSamples)}, 1);
    const int32_t n = frame_word(d, fd_words::kFrameInRecord);
    const int64_t q = (n - 1) / samples;
    const int64_t k = n - samples * q;
    int32_t kept = 0;
    int32_t failed = 0;
    for (const int32_t b : test::list_a(d)) {
      if (frame_word(b, cv_words::kPerFrame) <= 0) continue;
      const int32_t subfield = frame_word(b, cv_words::kSubfield);
      const int32_t entry = frame_word(subfield, sf_words::kEntry);
      const int64_t position = frame_word(subfield, sf_words::kPosition) +
                               q * frame_word(d, fd_words::kFrameSize) +
                               (k - 1) * frame_word(entry, fm_words::kChannelSize) +
                               frame_word(b, cv_words::kChannelOffset);
      int32_t at_position = 0;
      int32_t st = 0;
      LRCPOS(ld, record, static_cast<int32_t>(position), at_position, st);
      if (is_failure(st)) {
        keep_failed_move(d, ld, entry, subfield, b, 0, st);
        failed = st;
        break;
      }
      if (!move_binding_values(ld, d, record, b, st)) {
        failed = st;
        break;
      }
      if (st != 0 && (kept == 0 || is_failure(st))) kept = st;
    }
    if (failed != 0) {
      // The frame read's own report of a failed move.
      SIGNLII(GETEDT(), frame_codes::kUnexpectedFrameError, "FMNEXT", "II ", unit.lu, ftid);
      status = failed;
    } else if (kept != 0 && (status == 0 || is_failure(kept))) {
      status = kept;
    }
    return what_is_left(unit, ftid, status);
  }
};

TEST_F(LisFramesAcrossExtentsTest, AFrameCutAnywhereIsReadAsTheRecordsWayReadsIt) {
  const std::size_t frame_size = lis_across_frame(1).size();
  // A unit whose buffering was switched off is told so and buffered again
  // before the record is read: the same reads, one signal more (so the
  // broken records are read on buffered units only).
  struct Case {
    bool buffered;
    Break broken;
    // Frames of frame type "1" delivered and the status of the call that
    // ends the read; 0 where they hang on the spoilt bytes.
    std::size_t frames;
    int32_t last_status;
  };
  for (const Case c : {Case{true, Break::kNone, 3, frame_codes::kEndOfFile},
                       Case{false, Break::kNone, 3, frame_codes::kEndOfFile},
                       Case{true, Break::kPastTheEnd, 1, record_io_codes::kEndOfStorageSet},
                       Case{true, Break::kNotContinuing, 0, 0}}) {
    for (std::size_t cut = 1; cut < frame_size; ++cut) {
      SCOPED_TRACE((c.buffered ? "buffered" : "unbuffered") + std::string(", break ") +
                   std::to_string(static_cast<int>(c.broken)) + ", frame cut after byte " +
                   std::to_string(cut));
      const Bytes bytes = lis_across_unit(cut, c.broken);
      Unit in_place;
      Unit reference;
      open_bound(in_place, bytes, "in_place.lis", c.buffered);
      open_bound(reference, bytes, "reference.lis", c.buffered);
      for (const int32_t ftid : reference.ftids) {
        int32_t status = -1;
        FMSFTF(reference.lu, ftid, 0, status);
        EXPECT_EQ(status, 0);
      }
      // Every delivery of the record (a warning, such as a spoilt frame's
      // irregular index, delivers), up to the call that ends the read.
      std::vector<LisHeld> frame_type_one;
      std::vector<float> waves;
      int32_t last_status = 0;
      for (int delivery = 1;; ++delivery) {
        SCOPED_TRACE("delivery " + std::to_string(delivery));
        ASSERT_LE(delivery, 20);
        const LisDelivery read = deliver_in_place(in_place);
        const LisDelivery expected = deliver_the_records_way(reference);
        EXPECT_EQ(read.ftid, expected.ftid);
        EXPECT_EQ(read.held, expected.held);
        EXPECT_EQ(read.status, expected.status);
        EXPECT_EQ(read.places, expected.places);
        EXPECT_EQ(read.failures, expected.failures);
        EXPECT_EQ(read.codes, expected.codes);
        last_status = read.status;
        if (is_failure(last_status)) break;
        if (read.ftid == in_place.ftids[0]) frame_type_one.push_back(read.held);
        if (read.ftid == in_place.ftids[1]) waves.push_back(read.held.wave);
      }
      close(reference);
      close(in_place);
      EXPECT_TRUE(is_failure(last_status));
      // A record whose next physical record does not say it continues it
      // reads as its spoilt bytes fall (at some cuts it ends before its
      // first frame): there only the two ways' agreement is asked.
      if (c.frames == 0) continue;
      EXPECT_EQ(last_status, c.last_status);
      if (frame_type_one.size() != c.frames || waves.size() != 4 * c.frames) {
        ADD_FAILURE() << frame_type_one.size() << " frames and " << waves.size() << " samples";
        continue;
      }
      // The values as the file has them.
      for (int f = 1; f <= static_cast<int>(c.frames); ++f) {
        const LisHeld& held = frame_type_one[f - 1];
        EXPECT_EQ(held.dept, static_cast<float>(100 + f));
        EXPECT_EQ(held.tens, static_cast<float>(-(200 + f)));
        EXPECT_EQ(held.arr, (std::array<float, 3>{f * 10 + 1.0F, f * 10 + 2.0F, f * 10 + 3.0F}));
        EXPECT_EQ(held.i16, (std::array<int16_t, 2>{static_cast<int16_t>(-(f * 100 + 1)),
                                                    static_cast<int16_t>(-(f * 100 + 2))}));
        EXPECT_EQ(held.i32, f * 100000 + 7);
        EXPECT_EQ(held.byt, (std::array<uint8_t, 4>{
                                static_cast<uint8_t>(10 + f), static_cast<uint8_t>(20 + f),
                                static_cast<uint8_t>(30 + f), static_cast<uint8_t>(40 + f)}));
        // LEN in inches as the units' conversion gives them.
        EXPECT_NEAR(held.len[0], (f + 1) * 12.0, 1e-9);
        EXPECT_NEAR(held.len[1], (f + 2) * 12.0, 1e-9);
      }
      for (std::size_t w = 0; w < waves.size(); ++w) {
        EXPECT_EQ(waves[w], static_cast<float>((w / 4 + 1) * 1000 + w % 4)) << w;
      }
    }
  }
  EXPECT_EQ(test::pool_faults(), "");
}

// The frame holds every kind of binding the LIS moves know.
TEST_F(LisFramesAcrossExtentsTest, TheFrameBindsEveryKindOfMove) {
  Unit unit;
  open_bound(unit, lis_across_unit(1, Break::kNone), "kinds.lis", true);
  // Frame type "4" delivers first; list A of frame type "1" is built at
  // its first delivery.
  for (int32_t ftid = 0; ftid != unit.ftids[0];) {
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(unit.lu, ftid, number, status);
    ASSERT_EQ(status, 0);
  }
  bool one_byte = false;
  bool two_byte_reversed = false;
  bool four_byte_reversed = false;
  bool converted = false;
  for (const int32_t b : test::list_a(test::descriptor_of(unit.lu, unit.ftids[0]))) {
    const int32_t flags = frame_word(b, cv_words::kFlags);
    const int32_t size = frame_word(b, cv_words::kElementSize);
    one_byte |= (flags & cv_flags::kOneByteSame) != 0;
    two_byte_reversed |= (flags & cv_flags::kMultiByteSame) != 0 && size == 2;
    four_byte_reversed |= (flags & cv_flags::kMultiByteSame) != 0 && size == 4;
    converted |= (flags & cv_flags::kConverted) != 0;
  }
  EXPECT_TRUE(one_byte);
  EXPECT_TRUE(two_byte_reversed);
  EXPECT_TRUE(four_byte_reversed);
  EXPECT_TRUE(converted);
  // DEPT and TENS make a run of single values, read together.
  int32_t longest_run = 0;
  for (const PlannedLisMove& move :
       lis_move_plan(test::descriptor_of(unit.lu, unit.ftids[0])).moves()) {
    longest_run = std::max(longest_run, move.singles_in_run);
  }
  EXPECT_EQ(longest_run, 2);
  const std::vector<int32_t> waves = test::list_a(test::descriptor_of(unit.lu, unit.ftids[1]));
  ASSERT_EQ(waves.size(), 1u);
  EXPECT_EQ(frame_word(waves[0], cv_words::kPerFrame), 1);
  close(unit);
}

}  // namespace lis_frames_across_extents_test
}  // namespace wellio
