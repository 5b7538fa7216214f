// Every code over its edge values and over random values from fixed seeds,
// to and from its external form; and every decoder fed truncated and random
// bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/tests/codec_test_support.h"

namespace framesrv {
namespace {

using test::Bytes;
using test::ExactBytes;
using test::Values;

// Twelve leaves room for the longest edge list that fill passes, the eleven float32 patterns, with
// at least one random value after it. The seven edges of uvari leave five random elements.
constexpr uint32_t kCount = 12;

// Draws everything from one engine, so a seed gives the same values on each run. The values depend
// on the order of the calls as well: a draw added or moved in fill changes all that follow it for
// that code.
class Generator {
 public:
  explicit Generator(uint64_t seed) : engine_(seed) {}

  uint64_t bits() { return engine_(); }
  // Takes the remainder, so the result runs from 0 to bound - 1 and bound must not be 0.
  uint32_t below(uint32_t bound) { return static_cast<uint32_t>(engine_() % bound); }

  // Makes a text of 0 to most characters in storage from e66_AllocValues, so that it can be
  // released like a decoded one. The characters run from 1 to 255, because a 0 would end the text
  // early. The loop does not write text[length]: the terminator has to be in the block already.
  char* text(uint32_t most) {
    const uint32_t length = below(most + 1);
    auto* text = static_cast<char*>(e66_AllocValues(nullptr, ASCII, 1, length + 1));
    for (uint32_t i = 0; i < length; ++i) text[i] = static_cast<char>(1 + below(255));
    return text;
  }
  // Identifiers read back as they were written only up to 255 characters.
  char* ident() { return text(255); }
  // The edges lie on both sides of the places where the external form grows: 127 is the last value
  // in one byte, 16383 the last in two, and 0x3FFFFFFF the largest that four bytes hold. From
  // index 7 on, values are random and masked to the same 30 bits, since a larger one could not be
  // written.
  uint32_t uvari(uint32_t i) {
    constexpr uint32_t kEdges[] = {0, 1, 127, 128, 16383, 16384, 0x3FFFFFFF};
    return i < std::size(kEdges) ? kEdges[i] : static_cast<uint32_t>(bits() & 0x3FFFFFFF);
  }
  // Only version 2 gives the copy number the full UVARI range; otherwise it has to fit one byte.
  // The offset of 3 makes origin and copy meet different edges in one name: element 0 has origin 0
  // and copy 128.
  void obname(e66_OBNAME& name, uint32_t i, int32_t version) {
    name.origin = uvari(i);
    name.copy = version == 2 ? uvari(i + 3) : below(256);
    name.identifier = ident();
  }

