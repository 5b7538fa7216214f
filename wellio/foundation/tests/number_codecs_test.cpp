/*
 * Checks the number codecs in both directions: native values to the byte elements of the UVARI,
 * LIS, IEEE, VAX and IBM representation codes, and back. Tables of value, bytes and status feed
 * shared helpers, which run one codec and compare its output, the position it returns, the status
 * and the untouched space behind the element. The Codecs fixture starts every test with an empty
 * list of recorded signals, so tests that provoke warnings can compare that list exactly. Unpacked
 * elements travel in a Buffer, one byte a word, while block codecs work on plain uint8_t arrays.
 * The last two tests cut across the codes: random bit patterns first, then a round trip of edge
 * values for each code.
 */
#include "wellio/foundation/number_codecs.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "wellio/foundation/tests/library_setup.h"
#include "wellio/foundation/tests/signal_recorder.h"

namespace wellio {
namespace {

using Bytes = std::vector<int32_t>;
using test::Signalled;
using test::signalled;

// Bytes one a word, followed by guard words that no codec may touch.
constexpr int32_t kGuard = 0x5A5A;
// The longest element used here is 8 words, the IEEE double, so at least 4 guard words stay behind
// any element.
constexpr int kRoom = 12;

// A stand of words that is all guard until something writes to it. The guard value is larger than
// 0xFF, so it can't be mistaken for a word holding one byte, and an overrun shows even if the
// codec writes zeros.
struct Buffer {
  int32_t words[kRoom];
  Buffer() { std::fill(std::begin(words), std::end(words), kGuard); }
  // Delegates to the default constructor first, so the words after the copied bytes still hold the
  // guard. The copy has no bounds check: bytes must not be longer than kRoom.
  explicit Buffer(const Bytes& bytes) : Buffer() { std::copy(bytes.begin(), bytes.end(), words); }
  Bytes first(std::size_t n) const { return Bytes(words, words + n); }
  // Tells whether words n to the end are untouched. With n = 0 it proves that a codec wrote
  // nothing at all, which the refusal test for UVARI relies on.
  bool guarded_from(std::size_t n) const {
    return std::all_of(words + n, words + kRoom, [](int32_t w) { return w == kGuard; });
  }
};

// Narrows one byte a word to the real byte form that the block codecs read and write. The braces
// pick the iterator-range constructor, because iterators don't convert to uint8_t.
std::vector<uint8_t> packed(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Comparing bit patterns tells -0.0 from +0.0 and lets a NaN match itself, neither of which == on
// floating-point values can do.
uint32_t bits_of(float v) { return std::bit_cast<uint32_t>(v); }
uint64_t bits_of(double v) { return std::bit_cast<uint64_t>(v); }

// The recorded signals live in a list shared by all tests, so SetUp has to reset it each time. It
// clears last, which also drops anything recorded while the two calls before it ran.
class Codecs : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_library_signalling();
    test::record_signals();
    test::signalled.clear();
  }
};

// ---------------------------------------------------------------- UVARI

struct UvariCase {
  // The range and its element. The top bits of the first byte give the length: 0 means one byte,
  // 10 two bytes, 11 four bytes.
  int32_t value;
  Bytes bytes;
};

// Both sides of each change of length. 127 is the last value in one byte; 128 needs two and
// becomes 0x8000 | 0x80 = 0x8080. 16383 is 0x3FFF and gives 0xBFFF, while 16384 is 0x4000 and
// moves to four bytes as 0xC0000000 | 0x4000. The last row, 2^30 - 1, fills all 30 value bits.
const UvariCase kUvariCases[] = {
    {0, {0x00}},
    {127, {0x7F}},
    {128, {0x80, 0x80}},
    {256, {0x81, 0x00}},
    {16383, {0xBF, 0xFF}},
    {16384, {0xC0, 0x00, 0x40, 0x00}},
    {16909060, {0xC1, 0x02, 0x03, 0x04}},
    {1073741823, {0xFF, 0xFF, 0xFF, 0xFF}},
};

TEST_F(Codecs, UvariFromNative) {
  for (const UvariCase& c : kUvariCases) {
    SCOPED_TRACE(c.value);
    Buffer out;
    // No element has a length of -7, so a length the encoder failed to set can't pass by chance.
    int32_t length = -7;
    // RPE18 writes the status only when it refuses a value, so a caller that wants to read success
    // from it must clear it first. The decoder RPD18 differs: the next test starts from -7 and
    // expects 0.
    int32_t status = kStatusOutputOutOfRange;  // left as it was for a value in range
    int32_t* end = RPE18(c.value, out.words, length, status);
    EXPECT_EQ(out.first(c.bytes.size()), c.bytes);
    EXPECT_EQ(length, static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(end, out.words + c.bytes.size());
    EXPECT_TRUE(out.guarded_from(c.bytes.size()));
    EXPECT_EQ(status, kStatusOutputOutOfRange);
  }
}

TEST_F(Codecs, UvariToNative) {
  for (const UvariCase& c : kUvariCases) {
    SCOPED_TRACE(c.value);
    Buffer in(c.bytes);
    int32_t value = -7, length = -7, status = -7;
    const int32_t* end = RPD18(in.words, value, length, status);
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(length, static_cast<int32_t>(c.bytes.size()));
    EXPECT_EQ(end, in.words + c.bytes.size());
    EXPECT_EQ(status, 0);
  }
}

TEST_F(Codecs, PackedUvariWhereItLies) {
  for (const UvariCase& c : kUvariCases) {
    SCOPED_TRACE(c.value);
    std::vector<uint8_t> packed(c.bytes.begin(), c.bytes.end());
    // The size comes from the first byte alone, so a reader can learn how many bytes to have at
    // hand before it decodes. For 0xC1 the top bits are 11 and the size is 4.
    const int32_t size = packed_uvari_size(packed[0]);
    EXPECT_EQ(size, static_cast<int32_t>(packed.size()));
    EXPECT_EQ(decode_packed_uvari(packed.data(), size), c.value);
  }
}

TEST_F(Codecs, UvariDecoderLooksOnlyAtTheLowByte) {
  // Masked to the low eight bits the words are 0xC1, 0x02, 0x03, 0x04. The bits 11 announce four
  // bytes and the rest is 0x01020304 = 16909060. If the decoder looked at the whole first word,
  // 0x1C1, both length and value could come out differently.
  Buffer in({0x1C1, 0x702, 0x03, 0x04});
  int32_t value = 0, length = 0, status = 0;
  RPD18(in.words, value, length, status);
  EXPECT_EQ(value, 16909060);
}

TEST_F(Codecs, UvariRefusesNegativeAndTooLargeValues) {
  // The nearest value outside each end of the range, 0 to 2^30 - 1, and the most negative int32_t,
  // whose negation would overflow.
  for (int32_t value : {-1, 1073741824, std::numeric_limits<int32_t>::min()}) {
    SCOPED_TRACE(value);
    Buffer out;
    int32_t length = -7, status = 0;
    int32_t* end = RPE18(value, out.words, length, status);
    EXPECT_EQ(status, kStatusIntegerNotOutput);
    // On refusal the length keeps its old value and the returned position is the start of the
    // output, so a caller that advances by the result writes no element.
    EXPECT_EQ(length, -7);
    EXPECT_EQ(end, out.words);
    EXPECT_TRUE(out.guarded_from(0));
  }
  EXPECT_EQ(signalled.front(), (Signalled{kStatusIntegerNotOutput, "RPE18", {"-1", "KUVARI"}}));
  // One signal for each refused value; the first carries the value as text and the name of the
  // code.
  EXPECT_EQ(signalled.size(), 3u);
}

// ---------------------------------------------------------------- LIS 56 and 79

struct IntegerCase {
  int32_t value;
  Bytes bytes;
};

using IntegerEncoder = int32_t* (*)(const int32_t&, int32_t*, int32_t&);
using IntegerDecoder = const int32_t* (*)(const int32_t*, int32_t&);

// Runs one value through encoder and decoder separately, each against the bytes in the table.
// Comparing with fixed bytes matters: an encoder and a decoder that share the same mistake would
// still agree with each other in a plain round trip.
void expect_both_ways(IntegerEncoder encode, IntegerDecoder decode, const IntegerCase& c) {
  SCOPED_TRACE(c.value);
  const std::size_t n = c.bytes.size();
  Buffer out;
  // Starts at 0 because these encoders are checked here only for setting no warning on a value in
  // range. The clipping test below checks the status they set otherwise.
  int32_t status = 0;
  EXPECT_EQ(encode(c.value, out.words, status), out.words + n);
  EXPECT_EQ(out.first(n), c.bytes);
  EXPECT_TRUE(out.guarded_from(n));
  EXPECT_EQ(status, 0);
  int32_t value = 0;
  Buffer in(c.bytes);
  EXPECT_EQ(decode(in.words, value), in.words + n);
  EXPECT_EQ(value, c.value);
}

TEST_F(Codecs, Lis56BothWays) {
  const IntegerCase cases[] = {
      {0, {0x00}}, {1, {0x01}}, {127, {0x7F}}, {-1, {0xFF}}, {-128, {0x80}}};
  for (const IntegerCase& c : cases) expect_both_ways(RPE56, decode_lis56, c);
}

TEST_F(Codecs, Lis79BothWays) {
  // Two's complement, high byte first: -153 is 65536 - 153 = 65383 = 0xFF67. The rows include both
  // limits, 32767 and -32768, which must pass without being clipped.
  const IntegerCase cases[] = {{0, {0x00, 0x00}},  {256, {0x01, 0x00}},    {32767, {0x7F, 0xFF}},
                               {-1, {0xFF, 0xFF}}, {-32768, {0x80, 0x00}}, {-153, {0xFF, 0x67}}};
  for (const IntegerCase& c : cases) expect_both_ways(RPE79, decode_lis79, c);
}

// Values beyond the code's range are replaced by the nearer limit and still written, unlike UVARI,
// which writes nothing. 200 becomes 127 (0x7F) and -40000 becomes -32768 (0x8000), each with the
// overflow status.
TEST_F(Codecs, Lis56And79ClipWithIntegerOverflow) {
  struct Clip {
    std::function<int32_t*(int32_t, int32_t*, int32_t&)> encode;
    int32_t value;
    Bytes bytes;
  };
  auto e56 = [](int32_t v, int32_t* b, int32_t& s) { return RPE56(v, b, s); };
  auto e79 = [](int32_t v, int32_t* b, int32_t& s) { return RPE79(v, b, s); };
  const Clip clips[] = {{e56, 200, {0x7F}},
                        {e56, -129, {0x80}},
                        {e79, -40000, {0x80, 0x00}},
                        {e79, 32768, {0x7F, 0xFF}}};
  for (const Clip& c : clips) {
    SCOPED_TRACE(c.value);
    Buffer out;
    int32_t status = 0;
    c.encode(c.value, out.words, status);
    EXPECT_EQ(out.first(c.bytes.size()), c.bytes);
    EXPECT_TRUE(out.guarded_from(c.bytes.size()));
    EXPECT_EQ(status, kStatusIntegerOverflow);
  }
  // The signals come in the order of the clips. Their arguments are the representation code and
  // the limit that was written, not the value that was passed in.
  const std::vector<Signalled> expected = {{kStatusIntegerOverflow, "RPE56", {"56", "127"}},
                                           {kStatusIntegerOverflow, "RPE56", {"56", "-128"}},
                                           {kStatusIntegerOverflow, "RPE79", {"79", "-32768"}},
                                           {kStatusIntegerOverflow, "RPE79", {"79", "32767"}}};
  EXPECT_EQ(signalled, expected);
}

// ---------------------------------------------------------------- LIS 49

struct RealCase {
  float value;
  Bytes bytes;
  int32_t status = 0;  // of the direction the table is run in
};

using RealEncoder = int32_t* (*)(const float&, int32_t*, int32_t&);
using RealDecoder = const int32_t* (*)(const int32_t*, float&, int32_t&);

// "From native": the bytes, the position after them, nothing written beyond
// them, the status.
void expect_from_native(RealEncoder encode, const RealCase& c) {
  SCOPED_TRACE(c.value);
  Buffer out;
  int32_t status = -1;
  EXPECT_EQ(encode(c.value, out.words, status), out.words + c.bytes.size());
  EXPECT_EQ(out.first(c.bytes.size()), c.bytes);
  EXPECT_TRUE(out.guarded_from(c.bytes.size()));
  EXPECT_EQ(status, c.status);
}

// "To native": the value bit for bit, the position after the bytes, the status.
void expect_to_native(RealDecoder decode, const RealCase& c) {
  SCOPED_TRACE(c.value);
  Buffer in(c.bytes);
  float value = -7.0f;
  int32_t status = -1;
  EXPECT_EQ(decode(in.words, value, status), in.words + c.bytes.size());
  EXPECT_EQ(bits_of(value), bits_of(c.value));
  EXPECT_EQ(status, c.status);
}

// The top 12 bits are a two's complement fraction over 2048, the low 4 bits the exponent of two.
// 153 is 0x4C88: 0x4C8 = 1224, 1224 / 2048 = 0.59765625, times 2^8 = 153. The largest row is 2047
// / 2048 * 2^15 = 32752.
const RealCase kLis49Cases[] = {
    {0.0f, {0x00, 0x00}},      {1.0f, {0x40, 0x01}},      {-1.0f, {0xC0, 0x01}},
    {153.0f, {0x4C, 0x88}},    {-153.0f, {0xB3, 0x88}},   {0.25f, {0x20, 0x00}},
    {0x1p-11f, {0x00, 0x10}},  {-0x1p-11f, {0xFF, 0xF0}}, {32752.0f, {0x7F, 0xFF}},
    {-32752.0f, {0x80, 0x1F}}, {1.5f, {0x60, 0x01}},
};

TEST_F(Codecs, Lis49FromNative) {
  for (const RealCase& c : kLis49Cases) {
    SCOPED_TRACE(c.value);
    // RPE49 writes packed bytes, so a Buffer can't hold its output. Filling the vector with 0xA5
    // does the guard's work: the byte right after the element must keep that value.
    std::vector<uint8_t> out(6, 0xA5);
    int32_t done = -1, status = -1;
    EXPECT_EQ(RPE49(&c.value, 1, out.data(), done, status), out.data() + 2);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 2), packed(c.bytes));
    EXPECT_EQ(out[2], 0xA5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(status, 0);
  }
}

// The LIS absent value, -999.25, written by each LIS code that holds reals
// and read back: exactly where the code holds it; LIS 49 (12-bit mantissa)
// holds -999.0 and -999.5 beside it, equally near, and its encoder's cut
// toward minus infinity gives -999.5, the value a converted absent sample
// of a code-49 channel reads back as.
TEST_F(Codecs, TheAbsentValueThroughEachLisRealCode) {
  const float absent = -999.25f;
  int32_t status = -1;
  std::vector<uint8_t> packed49(2);
  int32_t done = 0;
  // -999.25 is -1998.5 / 2048 * 2^10. Cut toward minus infinity the fraction is -1999, which reads
  // back as -1999 / 2 = -999.5.
  RPE49(&absent, 1, packed49.data(), done, status);
  Buffer in49({packed49[0], packed49[1]});
  float back49 = 0.0f;
  decode_lis49(in49.words, back49);
  EXPECT_EQ(back49, -999.5f);
  // Adding 0x10 to the second byte raises the 12-bit fraction by one and leaves the 4 exponent
  // bits alone: -1999 becomes -1998, which is -999.0.
  Buffer next49({packed49[0], static_cast<uint8_t>(packed49[1] + 0x10)});
  float beside = 0.0f;
  decode_lis49(next49.words, beside);
  EXPECT_EQ(beside, -999.0f);  // the other value as near
  // Both distances are 0.25, so neither neighbour is nearer and only the direction of the cut
  // decides which one is written.
  EXPECT_EQ(absent - back49, beside - absent);

  Buffer out50;
  RPE50(absent, out50.words, status);
  float back50 = 0.0f;
  RPI50(out50.words, back50, status);
  // Exact, since -999.25 is -31976 / 32768 * 2^10 and the fraction of code 50 has 16 bits with the
  // sign.
  EXPECT_EQ(back50, absent);

  std::vector<uint8_t> packed68(4);
  RPE68(&absent, 1, packed68.data(), status);
  EXPECT_EQ(decode_lis68(packed68.data()), absent);

  Buffer out70;
  RPE70(absent, out70.words, status);
  double back70 = 0.0;
  decode_lis70(out70.words, back70);
  EXPECT_EQ(back70, absent);
}

TEST_F(Codecs, Lis49ToNative) {
  for (const RealCase& c : kLis49Cases) {
    SCOPED_TRACE(c.value);
    Buffer in(c.bytes);
    float value = -7.0f;
    EXPECT_EQ(decode_lis49(in.words, value), in.words + 2);
    EXPECT_EQ(value, c.value);
  }
  // Fraction 0x800 is -2048, so the value is -1 * 2^15 = -32768. It lies outside the symmetric
  // range of the table above, whose lowest row is -32752.
  Buffer most_negative({0x80, 0x0F});
  float value = 0.0f;
  decode_lis49(most_negative.words, value);
  EXPECT_EQ(value, -32768.0f);
}

TEST_F(Codecs, Lis49EdgesOfTheRange) {
  struct Edge {
    float value;
    Bytes bytes;
    int32_t status;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Underflow and overflow are treated differently. 2^-12 is half of the smallest step, 2^-11, and
  // becomes zero with status 0; 1e6 and infinity become the limit of their sign with a warning.
  // NaN becomes zero with a warning of its own, so zero bytes alone don't show whether the input
  // was a number.
  const Edge edges[] = {
      {0x1p-12f, {0x00, 0x00}, 0},
      {-0.0f, {0x00, 0x00}, 0},
      {std::numeric_limits<float>::denorm_min(), {0x00, 0x00}, 0},
      {1.0e6f, {0x7F, 0xFF}, kStatusOutputOutOfRange},
      {-1.0e6f, {0x80, 0x0F}, kStatusOutputOutOfRange},
      {inf, {0x7F, 0xFF}, kStatusOutputOutOfRange},
      {-inf, {0x80, 0x0F}, kStatusOutputOutOfRange},
      {std::numeric_limits<float>::quiet_NaN(), {0x00, 0x00}, kStatusNotANumber},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.value);
    uint8_t out[2] = {0xA5, 0xA5};
    int32_t done = 0, status = -1;
    RPE49(&e.value, 1, out, done, status);
    EXPECT_EQ(std::vector<uint8_t>(out, out + 2), packed(e.bytes));
    EXPECT_EQ(status, e.status);
  }
}

// A block is encoded to its end whatever its values are. The status holds the last warning, here
// the NaN of the third value, and the good fourth value doesn't reset it. To learn of every
// warning a caller needs the signals, where both appear in order.
TEST_F(Codecs, Lis49BlockGoesOnAfterAWarningAndKeepsTheLast) {
  const float values[] = {1.0e6f, 1.0f, std::numeric_limits<float>::quiet_NaN(), -153.0f};
  uint8_t out[8];
  int32_t done = 0, status = 0;
  EXPECT_EQ(RPE49(values, 4, out, done, status), out + 8);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8),
            (std::vector<uint8_t>{0x7F, 0xFF, 0x40, 0x01, 0x00, 0x00, 0xB3, 0x88}));
  // Counts all four values, including the two that were replaced.
  EXPECT_EQ(done, 4);
  EXPECT_EQ(status, kStatusNotANumber);
  const std::vector<Signalled> expected = {
      {kStatusOutputOutOfRange, "RPE49", {"49", "1e+06", "127"}},
      {kStatusNotANumber, "RPE49", {"49", "0", "nan"}}};
  EXPECT_EQ(signalled, expected);
}

