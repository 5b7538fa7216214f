// DLIS frames written from bound channel variables: the FDATA records, the
// frame numbers, creation and flushing, failures, and the values read back
// through NXTFRM.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "testsupport/rp66_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_writing_setup.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// These tests take one path: dlis_output makes the unit and writes its sets, the DFC routines bind
// variables by address, and each FMWRIT takes whatever those variables hold at that moment. The
// result is checked as raw record bodies from frame_bodies, as values moved back by NXTFRM, or
// both. frame_bodies closes the output unit, so it or CLSSU has to run before read_back opens the
// file.
class DlisFrameWritingTest : public test::FrameWritingTest {
 protected:
  // The body the fixture builder writes for frame `number` of "F" with
  // these channel bytes.
  static Bytes body_of(int32_t origin, uint32_t number, const Bytes& values = {}) {
    // The name is the origin, copy number 0 and "F", which matches the default name that
    // dlis_output gives its frame. With no values the result is just the head of a frame record,
    // and several tests use its length to find where the values start.
    return testsupport::dlis::frame_data_body({static_cast<uint32_t>(origin), 0, "F"}, number, values);
  }
  // The origin is part of the frame type's name in every record, and it also picks out the frame
  // type when the file is read back.
  static int32_t origin_of(int32_t lu, int32_t ftid) {
    return frame_word(test::descriptor_of(lu, ftid), fd_words::kOrigin);
  }
  // Reads the unit written back through an input LU: the LU, the FTID of
  // "F".
  int32_t read_back(int32_t origin, int32_t& ftid) {
    // The bytes of the finished file are given to a second unit under another name, so the input
    // LU has descriptors and bindings of its own.
    const int32_t in = read_unit(file_bytes("out.dlis"), nullptr, "back.dlis");
    ftid = ftid_of(in, "F", nullptr, origin);
    EXPECT_GT(ftid, 0);
    return in;
  }
};

// With no variable bound the channel's value is left out, and the record ends after the frame
// number. FMWRIT is called without FMCREA, so it creates the frame itself.
TEST_F(DlisFrameWritingTest, AFrameTypeWithoutBindingsWritesItsNameAndNumber) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}});
  const int32_t origin = origin_of(lu, ftid);
  int32_t status = -1;
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  // Two writes give a frame count of 2, and the current-frame flag is down again because FMWRIT
  // leaves no frame open behind it.
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_EQ(frame_word(d, fd_words::kFrameCount), 2);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kCurrentFrame));
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 2u);
  EXPECT_EQ(testsupport::to_hex(bodies[0]), testsupport::to_hex(body_of(origin, 1)));
  EXPECT_EQ(testsupport::to_hex(bodies[1]), testsupport::to_hex(body_of(origin, 2)));
}

