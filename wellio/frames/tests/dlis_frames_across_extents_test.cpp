// A DLIS frame that lies across two visible records is read in place in
// each of its two extents, and a binding's values across them with the
// record's gets alone. What it leaves is what the record's way leaves,
// binding by binding: a second unit on the same bytes, whose frame type
// moves nothing itself (FMSFTF), has each binding of list A moved by
// LR2POS and move_binding_values; the values, statuses, kept failures,
// signals and the record's cursor and extents of the two compare equal,
// for a frame cut after each of its bytes, on buffered units and on units
// that let the extents behind the cursor go, with the second visible
// record sound or broken.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testsupport/rp66_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/dlis_blocks_across_extents.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/frame_value_moves.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/frames/tests/frame_record_places.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/storage_units.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// What the bound variables hold: T and V byte-reversed FSINGLs into REALs,
// S two UNORMs byte-reversed into unsigned 2-byte integers, R four USHORTs
// as they lie, D two FSINGLs into DOUBLEs value by value, E two FSINGLs in
// feet into DOUBLEs in metres.
struct AcrossHeld {
  float t = 0;
  std::array<float, 3> v{};
  std::array<uint16_t, 2> s{};
  std::array<uint8_t, 4> r{};
  std::array<double, 2> d{};
  std::array<double, 2> e{};
  bool operator==(const AcrossHeld&) const = default;
};
void PrintTo(const AcrossHeld& held, std::ostream* out) {
  *out << "{t " << held.t << " v " << held.v[0] << " " << held.v[1] << " " << held.v[2] << " s "
       << held.s[0] << " " << held.s[1] << " r " << int{held.r[0]} << ".." << int{held.r[3]}
       << " d " << held.d[0] << " " << held.d[1] << " e " << held.e[0] << " " << held.e[1] << "}";
}

// Frame f's body (from 1): T = f + 0.5, V = f x 10 + element, S = f x 100
// + element, R = element x 10 + f, D = f x 1000 + element, E = f + element
// feet.
Bytes across_frame_body(int f) {
  Bytes body = test::frame_record_head("F1", static_cast<uint32_t>(f));
  rp66::put_fsingl(body, static_cast<float>(f) + 0.5F);
  for (int e = 1; e <= 3; ++e) rp66::put_fsingl(body, static_cast<float>(f * 10 + e));
  for (int e = 1; e <= 2; ++e) {
    const auto value = static_cast<uint16_t>(f * 100 + e);
    body.push_back(static_cast<uint8_t>(value >> 8));
    body.push_back(static_cast<uint8_t>(value & 0xFF));
  }
  for (int e = 1; e <= 4; ++e) body.push_back(static_cast<uint8_t>(e * 10 + f));
  for (int e = 1; e <= 2; ++e) rp66::put_fsingl(body, static_cast<float>(f * 1000 + e));
  for (int e = 1; e <= 2; ++e) rp66::put_fsingl(body, static_cast<float>(f + e));
  return body;
}

// Frames 1 and 3 whole, frame 2 cut after its first `cut` bytes into a
// segment of a visible record of its own and one of the next, which is
// broken (not marked as a visible record) when `broken`.
Bytes across_unit(std::size_t cut, bool broken) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, test::origin_set({{}}));
  unit.eflr(
      dlis::kChannelType,
      test::channel_set(
          {{.name = {1, 0, "T"}},
           {.name = {1, 0, "V"}, .dimension = {3}, .element_limit = {3}},
           {.name = {1, 0, "S"}, .code = rp66::UNORM, .dimension = {2}, .element_limit = {2}},
           {.name = {1, 0, "R"}, .code = rp66::USHORT, .dimension = {4}, .element_limit = {4}},
           {.name = {1, 0, "D"}, .dimension = {2}, .element_limit = {2}},
           {.name = {1, 0, "E"}, .units = "ft", .dimension = {2}, .element_limit = {2}}}));
  unit.eflr(
      dlis::kFrameType,
      test::frame_set(
          {{.name = {1, 0, "F1"},
            .channels = {
                {1, 0, "T"}, {1, 0, "V"}, {1, 0, "S"}, {1, 0, "R"}, {1, 0, "D"}, {1, 0, "E"}}}}));
  unit.iflr(dlis::kFrameDataType, across_frame_body(1));
  const Bytes second = across_frame_body(2);
  const auto at_cut = second.begin() + static_cast<std::ptrdiff_t>(cut);
  unit.block(dlis::visible_record(
      {dlis::segment(dlis::kSuccessor, dlis::kFrameDataType, Bytes(second.begin(), at_cut))}));
  unit.block(dlis::visible_record(
      {dlis::segment(dlis::kPredecessor, dlis::kFrameDataType, Bytes(at_cut, second.end()))},
      {.marker = static_cast<uint8_t>(broken ? 0x00 : 0xFF)}));
  unit.iflr(dlis::kFrameDataType, across_frame_body(3));
  return unit.bytes();
}

