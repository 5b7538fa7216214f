// FMWRIT puts a DLIS frame whose values all go straight after its number in
// one room with the name and number: the file, the statuses, the signals,
// the frame descriptor's words and the value cell must be what the creation
// (FMCREA) and the puts one after the other make, frame by frame, also when
// a word that decision reads changes between two frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_creation.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/record_io/lu_release.h"

namespace wellio {
namespace whole_frame_puts_test {

using test::Signalled;
using test::signalled;

// What the bound variables hold.
struct Values {
  double depth = 0;
  double time = 0;
  float gr = 0;
  std::array<uint8_t, 3> flags{};
  std::array<float, 2> pair{};
  float unbound = 0;
};

void set_frame_values(Values& v, int f) {
  const auto n = static_cast<float>(f);
  v.depth = 1000.0 + 0.5 * f;
  v.time = 1.0 / (f + 3);
  // A zero now and then: VAX singles of zero take put_vsingl's way.
  v.gr = f % 7 == 0 ? 0.0F : n;
  v.flags = {static_cast<uint8_t>(f), 200, static_cast<uint8_t>(255 - f)};
  v.pair = {10 * n + 1, -(10 * n + 2)};
}

// What one frame's write leaves.
struct FrameState {
  int32_t status = 0;
  std::vector<Signalled> signals;
  std::vector<int32_t> descriptor_words;
  std::array<unsigned char, 8> cell_value{};
  int32_t cell_code = 0;
  bool operator==(const FrameState&) const = default;
};

// A change of the words between two frames; `d` the frame type's
// descriptor.
struct Change {
  std::string name;
  std::function<void(int32_t lu, int32_t ftid, int32_t d, Values& v)> apply;
  // Whether the frame after it goes in one room.
  bool whole = false;
};

class WholeFramePutsTest : public test::FrameWritingTest {
 protected:
  static constexpr int kFrames = 1000;
  static constexpr int kChangedFrame = 3;

  // A unit of DEPT (FDOUBL from a double), TIME (VSINGL from a double), GR
  // (FSINGL), FLAGS (three USHORTs) and PAIR (two VSINGLs), all bound: one
  // run of five kinds.
  int32_t bound_unit(int32_t& lu, Values& v) {
    const int32_t ftid = dlis_output(lu, {{.name = "DEPT", .code = 7},
                                          {.name = "TIME", .code = 6},
                                          {.name = "GR"},
                                          {.name = "FLAGS", .code = 15, .dimension = {3}},
                                          {.name = "PAIR", .code = 6, .dimension = {2}}});
    int32_t status = -1;
    DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &v.depth, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "TIME", 0, &v.time, "\"", 1, 1, nullptr, 43, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "GR", 0, &v.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "FLAGS", 0, v.flags.data(), "\"", 1, 3, nullptr, -1, 1, 0, status);
    EXPECT_EQ(status, 0);
    DFCGVR(lu, ftid, -1, -1, "PAIR", 0, v.pair.data(), "\"", 1, 2, nullptr, 42, 1, 0, status);
    EXPECT_EQ(status, 0);
    return ftid;
  }

  static FrameState state_after(int32_t status, int32_t d) {
    FrameState state;
    state.status = status;
    state.signals = signalled;
    signalled.clear();
    // The words that are not handles (two units' handles differ).
    for (const int32_t word :
         {fd_words::kFlags, fd_words::kCurrentRecord, fd_words::kChannelCount, fd_words::kFrameSize,
          fd_words::kFrameCount, fd_words::kLastFrameNumber, fd_words::kEncodedNameLength,
          fd_words::kHeaderBytes, fd_words::kFrameInRecord, fd_words::kTransferListACount}) {
      state.descriptor_words.push_back(frame_word(d, word));
    }
    std::memcpy(state.cell_value.data(), value_cell().value, state.cell_value.size());
    state.cell_code = value_cell().code;
    return state;
  }

  // A closed unit's visible records' lengths and segments: each segment's
  // header, and its body unless it is of an explicit record (whose origins
  // differ from unit to unit); a frame's first segment without the frame
  // type's name (whose origin differs too).
  struct Written {
    std::vector<int32_t> visible_lengths;
    std::vector<std::array<int32_t, 3>> headers;
    std::vector<Bytes> frame_bodies;
  };
  static Written written_in(const Bytes& file, int32_t name_length) {
    constexpr std::size_t kLabel = 80;
    constexpr int32_t kExplicit = 0x80;
    constexpr int32_t kPredecessor = 0x40;
    const auto be16 = [&](std::size_t at) { return file[at] << 8 | file[at + 1]; };
    Written written;
    for (std::size_t vr = kLabel; vr + 4 <= file.size();) {
      const int32_t length = be16(vr);
      written.visible_lengths.push_back(length);
      if (length < 4 || vr + static_cast<std::size_t>(length) > file.size()) break;
      for (std::size_t at = vr + 4; at + 4 <= vr + static_cast<std::size_t>(length);) {
        const int32_t segment = be16(at);
        const int32_t attributes = file[at + 2];
        written.headers.push_back({segment, attributes, file[at + 3]});
        if (segment < 4) break;
        if ((attributes & kExplicit) == 0) {
          const std::size_t skip = (attributes & kPredecessor) == 0 ? name_length : 0;
          const auto from = static_cast<std::ptrdiff_t>(std::min(at + 4 + skip, at + segment));
          written.frame_bodies.emplace_back(
              file.begin() + from, file.begin() + static_cast<std::ptrdiff_t>(at + segment));
        }
        at += static_cast<std::size_t>(segment);
      }
      vr += static_cast<std::size_t>(length);
    }
    return written;
  }