// ---------------------------------------------------------------- LIS 50

const RealCase kLis50Cases[] = {
    {0.0f, {0x00, 0x00, 0x00, 0x00}},
    {1.0f, {0x00, 0x01, 0x40, 0x00}},
    {1.5f, {0x00, 0x01, 0x60, 0x00}},
    {-1.5f, {0x00, 0x01, 0xA0, 0x00}},
    {153.0f, {0x00, 0x08, 0x4C, 0x80}},
    {-1.0f, {0x00, 0x01, 0xC0, 0x00}},
    {0.375f, {0xFF, 0xFF, 0x60, 0x00}},
    {0x1p-114f, {0xFF, 0x8F, 0x40, 0x00}},
    {32767.0f * 0x1p112f, {0x00, 0x7F, 0x7F, 0xFF}},
};

// The first two bytes are a two's complement exponent, the last two a two's complement fraction
// over 32768. 153 has exponent 8 and fraction 0x4C80 = 19584, and 19584 / 32768 * 2^8 = 153. For
// 0.375 the exponent is 0xFFFF = -1 and the fraction 0.75.
TEST_F(Codecs, Lis50FromNative) {
  for (const RealCase& c : kLis50Cases) expect_from_native(RPE50, c);
}

TEST_F(Codecs, Lis50ToNative) {
  for (const RealCase& c : kLis50Cases) expect_to_native(RPI50, c);
}