// What a frame read left.
struct FrameRead {
  AcrossHeld held;
  int32_t status = 0;
  test::RecordPlace place;
  std::vector<std::array<int32_t, 2>> failures;  // each binding's kept status and element
  std::vector<int32_t> codes;                    // signalled
};

class DlisFramesAcrossExtentsTest : public test::FrameTest {
 protected:
  struct Unit {
    int32_t lu = 0;
    int32_t ftid = 0;
    int32_t d = 0;
    AcrossHeld held;
  };

  // `unit` opened on the bytes, every channel bound, the LU's extents let
  // go behind the cursor unless `buffered`.
  void open_bound(Unit& unit, const Bytes& bytes, const std::string& name, bool buffered) {
    unit.lu = read_unit(bytes, nullptr, name);
    if (!buffered) at(test::lu_descriptor_of(unit.lu), lu_words::kFlags) &= ~lu_flags::kBuffered;
    unit.ftid = ftid_of(unit.lu, "F1");
    unit.d = test::descriptor_of(unit.lu, unit.ftid);
    AcrossHeld& h = unit.held;
    int32_t status = -1;
    DFCGVR(unit.lu, unit.ftid, -1, -1, "T", 0, &h.t, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftid, -1, -1, "V", 0, h.v.data(), "\"", 1, 3, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftid, -1, -1, "S", 0, h.s.data(), "\"", 1, 2, nullptr, -3, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftid, -1, -1, "R", 0, h.r.data(), "\"", 1, 4, nullptr, -1, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftid, -1, -1, "D", 0, h.d.data(), "\"", 1, 2, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(unit.lu, unit.ftid, -1, -1, "E", 0, h.e.data(), "m", 1, 2, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
  }

  static void close(const Unit& unit) { test::close_read_unit(unit.lu); }

  static int32_t next_frame(const Unit& unit) {
    int32_t ftid = 0;
    int32_t number = 0;
    int32_t status = -1;
    NXTFRM(unit.lu, ftid, number, status);
    return status;
  }

  static FrameRead what_is_left(const Unit& unit, int32_t status) {
    FrameRead read{unit.held, status, test::record_place(unit.d), test::kept_failures(unit.d), {}};
    for (const test::Signalled& s : test::signalled) read.codes.push_back(s.code);
    return read;
  }

  // Frame 2 of the reference unit: read with no moves, then each binding
  // of list A moved the record's way, as the frame's moves would when
  // none can read in place; the status the frame read would end with.
  static FrameRead read_the_records_way(const Unit& unit) {
    int32_t status = -1;
    FMSFTF(unit.lu, unit.ftid, 0, status);
    EXPECT_EQ(status, 0);
    status = next_frame(unit);
    if (is_failure(status)) return what_is_left(unit, status);
    const int32_t ld = test::lu_descriptor_of(unit.lu);
    const int32_t record = frame_word(unit.d, fd_words::kCurrentRecord);
    int32_t moved = 0;
    for (const int32_t b : test::list_a(unit.d)) {
      if (frame_word(b, cv_words::kPerFrame) == 0) continue;
      int32_t at_position = 0;
      LR2POS(ld, record, frame_word(b, cv_words::kFirstPosition), at_position, moved);
      if (is_failure(moved)) {
        const int32_t subfield = frame_word(b, cv_words::kSubfield);
        keep_failed_move(unit.d, ld, frame_word(subfield, sf_words::kEntry), subfield, b, 0, moved);
        break;
      }
      if (!move_binding_values(ld, unit.d, record, b, moved)) break;
    }
    if (is_failure(moved)) {
      // The frame read's own report of a failed move.
      SIGNLII(GETEDT(), frame_codes::kUnexpectedFrameError, "FMNEXT", "II ", unit.lu, unit.ftid);
      status = moved;
    } else if (moved != 0) {
      status = moved;
    }
    return what_is_left(unit, status);
  }
};

TEST_F(DlisFramesAcrossExtentsTest, AFrameCutAnywhereIsReadAsTheRecordsWayReadsIt) {
  const Bytes whole = across_frame_body(2);
  AcrossHeld second;
  second.t = 2.5F;
  second.v = {21.0F, 22.0F, 23.0F};
  second.s = {201, 202};
  second.r = {12, 22, 32, 42};
  second.d = {2001.0, 2002.0};
  struct Case {
    bool buffered;
    bool broken;
  };
  // A broken record stops a buffered unit's read of the frame record as
  // a whole, before any move; on an unbuffered unit the move that reaches
  // it fails.
  for (const Case c : {Case{true, false}, Case{false, false}, Case{false, true}}) {
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      SCOPED_TRACE((c.buffered ? "buffered" : "unbuffered") +
                   std::string(c.broken ? ", broken" : "") + ", frame cut after byte " +
                   std::to_string(cut));
      const Bytes bytes = across_unit(cut, c.broken);
      Unit in_place;
      Unit reference;
      open_bound(in_place, bytes, "in_place.dlis", c.buffered);
      open_bound(reference, bytes, "reference.dlis", c.buffered);
      ASSERT_EQ(next_frame(in_place), 0);
      ASSERT_EQ(next_frame(reference), 0);
      if (cut == 1 && !c.broken) {
        // The binding kinds the plan knows, each in the case.
        const std::vector<int32_t> bindings = test::list_a(in_place.d);
        ASSERT_EQ(bindings.size(), 6u);
        int32_t kinds = 0;
        bool two_byte_reversed = false;
        for (const int32_t b : bindings) {
          const int32_t flags = frame_word(b, cv_words::kFlags);
          kinds |= flags;
          if ((flags & cv_flags::kMultiByteSame) != 0 &&
              frame_word(b, cv_words::kElementSize) == 2) {
            two_byte_reversed = true;
          }
        }
        EXPECT_NE(kinds & cv_flags::kOneByteSame, 0);
        EXPECT_TRUE(two_byte_reversed);
        EXPECT_NE(kinds & cv_flags::kConverted, 0);
      }
      test::signalled.clear();
      const int32_t status = next_frame(in_place);
      const FrameRead read = what_is_left(in_place, status);
      test::signalled.clear();
      const FrameRead expected = read_the_records_way(reference);
      EXPECT_EQ(read.held, expected.held);
      EXPECT_EQ(read.status, expected.status);
      EXPECT_EQ(read.place, expected.place);
      EXPECT_EQ(read.failures, expected.failures);
      EXPECT_EQ(read.codes, expected.codes);
      close(reference);
      if (c.broken) {
        EXPECT_TRUE(is_failure(read.status));
        close(in_place);
        continue;
      }
      EXPECT_EQ(read.status, 0);
      // E in metres as the units' conversion gives them.
      EXPECT_NEAR(read.held.e[0], 3 * 0.3048, 1e-6);
      EXPECT_NEAR(read.held.e[1], 4 * 0.3048, 1e-6);
      second.e = read.held.e;
      EXPECT_EQ(read.held, second);
      // The frame after it, whole, as the file has it.
      EXPECT_EQ(next_frame(in_place), 0);
      EXPECT_EQ(in_place.held.t, 3.5F);
      EXPECT_NEAR(in_place.held.e[1], 5 * 0.3048, 1e-6);
      close(in_place);
    }
  }
  EXPECT_EQ(test::pool_faults(), "");
}

// The pool's words in use and what the bound variables hold: all a
// block's move may change.
struct MoveState {
  std::size_t words = 0;
  std::unique_ptr<int32_t[]> pool;
  AcrossHeld held;

