// Typed channel putters: values put into the open output frame, their
// checks, units and the loading order behind variable-size items.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/lis_codes.h"
#include "testsupport/rp66_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/channel_putters.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/tests/frame_writing_setup.h"

namespace wellio {
namespace {

namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// Puts typed values into an open output frame and checks the bytes that come out. Frames are
// opened with FMCREA, filled one channel at a time by the FMPxCH calls and closed off by FMWRIT;
// the tests then compare written bytes, read the values back with the getters or look at status
// and signals. Each put reports twice, through its status argument and through the signals
// recorded by the fixture, and a warning can be signalled while the status stays 0.
class ChannelPuttersTest : public test::FrameWritingTest {};

TEST_F(ChannelPuttersTest, ACountPastTheLastElementIsCut) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V", .dimension = {3}}});
  int32_t status = -1;
  FMCREA(lu, ftid, status);
  ASSERT_EQ(status, 0);
  // Three values are offered from element 2 of a 3-element channel, so elements 2 and 3 take 5 and
  // 6, and 7 has no place.
  const std::array<float, 3> values = {5.0F, 6.0F, 7.0F};
  int32_t number = -1;
  // The arguments after the frame type are slot, first element, count and subfield. The lone quote
  // as units stands for the channel's own units, so no conversion takes place.
  FMPRCH(lu, ftid, 1, 2, 3, 0, "\"", values.data(), number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 2);
  const std::vector<test::Signalled> cut = test::signals(frame_codes::kMaxElementsTooLarge);
  ASSERT_EQ(cut.size(), 1u);
  // The signal carries the count asked for (3), the slot (1) and the count used (2), in that order
  // after the unit and frame type.
  EXPECT_EQ(cut[0].args, (std::vector<std::string>{std::to_string(lu), std::to_string(ftid), "3", "1", "2"}));
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  // Element 1 was not put, and its four bytes are written as zeros; the caller's first value lands
  // in element 2, not element 1.
  Bytes expected(4, 0);
  rp66::put_fsingl(expected, 5.0F);
  rp66::put_fsingl(expected, 6.0F);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

// The caller's type and the channel's type differ on purpose: text goes into a double, a logical
// into a one-byte integer. Conversion therefore covers both the type and the units.
TEST_F(ChannelPuttersTest, EachMemberPutsItsTypeInTheCallersUnits) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "LEN", .units = "m"},
                                        {.name = "I", .code = 14},
                                        {.name = "D", .code = 7, .units = "m"},
                                        {.name = "L", .code = 15},
                                        {.name = "T", .code = 7, .units = "s"}});
  int32_t status = -1;
  FMCREA(lu, ftid, status);
  int32_t number = -1;
  const float feet = 10.0F;
  FMPRCH(lu, ftid, 1, 1, 1, 0, "ft", &feet, number, status);
  EXPECT_EQ(status, 0);
  const int32_t i = -12;
  FMPICH(lu, ftid, 2, 1, 1, 0, "\"", &i, number, status);
  EXPECT_EQ(status, 0);
  // The trailing blanks belong to the fixed-length text item and must not spoil its reading as the
  // number 100, which then goes through the same feet-to-metres conversion as a numeric value.
  std::array<char, 6> text{'1', '0', '0', ' ', ' ', ' '};
  FMPCCH(lu, ftid, 3, 1, 1, 0, "ft", TextArray(text.data(), 6, 1), number, status);
  EXPECT_EQ(status, 0);
  // Units make no sense for a logical, so "m" is reported and ignored, and the value is stored as
  // 1.
  const int32_t truth = 1;
  FMPLCH(lu, ftid, 4, 1, 1, 0, "m", &truth, number, status);
  // The warning is given; the put's status follows it.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::signals(frame_codes::kLogicalUnits).size(), 1u);
  EXPECT_EQ(number, 1);
  // Hz into seconds: the reciprocal.
  const double hertz = 4.0;
  FMPDCH(lu, ftid, 5, 1, 1, 0, "Hz", &hertz, number, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  double factor = 0.0;
  double offset = 0.0;
  // The expected values use the library's own factor for feet into metres: 10 ft becomes 3.048 m
  // and the text 100 becomes 30.48 m.
  UNUCVT("m", "ft", factor, offset, status);
  Bytes expected;
  rp66::put_fsingl(expected, static_cast<float>(factor * 10.0 + offset));
  rp66::put_slong(expected, -12);
  rp66::put_fdoubl(expected, factor * 100.0 + offset);
  rp66::put_ushort(expected, 1);
  // 4 Hz is a period of 1/4 s. A plain factor and offset could not give this.
  rp66::put_fdoubl(expected, 0.25);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

// The position of C depends on the length of B, so C cannot be placed until B has been loaded.
TEST_F(ChannelPuttersTest, ValuesBehindAVariableSizeItemComeAfterIt) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "A"}, {.name = "B", .code = 19}, {.name = "C"}});
  int32_t status = -1;
  FMCREA(lu, ftid, status);
  const float a = 1.0F;
  const float c = 3.0F;
  std::array<char, 4> b{'W', 'E', 'L', 'L'};
  int32_t number = -1;
  FMPRCH(lu, ftid, 3, 1, 1, 0, "\"", &c, number, status);
  EXPECT_EQ(status, frame_codes::kInvalidLoadingSequence);
  // The count went from -1 to 0, so this refusal comes after the count has been reset. The
  // argument checks in ChecksRefuseAndNameTheChannel leave the count untouched.
  EXPECT_EQ(number, 0);
  EXPECT_EQ(test::signals(frame_codes::kErrorInChannel).size(), 1u);
  FMPRCH(lu, ftid, 1, 1, 1, 0, "\"", &a, number, status);
  EXPECT_EQ(status, 0);
  FMPCCH(lu, ftid, 2, 1, 1, 0, "\"", TextArray(b.data(), 4, 1), number, status);
  EXPECT_EQ(status, 0);
  // The same call that was refused above now succeeds: with "WELL" loaded as a length byte and 4
  // characters, C starts at byte 4 + 5 = 9. The early refusal did not spoil the frame.
  FMPRCH(lu, ftid, 3, 1, 1, 0, "\"", &c, number, status);
  EXPECT_EQ(status, 0);
  FMWRIT(lu, ftid, status);
  EXPECT_EQ(status, 0);
  Bytes expected;
  rp66::put_fsingl(expected, 1.0F);
  rp66::put_ident(expected, "WELL");
  rp66::put_fsingl(expected, 3.0F);
  EXPECT_EQ(testsupport::to_hex(written_values(lu, ftid)), testsupport::to_hex(expected));
}

