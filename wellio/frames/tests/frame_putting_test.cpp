// How each binding's values go into a DLIS frame: raw and byte-reversed
// blocks, batches, unit conversion, the reciprocal, and bindings without
// data.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/rp66_codes.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_putting.h"
#include "wellio/frames/tests/frame_writing_setup.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

class FramePuttingTest : public test::FrameWritingTest {
 protected:
  // The flags of the binding of a slot's first subfield.
  static int32_t binding_flags(int32_t lu, int32_t ftid, int32_t slot) {
    const int32_t subfield = test::subfield_of(test::entry_of(test::descriptor_of(lu, ftid), slot), 1);
    return frame_word(frame_word(subfield, sf_words::kBindings), cv_words::kFlags);
  }
};

TEST_F(FramePuttingTest, BatchesOfAnInternalCode) {
  EXPECT_EQ(value_batches(200, 43), (std::vector<int32_t>{64, 64, 64, 8}));
  EXPECT_EQ(value_batches(300, 42), (std::vector<int32_t>{128, 128, 44}));
  EXPECT_EQ(value_batches(3, 44), (std::vector<int32_t>{1, 1, 1}));
  EXPECT_TRUE(value_batches(0, 41).empty());
}

TEST_F(FramePuttingTest, RealsOnAnFsinglChannelGoByteReversedInOneBlock) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V", .dimension = {3}}});
  std::array<float, 3> v = {1.5F, -2.0F, 1e10F};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "V", 0, v.data(), "\"", 1, 3, nullptr, 42, 1, 0, status);
  const int32_t flags = binding_flags(lu, ftid, 1);
  EXPECT_EQ(flags & (cv_flags::kMultiByteSame | cv_flags::kContiguous),
            cv_flags::kMultiByteSame | cv_flags::kContiguous);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  Bytes expected;
  for (const float x : v) rp66::put_fsingl(expected, x);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

TEST_F(FramePuttingTest, UnsignedBytesOnAUshortChannelAreCopiedRaw) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "U", .code = 15, .dimension = {4}}});
  std::array<uint8_t, 4> u = {0, 1, 128, 255};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "U", 0, u.data(), "\"", 1, 4, nullptr, -1, 1, 0, status);
  EXPECT_EQ(binding_flags(lu, ftid, 1) & (cv_flags::kOneByteSame | cv_flags::kContiguous),
            cv_flags::kOneByteSame | cv_flags::kContiguous);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written_values(lu, ftid), (Bytes{0, 1, 128, 255}));
}

TEST_F(FramePuttingTest, DoublesTakenWithASkipGoInBatches) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "D", .code = 7, .dimension = {200}}});
  std::vector<double> storage(399);
  for (std::size_t k = 0; k < storage.size(); ++k) storage[k] = k % 2 == 0 ? k * 0.25 : -1.0;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "D", 0, storage.data(), "\"", 1, 200, nullptr, 43, 2, 0, status);
  ASSERT_EQ(status, 0);
  const int32_t flags = binding_flags(lu, ftid, 1);
  EXPECT_EQ(flags & (cv_flags::kConverted | cv_flags::kContiguous | cv_flags::kMultiByteSame), 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  Bytes expected;
  for (std::size_t k = 0; k < 200; ++k) rp66::put_fdoubl(expected, storage[2 * k]);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

TEST_F(FramePuttingTest, UnitsConvertAndAReciprocalZeroStaysZero) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "LEN", .units = "m", .dimension = {2}},
                                        {.name = "T", .units = "s", .dimension = {2}}});
  std::array<float, 2> feet = {10.0F, -1.0F};
  std::array<double, 2> hertz = {0.0, 4.0};
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "LEN", 0, feet.data(), "ft", 1, 2, nullptr, 42, 1, 0, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "T", 0, hertz.data(), "Hz", 1, 2, nullptr, 43, 1, 0, status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(binding_flags(lu, ftid, 2) & cv_flags::kReciprocal, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  Bytes expected;
  rp66::put_fsingl(expected, static_cast<float>(10.0 * 0.3048));
  rp66::put_fsingl(expected, static_cast<float>(-0.3048));
  rp66::put_fsingl(expected, 0.0F);
  rp66::put_fsingl(expected, 0.25F);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

TEST_F(FramePuttingTest, AnIndirectBindingWithoutDataWritesZeros) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V", .dimension = {2}}, {.name = "I", .code = 14}});
  std::array<float, 2> v = {7.0F, 8.0F};
  int32_t pointer = 0;
  int32_t i = 5;
  int32_t status = -1;
  DFCGVR(lu, ftid, -1, -1, "V", 0, &pointer, "\"", 1, 2, nullptr, 42, 1, 1, status);
  ASSERT_EQ(status, 0);
  DFCGVR(lu, ftid, -1, -1, "I", 0, &i, "\"", 1, 1, nullptr, 41, 1, 0, status);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  // Pointed at the values, the next frame takes them.
  pointer = PVLOC(std::span<float, 2>(v));
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  const std::vector<Bytes> bodies = frame_bodies(lu);
  ASSERT_EQ(bodies.size(), 2u);
  Bytes zeros;
  rp66::put_fsingl(zeros, 0.0F);
  rp66::put_fsingl(zeros, 0.0F);
  rp66::put_slong(zeros, 5);
  Bytes values;
  rp66::put_fsingl(values, 7.0F);
  rp66::put_fsingl(values, 8.0F);
  rp66::put_slong(values, 5);
  const auto tail = [](const Bytes& b) { return Bytes(b.end() - 12, b.end()); };
  EXPECT_EQ(testsupport::to_hex(tail(bodies[0])), testsupport::to_hex(zeros));
  EXPECT_EQ(testsupport::to_hex(tail(bodies[1])), testsupport::to_hex(values));
}

}  // namespace
}  // namespace wellio
