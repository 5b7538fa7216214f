// Frames read with NXTFRM land in the bound channel variables: raw and
// byte-reversed moves, units conversion, element ranges with a skip,
// unpacked integer codes, and a failed move that names its element.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/tests/frame_setup.h"
#include "testsupport/rp66_codes.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The body of a frame record of "F1": T (feet), V[3], I (SLONG), D.
Bytes moves_frame_body(uint32_t number, float t, std::array<float, 3> v, int32_t i, double d) {
  Bytes body = test::frame_record_head("F1", number);
  rp66::put_fsingl(body, t);
  for (const float x : v) rp66::put_fsingl(body, x);
  rp66::put_slong(body, i);
  rp66::put_fdoubl(body, d);
  return body;
}

class FrameValueMovesTest : public test::FrameTest {
 protected:
  int32_t moves_unit(const std::vector<Bytes>& frames) {
    return read_unit(test::DlisUnitSpec{
        .channels = {{.name = {1, 0, "T"}, .units = "ft"},
                     {.name = {1, 0, "V"}, .dimension = {3}, .element_limit = {3}},
                     {.name = {1, 0, "I"}, .code = rp66::SLONG},
                     {.name = {1, 0, "D"}, .code = rp66::FDOUBL}},
        .frames = {{.name = {1, 0, "F1"},
                    .channels = {{1, 0, "T"}, {1, 0, "V"}, {1, 0, "I"}, {1, 0, "D"}}}},
        .frame_records = frames});
  }
};

TEST_F(FrameValueMovesTest, FramesLandInTheBoundVariables) {
  const int32_t lu = moves_unit({moves_frame_body(1, 10.0F, {1.0F, 2.0F, 3.0F}, -7, 0.25),
                                 moves_frame_body(2, 20.0F, {4.0F, 5.0F, 6.0F}, 300, 0.5)});
  const int32_t f1 = ftid_of(lu, "F1");
  float t = 0.0F;
  double metres = 0.0;
  std::array<double, 3> v{};  // elements 2 and 3 of V, at 0 and 2
  int16_t i = 0;
  float d = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "T", 0, &t, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, f1, -1, -1, "T", 0, &metres, "m", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, frame_codes::kVariableOverlap);
  DFCGVR(lu, f1, -1, -1, "V", 0, v.data(), "\"", 2, 2, nullptr, 43, 2, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, f1, -1, -1, "I", 0, &i, "\"", 1, 1, nullptr, -4, 1, 0, status);
  EXPECT_EQ(status, 0);
  DFCGVR(lu, f1, -1, -1, "D", 0, &d, "\"", 1, 1, nullptr, 42, 1, 0, status);
  EXPECT_EQ(status, 0);

  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(t, 10.0F);
  EXPECT_NEAR(metres, 3.048, 1e-9);
  EXPECT_EQ(v, (std::array<double, 3>{2.0, 0.0, 3.0}));
  EXPECT_EQ(i, -7);
  EXPECT_EQ(d, 0.25F);
  NXTFRM(lu, ftid, number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 2);
  EXPECT_EQ(t, 20.0F);
  EXPECT_EQ(v, (std::array<double, 3>{5.0, 0.0, 6.0}));
  EXPECT_EQ(i, 300);
  EXPECT_EQ(d, 0.5F);
}

TEST_F(FrameValueMovesTest, AFrameCutShortReportsTheElementWhereTheMoveStopped) {
  Bytes short_frame = moves_frame_body(1, 1.0F, {1.0F, 2.0F, 3.0F}, 1, 1.0);
  short_frame.resize(short_frame.size() - 8 - 4 - 6);  // D, I, V[3] and half of V[2] gone
  const int32_t lu = moves_unit({short_frame});
  const int32_t f1 = ftid_of(lu, "F1");
  std::array<double, 3> v{};
  int32_t count = 0;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "V", 0, v.data(), "\"", 1, 3, &count, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu, ftid, number, status);
  EXPECT_TRUE(is_failure(status)) << status;
  EXPECT_EQ(count, 2);
  EXPECT_EQ(v[0], 1.0);
  EXPECT_EQ(v[1], 0.0);
  // The LU goes on: the end-of-file status comes next.
  NXTFRM(lu, ftid, number, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(test::pool_faults(), "");
}