// Both frames stay open and unwritten while the getters run, so the values come from the frame
// being filled and not from a file.
TEST_F(ChannelPuttersTest, TheGettersReadBackWhatThePuttersPutOnTheOpenFrame) {
  int32_t dlis_lu = 0;
  const int32_t dlis_ftid = dlis_output(dlis_lu, {{.name = "V", .units = "m", .dimension = {3}},
                                                  {.name = "NAME", .code = 19},
                                                  {.name = "I", .code = 14},
                                                  {.name = "D", .code = 7}});
  int32_t lis_lu = 0;
  const int32_t lis_ftid = lis_output(lis_lu, {{.name = "GR", .code = 68, .dimension = {3}}});
  int32_t status = -1;
  int32_t number = -1;
  FMCREA(dlis_lu, dlis_ftid, status);
  ASSERT_EQ(status, 0);
  const std::array<float, 3> v = {1.0F, 2.5F, -4.0F};
  FMPRCH(dlis_lu, dlis_ftid, 1, 1, 3, 0, "ft", v.data(), number, status);
  EXPECT_EQ(status, 0);
  std::array<char, 5> name{'W', 'E', 'L', 'L', 'S'};
  FMPCCH(dlis_lu, dlis_ftid, 2, 1, 1, 0, "\"", TextArray(name.data(), 5, 1), number, status);
  const int32_t i = 123456;
  FMPICH(dlis_lu, dlis_ftid, 3, 1, 1, 0, "\"", &i, number, status);
  const double d = -0.125;
  FMPDCH(dlis_lu, dlis_ftid, 4, 1, 1, 0, "\"", &d, number, status);
  EXPECT_EQ(status, 0);

  std::array<float, 3> v_got{};
  FMGRCH(dlis_lu, dlis_ftid, 1, 1, 3, 0, "ft", v_got.data(), number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 3);
  for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(v_got[k], v[k], 1e-5) << k;
  // (The IDENT value is not read back: on an output frame the variable-size
  // walk admits only the next item to load.)
  int32_t i_got = 0;
  FMGICH(dlis_lu, dlis_ftid, 3, 1, 1, 0, "\"", &i_got, number, status);
  EXPECT_EQ(i_got, i);
  double d_got = 0.0;
  FMGDCH(dlis_lu, dlis_ftid, 4, 1, 1, 0, "\"", &d_got, number, status);
  EXPECT_EQ(d_got, d);

  FMCREA(lis_lu, lis_ftid, status);
  ASSERT_EQ(status, 0);
  // Signed powers of two fit the LIS floating-point code without rounding, so the arrays can be
  // compared for equality.
  const std::array<float, 3> gr = {0.5F, 8.0F, -16.0F};
  FMPRCH(lis_lu, lis_ftid, 1, 1, 3, 0, "\"", gr.data(), number, status);
  EXPECT_EQ(status, 0);
  std::array<float, 3> gr_got{};
  FMGRCH(lis_lu, lis_ftid, 1, 1, 3, 0, "\"", gr_got.data(), number, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gr_got, gr);
}

