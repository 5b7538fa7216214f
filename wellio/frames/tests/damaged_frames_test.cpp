// FRAME and CHANNEL sets with bytes flipped or cut (fixed seed): every FRAME
// object the reader stores gets a descriptor or a status, every map a
// status, and what is built holds together: the pool stays whole, a map's
// frame size is the sum of its channels' sizes and every position lies
// within the frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/frame_release.h"
#include "wellio/frames/tests/frame_setup.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The sets a damaged unit starts from: channels of simple, compound and
// variable codes, arrays, two frames.
test::DlisUnitSpec sound_frames() {
  return {.channels = {{.name = {1, 0, "DEPT"}, .code = rp66::FDOUBL, .units = "m"},
                       {.name = {1, 0, "GR"},
                        .units = "gAPI",
                        .dimension = {2, 3},
                        .element_limit = {2, 3}},
                       {.name = {1, 0, "TIME"}, .code = rp66::DTIME},
                       {.name = {1, 0, "TAG"}, .code = rp66::IDENT},
                       {.name = {1, 1, "GR"}, .code = rp66::SNORM, .dimension = {4}}},
          .frames = {{.name = {1, 0, "F1"},
                      .channels = {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 0, "TIME"}, {1, 1, "GR"}},
                      .index_type = "BOREHOLE-DEPTH",
                      .spacing = 0.5,
                      .spacing_units = "m"},
                     {.name = {1, 0, "F2"}, .channels = {{1, 0, "TAG"}, {1, 0, "DEPT"}}}}};
}

// Flips a few bytes of a body, or cuts it short.
Bytes damaged(Bytes body, std::mt19937& random) {
  std::uniform_int_distribution<std::size_t> place(0, body.size() - 1);
  if (random() % 4 == 0) {
    body.resize(place(random));
    return body;
  }
  const int flips = 1 + static_cast<int>(random() % 3);
  for (int k = 0; k < flips; ++k) body[place(random)] ^= static_cast<uint8_t>(1 + random() % 255);
  return body;
}

class DamagedFramesTest : public test::FrameTest {
 protected:
  // Every FRAME object of the unit's first file named and mapped; what was
  // built checked.
  void map_all(const Bytes& bytes, int round) {
    int32_t file = -1;
    const int32_t lu = read_unit(bytes, &file, "damaged" + std::to_string(round) + ".dlis");
    int32_t walker = -1;
    int32_t status = -1;
    ALLACX(file, walker, status);
    int32_t found = -1;
    for (SFNSET(walker, "*", "FRAME", 2, found); found == 0;
         SFNSET(walker, "*", "FRAME", 1, found)) {
      int32_t walked = -1;
      for (SINOBJ(walker, walked); walked == 0; SNXOBJ(walker, 0, walked)) {
        int32_t ignored = 0;
        const int32_t ftid = IGTFT(lu, IGTOOR(walker, ignored), IGTOCN(walker, ignored),
                                   test::cursor_text_of(CGTOID, walker), status);
        if (ftid <= 0) {
          EXPECT_TRUE(is_failure(status));
          continue;
        }
        FMBFMP(lu, ftid, status);
        ++(is_failure(status) ? maps_refused : maps_built);
        check_map(test::descriptor_of(lu, ftid));
        test::index_definition(lu, ftid);
      }
    }
    DEAACX(walker, status);
    test::close_read_unit(lu);
  }

  int maps_built = 0;
  int maps_refused = 0;

  static void check_map(int32_t d) {
    if (frame_word(d, fd_words::kMapHandle) == 0) return;
    const int32_t header = frame_word(d, fd_words::kHeaderBytes);
    int64_t before = 0;
    for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
      const int32_t e = test::entry_of(d, slot);
      EXPECT_GE(frame_word(e, fm_words::kElements), 0);
      EXPECT_EQ(
          int64_t{frame_word(e, fm_words::kChannelSize)},
          int64_t{frame_word(e, fm_words::kElements)} * frame_word(e, fm_words::kElementSize));
      // Every subfield lies within the channel's first element, which
      // begins after the channels before it.
      for (int32_t s = 1; s <= frame_word(e, fm_words::kSubfieldCount); ++s) {
        const int64_t position = frame_word(test::subfield_of(e, s), sf_words::kPosition);
        EXPECT_GE(position, header + before);
        EXPECT_LE(position, header + before + frame_word(e, fm_words::kElementSize) + 1);
      }
      before += frame_word(e, fm_words::kChannelSize);
    }
    EXPECT_EQ(before, frame_word(d, fd_words::kFrameSize));
  }
};

TEST_F(DamagedFramesTest, DamagedSetsGiveStatusesAndWholeMaps) {
  const test::DlisUnitSpec sound = sound_frames();
  const Bytes channels = test::channel_set(sound.channels);
  const Bytes frames = test::frame_set(sound.frames);
  std::mt19937 random(2303);
  for (int round = 0; round < 100; ++round) {
    SCOPED_TRACE(round);
    dlis::DlisFile unit({.max_visible_record_length = 8192});
    unit.label();
    unit.logical_file(1);
    unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
    unit.eflr(dlis::kOriginType, test::origin_set({{}}));
    const bool channels_damaged = round % 2 == 0;
    unit.eflr(dlis::kChannelType, channels_damaged ? damaged(channels, random) : channels);
    unit.eflr(dlis::kFrameType, channels_damaged ? frames : damaged(frames, random));
    map_all(unit.bytes(), round);
  }
  EXPECT_EQ(test::pool_faults(), "");
  EXPECT_GT(maps_built, 0);
  EXPECT_GT(maps_refused, 0);
}

}  // namespace
}  // namespace wellio