// Frame records cut at every length, and with each byte of the values
// flipped: every read ends in a status, the bound storage is never
// overrun, and the pool stays whole.
TEST_F(FrameValueMovesTest, CutAndFlippedFramesEndInStatuses) {
  const Bytes good = moves_frame_body(1, 1.0F, {1.0F, 2.0F, 3.0F}, 1, 1.0);
  std::vector<Bytes> damaged;
  for (std::size_t cut = 0; cut < good.size(); ++cut) {
    damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
  }
  for (std::size_t k = 0; k < good.size(); ++k) {
    damaged.push_back(good);
    damaged.back()[k] ^= 0xA5;
  }
  for (std::size_t n = 0; n < damaged.size(); ++n) {
    SCOPED_TRACE(n);
    const int32_t lu = moves_unit({damaged[n]});
    const int32_t f1 = ftid_of(lu, "F1");
    std::array<double, 4> v{};
    int16_t i = 0;
    int32_t status = -1;
    DFCGVR(lu, f1, -1, -1, "V", 0, v.data(), "\"", 1, 3, nullptr, 43, 1, 0, status);
    DFCGVR(lu, f1, -1, -1, "I", 0, &i, "\"", 1, 1, nullptr, -4, 1, 0, status);
    int32_t ftid = 0;
    int32_t number = 0;
    int reads = 0;
    do {
      NXTFRM(lu, ftid, number, status);
    } while (!is_failure(status) && ++reads < 4);
    EXPECT_TRUE(is_failure(status));
    EXPECT_EQ(v[3], 0.0);
    EXPECT_EQ(test::pool_faults(), "");
    int32_t closed = -1;
    LUDELU(lu, closed);
  }
}


// The frame number grows to 2 bytes at 128 and to 4 at 16384: every
// position shifts and the values stay right.
TEST_F(FrameValueMovesTest, ValuesStayRightWhenTheFrameNumberGrows) {
  std::vector<Bytes> frames;
  for (uint32_t n = 1; n <= 16385; ++n) {
    frames.push_back(moves_frame_body(n, static_cast<float>(n), {0.0F, 0.0F, static_cast<float>(n)}, 1, 0.0));
  }
  const int32_t lu = moves_unit(frames);
  const int32_t f1 = ftid_of(lu, "F1");
  float t = 0.0F;
  float last = 0.0F;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "T", 0, &t, "\"", 1, 1, nullptr, 42, 1, 0, status);
  DFCGVR(lu, f1, -1, -1, "V", 0, &last, "\"", 3, 1, nullptr, 42, 1, 0, status);
  int32_t ftid = 0;
  int32_t number = 0;
  for (uint32_t n = 1; n <= 16385; ++n) {
    NXTFRM(lu, ftid, number, status);
    if (n == 127 || n == 128 || n == 16383 || n == 16384 || n == 16385) {
      EXPECT_EQ(status, 0) << n;
      EXPECT_EQ(t, static_cast<float>(n));
      EXPECT_EQ(last, static_cast<float>(n));
    }
  }
}