TEST_F(DlisFrameWritingTest, SingleBlockedAndIdentChannelsReadBackValueForValue) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "DEPT", .code = 7, .units = "m"},
                                        {.name = "GR"},
                                        {.name = "A1"},
                                        {.name = "A2"},
                                        {.name = "TOOL", .code = 19},
                                        {.name = "FLAGS", .code = 15, .dimension = {3}}});
  const int32_t origin = origin_of(lu, ftid);
  double depth = 0.0;
  float gr = 0.0F;
  std::array<float, 2> pair{};
  std::array<char, 8> tool{};
  std::array<uint8_t, 3> flags{};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "DEPT", 0, &depth, "\"", 1, 1, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "GR", 0, &gr, "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  // One call binds two neighbouring channels to one array: pair[0] goes to A1 and pair[1] to A2,
  // as the expected bytes below show.
  DFCBRV(lu, ftid, -1, -1, "A1", pair.data(), "\"", 2, 2, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  DFCCVR(lu, ftid, -1, -1, "TOOL", 0, tool.data(), 8, "\"", 1, 1, nullptr, 44, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "FLAGS", 0, flags.data(), "\"", 1, 3, nullptr, -1, 1, 0, status);
  ASSERT_EQ(status, 0);
  // "TOOLNAME" fills the 8-character element exactly and "" leaves it all blank, so both ends of
  // the length range are covered. A longer text would run past the array in the copy below.
  const std::array<std::string, 5> tools = {"AB", "TOOLNAME", "", "X", "LONGER"};
  for (int n = 0; n < 5; ++n) {
    depth = 1000.0 + 0.5 * n;
    gr = 10.0F * static_cast<float>(n);
    // For n = 0 the second value is -0.0F, whose sign bit is set. The expected bytes therefore
    // need put_fsingl(-0.0F), not 0.0F.
    pair = {static_cast<float>(n), -static_cast<float>(n)};
    tool.fill(' ');
    std::copy(tools[static_cast<std::size_t>(n)].begin(), tools[static_cast<std::size_t>(n)].end(), tool.begin());
    // The values 200 and 255 - n are above 127, so reading them as signed bytes would show up. For
    // n = 4 the flags are 4, 200 and 251.
    flags = {static_cast<uint8_t>(n), 200, static_cast<uint8_t>(255 - n)};
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0) << n;
  }
  // This closes the output unit, which must happen before read_back further down takes the file's
  // bytes.
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 5u);
  // The first frame as the fixture builder writes it.
  Bytes values;
  rp66::put_fdoubl(values, 1000.0);
  rp66::put_fsingl(values, 0.0F);
  rp66::put_fsingl(values, 0.0F);
  rp66::put_fsingl(values, -0.0F);
  // A fixed-length text goes whole, its blanks with it.
  rp66::put_ident(values, "AB      ");
  for (const uint8_t b : {0, 200, 255}) rp66::put_ushort(values, b);
  EXPECT_EQ(testsupport::to_hex(bodies[0]), testsupport::to_hex(body_of(origin, 1, values)));

  int32_t in_ftid = 0;
  const int32_t in = read_back(origin, in_ftid);
  double depth_in = 0.0;
  float gr_in = 0.0F;
  std::array<float, 2> pair_in{};
  std::array<char, 8> tool_in{};
  std::array<uint8_t, 3> flags_in{};
  DFCGVR(in, in_ftid, -1, -1, "DEPT", 0, &depth_in, "\"", 1, 1, nullptr, 43, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "GR", 0, &gr_in, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCBRV(in, in_ftid, -1, -1, "A1", pair_in.data(), "\"", 2, 2, nullptr, 42, 1, 0, status);
  DFCCVR(in, in_ftid, -1, -1, "TOOL", 0, tool_in.data(), 8, "\"", 1, 1, nullptr, 44, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "FLAGS", 0, flags_in.data(), "\"", 1, 3, nullptr, -1, 1, 0, status);
  for (int n = 0; n < 5; ++n) {
    int32_t read_ftid = 0;
    int32_t number = 0;
    NXTFRM(in, read_ftid, number, status);
    ASSERT_EQ(status, 0) << n;
    EXPECT_EQ(number, n + 1);
    EXPECT_EQ(depth_in, 1000.0 + 0.5 * n);
    EXPECT_EQ(gr_in, 10.0F * static_cast<float>(n));
    // Float equality treats -0.0F and 0.0F as equal, so for n = 0 the sign is proved by the byte
    // comparison above and not here.
    EXPECT_EQ(pair_in, (std::array<float, 2>{static_cast<float>(n), -static_cast<float>(n)}));
    std::string expected_tool = tools[static_cast<std::size_t>(n)];
    // The short names come back padded with blanks to 8 characters, so the expected text is padded
    // the same way: "X" becomes "X" and seven blanks.
    expected_tool.resize(8, ' ');
    EXPECT_EQ(std::string(tool_in.data(), 8), expected_tool);
    EXPECT_EQ(flags_in, (std::array<uint8_t, 3>{static_cast<uint8_t>(n), 200, static_cast<uint8_t>(255 - n)}));
  }
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(DlisFrameWritingTest, AFrameLongerThanItsSegmentsIsWrittenAndReadBackWhole) {
  // Twelve 512-sample arrays make a 24 KB frame: the values that follow
  // one another cannot all go into the segment the cursor stands in, so
  // they go binding by binding, some across two segments.
  constexpr int kChannels = 12;
  constexpr int kSamples = 512;
  constexpr int kFrames = 3;
  std::vector<test::OutputChannel> channels;
  for (int c = 1; c <= kChannels; ++c) {
    channels.push_back({.name = "A" + std::to_string(c), .dimension = {kSamples}});
  }
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, channels);
  const int32_t origin = origin_of(lu, ftid);
  // Each frame, channel and sample gets a value of its own, so a sample in the wrong place cannot
  // match by chance: k stays below 600, and c * 600 + k reaches at most 7111, below 10000. The
  // largest value, 37111 * 0.25 = 9277.75, is exact in a float, so equality can be used.
  auto value = [](int n, int c, int k) { return static_cast<float>(n * 10000 + c * 600 + k) * 0.25F; };
  std::vector<std::vector<float>> out(kChannels, std::vector<float>(kSamples));
  int32_t status = -1;
  for (int c = 0; c < kChannels; ++c) {
    // The binding keeps the address of the vector's storage. The loop below has to overwrite the
    // samples in place, because resizing or replacing a vector would leave the binding on old
    // storage.
    DFCGVR(lu, ftid, -1, -1, channels[c].name, 0, out[c].data(), "\"", 1, kSamples, nullptr, 42, 1,
           0, status);
    ASSERT_EQ(status, 0) << c;
  }
  for (int n = 1; n <= kFrames; ++n) {
    for (int c = 0; c < kChannels; ++c) {
      for (int k = 0; k < kSamples; ++k) out[c][k] = value(n, c, k);
    }
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0) << n;
  }
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), static_cast<std::size_t>(kFrames));
  for (int n = 1; n <= kFrames; ++n) {
    Bytes values;
    for (int c = 0; c < kChannels; ++c) {
      for (int k = 0; k < kSamples; ++k) rp66::put_fsingl(values, value(n, c, k));
    }
    // Comparing with == keeps a failure short: it prints the frame number, not two hex dumps of a
    // 24 KB record.
    EXPECT_TRUE(bodies[n - 1] == body_of(origin, static_cast<uint32_t>(n), values)) << n;
  }

  int32_t in_ftid = 0;
  const int32_t in = read_back(origin, in_ftid);
  std::vector<std::vector<float>> back(kChannels, std::vector<float>(kSamples));
  for (int c = 0; c < kChannels; ++c) {
    DFCGVR(in, in_ftid, -1, -1, channels[c].name, 0, back[c].data(), "\"", 1, kSamples, nullptr,
           42, 1, 0, status);
    ASSERT_EQ(status, 0) << c;
  }
  for (int n = 1; n <= kFrames; ++n) {
    int32_t read_ftid = 0;
    int32_t number = 0;
    NXTFRM(in, read_ftid, number, status);
    ASSERT_EQ(status, 0) << n;
    for (int c = 0; c < kChannels; ++c) {
      for (int k = 0; k < kSamples; ++k) {
        // ASSERT stops at the first wrong sample. There are 3 * 12 * 512 = 18432 comparisons, so a
        // shifted channel would otherwise flood the output.
        ASSERT_EQ(back[c][k], value(n, c, k)) << n << " " << c << " " << k;
      }
    }
  }
  EXPECT_EQ(test::pool_faults(), "");
}