TEST_F(Codecs, Lis50ExponentOutsideTheReadableRangeGivesTheAbsentValue) {
  // The exponents are 128, -114 and 32767. The table above reads 127 (0x007F) and -113 (0xFF8F) as
  // numbers, so the first two rows are the first exponents beyond each end.
  const RealCase cases[] = {{-999.25f, {0x00, 0x80, 0x40, 0x00}, kStatusInputOutOfRange},
                            {-999.25f, {0xFF, 0x8E, 0x40, 0x00}, kStatusInputOutOfRange},
                            {-999.25f, {0x7F, 0xFF, 0x7F, 0xFF}, kStatusInputOutOfRange}};
  for (const RealCase& c : cases) expect_to_native(RPI50, c);
  // The arguments are the code, the decoded exponent, the fraction and the value given instead:
  // 0x0080 is 128 and 0x4000 / 32768 is 0.5.
  EXPECT_EQ(signalled.front(),
            (Signalled{kStatusInputOutOfRange, "RPI50", {"50", "128", "0.5", "-999.25"}}));
}

TEST_F(Codecs, Lis50SpecialValues) {
  const float inf = std::numeric_limits<float>::infinity();
  // These rows run in the encoding direction only. The smallest subnormal gets exponent 0xFF6C =
  // -148, and infinity gets 0x7FFF; both lie outside the exponents that RPI50 turns into a number,
  // so neither would come back as the value it started as.
  const RealCase edges[] = {
      {-0.0f, {0, 0, 0, 0}},
      {std::numeric_limits<float>::quiet_NaN(), {0, 0, 0, 0}, kStatusNotANumber},
      {inf, {0x7F, 0xFF, 0x7F, 0xFF}, kStatusOutputOutOfRange},
      {-inf, {0x7F, 0xFF, 0x80, 0x01}, kStatusOutputOutOfRange},
      // A subnormal is normalised first: 2^-149 is 0.5 * 2^-148.
      {std::numeric_limits<float>::denorm_min(), {0xFF, 0x6C, 0x40, 0x00}},
  };
  for (const RealCase& e : edges) expect_from_native(RPE50, e);
}

