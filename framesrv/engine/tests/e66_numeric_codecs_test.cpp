/*
 * Checks how numeric elements are turned from external bytes into native values and back, mostly
 * through tables of literal bytes and values. The helpers decode and encode run one conversion and
 * return its result, its output and the status record with element count, byte counts and message.
 * Separate tables cover exact round trips, bytes that are only read, values that are only written,
 * and conversions in which the two sides have different codes. Further tests cover failed
 * conversions, short buffers and argument checks, and the last one compares the results with an
 * independent encoder from the test support.
 */
#include "framesrv/engine/e66_numeric_codecs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/tests/codec_test_support.h"
#include "testsupport/rp66_codes.h"

namespace framesrv {
namespace {

using test::Bytes;
using test::bytes_of;
using test::Coded;
using test::decode;
using test::encode;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Builds a float from its exact bit pattern, for subnormals and for values that differ from 1.0 in
// the last bits, where a decimal literal would be hard to check.
float float_of(uint32_t bits) { return std::bit_cast<float>(bits); }

// One element sequence in both forms. The sizes of the two byte vectors also serve as the output
// capacities and as the expected byte counts, so neither may hold spare bytes.
struct Row {
  const char* what;
  int32_t code;
  // Counts elements, not numbers: an FSING2 of a value and two bounds is one element although it
  // takes three floats.
  uint32_t count;
  Bytes native;
  Bytes external;
};

std::string label(const Row& row) {
  return std::string(e66_RepcodeText(nullptr, row.code)) + ": " + row.what;
}

// Elements whose external bytes and native values turn into each other
// exactly, run both ways.
TEST(NumericCodecs, ExternalBytesAndNativeValuesBothWays) {
  // The FSHORT rows can be worked by hand: the upper 12 bits are a signed fraction over 2048, the
  // lower 4 an exponent of two. 40 00 is 1024/2048 = 0.5, 40 01 doubles it to 1.0, and 7F FF is
  // 2047/2048 * 2^15 = 32752. In ISINGL the exponent counts powers of 16: C2 76 A0 00 is
  // -(0x76A000 / 2^24) * 16^2 = -118.625. VSINGL stores its 16-bit words low byte first, so 80 40
  // is the word 4080.
  const Row rows[] = {
      {"0.5", FSHORT, 1, bytes_of<float>({0.5f}), {0x40, 0x00}},
      {"-0.5", FSHORT, 1, bytes_of<float>({-0.5f}), {0xC0, 0x00}},
      {"1.0", FSHORT, 1, bytes_of<float>({1.0f}), {0x40, 0x01}},
      {"32752, the largest", FSHORT, 1, bytes_of<float>({32752.0f}), {0x7F, 0xFF}},
      {"2^-11, the smallest", FSHORT, 1, bytes_of<float>({std::ldexp(1.0f, -11)}), {0x00, 0x10}},
      {"zero", FSHORT, 1, bytes_of<float>({0.0f}), {0x00, 0x00}},
      {"1.5", FSINGL, 1, bytes_of<float>({1.5f}), {0x3F, 0xC0, 0, 0}},
      {"value and bound",
       FSING1,
       1,
       bytes_of<float>({1.0f, 0.5f}),
       {0x3F, 0x80, 0, 0, 0x3F, 0, 0, 0}},
      {"value and two bounds",
       FSING2,
       1,
       bytes_of<float>({1.0f, 0.5f, 2.0f}),
       {0x3F, 0x80, 0, 0, 0x3F, 0, 0, 0, 0x40, 0, 0, 0}},
      {"1.0", ISINGL, 1, bytes_of<float>({1.0f}), {0x41, 0x10, 0x00, 0x00}},
      {"-118.625", ISINGL, 1, bytes_of<float>({-118.625f}), {0xC2, 0x76, 0xA0, 0x00}},
      {"1.0", VSINGL, 1, bytes_of<float>({1.0f}), {0x80, 0x40, 0x00, 0x00}},
      {"-2.5", VSINGL, 1, bytes_of<float>({-2.5f}), {0x20, 0xC1, 0x00, 0x00}},
      {"2^-127, an IEEE subnormal",
       VSINGL,
       1,
       bytes_of<float>({float_of(0x00400000)}),
       {0x00, 0x01, 0x00, 0x00}},
      {"2^-128, an IEEE subnormal",
       VSINGL,
       1,
       bytes_of<float>({float_of(0x00200000)}),
       {0x80, 0x00, 0x00, 0x00}},
      {"-2.0", FDOUBL, 1, bytes_of<double>({-2.0}), {0xC0, 0, 0, 0, 0, 0, 0, 0}},
      {"pair",
       FDOUB1,
       1,
       bytes_of<double>({1.0, 2.0}),
       {0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0}},
      {"triple", FDOUB2, 1, bytes_of<double>({0.0, -0.0, 2.0}), {0,    0, 0, 0, 0, 0, 0, 0,
                                                                 0x80, 0, 0, 0, 0, 0, 0, 0,
                                                                 0x40, 0, 0, 0, 0, 0, 0, 0}},
      {"complex", CSINGL, 1, bytes_of<float>({1.0f, -1.0f}), {0x3F, 0x80, 0, 0, 0xBF, 0x80, 0, 0}},
      {"complex",
       CDOUBL,
       1,
       bytes_of<double>({2.0, 1.0}),
       {0x40, 0, 0, 0, 0, 0, 0, 0, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"-1", SSHORT, 1, bytes_of<int8_t>({-1}), {0xFF}},
      {"-2", SNORM, 1, bytes_of<int16_t>({-2}), {0xFF, 0xFE}},
      {"-2 and 2^31-1",
       SLONG,
       2,
       bytes_of<int32_t>({-2, 2147483647}),
       {0xFF, 0xFF, 0xFF, 0xFE, 0x7F, 0xFF, 0xFF, 0xFF}},
      {"255", USHORT, 1, bytes_of<uint8_t>({255}), {0xFF}},
      {"258", UNORM, 1, bytes_of<uint16_t>({258}), {0x01, 0x02}},
      {"2^32-1", ULONG, 1, bytes_of<uint32_t>({4294967295u}), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"127, 128, 16383",
       UVARI,
       3,
       bytes_of<uint32_t>({127, 128, 16383}),
       {0x7F, 0x80, 0x80, 0xBF, 0xFF}},
      {"16384", UVARI, 1, bytes_of<uint32_t>({16384}), {0xC0, 0x00, 0x40, 0x00}},
      {"2^30-1", UVARI, 1, bytes_of<uint32_t>({0x3FFFFFFF}), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"5", ORIGIN, 1, bytes_of<uint32_t>({5}), {0x05}},
      {"0 and 1", STATUS, 2, bytes_of<uint8_t>({0, 1}), {0x00, 0x01}},
      {"0 and 1", LOGICL, 2, bytes_of<int8_t>({0, 1}), {0x00, 0x01}},
      {"3/4", RNORM, 1, bytes_of<int16_t>({3, 4}), {0x00, 0x03, 0x00, 0x04}},
      {"-1/2", RLONG, 1, bytes_of<int32_t>({-1, 2}), {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 2}},
      {"-2", ISNORM, 1, bytes_of<int16_t>({-2}), {0xFE, 0xFF}},
      {"1", ISLONG, 1, bytes_of<int32_t>({1}), {0x01, 0, 0, 0}},
      {"65535", IUNORM, 1, bytes_of<uint16_t>({65535}), {0xFF, 0xFF}},
      {"0x01020304", IULONG, 1, bytes_of<uint32_t>({0x01020304}), {0x04, 0x03, 0x02, 0x01}},
      {"3/4", IRNORM, 1, bytes_of<int16_t>({3, 4}), {0x03, 0x00, 0x04, 0x00}},
      {"-1/2", IRLONG, 1, bytes_of<int32_t>({-1, 2}), {0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}},
      {"1/2", FRATIO, 1, bytes_of<float>({1.0f, 2.0f}), {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}},
      {"1/2",
       DRATIO,
       1,
       bytes_of<double>({1.0, 2.0}),
       {0x3F, 0xF0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(label(row));
    // The same code on both sides means no conversion between codes, just the change of form. The
    // output gets exactly the room it needs, which also shows that a full buffer is not taken for
    // a short one.
    const Coded decoded = decode(row.external, row.code, row.count, row.code, row.native.size());
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.output, row.native);
    EXPECT_EQ(decoded.status.elements, row.count);
    EXPECT_EQ(decoded.status.inputBytes, row.external.size());
    EXPECT_EQ(decoded.status.outputBytes, row.native.size());
    // A message of 1 is what the status holds when the call had nothing to report. Warnings put
    // one of the E66 ids there instead.
    EXPECT_EQ(decoded.status.message, 1u);
    const Coded encoded = encode(row.native, row.code, row.count, row.code, row.external.size());
    EXPECT_EQ(encoded.result, 1);
    EXPECT_EQ(encoded.output, row.external);
    EXPECT_EQ(encoded.status.elements, row.count);
    EXPECT_EQ(encoded.status.inputBytes, row.native.size());
    EXPECT_EQ(encoded.status.message, 1u);
  }
}

// External bytes that read as a value which writes back otherwise.
TEST(NumericCodecs, ExternalBytesRead) {
  // These run one way because several byte patterns share one value, or the value lies outside the
  // native range. 26 60 is 614/2048, the nearest FSHORT below 0.3. 41 01 00 00 is 1/256 * 16 =
  // 1/16 with a leading zero digit. 00 10 00 00 is 16^-65, far too small for a float, and gives
  // zero without a warning. STATUS turns FF into 1, while LOGICL keeps it as -1. For UVARI and
  // ORIGIN a longer form than needed is accepted.
  const Row rows[] = {
      {"80 0F, the most negative", FSHORT, 1, bytes_of<float>({-32768.0f}), {0x80, 0x0F}},
      {"a truncated 0.3", FSHORT, 1, bytes_of<float>({614.0f / 2048}), {0x26, 0x60}},
      {"IBM zero, exponent 0", ISINGL, 1, bytes_of<float>({0.0f}), {0x00, 0, 0, 0}},
      {"IBM zero, exponent 7F", ISINGL, 1, bytes_of<float>({0.0f}), {0x7F, 0, 0, 0}},
      {"IBM zero, signed", ISINGL, 1, bytes_of<float>({-0.0f}), {0xC1, 0, 0, 0}},
      {"unnormalised 1/16", ISINGL, 1, bytes_of<float>({0.0625f}), {0x41, 0x01, 0x00, 0x00}},
      {"below the IEEE range", ISINGL, 1, bytes_of<float>({0.0f}), {0x00, 0x10, 0, 0}},
      {"beyond the IEEE range", ISINGL, 1, bytes_of<float>({-kInfinity}), {0xFF, 0x10, 0, 0}},
      {"VAX zero", VSINGL, 1, bytes_of<float>({0.0f}), {0x00, 0x00, 0x00, 0x00}},
      {"VAX reserved operand", VSINGL, 1, bytes_of<float>({0.0f}), {0x00, 0x80, 0x12, 0x34}},
      {"0 2 FF", STATUS, 3, bytes_of<uint8_t>({0, 1, 1}), {0x00, 0x02, 0xFF}},
      {"0 2 FF", LOGICL, 3, bytes_of<int8_t>({0, 1, -1}), {0x00, 0x02, 0xFF}},
      {"5 in the 4-byte form", UVARI, 1, bytes_of<uint32_t>({5}), {0xC0, 0x00, 0x00, 0x05}},
      {"5 in the 2-byte form", ORIGIN, 1, bytes_of<uint32_t>({5}), {0x80, 0x05}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(label(row));
    const Coded decoded = decode(row.external, row.code, row.count, row.code, row.native.size());
    EXPECT_EQ(decoded.result, 1);
    EXPECT_EQ(decoded.output, row.native);
    EXPECT_EQ(decoded.status.message, 1u);
  }
}

// Native values that write as other bytes than they were read from, with the
// warning they leave.
TEST(NumericCodecs, NativeValuesWritten) {
  struct Case {
    const char* what;
    int32_t code;
    Bytes native;
    Bytes external;
    // The message expected in the status, where 1 stands for no warning. Some losses, such as
    // truncation and underflow, are silent.
    uint32_t message;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // FSHORT rounds toward minus infinity: 0.3 * 2048 is 614.4 and becomes 614 (0x266), but -614.4
  // becomes -615 (0xD99), hence D9 90. ISINGL rounds halves up: 0x3F800004 is 1 + 2^-21, the last
  // place near 1 is 2^-20, so the half unit lifts the final byte to 01. The same infinity leaves
  // ExponentRange in FSHORT and VSINGL but no warning in ISINGL. A finite value that is too large
  // leaves NumberRange in FSHORT and VSINGL.
  const Case cases[] = {
      {"1.0e6 clamps", FSHORT, bytes_of<float>({1.0e6f}), {0x7F, 0xFF}, E66::NumberRange},
      {"-1.0e6 clamps", FSHORT, bytes_of<float>({-1.0e6f}), {0x80, 0x0F}, E66::NumberRange},
      {"-infinity", FSHORT, bytes_of<float>({-kInfinity}), {0x80, 0x0F}, E66::ExponentRange},
      {"infinity", FSHORT, bytes_of<float>({kInfinity}), {0x7F, 0xFF}, E66::ExponentRange},
      {"NaN", FSHORT, bytes_of<float>({kNaN}), {0x00, 0x00}, E66::NANEncountered},
      {"1.0e-4 underflows", FSHORT, bytes_of<float>({1.0e-4f}), {0x00, 0x00}, 1},
      {"-0.0", FSHORT, bytes_of<float>({-0.0f}), {0x00, 0x00}, 1},
      {"0.3 truncates", FSHORT, bytes_of<float>({0.3f}), {0x26, 0x60}, 1},
      {"-0.3 goes toward minus infinity", FSHORT, bytes_of<float>({-0.3f}), {0xD9, 0x90}, 1},
      {"infinity", ISINGL, bytes_of<float>({kInfinity}), {0x7F, 0xFF, 0xFF, 0xFF}, 1},
      {"-NaN", ISINGL, bytes_of<float>({-kNaN}), {0xFF, 0xFF, 0xFF, 0xFF}, 1},
      {"a subnormal passes as it is", ISINGL, bytes_of<float>({float_of(1)}), {0, 0, 0, 1}, 1},
      {"rounds half up", ISINGL, bytes_of<float>({float_of(0x3F800004)}), {0x41, 0x10, 0, 0x01}, 1},
      {"2^127 has no VAX form",
       VSINGL,
       bytes_of<float>({std::ldexp(1.0f, 127)}),
       {0xFF, 0x7F, 0xFF, 0xFF},
       E66::NumberRange},
      {"-infinity",
       VSINGL,
       bytes_of<float>({-kInfinity}),
       {0xFF, 0xFF, 0xFF, 0xFF},
       E66::ExponentRange},
      {"NaN", VSINGL, bytes_of<float>({kNaN}), {0, 0, 0, 0}, E66::NANEncountered},
      {"a subnormal too small for VAX",
       VSINGL,
       bytes_of<float>({float_of(0x100000)}),
       {0, 0, 0, 0},
       1},
      {"2^30 overflows",
       UVARI,
       bytes_of<uint32_t>({0x40000000}),
       {0xFF, 0xFF, 0xFF, 0xFF},
       E66::UVARIOverflow},
      {"-1", LOGICL, bytes_of<int8_t>({-1}), {0x01}, 1},
      {"2", STATUS, bytes_of<uint8_t>({2}), {0x01}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(e66_RepcodeText(nullptr, c.code)) + ": " + c.what);
    const Coded encoded = encode(c.native, c.code, 1, c.code, c.external.size());
    // A clamped or replaced value still counts as success. The warning shows up in the message
    // alone, so a caller that looks only at the result misses it.
    EXPECT_EQ(encoded.result, 1);
    EXPECT_EQ(encoded.output, c.external);
    EXPECT_EQ(encoded.status.message, c.message);
    EXPECT_EQ(encoded.status.elements, 1u) << "the element is written all the same";
  }
  // The overflowing UVARI reads back as a 4-byte UVARI.
  const Coded back = decode({0xFF, 0xFF, 0xFF, 0xFF}, UVARI, 1, UVARI, 4);
  EXPECT_EQ(back.status.inputBytes, 4u);
  // The two top bits of the first byte mark the 4-byte form and are not part of the value. Of FF
  // FF FF FF the remaining 30 bits are all set, which gives 2^30-1 and not the 2^30 that was
  // written.
  EXPECT_EQ(test::value_at<uint32_t>(back.output, 0), 0x3FFFFFFFu);
}

// Decoding into another code converts after decoding; encoding from another
// code converts first.
TEST(NumericCodecs, OtherCodesOnTheNativeSide) {
  struct Case {
    const char* what;
    // Tells which side is external: the input for kDecode, the output for kEncode.
    int32_t direction;
    int32_t input_code, output_code;
    // When one side has pairs and the other single numbers, a count of 1 stands for one pair,
    // whichever side it is on. FSINGL into FSING1 therefore reads two floats, and FSING1 into
    // FDOUBL writes two doubles.
    uint32_t count;
    Bytes input, output;
  };
  // Narrowing to an integer drops the fraction toward zero and then keeps the low bits: the FDOUBL
  // 300 becomes the SSHORT 44, because 300 - 256 = 44, and the SLONG 300 is written as 2C for the
  // same reason. -118.625 becomes -118 and 2.9 becomes 2. None of this leaves a warning. STATUS is
  // normalised in its own codec, so the byte 02 is already 1 when it is converted to SSHORT.
  const Case cases[] = {
      {"SLONG into FDOUBL",
       kDecode,
       SLONG,
       FDOUBL,
       2,
       {0, 0, 0, 7, 0xFF, 0xFF, 0xFF, 0xF9},
       bytes_of<double>({7.0, -7.0})},
      {"FSING1 into FDOUBL: a pair gives two",
       kDecode,
       FSING1,
       FDOUBL,
       1,
       {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0},
       bytes_of<double>({1.0, 2.0})},
      {"FSINGL into FSING1: two give a pair",
       kDecode,
       FSINGL,
       FSING1,
       1,
       {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0},
       bytes_of<float>({1.0f, 2.0f})},
      {"SSHORT into FDOUBL",
       kDecode,
       SSHORT,
       FDOUBL,
       2,
       {0xFF, 0x05},
       bytes_of<double>({-1.0, 5.0})},
      {"FDOUBL into SSHORT",
       kDecode,
       FDOUBL,
       SSHORT,
       1,
       {0x40, 0x72, 0xC0, 0, 0, 0, 0, 0},
       bytes_of<int8_t>({44})},
      {"UVARI into FDOUBL",
       kDecode,
       UVARI,
       FDOUBL,
       2,
       {0x80, 0x80, 0x7F},
       bytes_of<double>({128.0, 127.0})},
      {"UVARI into FSING1",
       kDecode,
       UVARI,
       FSING1,
       1,
       {0x80, 0x80, 0x7F},
       bytes_of<float>({128.0f, 127.0f})},
      {"FSHORT into FDOUBL", kDecode, FSHORT, FDOUBL, 1, {0x40, 0x00}, bytes_of<double>({0.5})},
      {"ISINGL into SLONG",
       kDecode,
       ISINGL,
       SLONG,
       1,
       {0xC2, 0x76, 0xA0, 0x00},
       bytes_of<int32_t>({-118})},
      {"STATUS into SSHORT", kDecode, STATUS, SSHORT, 1, {0x02}, bytes_of<int8_t>({1})},
      {"ISNORM into SLONG", kDecode, ISNORM, SLONG, 1, {0xFE, 0xFF}, bytes_of<int32_t>({-2})},
      {"RNORM into IRNORM", kDecode, RNORM, IRNORM, 1, {0, 3, 0, 4}, bytes_of<int16_t>({3, 4})},
      {"FDOUBL as FSHORT", kEncode, FDOUBL, FSHORT, 1, bytes_of<double>({0.5}), {0x40, 0x00}},
      {"SLONG as USHORT", kEncode, SLONG, USHORT, 1, bytes_of<int32_t>({300}), {0x2C}},
      {"FDOUBL as FSING1",
       kEncode,
       FDOUBL,
       FSING1,
       1,
       bytes_of<double>({1.0, 2.0}),
       {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}},
      {"FSING1 as FSINGL",
       kEncode,
       FSING1,
       FSINGL,
       1,
       bytes_of<float>({1.0f, 2.0f}),
       {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0}},
      {"ULONG as UVARI", kEncode, ULONG, UVARI, 2, bytes_of<uint32_t>({128, 1}), {0x80, 0x80, 1}},
      {"FDOUBL as UVARI truncates", kEncode, FDOUBL, UVARI, 1, bytes_of<double>({2.9}), {0x02}},
      {"SLONG as STATUS", kEncode, SLONG, STATUS, 2, bytes_of<int32_t>({5, 0}), {0x01, 0x00}},
      {"FDOUBL as ISINGL", kEncode, FDOUBL, ISINGL, 1, bytes_of<double>({1.0}), {0x41, 0x10, 0, 0}},
      {"SLONG as ISLONG",
       kEncode,
       SLONG,
       ISLONG,
       1,
       bytes_of<int32_t>({-2}),
       {0xFE, 0xFF, 0xFF, 0xFF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both helpers take input, input code, count, output code and output capacity in the same
    // order, so one table can serve both directions.
    const Coded coded =
        c.direction == kDecode
            ? decode(c.input, c.input_code, c.count, c.output_code, c.output.size())
            : encode(c.input, c.input_code, c.count, c.output_code, c.output.size());
    EXPECT_EQ(coded.result, 1);
    EXPECT_EQ(coded.output, c.output);
    EXPECT_EQ(coded.status.elements, c.count);
    EXPECT_EQ(coded.status.message, 1u);
    // First the external side is compared, whose length may vary from element to element as in
    // UVARI. The next check covers the native side. Together they require the input to be used up
    // and the output to be filled.
    EXPECT_EQ(c.direction == kDecode ? coded.status.inputBytes : coded.status.outputBytes,
              c.direction == kDecode ? c.input.size() : c.output.size());
    EXPECT_EQ(c.direction == kDecode ? coded.status.outputBytes : coded.status.inputBytes,
              c.direction == kDecode ? c.output.size() : c.input.size());
  }
}

// ORIGIN has no conversion to FDOUBL, nor SLONG to IDENT, although the codes themselves are valid.
// The call then answers 0 and counts no elements, unlike a short buffer, which still answers 1.
TEST(NumericCodecs, ACodeThatDoesNotConvertLeavesTheOutputAlone) {
  const Coded origin = decode({0x05}, ORIGIN, 1, FDOUBL, 8);
  EXPECT_EQ(origin.result, 0);
  EXPECT_EQ(origin.output, Bytes(8, 0));
  EXPECT_EQ(origin.status.elements, 0u);
  // One element was asked for and none was delivered, so the general message about fewer elements
  // takes the place of the specific one.
  EXPECT_EQ(origin.status.message, E66::FewerElements);
  const Coded text = decode({0, 0, 0, 1}, SLONG, 1, IDENT, 8);
  EXPECT_EQ(text.result, 0);
  EXPECT_EQ(text.output, Bytes(8, 0));
  // With a count of 0 the failure keeps its own message.
  const Coded none = encode(bytes_of<double>({1.0}), FDOUBL, 0, LOGICL, 1);
  EXPECT_EQ(none.result, 0);
  EXPECT_EQ(none.status.message, E66::NoConversion);
}

TEST(NumericCodecs, AShortInputOrAFullOutputCutsTheCount) {
  // Ten bytes hold two whole 4-byte elements. The two left over are not consumed, so inputBytes is
  // 8 and a caller could go on from there.
  const Coded slong = decode(Bytes(10, 1), SLONG, 3, SLONG, 12);
  EXPECT_EQ(slong.result, 1);
  EXPECT_EQ(slong.status.elements, 2u);
  EXPECT_EQ(slong.status.inputBytes, 8u);
  EXPECT_EQ(slong.status.outputBytes, 8u);
  EXPECT_EQ(slong.status.message, E66::FewerElements);

  // 7F is complete in one byte. C0 announces a 4-byte form of which only two bytes are present, so
  // the second element is dropped and none of its bytes are counted.
  const Coded uvari = decode({0x7F, 0xC0, 0x00}, UVARI, 2, UVARI, 8);
  EXPECT_EQ(uvari.status.elements, 1u);
  EXPECT_EQ(uvari.status.inputBytes, 1u);
  EXPECT_EQ(uvari.status.message, E66::FewerElements);

  // 1 takes one byte, which leaves three, and 20000 is above 16383 and needs four. Encoding stops
  // there: the 3 behind it would fit, but it is not written, so the output stays an unbroken start
  // of the input.
  const Coded room = encode(bytes_of<uint32_t>({1, 20000, 3}), UVARI, 3, UVARI, 4);
  EXPECT_EQ(room.status.elements, 1u);
  EXPECT_EQ(room.status.outputBytes, 1u);
  EXPECT_EQ(room.output, (Bytes{0x01}));

  // A pair whose second member does not fit is not counted.
  const Coded pair = decode({0x01, 0x80}, UVARI, 1, FSING1, 8);
  // 01 is a complete first member, but 80 announces a second byte that is absent. The first
  // member's byte is not counted as consumed either, so input is used up in whole pairs.
  EXPECT_EQ(pair.status.elements, 0u);
  EXPECT_EQ(pair.status.inputBytes, 0u);

  // A count far beyond the input allocates for the input only.
  const Coded huge = decode({0x01, 0x02}, UVARI, UINT32_MAX, FDOUBL, 16);
  // Two one-byte UVARIs are all the input holds, so two elements come back although the count
  // asked for is the largest uint32_t.
  EXPECT_EQ(huge.status.elements, 2u);
  EXPECT_EQ(test::value_at<double>(huge.output, 1), 2.0);
}

TEST(CodecEntryPoints, ArgumentsAreCheckedBeforeAnyCodecRuns) {
  uint8_t buffer[8] = {};
  struct Case {
    const char* what;
    const void* input;
    void* output;
    int32_t input_code, output_code;
    uint32_t count;
    uint32_t message;
  };
  // The rows fix the order of the checks: codes are looked at before buffers, and the output
  // buffer before the input buffer. Most rows use a count of 0, because with a nonzero count
  // FewerElements would hide the specific message, as the last row shows with its null output.
  const Case cases[] = {
      {"null output", buffer, nullptr, SLONG, SLONG, 0, E66::NoOutputBuffer},
      {"null input", nullptr, buffer, SLONG, SLONG, 0, E66::NoInputBuffer},
      {"both null", nullptr, nullptr, SLONG, SLONG, 0, E66::NoOutputBuffer},
      {"input code 0", buffer, buffer, NOREPCODE, SLONG, 0, E66::InvalidInputRepcode},
      {"output code 43", buffer, buffer, SLONG, 43, 0, E66::InvalidOutputRepcode},
      {"a code beats a buffer", nullptr, nullptr, SLONG, -1, 0, E66::InvalidOutputRepcode},
      {"a nonzero count reports fewer elements", buffer, nullptr, SLONG, SLONG, 2,
       E66::FewerElements},
  };
  for (const Case& c : cases) {
    // Decoding and encoding must refuse the same arguments in the same way, so each row runs
    // through both entry points.
    for (int32_t direction : {kDecode, kEncode}) {
      // Filled with sevens, so that the zeros expected below must have been stored by the call,
      // even though it fails.
      e66_ConvertStatus status{7, 7, 7, 7};
      const int32_t result = direction == kDecode
                                 ? e66_Decode(nullptr, c.input, 8, c.input_code, c.count, c.output,
                                              c.output_code, 1, &status)
                                 : e66_Encode(nullptr, const_cast<void*>(c.input), c.input_code,
                                              c.count, c.output, 8, c.output_code, 0, 1, &status);
      EXPECT_EQ(result, 0) << c.what;
      EXPECT_EQ(status.message, c.message) << c.what;
      EXPECT_EQ(status.elements, 0u) << c.what;
      EXPECT_EQ(status.inputBytes, 0u) << c.what;
      EXPECT_EQ(status.outputBytes, 0u) << c.what;
    }
  }
  // The status record may be left out.
  EXPECT_EQ(e66_Decode(nullptr, buffer, 8, SLONG, 2, buffer, SLONG, 1, nullptr), 1);
  // The failing path must cope with a missing status record too. Here the null input makes the
  // call answer 0.
  EXPECT_EQ(e66_Decode(nullptr, nullptr, 8, SLONG, 2, buffer, SLONG, 1, nullptr), 0);
}

// Our encoder and the fixture builder's write the same bytes.
TEST(NumericCodecs, EncodingAgreesWithTheFixtureBuilder) {
  namespace rp66 = testsupport::rp66;
  // The fixture builder has its own enumeration of codes and takes its values as elements, so a
  // row names the code twice and states the values twice. Both versions have to be kept in step
  // when a row changes.
  struct Case {
    rp66::RepCode fixture_code;
    int32_t code;
    std::vector<rp66::Element> elements;
    Bytes native;
  };
  // The integer rows sit at the edges of their types. The UVARI values lie on both sides of each
  // change of length: 0 and 127 take one byte, 128 and 16383 two, 16384 and 2^30-1 four, which
  // makes 14 bytes in all.
  const Case cases[] = {
      {rp66::FSINGL, FSINGL, {1.5, -0.25, 3.0e38}, bytes_of<float>({1.5f, -0.25f, 3.0e38f})},
      {rp66::FDOUBL, FDOUBL, {1.5, -1.0e300}, bytes_of<double>({1.5, -1.0e300})},
      {rp66::SSHORT, SSHORT, {int64_t{-128}, int64_t{127}}, bytes_of<int8_t>({-128, 127})},
      {rp66::SNORM, SNORM, {int64_t{-32768}, int64_t{1}}, bytes_of<int16_t>({-32768, 1})},
      {rp66::SLONG, SLONG, {int64_t{INT32_MIN}}, bytes_of<int32_t>({INT32_MIN})},
      {rp66::USHORT, USHORT, {int64_t{200}}, bytes_of<uint8_t>({200})},
      {rp66::UNORM, UNORM, {int64_t{65535}}, bytes_of<uint16_t>({65535})},
      {rp66::ULONG, ULONG, {int64_t{4000000000}}, bytes_of<uint32_t>({4000000000u})},
      {rp66::UVARI,
       UVARI,
       {int64_t{0}, int64_t{127}, int64_t{128}, int64_t{16383}, int64_t{16384},
        int64_t{0x3FFFFFFF}},
       bytes_of<uint32_t>({0, 127, 128, 16383, 16384, 0x3FFFFFFF})},
      {rp66::ORIGIN, ORIGIN, {int64_t{300}}, bytes_of<uint32_t>({300})},
      {rp66::STATUS, STATUS, {int64_t{0}, int64_t{1}}, bytes_of<uint8_t>({0, 1})},
  };
  for (const Case& c : cases) {
    // The expected bytes come from the builder and not from the engine, so a mistake made alike in
    // the engine's encoder and decoder would still show up here.
    const Bytes expected = rp66::encode(c.fixture_code, c.elements);
    const auto count = static_cast<uint32_t>(c.elements.size());
    const Coded encoded = encode(c.native, c.code, count, c.code, expected.size());
    EXPECT_EQ(encoded.output, expected) << e66_RepcodeText(nullptr, c.code);
    // Decoding starts from the builder's bytes and not from the engine's own output, which keeps
    // the two directions independent of each other.
    const Coded decoded = decode(expected, c.code, count, c.code, c.native.size());
    EXPECT_EQ(decoded.output, c.native) << e66_RepcodeText(nullptr, c.code);
  }
}

}  // namespace
}  // namespace framesrv