// The frame number sits before the values, so when its encoding grows the values of V and W start
// further into the record. 16390 frames cross both steps, at 128 and at 16384, on the writing and
// the reading side.
TEST_F(DlisFrameWritingTest, PositionsMoveWhenTheFrameNumberGrows) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V"}, {.name = "W", .code = 7}});
  const int32_t origin = origin_of(lu, ftid);
  float v = 0.0F;
  double w = 0.0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "V", 0, &v, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(lu, ftid, -1, -1, "W", 0, &w, "\"", 1, 1, nullptr, 43, 1, 0, status);
  constexpr int kFrames = 16390;
  for (int n = 1; n <= kFrames; ++n) {
    v = static_cast<float>(n) * 0.5F;
    w = -n;
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0) << n;
  }
  // The unit is closed directly here, because the records are looked at one at a time through the
  // input LU and not collected with frame_bodies.
  CLSSU(lu, 0, status);
  ASSERT_EQ(status, 0);
  int32_t in_ftid = 0;
  const int32_t in = read_back(origin, in_ftid);
  float v_in = 0.0F;
  double w_in = 0.0;
  DFCGVR(in, in_ftid, -1, -1, "V", 0, &v_in, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(in, in_ftid, -1, -1, "W", 0, &w_in, "\"", 1, 1, nullptr, 43, 1, 0, status);
  // The head of frame 1 is the encoded name and a 1-byte number, so taking 1 off leaves the length
  // of the name alone.
  const std::size_t name = body_of(origin, 1).size() - 1;
  const int32_t in_ld = test::lu_descriptor_of(in);
  const int32_t in_d = test::descriptor_of(in, in_ftid);
  for (int n = 1; n <= kFrames; ++n) {
    int32_t read_ftid = 0;
    int32_t number = 0;
    NXTFRM(in, read_ftid, number, status);
    ASSERT_EQ(status, 0) << n;
    ASSERT_EQ(v_in, static_cast<float>(n) * 0.5F) << n;
    ASSERT_EQ(w_in, -n) << n;
    // The values are compared for every frame, but the raw bytes just at the first and last frame
    // and on both sides of each step in the number's size.
    if (n != 1 && n != 127 && n != 128 && n != 16383 && n != 16384 && n != kFrames) continue;
    // The record as the fixture builder writes it: the number takes 1, 2
    // and then 4 bytes.
    const int32_t record = frame_word(in_d, fd_words::kCurrentRecord);
    int32_t at_position = 0;
    // Goes back to the first byte of the record, so that the block read below starts with the name
    // and the frame number and not after them.
    LR2POS(in_ld, record, 1, at_position, status);
    // 64 bytes are more than the record can need: a name of at most 7 bytes, a number of at most 4
    // and 12 of values. The read reports the true length in got, and the body is cut to it.
    Bytes body(64);
    int32_t got = 0;
    LRGPBL(in_ld, record, 64, 0, got, body.data(), status);
    body.resize(static_cast<std::size_t>(got));
    Bytes values;
    rp66::put_fsingl(values, static_cast<float>(n) * 0.5F);
    rp66::put_fdoubl(values, -n);
    EXPECT_EQ(testsupport::to_hex(body), testsupport::to_hex(body_of(origin, static_cast<uint32_t>(n), values)))
        << n;
    const std::size_t number_bytes = n < 128 ? 1 : n < 16384 ? 2 : 4;
    // The 12 bytes are V as a 4-byte FSINGL and W as an 8-byte FDOUBL. From frame 127 to 128 the
    // record grows by 1 byte, and from 16383 to 16384 by 2.
    EXPECT_EQ(body.size(), name + number_bytes + 12) << n;
  }
}