// ---------------------------------------------------------------- LIS 68

const RealCase kLis68Cases[] = {
    {0.0f, {0x00, 0x00, 0x00, 0x00}},
    {1.0f, {0x40, 0xC0, 0x00, 0x00}},
    {-1.0f, {0xBF, 0x40, 0x00, 0x00}},
    {153.0f, {0x44, 0x4C, 0x80, 0x00}},
    {-153.0f, {0xBB, 0xB3, 0x80, 0x00}},
    {0.5f, {0x40, 0x40, 0x00, 0x00}},
    {0x1p-149f, {0x01, 0x00, 0x00, 0x01}},
    {-0x1p-149f, {0xFE, 0xFF, 0xFF, 0xFF}},
    {0x1p-126f, {0x01, 0xC0, 0x00, 0x00}},
    {0x1.fffffcp126f, {0x7F, 0xFF, 0xFF, 0xFF}},
    {-0x1.fffffcp126f, {0x80, 0x00, 0x00, 0x01}},
};

// A sign bit, 8 exponent bits with a bias of 128 and a 23-bit fraction: 1.0 is 0x40C00000,
// exponent 129 and fraction 0.5, so 0.5 * 2^1. In the table a negative value is the two's
// complement of the whole positive word: 2^32 - 0x40C00000 = 0xBF400000 for -1.0. Negating only
// the sign bit would give a different number.
TEST_F(Codecs, Lis68FromNative) {
  for (const RealCase& c : kLis68Cases) {
    SCOPED_TRACE(c.value);
    std::vector<uint8_t> out(8, 0xA5);
    int32_t status = -1;
    EXPECT_EQ(RPE68(&c.value, 1, out.data(), status), out.data() + 4);
    EXPECT_EQ(std::vector<uint8_t>(out.begin(), out.begin() + 4), packed(c.bytes));
    EXPECT_EQ(out[4], 0xA5);
    EXPECT_EQ(status, 0);
  }
}

TEST_F(Codecs, Lis68ToNative) {
  for (const RealCase& c : kLis68Cases) {
    SCOPED_TRACE(c.value);
    std::vector<uint8_t> in = packed(c.bytes);
    float value = -7.0f;
    int32_t status = -1;
    EXPECT_EQ(RPD68(in.data(), 1, &value, status), in.data() + 4);
    EXPECT_EQ(bits_of(value), bits_of(c.value));
    EXPECT_EQ(status, 0);
  }
}

// The input is the sign bit alone. The bits must be 0, so -0.0 would fail here although it
// compares equal to zero.
TEST_F(Codecs, Lis68ReadsANegativeZeroFractionAsPlusZero) {
  const uint8_t in[] = {0x80, 0x00, 0x00, 0x00};
  float value = -7.0f;
  int32_t status = -1;
  RPD68(in, 1, &value, status);
  EXPECT_EQ(bits_of(value), 0u);
}

TEST_F(Codecs, Lis68BlocksDecodeEachValueAsOneValueAlone) {
  // Words the wide steps must leave to the one-value way (exponents below
  // 25 with a fraction, subnormal results), words they take (zero
  // fractions of either sign, the largest exponents, exponent 25), placed
  // first, last and alone in groups of eight and sixteen, among words of a
  // fixed seed; blocks of every length to 70 from every start.
  const uint32_t edges[] = {0x00000000, 0x80000000, 0x00000001, 0x80000001, 0x7FFFFFFF, 0xFFFFFFFF,
                            0x0C800001, 0xF37FFFFF, 0x0C000001, 0xF3FFFFFF, 0x0CC00000, 0x40C00000,
                            0xBF400000, 0x01C00000, 0xFE3FFFFF, 0x00800000, 0x7F800000, 0x807FFFFF};
  // The C++ standard fixes the raw output of mt19937 for a given seed, so the words are the same
  // on every platform and a failure can be repeated.
  std::mt19937 random(68);
  std::vector<uint32_t> words;
  for (int n = 0; n < 4; ++n) {
    for (const uint32_t edge : edges) {
      words.push_back(edge);
      // The gap after each edge word grows from 2 to 7, 12 and 17 random words, so the edges stand
      // 3, 8, 13 and 18 apart. That makes 18 * 42 = 756 words, with each edge at changing places
      // within groups of eight and sixteen.
      for (int k = 0; k < n * 5 + 2; ++k) words.push_back(static_cast<uint32_t>(random()));
    }
  }
  std::vector<uint8_t> bytes;
  for (const uint32_t word : words) {
    // Highest byte first, the order in which RPD68 reads an element.
    for (int shift = 24; shift >= 0; shift -= 8)
      bytes.push_back(static_cast<uint8_t>(word >> shift));
  }
  // The reference results, decoded with a count of 1. The long blocks below are compared with
  // these and not with written-out values, so what they prove is that the block length and
  // position make no difference.
  std::vector<uint32_t> alone(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    float value = 0;
    int32_t status = -1;
    RPD68(bytes.data() + 4 * i, 1, &value, status);
    alone[i] = bits_of(value);
  }
  // The step of 7 shares no factor with 8 or 16, so the starts move through all positions within
  // such a group.
  for (std::size_t start = 0; start + 70 <= words.size(); start += 7) {
    for (int32_t count = 1; count <= 70; ++count) {
      // One float more than the block needs. It keeps its -7, which shows that a wide step at the
      // end doesn't store past the count.
      std::vector<float> block(static_cast<std::size_t>(count) + 1, -7.0f);
      int32_t status = -1;
      EXPECT_EQ(RPD68(bytes.data() + 4 * start, count, block.data(), status),
                bytes.data() + 4 * (start + static_cast<std::size_t>(count)));
      EXPECT_EQ(status, 0);
      for (int32_t i = 0; i < count; ++i) {
        // ASSERT ends the test at the first wrong word, so one fault doesn't print thousands of
        // failures from the nested loops.
        ASSERT_EQ(bits_of(block[static_cast<std::size_t>(i)]),
                  alone[start + static_cast<std::size_t>(i)])
            << "start " << start << " count " << count << " word " << std::hex
            << words[start + static_cast<std::size_t>(i)];
      }
      EXPECT_EQ(block.back(), -7.0f);
    }
  }
}

