// Raw, strided, byte-reversing and unpacked moves between records and a
// caller's storage, text elements put as values, the object name of a frame
// record, and byte comparisons.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

#include "wellio/foundation/pointer_value.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/frames/tests/frame_setup.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

using testsupport::Bytes;

// The bytes 0, 1, 2 ... n - 1.
Bytes counting_bytes(int n) {
  // Bytes past 255 start again from 0, so a run of 1024 repeats every 256 bytes; the four bytes of
  // one element still differ, which is enough to see them reversed.
  Bytes bytes(static_cast<std::size_t>(n));
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// Tests call input_record or output_record first: each sets both ld and record, which are 0 until
// then and are passed to the routines under test. A second call replaces them, so a loop over
// cases starts each one on a fresh record. The helpers return void because the ASSERT macros need
// it.
class PackedElementsTest : public test::FrameTest {
 protected:
  // The descriptor and current record of an input LU whose record holds the
  // bytes, its cursor at the first.
  void input_record(const Bytes& bytes) {
    const int32_t lu = reading_record(bytes);
    ld = test::lu_descriptor_of(lu);
    record = at(ld, lu_words::kCurrentRecord);
    ASSERT_NE(record, 0);
  }
  // A new record of a DLIS output LU.
  void output_record() {
    const int32_t lu = output_unit("out.dlis");
    ld = test::lu_descriptor_of(lu);
    // Status variables start at -1, here and in the tests, so a call that leaves its status unset
    // cannot pass for a success.
    int32_t status = -1;
    LR2CRE(ld, 0, 0, 0, record, status);
    ASSERT_EQ(status, 0);
  }
  // The output record's first n bytes.
  Bytes written(int32_t n) {
    // Reading back moves the record's cursor to the start first, so this belongs after the last
    // put of a test. The result is cut to the count that was read, and a record shorter than n
    // then shows as a difference in size.
    int32_t position = 0;
    int32_t status = -1;
    LR2POS(ld, record, 1, position, status);
    Bytes bytes(static_cast<std::size_t>(n));
    int32_t count = 0;
    LRGPBL(ld, record, n, 0, count, bytes.data(), status);
    bytes.resize(static_cast<std::size_t>(count));
    return bytes;
  }

  int32_t ld = 0;
  int32_t record = 0;
};

// The size registered is the array's own, deduced from its type, and the tests of too small
// storage depend on that. The array must outlive each use of the pointer value.
template <std::size_t N>
int32_t storage_of(std::array<uint8_t, N>& bytes) {
  return register_pointer_value(bytes.data(), N);
}

// A case moves n elements of w bytes. The storage step k counts elements and the record step r
// counts bytes: with w 4, k 3 and r 6 the second element comes from record byte 6 and goes to
// storage byte 12.
struct StridedCase {
  const char* what;
  int32_t n, w, k, r;
  int record_bytes;
  std::vector<int> from_record;  // for storage byte b: the record byte it holds, -1 untouched
  int32_t count;
  int32_t status;
};

TEST_F(PackedElementsTest, StridedGets) {
  // The run {8, 4} makes storage bytes 8 to 11 expect record bytes 4 to 7. Because the record
  // holds counting bytes, each offset is also the value expected there.
  auto layout = [](std::initializer_list<std::pair<int, int>> runs, int size) {
    // Storage bytes: runs of (storage offset, record offset) of 4 bytes.
    std::vector<int> from(static_cast<std::size_t>(size), -1);
    for (const auto& [to, at_record] : runs) {
      for (int b = 0; b < 4; ++b) from[static_cast<std::size_t>(to + b)] = at_record + b;
    }
    return from;
  };
  // The steps apply only between elements: one element with a record step of 9 is complete in a
  // 4-byte record. In the 10-byte record the third element has just bytes 8 and 9, so the count is
  // 2 and the status is the end of the record.
  const StridedCase cases[] = {
      {"apart in storage", 3, 4, 2, 4, 12, layout({{0, 0}, {8, 4}, {16, 8}}, 24), 3, 0},
      {"apart in the record", 3, 4, 1, 8, 24, layout({{0, 0}, {4, 8}, {8, 16}}, 24), 3, 0},
      {"apart in both", 2, 4, 3, 6, 12, layout({{0, 0}, {12, 6}}, 24), 2, 0},
      {"contiguous", 3, 4, 1, 4, 12, layout({{0, 0}, {4, 4}, {8, 8}}, 24), 3, 0},
      {"one element", 1, 4, 5, 9, 4, layout({{0, 0}}, 24), 1, 0},
      {"a record too short", 3, 4, 2, 4, 10, layout({{0, 0}, {8, 4}}, 24), 2,
       record_layer_codes::kEndOfRecord},
  };
  for (const StridedCase& c : cases) {
    SCOPED_TRACE(c.what);
    input_record(counting_bytes(c.record_bytes));
    std::array<uint8_t, 24> storage{};
    // The filler is larger than the record bytes of these cases, which end at 23, so an untouched
    // storage byte cannot be taken for a copied one.
    storage.fill(0xEE);
    int32_t count = -1;
    int32_t status = -1;
    FMGSTR(ld, record, storage_of(storage), c.n, c.w, c.k, c.r, count, status);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(status, c.status);
    // The whole elements that arrived (a short record's last one may be
    // partly there).
    for (std::size_t b = 0; b < storage.size(); ++b) {
      const int from = c.from_record[b];
      if (from >= 0) {
        EXPECT_EQ(storage[b], from) << "storage byte " << b;
      } else if (c.status == 0) {
        EXPECT_EQ(storage[b], 0xEE) << "storage byte " << b;
      }
    }
  }
}

// The record's 32 bytes are more than each refused request asks for, so the 16 bytes of storage
// are the only limit met. The requests need 20, 20 and 17 bytes.
TEST_F(PackedElementsTest, StoragesTooSmallReceiveNothing) {
  input_record(counting_bytes(32));
  std::array<uint8_t, 16> storage{};
  int32_t count = -1;
  int32_t status = -1;
  // Three elements two apart reach byte 20.
  FMGSTR(ld, record, storage_of(storage), 3, 4, 2, 4, count, status);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(storage, (std::array<uint8_t, 16>{}));
  FMGFLB(ld, record, storage_of(storage), 5, 4, count, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_EQ(count, 0);
  FMGBLK(ld, record, 17, storage_of(storage), count, status);
  EXPECT_TRUE(is_failure(status));
  EXPECT_NE(console.text().find("BAD POINTER VALUE"), std::string::npos);
  // The record's cursor did not move.
  FMGBLK(ld, record, 4, storage_of(storage), count, status);
  EXPECT_EQ(count, 4);
  // Storage byte 3 holds 3 only if this get began at record byte 0, which shows that the three
  // refused calls consumed nothing.
  EXPECT_EQ(storage[3], 3);
}

// Record bytes 01 02 are stored as 02 01, which a little-endian processor reads as 0x0102. The
// gets follow one another on one cursor: two 2-byte elements take the first four bytes, and the
// 4-byte element starts at 05.
TEST_F(PackedElementsTest, ByteReversedGets) {
  input_record({0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08});
  std::array<uint16_t, 2> shorts{};
  int32_t count = -1;
  int32_t status = -1;
  FMGFLB(ld, record, register_pointer_value(shorts.data(), sizeof shorts), 2, 2, count, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(shorts, (std::array<uint16_t, 2>{0x0102, 0x0304}));
  std::array<uint32_t, 1> word{};
  FMGFLB(ld, record, register_pointer_value(word.data(), sizeof word), 1, 4, count, status);
  EXPECT_EQ(word[0], 0x05060708u);
  // Beyond the record: the elements that came.
  input_record({0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
  std::array<uint32_t, 2> words{};
  FMGFLB(ld, record, register_pointer_value(words.data(), sizeof words), 2, 4, count, status);
  // Six bytes hold one whole 4-byte element. Only that one is counted, and the second word is left
  // unchecked since part of it may have arrived.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(words[0], 0x0A0B0C0Du);
  EXPECT_EQ(status, record_layer_codes::kEndOfRecord);

  FMGFLB(ld, record, register_pointer_value(words.data(), sizeof words), 1, 3, count, status);
  EXPECT_EQ(status, frame_codes::kReportError);
  EXPECT_NE(console.text().find("BAD ELEMENT SIZE 3"), std::string::npos);
}

// 4-byte elements reversed in any count: eight at a time where the
// processor allows, the rest four and one at a time; each element's bytes
// in the opposite order and nothing written past the last.
TEST(ReverseElements, EveryCountReversesEachElementAndNoMore) {
  // The counts lie on and around multiples of four and eight, so that each mix of block and
  // remainder is run: 15 is one eight, one four and three singles. Zero must write nothing at all.
  for (const int32_t n : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17, 31, 256, 259}) {
    SCOPED_TRACE(n);
    const Bytes from = counting_bytes(4 * n);
    // Four bytes beyond the last element keep the filler and reveal a block move that runs over
    // the end.
    Bytes to(static_cast<std::size_t>(4 * n + 4), 0xEE);
    reverse_elements(from.data(), to.data(), n, 4);
    for (int32_t e = 0; e < n; ++e) {
      for (int32_t b = 0; b < 4; ++b) {
        ASSERT_EQ(to[static_cast<std::size_t>(4 * e + b)], from[static_cast<std::size_t>(4 * e + 3 - b)])
            << e << " " << b;
      }
    }
    EXPECT_EQ(Bytes(to.end() - 4, to.end()), Bytes(4, 0xEE));
  }
}

TEST_F(PackedElementsTest, PutsMirrorTheGets) {
  output_record();
  const std::array<uint8_t, 12> spread = {1, 2, 0, 0, 3, 4, 0, 0, 5, 6, 0, 0};
  // A copy is needed because storage_of takes a reference to an array that is not const.
  std::array<uint8_t, 12> from = spread;
  int32_t status = -1;
  // Elements two apart in storage, adjacent in the record.
  FMPSTR(ld, record, storage_of(from), 3, 2, 2, 2, status);
  EXPECT_EQ(status, 0);
  // Adjacent in storage, three bytes apart in the record: the cursor moves
  // over what lies between.
  std::array<uint8_t, 4> pair = {7, 8, 9, 10};
  FMPBLK(ld, record, 2, storage_of(pair), status);
  FMPSTR(ld, record, storage_of(pair), 2, 2, 1, 3, status);
  EXPECT_EQ(status, 0);
  std::array<uint16_t, 2> shorts = {0x0102, 0x0304};
  FMPFLB(ld, record, register_pointer_value(shorts.data(), sizeof shorts), 2, 2, status);
  EXPECT_EQ(status, 0);
  // The first put gives 1 to 6 and the block gives 7 8. The put with a record step of 3 gives 7 8,
  // a skipped byte that reads 0, then 9 10. The reversed shorts give 1 2 3 4, directly after the
  // 10, as no step follows a last element.
  EXPECT_EQ(written(17), (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 7, 8, 0, 9, 10, 1, 2, 3, 4}));
}

TEST_F(PackedElementsTest, UnpackedIntegersAreRead) {
  std::array<uint8_t, 8> bytes = {0xFF, 0xFF, 0x00, 0x80, 0x01, 0x00, 0xFE, 0x7F};
  const int32_t storage = storage_of(bytes);
  struct Case {
    int32_t code, first, n, k;
    std::vector<int32_t> values;
  };
  // The same storage bytes 00 80 give -32768 under code -4 and 32768 under code -3. Elements count
  // from 1, and with a step of 2 code -2 takes bytes 0, 2, 4 and 6: FF, 00, 01 and FE, or -1, 0, 1
  // and -2.
  const Case cases[] = {
      {-4, 2, 1, 1, {-32768}},        {-3, 2, 1, 1, {32768}},
      {-4, 1, 2, 2, {-1, 1}},         {-1, 1, 4, 1, {255, 255, 0, 128}},
      {-2, 1, 4, 2, {-1, 0, 1, -2}},  {41, 1, 2, 1, {static_cast<int32_t>(0x8000FFFF), 0x7FFE0001}},
      {-5, 2, 1, 1, {0x7FFE0001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::vector<int32_t> values(c.values.size(), -7);
    int32_t count = -1;
    int32_t status = -1;
    GTCINT(storage, c.first, c.code, c.n, c.k, values.data(), count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, c.n);
    EXPECT_EQ(values, c.values);
  }
}

// 0xFFFFFFFF does not fit a signed 32-bit integer, so the read ends there with the one value
// before it counted. The 6 behind it would fit but is not fetched. The signal carries the refused
// word as a signed number, hence "-1".
TEST_F(PackedElementsTest, UnsignedValuesPastTheIntegersStopTheRead) {
  std::array<uint32_t, 3> words = {5, 0xFFFFFFFF, 6};
  std::array<int32_t, 3> values = {-7, -7, -7};
  int32_t count = -1;
  int32_t status = -1;
  GTCINT(register_pointer_value(words.data(), sizeof words), 1, -5, 3, 1, values.data(), count,
         status);
  EXPECT_EQ(status, frame_codes::kUnsignedTooLarge);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(values, (std::array<int32_t, 3>{5, -7, -7}));
  ASSERT_EQ(test::signals(frame_codes::kUnsignedTooLarge).size(), 1u);
  EXPECT_EQ(test::signals(frame_codes::kUnsignedTooLarge)[0].args, (std::vector<std::string>{"-1"}));

  // The count still holds 1 from the read before, so the 0 expected below must come from the call
  // that refuses code 43.
  GTCINT(register_pointer_value(words.data(), sizeof words), 1, 43, 3, 1, values.data(), count,
         status);
  EXPECT_EQ(status, frame_codes::kReportError);
  EXPECT_EQ(count, 0);
  EXPECT_NE(console.text().find("ILLEGAL INTERNAL REP CODE"), std::string::npos);
}

TEST_F(PackedElementsTest, IntegersAreWrittenAsUnpackedElements) {
  struct Case {
    int32_t code, first, n, k;
    std::vector<int32_t> values;
    std::array<uint8_t, 8> bytes;
  };
  // Values wider than the element lose their high bytes without a failure: 0x1234 is stored as 34.
  // The first element is counted in steps of k: with first 2 and k 3 the bytes written are (2 - 1)
  // x 3 = 3 and then 6.
  const Case cases[] = {
      {-1, 1, 1, 1, {0x1234}, {0x34, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
      {-2, 2, 2, 3, {-1, 5}, {0xEE, 0xEE, 0xEE, 0xFF, 0xEE, 0xEE, 0x05, 0xEE}},
      {-3, 1, 2, 1, {0x12345678, -1}, {0x78, 0x56, 0xFF, 0xFF, 0xEE, 0xEE, 0xEE, 0xEE}},
      {41, 2, 1, 1, {0x01020304}, {0xEE, 0xEE, 0xEE, 0xEE, 0x04, 0x03, 0x02, 0x01}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    std::array<uint8_t, 8> bytes{};
    bytes.fill(0xEE);
    int32_t count = -1;
    int32_t status = -1;
    PTCINT(storage_of(bytes), c.first, c.code, c.n, c.k, c.values.data(), count, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(count, c.n);
    EXPECT_EQ(bytes, c.bytes);
  }
  std::array<uint8_t, 8> bytes{};
  int32_t count = -1;
  int32_t status = -1;
  const int32_t value = 1;
  PTCINT(storage_of(bytes), 1, 7, 1, 1, &value, count, status);
  EXPECT_EQ(status, frame_codes::kReportError);
  EXPECT_EQ(count, 0);
}

TEST_F(PackedElementsTest, TheObjectNameOfAFrameRecord) {
  struct Case {
    const char* what;
    Bytes record;
    int32_t length;
    int32_t status;
  };
  // The length covers the origin, one byte after it, the identifier's length byte and the
  // identifier: 1 + 1 + 1 + 4 = 7 in the first case. The bytes are stored as they stand in the
  // record, a longer origin included. A record that ends inside the name gives length 0 and leaves
  // the storage untouched.
  const Case cases[] = {
      {"1-byte origin", {0x05, 0x00, 0x04, 'F', 'R', 'A', 'M', 0x09}, 7, 0},
      {"no identifier", {0x05, 0x00, 0x00, 0x09}, 3, 0},
      {"2-byte origin", {0x81, 0x00, 0x02, 0x01, 'A', 0x09}, 5, 0},
      {"4-byte origin", {0xC0, 0x00, 0x01, 0x00, 0x00, 0x01, 'X', 0x09}, 7, 0},
      {"a record too short", {0x05, 0x00, 0x04, 'F'}, 0, record_layer_codes::kEndOfRecord},
      {"no identifier length", {0x81, 0x00, 0x02}, 0, record_layer_codes::kEndOfRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input_record(c.record);
    // There is room for a 4-byte origin, the byte after it, a length byte and 255 identifier
    // bytes, 261 in all.
    std::array<uint8_t, 261> name{};
    name.fill(0xEE);
    int32_t length = -1;
    int32_t status = -1;
    FMGOBN(ld, record, storage_of(name), length, status);
    EXPECT_EQ(length, c.length);
    EXPECT_EQ(status, c.status);
    for (std::size_t b = 0; b < name.size(); ++b) {
      const uint8_t expected =
          b < static_cast<std::size_t>(c.length) ? c.record[b] : uint8_t{0xEE};
      ASSERT_EQ(name[b], expected) << "byte " << b;
    }
    if (c.status == 0) {
      // The frame number comes next.
      std::array<uint8_t, 1> next{};
      int32_t count = 0;
      FMGBLK(ld, record, 1, storage_of(next), count, status);
      EXPECT_EQ(next[0], 0x09);
    }
  }
}

TEST_F(PackedElementsTest, TextElementsArePutAsValues) {
  output_record();
  // Two text elements of 4 characters each. The second is padded with zero bytes, which are not
  // put: its length byte in the record is 2, not 4.
  std::array<char, 8> texts = {'A', 'B', 'C', 'D', 'E', 'F', '\0', '\0'};
  const int32_t storage = register_pointer_value(texts.data(), texts.size());
  int32_t status = -1;
  FMPCHR(ld, record, storage, 1, 1, 4, 20, status);  // ASCII "ABCD"
  EXPECT_EQ(status, 0);
  FMPCST(ld, record, storage, 2, 1, 4, 19, status);  // IDENT "EF"
  EXPECT_EQ(status, 0);
  EXPECT_EQ(written(8), (Bytes{4, 'A', 'B', 'C', 'D', 2, 'E', 'F'}));
}

TEST_F(PackedElementsTest, ByteStringsCompare) {
  std::array<uint8_t, 4> a = {1, 2, 3, 4};
  std::array<uint8_t, 4> b = {1, 2, 3, 4};
  std::array<uint8_t, 4> c = {9, 2, 3, 4};
  EXPECT_TRUE(CMPBYT(storage_of(a), storage_of(b), 4));
  EXPECT_FALSE(CMPBYT(storage_of(a), storage_of(c), 4));
  // With a length of zero or less nothing is compared and the answer is true, even for strings
  // that differ in their first byte. A length beyond the storage gives false although the four
  // bytes present are equal.
  EXPECT_TRUE(CMPBYT(storage_of(a), storage_of(c), 0));
  EXPECT_TRUE(CMPBYT(storage_of(a), storage_of(c), -1));
  EXPECT_FALSE(CMPBYT(storage_of(a), storage_of(b), 5)) << "beyond the storage";
}

}  // namespace
}  // namespace wellio