// A frame's puts follow an indirect binding's integer switched between two
// frames to other storage already registered (nothing else changes).
TEST_F(DlisFrameWritingTest, PutsFollowAnIndirectBindingSwitchedBetweenFrames) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V"}, {.name = "W", .code = 7}});
  const int32_t origin = origin_of(lu, ftid);
  float v = 0.0F;
  std::array<double, 1> first{};
  std::array<double, 1> second{};
  // PVLOC gives an integer that stands for the storage. Both are taken before the binding is made,
  // so switching later means changing word and nothing else.
  const int32_t first_word = PVLOC(std::span<double, 1>(first));
  const int32_t second_word = PVLOC(std::span<double, 1>(second));
  int32_t word = first_word;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "V", 0, &v, "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  // The last argument before status is 1 here and 0 for V: the variable bound is the integer word,
  // and the doubles are found through it at each frame.
  DFCGVR(lu, ftid, -1, -1, "W", 0, &word, "\"", 1, 1, nullptr, 43, 1, 1, status);
  ASSERT_EQ(status, 0);
  // One frame's setup: the storage that word names, the values put into V and both arrays, and the
  // W expected in the record. The array not in use holds 99.0, so a put that still followed the
  // previous frame's storage would write 99.0 and fail.
  struct Frame {
    int32_t storage;
    float v;
    double first;
    double second;
    double written;
  };
  const std::array<Frame, 3> frames = {Frame{first_word, 1.5F, -1.0, 99.0, -1.0},
                                       Frame{second_word, 2.5F, 99.0, -2.0, -2.0},
                                       Frame{first_word, 3.5F, -3.0, 99.0, -3.0}};
  for (const Frame& frame : frames) {
    word = frame.storage;
    v = frame.v;
    first[0] = frame.first;
    second[0] = frame.second;
    FMWRIT(lu, ftid, status);
    ASSERT_EQ(status, 0);
  }
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), frames.size());
  for (std::size_t n = 0; n < frames.size(); ++n) {
    Bytes values;
    rp66::put_fsingl(values, frames[n].v);
    rp66::put_fdoubl(values, frames[n].written);
    EXPECT_EQ(testsupport::to_hex(bodies[n]),
              testsupport::to_hex(body_of(origin, static_cast<uint32_t>(n + 1), values)))
        << n;
  }
}