  // Writes kFrames frames, `change` applied before frame kChangedFrame;
  // `apart`: each frame created by FMCREA before FMWRIT puts it. The
  // states of the frames, then the unit written.
  std::vector<FrameState> write_frames(const Change& change, bool apart, Written& written) {
    int32_t lu = 0;
    Values v;
    const int32_t ftid = bound_unit(lu, v);
    const int32_t d = test::descriptor_of(lu, ftid);
    std::vector<FrameState> states;
    for (int f = 1; f <= kFrames; ++f) {
      if (f == kChangedFrame) change.apply(lu, ftid, d, v);
      set_frame_values(v, f);
      int32_t status = 0;
      if (apart) {
        FMCREA(lu, ftid, status);
        EXPECT_EQ(status, 0) << change.name << " frame " << f;
      }
      FMWRIT(lu, ftid, status);
      states.push_back(state_after(status, d));
    }
    const int32_t name_length = frame_word(d, fd_words::kEncodedNameLength);
    int32_t status = -1;
    CLSSU(lu, 0, status);
    EXPECT_EQ(status, 0);
    written = written_in(file_bytes("out.dlis"), name_length);
    RETDLU(lu, status);
    return states;
  }

  // Whether the frame after the change goes in one room; the frame is
  // then put by FMWRIT (again, where it was whole) and the LU given back.
  bool changed_frame_whole(const Change& change) {
    int32_t lu = 0;
    Values v;
    const int32_t ftid = bound_unit(lu, v);
    const int32_t d = test::descriptor_of(lu, ftid);
    int32_t status = 0;
    for (int f = 1; f < kChangedFrame; ++f) {
      set_frame_values(v, f);
      FMWRIT(lu, ftid, status);
      EXPECT_EQ(status, 0);
    }
    change.apply(lu, ftid, d, v);
    set_frame_values(v, kChangedFrame);
    bool whole = false;
    create_dlis_frame_with_values(test::lu_descriptor_of(lu), d, whole, status);
    EXPECT_EQ(status, 0) << change.name;
    FMWRIT(lu, ftid, status);
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    signalled.clear();
    return whole;
  }
};

// Each word the decision reads, changed between two frames.
std::vector<Change> changes() {
  return {
      {"nothing", [](int32_t, int32_t, int32_t, Values&) {}, true},
      {"the transfer off",
       [](int32_t, int32_t, int32_t d, Values&) {
         frame_word(d, fd_words::kFlags) |= fd_flags::kNoTransfer;
       }},
      {"list A to be made again: GR bound again",
       [](int32_t lu, int32_t ftid, int32_t, Values& v) {
         int32_t status = -1;
         DFCGVR(lu, ftid, -1, -1, "GR", 0, &v.gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
         EXPECT_LE(severity_of(status), 2);
       }},
      {"a one-byte number grows to two (positions shift)",
       [](int32_t, int32_t, int32_t d, Values&) {
         frame_word(d, fd_words::kLastFrameNumber) = 127;
       }},
      {"a two-byte number grows to four",
       [](int32_t, int32_t, int32_t d, Values&) {
         frame_word(d, fd_words::kLastFrameNumber) = 16383;
       }},
      {"a pointer value registered",
       [](int32_t, int32_t, int32_t, Values& v) { PVLOC(v.unbound); }},
      {"TIME and GR change places: runs apart",
       [](int32_t, int32_t, int32_t d, Values&) {
         const int32_t time =
             frame_word(frame_word(d, fd_words::kTransferListA), cv_words::kNextInList);
         const int32_t gr = frame_word(time, cv_words::kNextInList);
         const int32_t time_position = frame_word(time, cv_words::kFirstPosition);
         frame_word(time, cv_words::kFirstPosition) = frame_word(gr, cv_words::kFirstPosition);
         frame_word(gr, cv_words::kFirstPosition) = time_position;
       }},
      {"the name one byte shorter (positions shift)",
       [](int32_t, int32_t, int32_t d, Values&) {
         frame_word(d, fd_words::kEncodedNameLength) -= 1;
       }},
  };
}

TEST_F(WholeFramePutsTest, FramesInOneRoomAreWhatCreationAndPutsMake) {
  for (const Change& change : changes()) {
    Written whole;
    Written apart;
    const std::vector<FrameState> whole_states = write_frames(change, false, whole);
    const std::vector<FrameState> apart_states = write_frames(change, true, apart);
    ASSERT_EQ(whole_states.size(), apart_states.size()) << change.name;
    for (std::size_t f = 0; f < whole_states.size(); ++f) {
      EXPECT_EQ(whole_states[f], apart_states[f]) << change.name << " frame " << f + 1;
    }
    EXPECT_EQ(whole.visible_lengths, apart.visible_lengths) << change.name;
    EXPECT_EQ(whole.headers, apart.headers) << change.name;
    ASSERT_EQ(whole.frame_bodies.size(), apart.frame_bodies.size()) << change.name;
    for (std::size_t k = 0; k < whole.frame_bodies.size(); ++k) {
      EXPECT_EQ(whole.frame_bodies[k], apart.frame_bodies[k]) << change.name << " segment " << k;
    }
    // Where frames go in one room, some frame lies across two visible
    // records: the room for it was refused and it was put the other way.
    if (change.whole) {
      EXPECT_GT(whole.frame_bodies.size(), static_cast<std::size_t>(kFrames)) << change.name;
    }
  }
}

TEST_F(WholeFramePutsTest, OnlyAFrameWithNothingBetweenItsCreationAndPutsGoesInOneRoom) {
  for (const Change& change : changes()) {
    EXPECT_EQ(changed_frame_whole(change), change.whole) << change.name;
  }
}

}  // namespace whole_frame_puts_test
}  // namespace wellio