 private:
  std::mt19937_64 engine_;
};

// Edge values first, random bit patterns after them.
template <typename T>
void fill_scalars(uint8_t* values, uint64_t n, Generator& generator,
                  std::initializer_list<uint64_t> edges) {
  uint64_t i = 0;
  for (uint64_t edge : edges) {
    // An array shorter than the edge list takes the first n edges and no random values.
    if (i == n) return;
    const auto value = static_cast<T>(edge);
    // The values are copied as bits, so a NaN pattern arrives unchanged and the byte buffer is not
    // accessed through another type.
    std::memcpy(values + i++ * sizeof(T), &value, sizeof(T));
  }
  for (; i < n; ++i) {
    const uint64_t random = generator.bits();
    // Only sizeof(T) of the eight random bytes are used, so T may not be wider than eight bytes.
    std::memcpy(values + i * sizeof(T), &random, sizeof(T));
  }
}

// Codes with limits on their values, or with storage behind them, are handled by name first,
// because arbitrary bits there would not read back as written. The rest are filled by native type.
// The version matters only to the codes that contain an object name.
void fill(int32_t code, const Values& values, Generator& g, int32_t version) {
  const e66_RepcodeInfo& info = repcode_info(code);
  // A multiplicity below 1 counts as one scalar. A code with two members per element gets 2 * 12 =
  // 24 scalars, so its edge values spread over the members of the first elements.
  const int32_t scalars = std::max(1, repcode_multiplicity(code));
  const uint64_t n = uint64_t{kCount} * static_cast<uint64_t>(scalars);
  switch (code) {
    case UVARI:
    case ORIGIN:
      for (uint32_t i = 0; i < kCount; ++i) values.at<uint32_t>(i) = g.uvari(i);
      return;
    case STATUS:
    case LOGICL:
      // A LOGICL -1 is written as 1: it reads back, but not as itself.
      for (uint32_t i = 0; i < kCount; ++i) values.at<uint8_t>(i) = i % 2;
      return;
    case IDENT:
    case UNITS:
      for (uint32_t i = 0; i < kCount; ++i) values.at<char*>(i) = g.ident();
      return;
    case ASCII:
      // The first text may be longer than 16383 characters and so need a four-byte length. The
      // others, up to 300, fall on both sides of the step from one length byte to two.
      for (uint32_t i = 0; i < kCount; ++i) values.at<char*>(i) = g.text(i == 0 ? 20000 : 300);
      return;
    case DTIME:
      for (uint32_t i = 0; i < kCount; ++i) {
        // Each field stays within what its external bits can carry, hence the limit of 16 on the
        // second one. The day is drawn without regard to the month, so a 31st of February can
        // occur and has to survive the trip too.
        values.at<e66_DTIME>(i) = {
            static_cast<uint8_t>(g.below(256)),    static_cast<uint8_t>(g.below(16)),
            static_cast<uint8_t>(1 + g.below(12)), static_cast<uint8_t>(1 + g.below(31)),
            static_cast<uint8_t>(g.below(24)),     static_cast<uint8_t>(g.below(60)),
            static_cast<uint8_t>(g.below(60)),     static_cast<uint16_t>(g.below(65536))};
      }
      return;
    case OBNAME:
      for (uint32_t i = 0; i < kCount; ++i) g.obname(values.at<e66_OBNAME>(i), i, version);
      return;
    case OBJREF:
      for (uint32_t i = 0; i < kCount; ++i) {
        values.at<e66_OBJREF>(i).type = g.ident();
        g.obname(values.at<e66_OBJREF>(i).name, i, version);
      }
      return;
    case ATTREF:
      for (uint32_t i = 0; i < kCount; ++i) {
        values.at<e66_ATTREF>(i).type = g.ident();
        g.obname(values.at<e66_ATTREF>(i).name, i, version);
        values.at<e66_ATTREF>(i).label = g.ident();
      }
      return;
    case TIDENT:
    case TASCII:
      for (uint32_t i = 0; i < kCount; ++i) {
        // The tag walks the UVARI edges while the text follows its own limit: 255 characters for
        // an identifier, 300 for ASCII.
        values.at<e66_TaggedText>(i) = {g.uvari(i), code == TIDENT ? g.ident() : g.text(300)};
      }
      return;
    case TUNORM:
      for (uint32_t i = 0; i < kCount; ++i) {
        values.at<e66_TUNORM>(i) = {g.uvari(i), static_cast<uint16_t>(g.bits())};
      }
      return;
    case BINARY:
      for (uint32_t i = 0; i < kCount; ++i) {
        e66_BINARY& record = values.at<e66_BINARY>(i);
        // The length counts the lead byte as well as the data. The first three records are the
        // special shapes: 0 has neither lead nor data, 1 has a lead only, and 2 has a lead and one
        // data byte.
        record.length = i < 3 ? i : g.below(300);
        record.lead = record.length != 0 ? static_cast<uint8_t>(g.bits()) : 0;
        if (record.length > 1) {
          record.data =
              static_cast<uint8_t*>(e66_AllocValues(nullptr, NOREPCODE, 1, record.length - 1));
          for (uint32_t k = 0; k + 1 < record.length; ++k) {
            record.data[k] = static_cast<uint8_t>(g.bits());
          }
        }
      }
      return;
    default:
      break;
  }
  // What is left has no storage of its own, so raw bit patterns can be written straight into the
  // array.
  switch (info.nativeType) {
    case kNativeFloat32:
      // Read as float32, these are both zeros, 1, the largest finite value of either sign, the
      // smallest normal value, two subnormals, both infinities and a NaN. They are passed as
      // integers so that no floating-point operation can alter them.
      fill_scalars<uint32_t>(values.bytes(), n, g,
                             {0, 0x80000000, 0x3F800000, 0x7F7FFFFF, 0xFF7FFFFF, 0x00800000,
                              0x00000001, 0x00400000, 0x7F800000, 0xFF800000, 0x7FC00000});
      return;
    case kNativeFloat64:
      fill_scalars<uint64_t>(values.bytes(), n, g,
                             {0, 0x8000000000000000, 0x3FF0000000000000, 0x7FEFFFFFFFFFFFFF,
                              0x0000000000000001, 0x7FF0000000000000, 0xFFF8000000000001});
      return;
    default: {
      // Integers and the ratio records: all bits, with 0, 1 and all ones.
      const uint64_t bytes = uint64_t{kCount} * static_cast<uint64_t>(info.nativeSize);
      // The random fill covers the whole array and must come first, because the two calls after it
      // overwrite element 0 with zero bytes and element 1 with all ones.
      fill_scalars<uint8_t>(values.bytes(), bytes, g, {});
      std::memset(values.bytes(), 0, static_cast<size_t>(info.nativeSize));
      std::memset(values.bytes() + info.nativeSize, 0xFF, static_cast<size_t>(info.nativeSize));
      return;
    }
  }
}

// Names the same code for both sides, so no conversion takes part, and offers exactly room bytes.
// The result is cut to the bytes reported as written; status must not be null, since that length
// is read from it.
Bytes encoded(void* values, int32_t code, uint32_t count, size_t room, int32_t version,
              e66_ConvertStatus* status) {
  ExactBytes out(Bytes(room, 0));
  e66_Encode(nullptr, values, code, count, out.data(), out.size(), code, 0, version, status);
  Bytes bytes = out.bytes();
  bytes.resize(status->outputBytes);
  return bytes;
}

// Gives a form in which two arrays can be compared when their elements hold pointers: equal
// contents print alike, although the addresses differ.
std::string printed(const Values& values, int32_t code) {
  std::vector<char> text(1 << 20);
  e66_PrintValue(nullptr, values.bytes(), code, kCount, text.data(),
                 static_cast<uint32_t>(text.size()), 0, 0);
  return text.data();
}

// For these codes a first trip may change a float32, so the sweep compares the results of the
// first and second trips instead of asking for the original back.
bool lossy(int32_t code) { return code == FSHORT || code == ISINGL || code == VSINGL; }

TEST(CodecSweep, EveryCodeRoundTripsOverItsEdgeValues) {
  testing::internal::CaptureStderr();
  // Code 0 is left out, and kRepcodeCount is one past the last code.
  for (int32_t code = 1; code < kRepcodeCount; ++code) {
    for (int32_t version : {1, 2}) {
      SCOPED_TRACE(std::string(e66_RepcodeText(nullptr, code)) + " V" + std::to_string(version));
      // The seed depends on code and version alone: code 7 in version 2 uses 72. A case therefore
      // gets the same values whichever cases ran before it.
      Generator generator(static_cast<uint64_t>(code * 10 + version));
      Values original(code, kCount);
      fill(code, original, generator, version);
      // This comes to 768 + 20000 + 18432 = 39200 bytes. The 20000 is for the one long text; the
      // last term is twice what three identifiers per element need, at 255 characters and a length
      // byte each, which is the case of ATTREF.
      const size_t room = 64 * kCount + 20000 + 2 * kCount * 256 * 3;
      e66_ConvertStatus status{};
      const Bytes bytes = encoded(original.bytes(), code, kCount, room, version, &status);
      // Everything below compares whole arrays, so a short encode ends the test here.
      ASSERT_EQ(status.elements, kCount);

      Values decoded(code, kCount);
      ExactBytes in(bytes);
      ASSERT_EQ(e66_Decode(nullptr, in.data(), in.size(), code, kCount, decoded.bytes(), code,
                           version, &status),
                1);
      ASSERT_EQ(status.elements, kCount);
      EXPECT_EQ(status.inputBytes, bytes.size());
      EXPECT_EQ(status.message, 1u);

      // Measured element by element, the bytes are what the codec read.
      uint64_t measured = 0;
      for (uint32_t i = 0; i < kCount; ++i) {
        measured += e66_ExternalElementSize(nullptr, in.data() + measured,
                                            static_cast<uint32_t>(bytes.size() - measured), code, 1,
                                            version);
      }
      EXPECT_EQ(measured, bytes.size());

      if (lossy(code)) {
        // One trip settles a value: the next gives it back unchanged.
        Values again(code, kCount);
        // The chain is original, bytes, decoded, second, again. The comparison is by memory, so
        // NaN results count as equal when their bits are.
        const Bytes second = encoded(decoded.bytes(), code, kCount, room, version, &status);
        ExactBytes second_in(second);
        e66_Decode(nullptr, second_in.data(), second_in.size(), code, kCount, again.bytes(), code,
                   version, &status);
        EXPECT_EQ(std::memcmp(again.bytes(), decoded.bytes(), decoded.size()), 0);
      } else {
        // Encoding the decoded values must give the first bytes again, which also covers what a
        // printed comparison might not show.
        EXPECT_EQ(encoded(decoded.bytes(), code, kCount, room, version, &status), bytes);
        // Plain numbers can be compared bit by bit. Records may have padding, and elements with a
        // copy function hold pointers, so equal values could still differ in memory; those are
        // compared as text.
        if (repcode_info(code).nativeType != kNativeRecord && repcode_info(code).copy == nullptr) {
          EXPECT_EQ(std::memcmp(decoded.bytes(), original.bytes(), original.size()), 0);
        } else {
          EXPECT_EQ(printed(decoded, code), printed(original, code));
        }
      }

      // With less room the elements that fit are written, as they were.
      for (size_t cut = 0; cut < bytes.size(); cut += 1 + bytes.size() / 7) {
        // Each cut is shorter than the full output, so at least one element has to be missing. No
        // element is split, so the part may be shorter than the cut, but it must be a prefix of
        // the full output.
        const Bytes part = encoded(original.bytes(), code, kCount, cut, version, &status);
        EXPECT_LE(part.size(), cut);
        EXPECT_LT(status.elements, kCount);
        EXPECT_EQ(part, Bytes(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(part.size())));
      }
    }
  }
  testing::internal::GetCapturedStderr();
}

// What owns the storage a decode leaves in its output.
int32_t owner_of_output(int32_t code, int32_t requested) {
  const bool text_requested = requested == IDENT || requested == ASCII || requested == UNITS;
  // Any text or date asked for as a text leaves allocated characters in its slots, and ASCII
  // stands for all three text codes. Otherwise there is nothing to release: DTIME to ASCII gives
  // ASCII, DTIME to DTIME gives NOREPCODE.
  if (code == IDENT || code == ASCII || code == UNITS || code == DTIME) {
    return text_requested ? ASCII : NOREPCODE;
  }
  // A record with storage is released by its own layout, whichever code was requested.
  if (repcode_info(code).nativeType == kNativeRecord && repcode_info(code).copy != nullptr) {
    return code;
  }
  return NOREPCODE;
}

// A status holds either 1, which reports no error, or a message of the E66 facility; any other
// value means the slot was filled wrongly.
bool known_message(uint32_t message) {
  return message == 1 || message_facility(message) == kFacilityE66;
}

// The bytes are mostly invalid, so the test checks no decoded values. It checks that the counts
// stay within what was offered, that the message is a known one, and that a full or partial
// success agrees with the measured sizes.
TEST(CodecSweep, DecodersFedTruncatedAndRandomBytesEndInAStatus) {
  testing::internal::CaptureStderr();
  std::mt19937_64 random(20240641);
  for (int32_t code = 1; code < kRepcodeCount; ++code) {
    SCOPED_TRACE(e66_RepcodeText(nullptr, code));
    for (int round = 0; round < 300; ++round) {
      const int32_t version = 1 + static_cast<int32_t>(random() % 2);
      // Lengths run from 0 to 47, so empty input occurs and many elements are cut short.
      Bytes bytes(random() % 48);
      for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(random());
      // Long lengths and 4-byte UVARIs now and then.
      if (!bytes.empty() && random() % 4 == 0) bytes[0] |= 0xC0;
      const auto count = static_cast<uint32_t>(1 + random() % 6);
      int32_t requested = code;
      // About a third of the rounds ask for a random output code, which may bring in a conversion
      // or its refusal.
      if (random() % 3 == 0) requested = static_cast<int32_t>(1 + random() % (kRepcodeCount - 1));
      const int32_t owner = owner_of_output(code, requested);
      // This array only takes over the result at the end of the round. The decode writes to a
      // separate buffer, because the requested code can need more room than the owner's layout:
      // six elements get 6 * 64 = 384 bytes there.
      Values output(owner, count);
      // Room for whatever a decode may leave: at most 64 bytes a counted
      // element.
      ExactBytes out(Bytes(size_t{count} * 64, 0));
      ExactBytes in(bytes);
      e66_ConvertStatus status{};
      const int32_t result = e66_Decode(nullptr, in.data(), in.size(), code, count, out.data(),
                                        requested, version, &status);
      EXPECT_TRUE(result == 0 || result == 1);
      EXPECT_LE(status.elements, count);
      EXPECT_LE(status.inputBytes, bytes.size());
      EXPECT_TRUE(known_message(status.message)) << std::hex << status.message;
      // Running out of input is still a success, but it has to be announced by this message.
      if (result == 1 && status.elements < count) {
        EXPECT_EQ(status.message, E66::FewerElements);
      }
      // The walk takes one external element for each counted one, so it is limited to rounds
      // without a conversion.
      if (result == 1 && requested == code) {
        uint64_t measured = 0;
        for (uint32_t i = 0; i < status.elements; ++i) {
          measured += e66_ExternalElementSize(nullptr, in.data() + measured,
                                              static_cast<uint32_t>(bytes.size() - measured), code,
                                              1, version);
        }
        EXPECT_EQ(measured, status.inputBytes);
      }
      const uint32_t size =
          e66_ExternalElementSize(nullptr, in.data(), in.size(), code, 1, version);
      // An external size of 0 marks a code of varying length. With no bytes to read a length from,
      // its element measures 0.
      if (repcode_info(code).externalSize == 0 && bytes.empty()) {
        EXPECT_EQ(size, 0u);
      }
      // The output is released with what the decode put into it.
      std::memcpy(output.bytes(), out.data(), output.size());
    }
  }
  testing::internal::GetCapturedStderr();
}

TEST(CodecSweep, EveryPrefixOfAValidElementDecodesToFewerElements) {
  // Several lengths use more bytes than they need, so that a cut can fall inside the length
  // itself. In ASCII, 0x80 0x03 is 3 in the two-byte form; in TASCII the tag 0x81 0x00 is 256. The
  // UVARI is 16384 in four bytes, and the BINARY length of 4 counts the lead 0x41 and three data
  // bytes.
  const Bytes elements[] = {
      {0x02, 0x00, 0x04, 'D', 'E', 'P', 'T'},             // OBNAME
      {0x04, 'T', 'O', 'O', 'L', 0x01, 0x00, 0x01, 'A'},  // OBJREF
      {0x01, 'T', 0x01, 0x00, 0x01, 'A', 0x01, 'L'},      // ATTREF
      {0xC0, 0x00, 0x40, 0x00},                           // UVARI
      {0x80, 0x03, 'a', 'b', 'c'},                        // ASCII
      {0x04, 0x41, 1, 2, 3},                              // BINARY
      {0x81, 0x00, 0x80, 0x02, 'x', 'y'},                 // TASCII
  };
  // The two arrays are matched by position, so a new element needs its code at the same index.
  const int32_t codes[] = {OBNAME, OBJREF, ATTREF, UVARI, ASCII, BINARY, TASCII};
  for (size_t k = 0; k < std::size(codes); ++k) {
    const Bytes& whole = elements[k];
    for (size_t length = 0; length < whole.size(); ++length) {
      Values output(codes[k], 1);
      ExactBytes in(Bytes(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(length)));
      e66_ConvertStatus status{};
      // A cut element is not a failure: the call still answers 1, and the shortage shows only in
      // the status. Nothing may be consumed, so that a caller can offer the same bytes again with
      // more behind them.
      EXPECT_EQ(e66_Decode(nullptr, in.data(), in.size(), codes[k], 1, output.bytes(), codes[k], 1,
                           &status),
                1);
      EXPECT_EQ(status.elements, 0u) << codes[k] << " " << length;
      EXPECT_EQ(status.inputBytes, 0u);
      EXPECT_EQ(status.message, E66::FewerElements);
    }
  }
}

}  // namespace
}  // namespace framesrv