// The second FMCREA is refused and the first frame stays open. FMWRIT then finishes that frame and
// does not create another, so the one record carries number 1.
TEST_F(DlisFrameWritingTest, CreatingTwiceKeepsTheFrameAndItsNumber) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}});
  const int32_t origin = origin_of(lu, ftid);
  int32_t status = -1;
  FMCREA(lu, ftid, status);
  EXPECT_EQ(status, 0);
  FMCREA(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kFrameAlreadyOpen);
  // The signals were cleared at the end of dlis_output and the first FMCREA succeeded, so this
  // single signal comes from the second call.
  EXPECT_EQ(count_signals(frame_codes::kFrameNotCreated), 1);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_EQ(frame_word(d, fd_words::kLastFrameNumber), 1);
  EXPECT_TRUE(descriptor_flagged(d, fd_flags::kCurrentFrame));
  // An index value cannot change under an open frame.
  FMPDPI(lu, ftid, " ", 1.0, status);
  EXPECT_EQ(status, frame_codes::kOpenFrameIndex);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(testsupport::to_hex(bodies[0]), testsupport::to_hex(body_of(origin, 1)));
}

TEST_F(DlisFrameWritingTest, RefusalsChangeNothing) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}});
  const int32_t ld = test::lu_descriptor_of(lu);
  int32_t status = -1;
  FMWRIT(lu, 99, status);
  EXPECT_EQ(status, frame_codes::kFrameTypeNotFound);
  FMWRIT(33, ftid, status);
  EXPECT_TRUE(is_failure(status));
  // The frame type belongs to a file other than the one written last.
  const int32_t written = at(ld, lu_words::kFileHeaderWritten);
  // Moves the LU's word off the frame type's file to provoke the refusal. It is put back before
  // the unit is closed below, so the close works with the true value.
  at(ld, lu_words::kFileHeaderWritten) = written + 1;
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kNotCurrentOutputFile);
  // The count runs from the end of dlis_output, so it covers all three refused calls.
  EXPECT_EQ(count_signals(frame_codes::kFrameNotCreated), 1);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kCurrentFrame));
  EXPECT_EQ(frame_word(d, fd_words::kCurrentRecord), 0);
  at(ld, lu_words::kFileHeaderWritten) = written;
  // No FDATA record came out of the refused calls. The call also closes the unit, so the file can
  // be opened for input next.
  EXPECT_TRUE(frame_bodies(lu).empty());

  // An input LU.
  const int32_t in = read_unit(file_bytes("out.dlis"), nullptr, "back.dlis");
  const int32_t in_ftid = ftid_of(in, "F", nullptr, frame_word(d, fd_words::kOrigin));
  FMWRIT(in, in_ftid, status);
  EXPECT_EQ(status, record_io_codes::kNotOnInput);
  FMCREA(in, in_ftid, status);
  EXPECT_EQ(status, record_io_codes::kNotOnInput);
  EXPECT_FALSE(descriptor_flagged(test::descriptor_of(in, in_ftid), fd_flags::kCurrentFrame));
}

// FMFLLU drops frame 1 before it is written, and its number is not given out again: the next
// FMWRIT writes the file's single record as frame 2.
TEST_F(DlisFrameWritingTest, FlushingAnOpenFrameDropsItAndItsNumberStaysUsed) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}});
  const int32_t origin = origin_of(lu, ftid);
  int32_t status = -1;
  FMCREA(lu, ftid, status);
  EXPECT_EQ(status, 0);
  FMFLLU(lu, status);
  EXPECT_EQ(status, frame_codes::kDiscardingOpenFrame);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kCurrentFrame));
  EXPECT_EQ(frame_word(d, fd_words::kCurrentRecord), 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(testsupport::to_hex(bodies[0]), testsupport::to_hex(body_of(origin, 2)));
  EXPECT_EQ(test::pool_faults(), "");
}