  // The pool's words up to the last 1,024 that are not all 0 (a move takes
  // none beyond them).
  static std::size_t used_words() {
    constexpr std::size_t kChunk = 1024;
    static const std::vector<int32_t> zeros(kChunk, 0);
    std::size_t end = kLibraryPoolWords / kChunk * kChunk;
    while (end > 0 && std::memcmp(library_pool() + end - kChunk, zeros.data(),
                                  kChunk * sizeof(int32_t)) == 0) {
      end -= kChunk;
    }
    return end;
  }
  // Keeps the pool's first `count` words and the held values (the room
  // kept for the next save: the test saves a state some thousand times).
  void save(std::size_t count, const AcrossHeld& values) {
    if (words != count) pool = std::make_unique_for_overwrite<int32_t[]>(count);
    words = count;
    std::memcpy(pool.get(), library_pool(), words * sizeof(int32_t));
    held = values;
  }
  void restore(AcrossHeld& into) const {
    std::memcpy(library_pool(), pool.get(), words * sizeof(int32_t));
    // Words put back behind frame_word's back: the plans made since must
    // not hold.
    ++frame_word_change_count;
    into = held;
  }
  bool operator==(const MoveState& other) const {
    return words == other.words && held == other.held &&
           std::memcmp(pool.get(), other.pool.get(), words * sizeof(int32_t)) == 0;
  }
};

// The step for a block across two extents against the record's way on the
// same bytes: frame 2 read with no moves on a buffered unit, cut after each
// byte, then for each block binding (raw, 2- and 4-byte reversed) and each
// change of a word the step decides by, the step taken on the state and the
// state put back for LR2POS and the block's gets. Taken, the pool and the
// values must be the same both ways; not taken, nothing may have changed.
TEST_F(DlisFramesAcrossExtentsTest, ABlockAcrossTwoExtentsMovesAsTheRecordsGetsMoveIt) {
  struct Change {
    const char* what;
    bool may_take;
    std::function<void(int32_t ld, int32_t record, int32_t binding, int32_t& position)> apply;
  };
  const auto cursor_extent = [](int32_t record) { return at(record, lr_words::kCursorExtent); };
  const auto block_bytes = [](int32_t b) {
    return (frame_word(b, cv_words::kFlags) & cv_flags::kOneByteSame) != 0
               ? frame_word(b, cv_words::kBlockBytes)
               : frame_word(b, cv_words::kPerFrame) * frame_word(b, cv_words::kElementSize);
  };
  const std::vector<Change> changes = {
      {"as read", true, [](int32_t, int32_t, int32_t, int32_t&) {}},
      {"extent not going on", false,
       [&](int32_t, int32_t r, int32_t, int32_t&) {
         at(cursor_extent(r), extent_words::kAttributes) &= ~segment_bits::kSuccessor;
       }},
      {"next extent not linked", false,
       [&](int32_t, int32_t r, int32_t, int32_t&) {
         at(cursor_extent(r), extent_words::kLink) = 0;
       }},
      {"output unit", false,
       [](int32_t ld, int32_t, int32_t, int32_t&) {
         at(ld, lu_words::kFlags) |= lu_flags::kOutput;
       }},
      {"LIS unit", false,
       [](int32_t ld, int32_t, int32_t, int32_t&) { at(ld, lu_words::kFlags) |= lu_flags::kLis; }},
      {"block before the cursor", false,
       [](int32_t, int32_t r, int32_t, int32_t& position) {
         position = at(r, lr_words::kCursorPosition) - 1;
       }},
      {"next extent one byte short of the block", false,
       [&](int32_t, int32_t r, int32_t b, int32_t& position) {
         const int32_t c = cursor_extent(r);
         const int32_t n = at(c, extent_words::kLink);
         const int32_t next_first = at(c, extent_words::kPosition) + at(c, extent_words::kDataBytes);
         if (n != 0) at(n, extent_words::kDataBytes) = position + block_bytes(b) - next_first - 1;
       }},
      {"extent's data limit one byte shorter", true,
       [&](int32_t, int32_t r, int32_t, int32_t&) {
         at(cursor_extent(r), extent_words::kDataLimit) -= 1;
       }},
      {"block moved one byte on", true,
       [](int32_t, int32_t, int32_t, int32_t& position) { position += 1; }},
  };
  const Bytes whole = across_frame_body(2);
  int32_t taken_raw = 0;
  int32_t taken_reversed[5] = {};
  MoveState read;
  MoveState before;
  MoveState after_step;
  MoveState records_way;
  for (std::size_t cut = 1; cut < whole.size(); ++cut) {
    const Bytes bytes = across_unit(cut, false);
    Unit unit;
    open_bound(unit, bytes, "blocks.dlis", true);
    ASSERT_EQ(next_frame(unit), 0);
    int32_t status = -1;
    FMSFTF(unit.lu, unit.ftid, 0, status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(next_frame(unit), 0);
    const int32_t ld = test::lu_descriptor_of(unit.lu);
    const int32_t record = frame_word(unit.d, fd_words::kCurrentRecord);
    const std::size_t words = MoveState::used_words();
    read.save(words, unit.held);
    for (const int32_t b : test::list_a(unit.d)) {
      const int32_t flags = frame_word(b, cv_words::kFlags);
      const int32_t size = frame_word(b, cv_words::kElementSize);
      const int32_t per_frame = frame_word(b, cv_words::kPerFrame);
      // The changes are tried on the blocks the step takes as read.
      for (const Change& change : changes) {
        SCOPED_TRACE("frame cut after byte " + std::to_string(cut) + ", binding of flags " +
                     std::to_string(flags) + ", " + change.what);
        read.restore(unit.held);
        int32_t position = frame_word(b, cv_words::kFirstPosition);
        change.apply(ld, record, b, position);
        before.save(words, unit.held);
        const bool taken = move_block_across_extents(ld, record, b, position);
        after_step.save(words, unit.held);
        if (!taken) {
          EXPECT_TRUE(after_step == before);
          if (&change == &changes.front()) break;
          continue;
        }
        EXPECT_TRUE(change.may_take);
        if ((flags & cv_flags::kOneByteSame) != 0) {
          ++taken_raw;
        } else {
          ++taken_reversed[size];
        }
        before.restore(unit.held);
        int32_t at_position = 0;
        int32_t moved = -1;
        LR2POS(ld, record, position, at_position, moved);
        ASSERT_EQ(moved, 0);
        int32_t count = 0;
        if ((flags & cv_flags::kOneByteSame) != 0) {
          const int32_t block = frame_word(b, cv_words::kBlockBytes);
          LRGPBL(ld, record, block, 0, count, known_channel_variable_bytes(b, block).bytes, moved);
        } else {
          uint8_t* to = known_channel_variable_bytes(b, int64_t{per_frame} * size).bytes;
          get_reversed_elements(ld, record, per_frame, size, to, count, moved);
        }
        EXPECT_EQ(moved, 0);
        records_way.save(words, unit.held);
        EXPECT_TRUE(after_step == records_way);
      }
    }
    read.restore(unit.held);
    close(unit);
  }
  // Each kind of block lay across the two extents in some cut.
  EXPECT_GT(taken_raw, 0);
  EXPECT_GT(taken_reversed[2], 0);
  EXPECT_GT(taken_reversed[4], 0);
  EXPECT_EQ(test::pool_faults(), "");
}

}  // namespace
}  // namespace wellio