TEST_F(Codecs, Lis68RoundsPositiveValuesHalfUpAndNegativeOnesTowardZero) {
  // 1 + 2^-23 has a 24th significant bit that a 23-bit fraction cannot hold.
  const float values[] = {0x1.000002p0f, -0x1.000002p0f, 0x1.fffffep0f};
  uint8_t out[12];
  int32_t status = 0;
  RPE68(values, 3, out, status);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 12),
            (std::vector<uint8_t>{0x40, 0xC0, 0x00, 0x01, 0xBF, 0x40, 0x00, 0x00, 0x40, 0xFF, 0xFF,
                                  0xFF}));
}

// 3.0e38 is above the largest value of the code, about 1.7e38, and is written as 0x7FFFFFFF; minus
// infinity becomes 0x80000001. The good values between them check that a replaced element still
// takes up exactly four bytes. The status remains set although the last value, -1.0, fits.
TEST_F(Codecs, Lis68SaturatesAndTheNextValueLandsInTheNextFourBytes) {
  const float values[] = {3.0e38f, 1.0f, -std::numeric_limits<float>::infinity(), -1.0f};
  std::vector<uint8_t> out(20, 0xA5);
  int32_t status = 0;
  EXPECT_EQ(RPE68(values, 4, out.data(), status), out.data() + 16);
  EXPECT_EQ(out,
            (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF, 0x40, 0xC0, 0x00, 0x00, 0x80, 0x00,
                                  0x00, 0x01, 0xBF, 0x40, 0x00, 0x00, 0xA5, 0xA5, 0xA5, 0xA5}));
  EXPECT_EQ(status, kStatusOutputOutOfRange);
  const std::vector<Signalled> expected = {
      {kStatusOutputOutOfRange, "RPE68", {"68", "3e+38", "127"}},
      {kStatusOutputOutOfRange, "RPE68", {"68", "-inf", "128"}}};
  EXPECT_EQ(signalled, expected);
}

TEST_F(Codecs, Lis68NotANumberBecomesZero) {
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), 1.0f};
  uint8_t out[8];
  int32_t status = 0;
  RPE68(values, 2, out, status);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 8),
            (std::vector<uint8_t>{0, 0, 0, 0, 0x40, 0xC0, 0x00, 0x00}));
  EXPECT_EQ(status, kStatusNotANumber);
}

// ---------------------------------------------------------------- LIS 70

struct DoubleCase {
  double value;
  Bytes bytes;
};

// A 32-bit two's complement number counted in steps of 2^-16: 1.5 * 65536 = 98304 = 0x00018000.
// For -0.5 the count is -32768, or 0xFFFF8000. The last two rows are the extremes the encoder
// uses, 0x7FFFFFFF and 0x80000001.
const DoubleCase kLis70Cases[] = {
    {0.0, {0x00, 0x00, 0x00, 0x00}},
    {1.5, {0x00, 0x01, 0x80, 0x00}},
    {153.0, {0x00, 0x99, 0x00, 0x00}},
    {-153.0, {0xFF, 0x67, 0x00, 0x00}},
    {-0.5, {0xFF, 0xFF, 0x80, 0x00}},
    {0x1p-16, {0x00, 0x00, 0x00, 0x01}},
    {-0x1p-16, {0xFF, 0xFF, 0xFF, 0xFF}},
    {32768.0 - 0x1p-16, {0x7F, 0xFF, 0xFF, 0xFF}},
    {-32768.0 + 0x1p-16, {0x80, 0x00, 0x00, 0x01}},
};

TEST_F(Codecs, Lis70FromNative) {
  for (const DoubleCase& c : kLis70Cases) {
    SCOPED_TRACE(c.value);
    Buffer out;
    int32_t status = -1;
    EXPECT_EQ(RPE70(c.value, out.words, status), out.words + 4);
    EXPECT_EQ(out.first(4), c.bytes);
    EXPECT_TRUE(out.guarded_from(4));
    EXPECT_EQ(status, 0);
  }
}