TEST_F(DlisFrameWritingTest, AFailingChannelDropsItsFrameAndTellsTheElement) {
  int32_t lu = 0;
  const int32_t ftid =
      dlis_output(lu, {{.name = "ARR", .units = "m", .dimension = {5}}, {.name = "B"}});
  const int32_t origin = origin_of(lu, ftid);
  // Texts read as numbers in feet, elements 2 to 5: the third is no number.
  std::array<char, 16> texts{};
  // Lays four texts of 4 characters end to end, so element k starts at byte 4 * k and the third at
  // byte 8. A text longer than 4 would run into the next element.
  auto set_texts = [&](std::string_view third) {
    texts.fill(' ');
    const std::array<std::string_view, 4> values = {"1", "2", third, "4"};
    for (std::size_t k = 0; k < 4; ++k) std::copy(values[k].begin(), values[k].end(), texts.begin() + 4 * k);
  };
  set_texts("abc");
  int32_t count = 0;
  int32_t status = -1;
  DFCCVR(lu, ftid, -1, -1, "ARR", 0, texts.data(), 4, "ft", 2, 4, &count, 44, 0, status);
  ASSERT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_TRUE(is_failure(status)) << status;
  // The count is the element's number within the channel, not within the variable: the binding
  // starts at element 2 and the bad text lies 2 further on, which makes it element 4.
  EXPECT_EQ(count, 2 + 2);
  EXPECT_GE(count_signals(frame_codes::kErrorInChannel), 1);
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  const int32_t d = test::descriptor_of(lu, ftid);
  EXPECT_FALSE(descriptor_flagged(d, fd_flags::kCurrentFrame));
  EXPECT_EQ(frame_word(d, fd_words::kCurrentRecord), 0);
  set_texts("3");
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 1u);
  // The failed frame used up number 1, so the frame written after the text is put right is number
  // 2.
  const Bytes head = body_of(origin, 2);
  // B is not bound: nothing of it is written.
  ASSERT_EQ(bodies[0].size(), head.size() + 20) << testsupport::to_hex(bodies[0]);
  EXPECT_TRUE(std::equal(head.begin(), head.end(), bodies[0].begin()));
  Bytes metres;
  // The factor is applied in double and the result narrowed once to float. The bytes are compared
  // exactly, so another order of rounding could differ in the last bit.
  for (const double feet : {1.0, 2.0, 3.0, 4.0}) rp66::put_fsingl(metres, static_cast<float>(feet * 0.3048));
  // Starts 4 bytes after the head to skip the unbound element 1, whose content is not checked.
  EXPECT_EQ(testsupport::to_hex(Bytes(bodies[0].begin() + static_cast<std::ptrdiff_t>(head.size()) + 4,
                                      bodies[0].begin() + static_cast<std::ptrdiff_t>(head.size()) + 20)),
            testsupport::to_hex(metres));
  EXPECT_EQ(test::pool_faults(), "");
}

// An IDENT carries its own length, so its size is not known until a value is loaded. An unbound
// channel of fixed size does not fail a frame, as the tests above show, but TOOL does, and V being
// bound does not help.
TEST_F(DlisFrameWritingTest, AVariableSizeChannelLeftUnboundFailsEveryFrame) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V"}, {.name = "TOOL", .code = 19}, {.name = "W"}});
  float v = 1.0F;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "V", 0, &v, "\"", 1, 1, nullptr, 42, 1, 0, status);
  for (int k = 0; k < 2; ++k) {
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, frame_codes::kVaryingNotLoaded);
  }
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 2);
  // Each failed try was created first and took a number, so two tries leave the last number at 2
  // although nothing was written.
  EXPECT_EQ(frame_word(test::descriptor_of(lu, ftid), fd_words::kLastFrameNumber), 2);
  EXPECT_TRUE(frame_bodies(lu).empty());
}

// Doubles of the channel-update and frame-copy work.
int updates_applied = 0;
// Counts the call and clears kNoUpdateApplied on the descriptor. It leaves the descriptor's update
// list as it is, so the test has to empty that list itself.
void apply_updates_double(const int32_t&, const int32_t& d, int32_t& status) {
  ++updates_applied;
  frame_word(d, fd_words::kFlags) &= ~fd_flags::kNoUpdateApplied;
  status = 0;
}
// Always fails, with a status the test can recognise when FMWRIT hands it back unchanged.
void failing_copy_double(const int32_t&, const int32_t&, int32_t& status) { status = 397475; }