// A frame's moves follow every change of its bindings between two frames:
// an indirect binding's integer switched to other storage already
// registered (nothing else changes), a channel bound after the first
// frame; the bindings left alone go on as before.
TEST_F(FrameValueMovesTest, MovesFollowBindingsChangedBetweenFrames) {
  const int32_t lu = moves_unit({moves_frame_body(1, 10.0F, {1.0F, 2.0F, 3.0F}, 1, 0.0),
                                 moves_frame_body(2, 20.0F, {4.0F, 5.0F, 6.0F}, 2, 0.0),
                                 moves_frame_body(3, 30.0F, {7.0F, 8.0F, 9.0F}, 3, 0.0)});
  const int32_t f1 = ftid_of(lu, "F1");
  std::array<float, 1> first_t{};
  std::array<float, 1> second_t{};
  const int32_t first_word = PVLOC(std::span<float, 1>(first_t));
  const int32_t second_word = PVLOC(std::span<float, 1>(second_t));
  int32_t word = first_word;
  std::array<float, 3> v{};
  int32_t i = 0;
  int32_t status = -1;
  DFCGVR(lu, f1, -1, -1, "T", 0, &word, "\"", 1, 1, nullptr, 42, 1, 1, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, f1, -1, -1, "V", 0, v.data(), "\"", 1, 1, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  int32_t ftid = 0;
  int32_t number = 0;
  NXTFRM(lu, ftid, number, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(first_t[0], 10.0F);
  EXPECT_EQ(v, (std::array<float, 3>{1.0F, 0.0F, 0.0F}));

  word = second_word;
  DFCGVR(lu, f1, -1, -1, "I", 0, &i, "\"", 1, 1, nullptr, 41, 1, 0, status);
  ASSERT_EQ(status, 0);
  NXTFRM(lu, ftid, number, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(first_t[0], 10.0F);
  EXPECT_EQ(second_t[0], 20.0F);
  EXPECT_EQ(v, (std::array<float, 3>{4.0F, 0.0F, 0.0F}));
  EXPECT_EQ(i, 2);

  word = first_word;
  NXTFRM(lu, ftid, number, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(first_t[0], 30.0F);
  EXPECT_EQ(second_t[0], 20.0F);
  EXPECT_EQ(v, (std::array<float, 3>{7.0F, 0.0F, 0.0F}));
  EXPECT_EQ(i, 3);
}

// Seconds bound as hertz: the reciprocal of each value, and 0 stays 0.
TEST_F(FrameValueMovesTest, AReciprocalConversionKeepsZero) {
  const auto seconds_body = [](uint32_t number, float value) {
    Bytes body = test::frame_record_head("R", number);
    rp66::put_fsingl(body, value);
    return body;
  };
  const int32_t lu = read_unit(test::DlisUnitSpec{
      .channels = {{.name = {1, 0, "P"}, .units = "s"}},
      .frames = {{.name = {1, 0, "R"}, .channels = {{1, 0, "P"}}}},
      .frame_records = {seconds_body(1, 2.0F), seconds_body(2, 0.0F), seconds_body(3, 0.25F)}});
  const int32_t ftid = ftid_of(lu, "R");
  double hertz = -1.0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "P", 0, &hertz, "Hz", 1, 1, nullptr, 43, 1, 0, status);
  EXPECT_EQ(status, 0);
  std::vector<double> values;
  int32_t read = 0;
  int32_t number = 0;
  for (NXTFRM(lu, read, number, status); status == 0; NXTFRM(lu, read, number, status)) {
    values.push_back(hertz);
  }
  EXPECT_EQ(values, (std::vector<double>{0.5, 0.0, 4.0}));
}

// Texts of an ASCII channel: blank-padded to the element (code 44), or
// trimmed and NUL-terminated (an unpacked character code), never past the
// element.
TEST_F(FrameValueMovesTest, TextsAreCutToTheCallersElement) {
  const auto text_body = [](uint32_t number, std::string_view text) {
    Bytes body = test::frame_record_head("T", number);
    rp66::put_ascii(body, text);
    return body;
  };
  const int32_t lu = read_unit(test::DlisUnitSpec{
      .channels = {{.name = {1, 0, "S"}, .code = rp66::ASCII}},
      .frames = {{.name = {1, 0, "T"}, .channels = {{1, 0, "S"}}}},
      .frame_records = {text_body(1, "AB  "), text_body(2, "ABCDEFGHIJ"), text_body(3, "")}});
  const int32_t ftid = ftid_of(lu, "T");
  // Each storage has a guard byte behind its 6-character element.
  std::array<char, 7> padded{};
  std::array<char, 7> terminated{};
  padded.fill('#');
  terminated.fill('#');
  int32_t status = -1;
  DFCCVR(lu, ftid, -1, -1, "S", 0, padded.data(), 6, "\"", 1, 1, nullptr, 44, 0, status);
  EXPECT_EQ(status, 0);
  DFCCVR(lu, ftid, -1, -1, "S", 0, terminated.data(), 6, "\"", 1, 1, nullptr, -1, 0, status);
  EXPECT_EQ(status, frame_codes::kVariableOverlap);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"AB    #", std::string("AB\0", 3)},
      {"ABCDEF#", std::string("ABCDE\0", 6)},
      {"      #", std::string("\0", 1)}};
  for (const auto& [pad, nul] : expected) {
    int32_t read = 0;
    int32_t number = 0;
    NXTFRM(lu, read, number, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(padded.data(), 7), pad);
    EXPECT_EQ(std::string(terminated.data(), nul.size()), nul);
    EXPECT_EQ(terminated[6], '#');
  }
}

}  // namespace
}  // namespace wellio