TEST_F(Codecs, Lis70ToNative) {
  for (const DoubleCase& c : kLis70Cases) {
    SCOPED_TRACE(c.value);
    Buffer in(c.bytes);
    double value = -7.0;
    EXPECT_EQ(decode_lis70(in.words, value), in.words + 4);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(Codecs, Lis70CutsTowardMinusInfinityAndSaturates) {
  struct Edge {
    double value;
    Bytes bytes;
    int32_t status;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // -0.1 * 65536 = -6553.6 is cut down to -6554 = 0xFFFFE666, while 32767.99 gives 2147482992.64
  // and is cut to 0x7FFFFD70. Half a step, 2^-17, gives zero for either sign. -32768.0 counts as
  // out of range and becomes 0x80000001, one step above the lowest 32-bit pattern.
  const Edge edges[] = {
      {32767.99, {0x7F, 0xFF, 0xFD, 0x70}, 0},
      {-0.1, {0xFF, 0xFF, 0xE6, 0x66}, 0},
      {0x1p-17, {0, 0, 0, 0}, 0},
      {-0x1p-17, {0, 0, 0, 0}, 0},
      {32768.0, {0x7F, 0xFF, 0xFF, 0xFF}, kStatusOutputOutOfRange},
      {-32768.0, {0x80, 0x00, 0x00, 0x01}, kStatusOutputOutOfRange},
      {inf, {0x7F, 0xFF, 0xFF, 0xFF}, kStatusOutputOutOfRange},
      {-inf, {0x80, 0x00, 0x00, 0x01}, kStatusOutputOutOfRange},
      {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0}, kStatusNotANumber},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.value);
    Buffer out;
    int32_t status = -1;
    RPE70(e.value, out.words, status);
    EXPECT_EQ(out.first(4), e.bytes);
    EXPECT_EQ(status, e.status);
  }
  // These signals carry only the code, not the value. The first comes from 32768.0, since the rows
  // before it lose precision without a warning.
  EXPECT_EQ(signalled.front(), (Signalled{kStatusOutputOutOfRange, "RPE70", {"70"}}));
  EXPECT_EQ(signalled.back(), (Signalled{kStatusNotANumber, "RPE70", {"70"}}));
}

// ---------------------------------------------------------------- IEEE

float single(uint32_t bits) { return std::bit_cast<float>(bits); }

// The statuses are the decoder's; the encoder never sets one.
const RealCase kSingleCases[] = {
    {single(0x3F800000), {0x3F, 0x80, 0x00, 0x00}},
    {single(0xC0200000), {0xC0, 0x20, 0x00, 0x00}},
    {single(0x80000000), {0x80, 0x00, 0x00, 0x00}},
    {single(0x00000001), {0x00, 0x00, 0x00, 0x01}},
    {single(0x7F7FFFFF), {0x7F, 0x7F, 0xFF, 0xFF}},
    {single(0x7F800000), {0x7F, 0x80, 0x00, 0x00}, kStatusPlusInfinity},
    {single(0xFF800000), {0xFF, 0x80, 0x00, 0x00}, kStatusMinusInfinity},
    {single(0x7FC00000), {0x7F, 0xC0, 0x00, 0x00}, kStatusNotANumber},
    {single(0xFF800001), {0xFF, 0x80, 0x00, 0x01}, kStatusNotANumber},
};

TEST_F(Codecs, IeeeSingleBothWays) {
  for (const RealCase& c : kSingleCases) {
    expect_to_native(RPD02, c);
    // Passes only value and bytes, which leaves the expected status at its default 0. The table's
    // own status would fail here for infinities and NaNs, which RPE02 writes without a warning.
    expect_from_native(RPE02, {c.value, c.bytes});
  }
}

// Holds the pattern as an integer rather than a double, so that a signalling NaN isn't carried
// through the table as a floating-point value and the comparison works on bits.
struct DoubleBitsCase {
  uint64_t bits;
  Bytes bytes;
  int32_t status;
};

const DoubleBitsCase kDoubleCases[] = {
    {0x3FF0000000000000, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}, 0},
    {0xC062A00000000000, {0xC0, 0x62, 0xA0, 0, 0, 0, 0, 0}, 0},
    {0x8000000000000000, {0x80, 0, 0, 0, 0, 0, 0, 0}, 0},
    {0x0000000000000001, {0, 0, 0, 0, 0, 0, 0, 0x01}, 0},
    {0x7FEFFFFFFFFFFFFF, {0x7F, 0xEF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
    {0x7FF0000000000000, {0x7F, 0xF0, 0, 0, 0, 0, 0, 0}, kStatusPlusInfinity},
    {0xFFF0000000000000, {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, kStatusMinusInfinity},
    {0x7FF8000000000000, {0x7F, 0xF8, 0, 0, 0, 0, 0, 0}, kStatusNotANumber},
    // A signalling NaN keeps its payload bit for bit.
    {0x7FF0000000000001, {0x7F, 0xF0, 0, 0, 0, 0, 0, 0x01}, kStatusNotANumber},
};

TEST_F(Codecs, IeeeDoubleBothWays) {
  for (const DoubleBitsCase& c : kDoubleCases) {
    SCOPED_TRACE(c.bits);
    Buffer in(c.bytes);
    double value = 0.0;
    int32_t status = -1;
    EXPECT_EQ(RPD07(in.words, value, status), in.words + 8);
    EXPECT_EQ(bits_of(value), c.bits);
    EXPECT_EQ(status, c.status);

    Buffer out;
    status = -1;
    EXPECT_EQ(RPE07(std::bit_cast<double>(c.bits), out.words, status), out.words + 8);
    EXPECT_EQ(out.first(8), c.bytes);
    EXPECT_TRUE(out.guarded_from(8));
    EXPECT_EQ(status, 0);
  }
}

TEST_F(Codecs, IeeeLimits) {
  float single = 0.0f;
  RPMXSG(single);
  EXPECT_EQ(single, FLT_MAX);
  // The smallest limit is the smallest normal value, not the smallest subnormal, which the codecs
  // nevertheless carry.
  RPMNSG(single);
  EXPECT_EQ(single, FLT_MIN);
  double dbl = 0.0;
  RPMXDB(dbl);
  EXPECT_EQ(dbl, DBL_MAX);
  RPMNDB(dbl);
  EXPECT_EQ(dbl, DBL_MIN);
}

// ---------------------------------------------------------------- VAX single

const RealCase kVaxCases[] = {
    {0.0f, {0x00, 0x00, 0x00, 0x00}},
    {1.0f, {0x80, 0x40, 0x00, 0x00}},
    {-1.0f, {0x80, 0xC0, 0x00, 0x00}},
    {100.0f, {0xC8, 0x43, 0x00, 0x00}},
    {0.1f, {0xCC, 0x3E, 0xCD, 0xCC}},
    {0x1p-128f, {0x80, 0x00, 0x00, 0x00}},
    {0x1p-127f, {0x00, 0x01, 0x00, 0x00}},
    {-0x1.8p-127f, {0x40, 0x81, 0x00, 0x00}},
    {0x1.fffffep126f, {0xFF, 0x7F, 0xFF, 0xFF}},
};

// The record-buffer form of the VAX encoder writes RPE06's bytes.
void expect_vsingl_bytes(const RealCase& c) {
  SCOPED_TRACE(c.value);
  // The element starts at offset 1, which leaves a guard byte on both sides and shows that
  // put_vsingl needs no even offset.
  std::array<uint8_t, 6> out{0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
  put_vsingl(c.value, out.data() + 1);
  const Bytes written(out.begin() + 1, out.begin() + 5);
  EXPECT_EQ(written, c.bytes);
  EXPECT_EQ(out[0], 0xA5);
  EXPECT_EQ(out[5], 0xA5);
}

TEST_F(Codecs, VaxFromNative) {
  for (const RealCase& c : kVaxCases) {
    expect_from_native(RPE06, c);
    expect_vsingl_bytes(c);
  }
}

TEST_F(Codecs, VaxToNative) {
  for (const RealCase& c : kVaxCases) expect_to_native(RPD06, c);
}

TEST_F(Codecs, VaxEncoderSaturatesAndDropsWhatItCannotHold) {
  const float inf = std::numeric_limits<float>::infinity();
  // None of these rows sets a status, so the caller gets no notice of a replaced value. Infinity
  // and NaN both become a largest value, and 1.0e-39, below the smallest VAX value 2^-128 (about
  // 2.9e-39), becomes zero. Negative values that vanish lose their sign as well.
  const RealCase edges[] = {
      {3.0e38f, {0xFF, 0x7F, 0xFF, 0xFF}},
      {-3.0e38f, {0xFF, 0xFF, 0xFF, 0xFF}},
      {inf, {0xFF, 0x7F, 0xFF, 0xFF}},
      {-inf, {0xFF, 0xFF, 0xFF, 0xFF}},
      {std::numeric_limits<float>::quiet_NaN(), {0xFF, 0x7F, 0xFF, 0xFF}},
      {1.0e-39f, {0x00, 0x00, 0x00, 0x00}},
      {-0.0f, {0x00, 0x00, 0x00, 0x00}},
      {-0x1p-140f, {0x00, 0x00, 0x00, 0x00}},
  };
  for (const RealCase& e : edges) {
    expect_from_native(RPE06, e);
    expect_vsingl_bytes(e);
  }
}

TEST_F(Codecs, VaxSmallestExponentRoundsIntoTheSmallestNormalSingle) {
  // Exponent 2 with a fraction of all ones rounds up to 2^-126.
  expect_to_native(RPD06, {0x1p-126f, {0x7F, 0x01, 0xFF, 0xFF}});
}

TEST_F(Codecs, VaxExponentZeroReadsAsZero) {
  // Without the sign: zero whatever the fraction. With it: the reserved
  // operand, zero with the not-a-number warning.
  const RealCase edges[] = {{0.0f, {0x00, 0x00, 0x01, 0x00}},
                            {0.0f, {0x7F, 0x00, 0xFF, 0xFF}},
                            {0.0f, {0x00, 0x80, 0x00, 0x00}, kStatusNotANumber},
                            {0.0f, {0x12, 0x80, 0x34, 0x56}, kStatusNotANumber}};
  // In the swapped order the second byte holds the sign: 0x80 there with exponent zero gives the
  // warning, 0x00 doesn't. The first signal therefore belongs to the third row.
  for (const RealCase& e : edges) expect_to_native(RPD06, e);
  EXPECT_EQ(signalled.front(), (Signalled{kStatusNotANumber, "RPD06", {"6"}}));
}

// ---------------------------------------------------------------- IBM single

const RealCase kIbmCases[] = {
    {0.0f, {0x00, 0x00, 0x00, 0x00}},
    {1.0f, {0x41, 0x10, 0x00, 0x00}},
    {100.0f, {0x42, 0x64, 0x00, 0x00}},
    {-118.625f, {0xC2, 0x76, 0xA0, 0x00}},
    {0.5f, {0x40, 0x80, 0x00, 0x00}},
    {0x1p-128f, {0x21, 0x10, 0x00, 0x00}},
    {0x1.fffffcp126f, {0x60, 0x7F, 0xFF, 0xFF}},
};

TEST_F(Codecs, IbmFromNative) {
  for (const RealCase& c : kIbmCases) expect_from_native(RPE05, c);
}

TEST_F(Codecs, IbmToNative) {
  for (const RealCase& c : kIbmCases) expect_to_native(RPD05, c);
}

TEST_F(Codecs, IbmEncoderTruncatesAndSaturates) {
  const float inf = std::numeric_limits<float>::infinity();
  const RealCase edges[] = {
      {0.1f, {0x40, 0x19, 0x99, 0x99}},  {inf, {0x60, 0x7F, 0xFF, 0xFF}},
      {-inf, {0xE0, 0x7F, 0xFF, 0xFF}},  {3.0e38f, {0x60, 0x7F, 0xFF, 0xFF}},
      {-0.0f, {0x00, 0x00, 0x00, 0x00}}, {1.0e-39f, {0x00, 0x00, 0x00, 0x00}},
  };
  for (const RealCase& e : edges) expect_from_native(RPE05, e);
}

TEST_F(Codecs, IbmZeroFractionIsPlusZeroWhateverTheExponent) {
  for (const Bytes& bytes : {Bytes{0x41, 0x00, 0x00, 0x00}, Bytes{0xC1, 0x00, 0x00, 0x00},
                             Bytes{0xFF, 0x00, 0x00, 0x00}}) {
    // The result must be +0.0 bit for bit, even for the second and third rows, whose sign bit is
    // set.
    expect_to_native(RPD05, {0.0f, bytes});
  }
}

TEST_F(Codecs, IbmValuesBeyondTheVaxRangeSaturateInsteadOfFlippingTheSign) {
  // 16^63 and beyond: the exponent does not fit the VAX form. The value keeps
  // its sign and becomes the largest VAX value, with the out-of-range warning.
  const float largest = 0x1.fffffep126f;
  // 0x61100000 is 16^33 / 16 = 2^128, which is 0.5 * 2^129, and the VAX form stops below 2^127. At
  // the other end 0x210FFFFF lies just under 2^-128 and becomes zero, while the table above still
  // reads 0x21100000 as 2^-128.
  const RealCase edges[] = {
      {largest, {0x7F, 0xFF, 0xFF, 0xFF}, kStatusInputOutOfRange},
      {-largest, {0xFF, 0xFF, 0xFF, 0xFF}, kStatusInputOutOfRange},
      {largest, {0x61, 0x10, 0x00, 0x00}, kStatusInputOutOfRange},
      {-largest, {0xE1, 0x10, 0x00, 0x00}, kStatusInputOutOfRange},
      // Below 2^-128 there is no VAX value: zero without a message.
      {0.0f, {0x00, 0x10, 0x00, 0x00}},
      {0.0f, {0x80, 0x10, 0x00, 0x00}},
      {0.0f, {0x21, 0x0F, 0xFF, 0xFF}},
  };
  for (const RealCase& e : edges) expect_to_native(RPD05, e);
  // Only the four rows that are too large signal; the three that are too small don't. The last
  // signal is for -2^128: exponent 129, fraction -0.5, then the value given instead.
  EXPECT_EQ(signalled.size(), 4u);
  EXPECT_EQ(signalled.back(),
            (Signalled{kStatusInputOutOfRange, "RPD05", {"5", "129", "-0.5", "-1.70141e+38"}}));
}

// ---------------------------------------------------------------- unpacked sizes

TEST_F(Codecs, UnpackedIntegerSizes) {
  // The codes are negative: -1 and -2 take one byte, -3 and -4 two, -5 four. Anything else, 0 and
  // positive codes included, gives size -1 and the invalid-datatype status, so callers must check
  // before they use the size to advance.
  const int32_t sizes[][2] = {{-1, 1}, {-2, 1}, {-3, 2}, {-4, 2}, {-5, 4}};
  for (const auto& s : sizes) {
    int32_t status = -1;
    EXPECT_EQ(RPUNSZ(s[0], status), s[1]);
    EXPECT_EQ(status, 0);
  }
  for (int32_t code : {0, -6, 41, 1}) {
    int32_t status = 0;
    EXPECT_EQ(RPUNSZ(code, status), -1);
    EXPECT_EQ(status, kStatusInvalidDatatype);
  }
}

// ---------------------------------------------------------------- arbitrary bytes

// Random elements, fixed seed: every decoder reads only its own bytes (each
// element sits alone in a heap block of its exact size, so the sanitizer
// sees any overrun), gives a number or marks it in the status, and every
// encoder writes only its element, whatever bit pattern it is given.
TEST_F(Codecs, ArbitraryBytesAndBitPatternsStayInsideTheElement) {
  std::mt19937 random(20240611);
  auto element = [&random](std::size_t n) {
    std::vector<int32_t> bytes(n);
    for (int32_t& b : bytes) b = static_cast<int32_t>(random() & 0xFF);
    return bytes;
  };
  for (int round = 0; round < 500; ++round) {
    int32_t status = 0, integer = 0, length = 0;
    float real = 0.0f;
    double dbl = 0.0;
    std::vector<int32_t> uvari = element(4);
    // Shortens the element to what its own first byte announces, by the same rule as in the UVARI
    // table, so the length the decoder reports can be checked against it.
    uvari.resize(uvari[0] < 0x80 ? 1 : uvari[0] < 0xC0 ? 2 : 4);
    RPD18(uvari.data(), integer, length, status);
    EXPECT_EQ(length, static_cast<int32_t>(uvari.size()));
    std::vector<int32_t> two = element(2), four = element(4), eight = element(8);
    decode_lis56(two.data(), integer);
    decode_lis79(two.data(), integer);
    decode_lis49(two.data(), real);
    EXPECT_TRUE(std::isfinite(real));
    // These three have no infinity or NaN to give: out-of-range exponents become the absent value,
    // the largest VAX value or zero. The IEEE decoders below can produce them and must then set a
    // status.
    for (auto decode : {RPI50, RPD05, RPD06}) {
      decode(four.data(), real, status);
      EXPECT_TRUE(std::isfinite(real));
    }
    RPD02(four.data(), real, status);
    EXPECT_TRUE(std::isfinite(real) || status != 0);
    RPD07(eight.data(), dbl, status);
    EXPECT_TRUE(std::isfinite(dbl) || status != 0);
    decode_lis70(four.data(), dbl);
    std::vector<uint8_t> lis68(four.begin(), four.end());
    RPD68(lis68.data(), 1, &real, status);
    EXPECT_TRUE(std::isfinite(real));

    const auto bits = static_cast<uint32_t>(random());
    const float x = std::bit_cast<float>(bits);
    // Joins two 32-bit draws into one 64-bit pattern, so infinities, NaNs and subnormals of both
    // widths can turn up as encoder input.
    const double y = std::bit_cast<double>(uint64_t{bits} << 32 | random());
    std::vector<int32_t> out4(4), out8(8), out2(2), out1(1);
    std::vector<uint8_t> packed2(2), packed4(4);
    int32_t done = 0;
    for (auto encode : {RPE50, RPE02, RPE05, RPE06}) encode(x, out4.data(), status);
    RPE70(y, out4.data(), status);
    RPE07(y, out8.data(), status);
    RPE49(&x, 1, packed2.data(), done, status);
    RPE68(&x, 1, packed4.data(), status);
    RPE56(static_cast<int32_t>(bits), out1.data(), status);
    RPE79(static_cast<int32_t>(bits), out2.data(), status);
    RPE18(static_cast<int32_t>(bits), out4.data(), length, status);
    // The unpacked form keeps one byte in a word, so no bit above the low eight may be set, even
    // after negative input with its sign bits.
    for (int32_t b : out4) EXPECT_EQ(b & ~0xFF, 0);
  }
}

// ---------------------------------------------------------------- round trips

// Every codec, one row per representation code it serves: each edge value
// goes to bytes and back unchanged, and encoder and decoder agree on the
// element's length.
struct RoundTrip {
  int32_t code;
  std::function<double(double, int32_t& status)> through;
  std::vector<double> values;
};

// Encodes first and then reads the same words. Both ends must be the same address, so a decoder
// that consumed more or fewer words than were written fails even if the value is right.
double uvari_through(double v, int32_t& status) {
  Buffer b;
  int32_t length = 0, value = 0, decoded_length = 0;
  int32_t* end = RPE18(static_cast<int32_t>(v), b.words, length, status);
  const int32_t* read_end = RPD18(b.words, value, decoded_length, status);
  EXPECT_EQ(read_end, end);
  EXPECT_EQ(decoded_length, length);
  return value;
}

double lis56_through(double v, int32_t& status) {
  Buffer b;
  int32_t value = 0;
  EXPECT_EQ(decode_lis56(b.words, value), RPE56(static_cast<int32_t>(v), b.words, status));
  return value;
}

double lis79_through(double v, int32_t& status) {
  Buffer b;
  int32_t value = 0;
  EXPECT_EQ(decode_lis79(b.words, value), RPE79(static_cast<int32_t>(v), b.words, status));
  return value;
}

double lis49_through(double v, int32_t& status) {
  const float x = static_cast<float>(v);
  uint8_t packed_bytes[2];
  int32_t done = 0;
  // The packed bytes are widened to one a word before decoding, since decode_lis49 reads the
  // unpacked form.
  RPE49(&x, 1, packed_bytes, done, status);
  Buffer b(Bytes{packed_bytes[0], packed_bytes[1]});
  float value = 0.0f;
  decode_lis49(b.words, value);
  return value;
}

double lis50_through(double v, int32_t& status) {
  Buffer b;
  float value = 0.0f;
  int32_t* end = RPE50(static_cast<float>(v), b.words, status);
  EXPECT_EQ(RPI50(b.words, value, status), end);
  return value;
}

double lis68_through(double v, int32_t& status) {
  const float x = static_cast<float>(v);
  uint8_t packed_bytes[4];
  float value = 0.0f;
  uint8_t* end = RPE68(&x, 1, packed_bytes, status);
  EXPECT_EQ(RPD68(packed_bytes, 1, &value, status), end);
  return value;
}

double lis70_through(double v, int32_t& status) {
  Buffer b;
  double value = 0.0;
  EXPECT_EQ(decode_lis70(b.words, value), RPE70(v, b.words, status));
  return value;
}

// Takes the codec pair as template arguments, so each combination becomes a plain function that
// fits RoundTrip::through. The cast to float loses nothing for the values in the rows that use it.
template <auto Encode, auto Decode>
double single_through(double v, int32_t& status) {
  Buffer b;
  float value = 0.0f;
  int32_t* end = Encode(static_cast<float>(v), b.words, status);
  EXPECT_EQ(Decode(b.words, value, status), end);
  return value;
}

double double_through(double v, int32_t& status) {
  Buffer b;
  double value = 0.0;
  int32_t* end = RPE07(v, b.words, status);
  EXPECT_EQ(RPD07(b.words, value, status), end);
  return value;
}

TEST_F(Codecs, EveryCodecGivesBackItsEdgeValues) {
  const double float_max = FLT_MAX, float_min = FLT_MIN;
  const double float_tiny = std::numeric_limits<float>::denorm_min();
  // The two limits differ by one bit in the last place: the VAX fraction holds 24 significant bits
  // with its hidden one, the IBM value at this exponent only 23.
  const double vax_largest = 0x1.fffffep126, ibm_largest = 0x1.fffffcp126;
  const auto ieee_single = single_through<RPE02, RPD02>;
  const auto ibm_single = single_through<RPE05, RPD05>;
  const auto vax_single = single_through<RPE06, RPD06>;
  const std::vector<double> uvari = {0, 1, 127, 128, 16383, 16384, 1073741823};
  // Only values that fit a 12-bit fraction exactly belong here, since others would be cut and not
  // come back. 32752 is 2047 * 16, the top of the range.
  const std::vector<double> fshort = {0, 0x1p-11, -0x1p-11, 0.25, 1, -1, 32752, -32752};
  const std::vector<double> sshort = {-128, -1, 0, 1, 127};
  const std::vector<double> snorm = {-32768, -1, 0, 1, 32767};
  // Codes that share a format share a function: 1 and 49, 12 and 56, 13 and 79, 18 and 22. A new
  // code needs a row here with values that its format holds exactly.
  const RoundTrip rows[] = {
      {1, lis49_through, fshort},
      {2, ieee_single, {0, -1.5, float_min, -float_min, float_tiny, float_max, -float_max}},
      {5, ibm_single, {0, 1, -118.625, 0x1p-128, -0x1p-128, ibm_largest, -ibm_largest}},
      {6, vax_single, {0, 1, -1, 0x1p-128, -0x1p-128, 0x1p-127, vax_largest, -vax_largest}},
      {7, double_through, {0, -1.5, DBL_MIN, DBL_MAX, -DBL_MAX, DBL_TRUE_MIN}},
      {12, lis56_through, sshort},
      {13, lis79_through, snorm},
      {18, uvari_through, uvari},
      {22, uvari_through, uvari},
      {49, lis49_through, fshort},
      {50, lis50_through, {0, 1.5, -1.5, 0x1p-114, -0x1p-114, 32767 * 0x1p112, -32767 * 0x1p112}},
      {56, lis56_through, sshort},
      {68,
       lis68_through,
       {0, 1, -1, float_min, float_tiny, -float_tiny, 0x1.fffffcp126, -0x1.fffffcp126}},
      {70, lis70_through, {0, 1.5, -0.5, 0x1p-16, -0x1p-16, 32768 - 0x1p-16, -32768 + 0x1p-16}},
      {79, lis79_through, snorm},
  };
  for (const RoundTrip& row : rows) {
    for (double v : row.values) {
      SCOPED_TRACE(testing::Message() << "code " << row.code << " value " << v);
      // Has to start at 0 for each value, because RPE18 leaves the status alone on success and a
      // warning from an earlier value would otherwise carry over.
      int32_t status = 0;
      // The comparison is on bits, so a zero that came back as -0.0 would fail.
      EXPECT_EQ(bits_of(row.through(v, status)), bits_of(v));
      EXPECT_EQ(status, 0);
    }
  }
}

}  // namespace
}  // namespace wellio