TEST_F(ChannelPuttersTest, ChecksRefuseAndNameTheChannel) {
  int32_t lu = 0;
  const int32_t ftid = dlis_output(lu, {{.name = "V", .units = "m", .dimension = {3}}});
  const std::array<float, 3> values{};
  struct Case {
    const char* what;
    int32_t ftid;
    int32_t slot;
    int32_t first;
    int32_t count;
    int32_t subfield;
    const char* units;
    int32_t status;
  };
  int32_t status = -1;
  // -7 is a value no put returns, which shows whether a refused call wrote to the count.
  int32_t number = -7;
  // Before the frame is open.
  FMPRCH(lu, ftid, 1, 1, 1, 0, "\"", values.data(), number, status);
  EXPECT_EQ(status, frame_codes::kFrameNotOpen);
  EXPECT_EQ(number, -7);
  FMCREA(lu, ftid, status);
  // Each row breaks one argument and keeps the others valid, so the status can be traced to a
  // single check. Slot 2 lies past the one channel, element 4 past the 3 elements, and seconds do
  // not convert to metres.
  for (const Case& k : {Case{"frame type", 9, 1, 1, 1, 0, "\"", frame_codes::kFrameTypeNotFound},
                        Case{"slot", ftid, 2, 1, 1, 0, "\"", frame_codes::kIllegalSlot},
                        Case{"first element", ftid, 1, 4, 1, 0, "\"", frame_codes::kInvalidFirstElement},
                        Case{"count", ftid, 1, 1, -1, 0, "\"", frame_codes::kInvalidElementCount},
                        Case{"subfield", ftid, 1, 1, 1, 2, "\"", kStatusInvalidSubfield},
                        Case{"units", ftid, 1, 1, 1, 0, "s", 464019}}) {
    // Without this the signals of earlier rows would add up and the count of 1 would fail from the
    // second row on.
    test::signalled.clear();
    number = -7;
    FMPRCH(lu, k.ftid, k.slot, k.first, k.count, k.subfield, k.units, values.data(), number, status);
    EXPECT_EQ(status, k.status) << k.what;
    EXPECT_EQ(number, -7) << k.what;
    EXPECT_EQ(test::signals(frame_codes::kErrorInChannel).size(), 1u) << k.what;
  }
  // A count of 0 passes the checks and puts nothing.
  FMPRCH(lu, ftid, 1, 1, 0, 0, "\"", values.data(), number, status);
  // Status 0 also shows that the frame is still open after all the refusals above.
  EXPECT_EQ(status, 0);
  EXPECT_EQ(number, 0);
}

// SP is put before GR, yet GR comes first in the record: with fixed-size items the place follows
// from the channel order, not from the order of the calls.
TEST_F(ChannelPuttersTest, ALisFramePutsAtItsPlaceInTheRecord) {
  int32_t lu = 0;
  const int32_t ftid = lis_output(lu, {{.name = "GR", .code = 68}, {.name = "SP", .code = 68}});
  int32_t status = -1;
  for (int n = 1; n <= 2; ++n) {
    FMCREA(lu, ftid, status);
    ASSERT_EQ(status, 0);
    const float sp = 10.0F * static_cast<float>(n);
    int32_t number = -1;
    FMPRCH(lu, ftid, 2, 1, 1, 0, "\"", &sp, number, status);
    EXPECT_EQ(status, 0);
    const float gr = static_cast<float>(n);
    FMPRCH(lu, ftid, 1, 1, 1, 0, "\"", &gr, number, status);
    EXPECT_EQ(status, 0);
    FMWRIT(lu, ftid, status);
    EXPECT_EQ(status, 0);
  }
  // The file's bytes are compared after this flush. Both frames end up in one logical record,
  // giving GR and SP of frame 1, then of frame 2: 1, 10, 2, 20.
  FMFLLU(lu, status);
  Bytes body;
  for (const float v : {1.0F, 10.0F, 2.0F, 20.0F}) testsupport::lis::put_lis68(body, v);
  const Bytes expected = testsupport::lis::physical_record(
      testsupport::lis::kAlwaysWritten, testsupport::lis::logical_record(0, body),
      {.record_number = 1, .file_number = 0});
  EXPECT_EQ(testsupport::to_hex(file_bytes("out.lis")), testsupport::to_hex(expected));
}

}  // namespace
}  // namespace wellio