TEST_F(DlisFrameWritingTest, UpdatesDueAtAFrameAreAppliedAndACopyThatFailsDropsIt) {
  // The real SFMFFT and FMFLUS stay in place, so frames are still written and flushed as usual;
  // the doubles replace just the update and copy steps.
  install_frame_data_routines({.SFMFFT = SFMFFT,
                               .FMFLUS = FMFLUS,
                               .FMAFUP = apply_updates_double,
                               .SFMCPY = failing_copy_double});
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}});
  const int32_t d = test::descriptor_of(lu, ftid);
  // An update that holds from frame 2.
  int32_t status = -1;
  const int32_t update = new_pool_record(15, status);
  ASSERT_NE(update, 0);
  frame_word(update, cu_words::kFrameNumber) = 2;
  frame_word(d, fd_words::kChannelUpdates) = update;
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(updates_applied, 0);
  // This creates frame 2, the first one the update holds for, so the double runs now. The FMWRIT
  // that follows finishes the same frame, still reports kUpdatesApplied, and leaves the count at
  // 1.
  FMCREA(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kUpdatesApplied);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kUpdatesApplied);
  EXPECT_EQ(updates_applied, 1);
  // Without an update on the list, frame 3 can fail for no other reason than the copy.
  frame_word(d, fd_words::kChannelUpdates) = 0;
  // A copy destination whose copy fails: the frame goes, without the
  // channel's message.
  frame_word(d, fd_words::kFlags) |= fd_flags::kCopyDestination;
  test::signalled.clear();
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 397475);
  EXPECT_EQ(count_signals(frame_codes::kErrorInChannel), 0);
  EXPECT_EQ(count_signals(frame_codes::kDiscardingOpenFrame), 1);
  // Frames 1 and 2 are in the file; frame 3 was dropped.
  EXPECT_EQ(frame_bodies(lu).size(), 2u);
}

TEST_F(DlisFrameWritingTest, SfeiniClearsFlagTwoOfEverySubfield) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}, {.name = "B", .code = 3}});
  int32_t status = -1;
  // The entries and subfields looked up below belong to the frame map, so it is built first.
  FMBFMP(lu, ftid, status);
  const int32_t d = test::descriptor_of(lu, ftid);
  // Code 3 holds two values for each element, so B has two subfields where A has one. The list
  // reaches past the first entry and past the first subfield of an entry.
  const std::vector<int32_t> subfields = {test::subfield_of(test::entry_of(d, 1), 1),
                                          test::subfield_of(test::entry_of(d, 2), 1),
                                          test::subfield_of(test::entry_of(d, 2), 2)};
  // kVariableSize is set beside the flag to be cleared, to show that SFEINI takes off the one bit
  // and keeps the other.
  for (const int32_t sf : subfields) frame_word(sf, sf_words::kFlags) |= 0x2 | sf_flags::kVariableSize;
  SFEINI(d, status);
  EXPECT_EQ(status, 0);
  for (const int32_t sf : subfields) EXPECT_EQ(frame_word(sf, sf_words::kFlags), sf_flags::kVariableSize);
}

TEST_F(DlisFrameWritingTest, VariableSizeValuesGoInLoadingOrder) {
  int32_t lu = 0;
  const int32_t ftid =
      dlis_output(lu, {{.name = "NAMES", .code = 19, .dimension = {2}}, {.name = "W"}});
  const int32_t origin = origin_of(lu, ftid);
  std::array<char, 6> second{'S', 'E', 'C', 'O', 'N', 'D'};
  std::array<char, 3> first{'O', 'N', 'E'};
  float w = 2.5F;
  int32_t status = -1;
  // Element 2 bound before element 1: its place is not known when it comes.
  DFCCVR(lu, ftid, -1, -1, "NAMES", 0, second.data(), 6, "\"", 2, 1, nullptr, 44, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "W", 0, &w, "\"", 1, 1, nullptr, 42, 1, 0, status);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, frame_codes::kInvalidLoadingSequence);
  DFCCVR(lu, ftid, -1, -1, "NAMES", 0, first.data(), 3, "\"", 1, 1, nullptr, 44, 0, status);
  ASSERT_LE(severity_of(status), 2);
  // Element 1 was bound last, yet the frame now succeeds with "ONE" written first: the order of
  // the elements counts, not the order of the binding calls.
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 1u);
  Bytes values;
  rp66::put_ident(values, "ONE");
  rp66::put_ident(values, "SECOND");
  rp66::put_fsingl(values, 2.5F);
  // The number is 2 because the frame refused for its loading sequence had already taken number 1.
  EXPECT_EQ(testsupport::to_hex(bodies[0]), testsupport::to_hex(body_of(origin, 2, values)));
}

}  // namespace
}  // namespace wellio
