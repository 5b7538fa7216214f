// Growable buffers and the visible-record object.

#include "framesrv/engine/b66_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/b66_visible_record.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_placed_block.h"
#include "framesrv/engine/f66_record_buffer.h"
#include "framesrv/engine/tests/device_test_support.h"

namespace framesrv {
namespace {

using test::thrown_id;
using testsupport::Bytes;
using testsupport::to_hex;

// A buffer of 8-byte elements, as the storage sets keep.
class WordBuffer : public b66_Buffer {
 public:
  // The block must be set before ResetCursor, which copies the address held in data_; in the other
  // order the cursor would keep whatever address was there before.
  WordBuffer(uint32_t capacity, uint32_t increment) : b66_Buffer(capacity, increment) {
    set_block(allocate_block(capacity));
    ResetCursor();
  }
  // Capacity and used count elements, not bytes, so a capacity of 4 means 32 bytes here.
  uint32_t ElementSize() const override { return 8; }
  void ResetCursor() override { cursor_ = data_.get(); }
};

// Growth is added to the capacity, not to the used count, and is the larger of the request and the
// increment. With 4 used of 10, asking 7 needs 11, so 10 + 8 gives 18; asking 20 gives 10 + 20 =
// 30, not 24.
TEST(GrowableBuffer, EnsureRoomGrowsOnlyPastTheCapacityByTheRequestOrTheIncrement) {
  struct Case {
    uint32_t n;
    int32_t answer;
    uint32_t capacity;
  };
  // Capacity 10, increment 8, 4 used.
  const Case cases[] = {
      {6, 1, 10},   // exactly fills it
      {7, 1, 18},   // one past: grows by the increment
      {20, 1, 30},  // a larger request grows by itself
  };
  for (const Case& c : cases) {
    // A new buffer for each case, so that one case's growth does not carry into the next.
    b66_ByteBuffer buffer(10, 8);
    std::memcpy(buffer.data(), "ABCD", 4);
    buffer.set_used(4);
    EXPECT_EQ(buffer.EnsureRoom(c.n), c.answer) << c.n;
    EXPECT_EQ(buffer.capacity(), c.capacity) << c.n;
    EXPECT_EQ(buffer.used(), 4u) << c.n;
    EXPECT_EQ(std::memcmp(buffer.data(), "ABCD", 4), 0) << c.n;
    // The cursor is expected at the start of the block, not after the 4 used bytes, even when
    // growth has put the contents in another block.
    EXPECT_EQ(buffer.cursor(), buffer.data()) << c.n;
  }
}

TEST(GrowableBuffer, ABlockThatCannotBeHadLeavesTheBufferAsItWas) {
  WordBuffer words(4, 4);
  words.set_used(3);
  // Kept to show that a failed request neither replaces the block nor moves the cursor.
  uint8_t* data = words.data();
  // 2^31 elements of 8 bytes is more than any engine block.
  EXPECT_EQ(words.Resize(0x80000000u), 4u);
  // The two calls report failure differently: Resize answers the capacity still in force, 4, while
  // SetCapacity answers 0.
  EXPECT_EQ(words.SetCapacity(0x80000000u), 0);
  EXPECT_EQ(words.capacity(), 4u);
  EXPECT_EQ(words.used(), 3u);
  EXPECT_EQ(words.data(), data);
  EXPECT_EQ(words.cursor(), data);

  // A capacity past 32 bits cannot be kept.
  b66_ByteBuffer bytes(100, 8198);
  // 100 + 0xFFFFFFF0 is 2^32 + 84. Summed in 32 bits it would wrap to 84, which would pass for a
  // small valid capacity, so the request has to be refused.
  EXPECT_EQ(bytes.EnsureRoom(0xFFFFFFF0u), 0);
  EXPECT_EQ(bytes.capacity(), 100u);
}

TEST(GrowableBuffer, SetCapacityShrinksAndKeepsWhatStillFits) {
  b66_ByteBuffer buffer(16, 16);
  std::memcpy(buffer.data(), "0123456789", 10);
  buffer.set_used(10);
  // Asking for the capacity already held counts as success.
  EXPECT_EQ(buffer.SetCapacity(16), 1);
  // Shrinking below the used count cuts that count too: of the 10 bytes the first 6 stay and
  // "6789" is dropped.
  EXPECT_EQ(buffer.SetCapacity(6), 1);
  EXPECT_EQ(buffer.capacity(), 6u);
  EXPECT_EQ(buffer.used(), 6u);
  EXPECT_EQ(std::memcmp(buffer.data(), "012345", 6), 0);
}

// The offset of an address within its 4096-byte page. The enumerators of e66_PagePlace are
// compared with it directly, so their values are byte offsets.
uintptr_t place_in_page(const void* bytes) { return reinterpret_cast<uintptr_t>(bytes) % 4096; }

TEST(PlacedBlock, ABlockBeginsAtItsKindsPlaceInItsPageWhateverItsSizeAndItsBytesAreItsOwn) {
  const e66_PagePlace places[] = {e66_PagePlace::read_ahead, e66_PagePlace::other_buffer,
                                  e66_PagePlace::visible_record, e66_PagePlace::record_buffer,
                                  e66_PagePlace::file_window};
  // Up to and past the size from which a block is mapped in large pages
  // (with its place, 2 MiB or more), and again a small one after those.
  const size_t sizes[] = {0,       1, 896, 4096, 100000, 256 * 1024 + 7, (2u << 20) - 4096,
                          2u << 20, (3u << 20) + 5,    64};
  for (const e66_PagePlace place : places) {
    // A small block of the heap first, so that the heap does not begin at a
    // page.
    const auto before = std::make_unique<char[]>(40);
    for (const size_t size : sizes) {
      // Size 0 must also give a block, with at least one byte that can be written; hence the max
      // with 1 below.
      e66_PlacedBlock block = e66_AllocatePlaced(size, place);
      ASSERT_NE(block, nullptr) << size;
      EXPECT_EQ(place_in_page(block.get()), static_cast<uintptr_t>(place)) << size;
      // Every byte asked is the block's (the sanitizers watch the ends of
      // the heap's blocks).
      std::memset(block.get(), 0x5A, std::max<size_t>(size, 1));
      EXPECT_EQ(block[std::max<size_t>(size, 1) - 1], 0x5A) << size;
    }
  }
  // Two blocks of the kinds a reading copies between stand at least 512
  // bytes apart within their pages, either way round.
  for (const e66_PagePlace a : places) {
    for (const e66_PagePlace b : places) {
      if (a == b) continue;
      // The unsigned subtraction may wrap, but 2^32 is a multiple of 4096, so the remainder is
      // still the distance around the page. Offsets 0 and 512 would give 3584 one way and 512 the
      // other, which is why both a lower and an upper bound are checked.
      const auto gap = (static_cast<uint32_t>(a) - static_cast<uint32_t>(b)) % 4096;
      EXPECT_GE(gap, 512u);
      EXPECT_LE(gap, 4096u - 512u);
    }
  }
  // Just 100 bytes remain before size_t wraps, so a larger addition for placement would come out
  // tiny. The expected answer is null, not an exception.
  EXPECT_EQ(e66_AllocatePlaced(SIZE_MAX - 100, e66_PagePlace::file_window), nullptr);
}

TEST(PlacedBlock, TheReadingsBuffersKeepTheirPlacesAsTheyGrow) {
  const auto before = std::make_unique<char[]>(24);
  b66_ByteBuffer other(100, 8);
  b66_VisibleRecord visible(nullptr, 1, 8198, kVisibleRecordIncrement);
  f66_RecordBuffer record;
  struct Case {
    const char* what;
    b66_Buffer* buffer;
    e66_PagePlace place;
  };
  const Case cases[] = {
      {"an engine buffer", &other, e66_PagePlace::other_buffer},
      {"a visible record", &visible, e66_PagePlace::visible_record},
      {"a record buffer", &record, e66_PagePlace::record_buffer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(place_in_page(c.buffer->data()), static_cast<uintptr_t>(c.place)) << c.what;
    std::memcpy(c.buffer->data(), "KEPT", 4);
    c.buffer->set_used(4);
    // With 4 elements used, a request larger than the whole capacity cannot fit, so growth is
    // certain whatever each kind's starting capacity is.
    ASSERT_EQ(c.buffer->EnsureRoom(c.buffer->capacity() + 1), 1) << c.what;
    EXPECT_EQ(place_in_page(c.buffer->data()), static_cast<uintptr_t>(c.place)) << c.what;
    EXPECT_EQ(std::memcmp(c.buffer->data(), "KEPT", 4), 0) << c.what;
  }
}

TEST(RecordBuffer, ALargeSetRecordsBlockIsGivenBackAtTheNextRecordAFrameRecordsStays) {
  struct Case {
    const char* what;
    int32_t explicitly_formatted;
    uint32_t capacity_after;
  };
  constexpr uint32_t kLarge = 5 * kRecordBufferCapacity;
  const Case cases[] = {
      {"a set's record", 1, kRecordBufferCapacity},
      {"a frame-data record", 0, kLarge},
  };
  for (const Case& c : cases) {
    f66_RecordBuffer buffer;
    b66_RecordDescriptor d;
    d.explicitly_formatted = c.explicitly_formatted;
    // Reset chooses by the kept descriptor whether to give the large block back, so the descriptor
    // has to be in place before it.
    buffer.KeepDescriptor(d);
    // EnsureCapacity takes a total, unlike EnsureRoom, which takes what is needed beyond the used
    // part.
    ASSERT_EQ(buffer.EnsureCapacity(kLarge), 1) << c.what;
    ASSERT_EQ(buffer.capacity(), kLarge) << c.what;
    std::memset(buffer.data(), 0x5A, kLarge);
    buffer.set_used(kLarge);
    // Any nonzero position would do; it lets the check below show that Reset clears it.
    buffer.position = 1000;
    buffer.Reset();
    EXPECT_EQ(buffer.capacity(), c.capacity_after) << c.what;
    EXPECT_EQ(buffer.length(), 0u) << c.what;
    EXPECT_EQ(buffer.position, 0u) << c.what;
    // The block still takes a record's bytes.
    ASSERT_EQ(buffer.EnsureCapacity(300), 1) << c.what;
    std::memset(buffer.data(), 0x11, 300);
    buffer.set_used(300);
    EXPECT_EQ(buffer.data()[299], 0x11) << c.what;
  }
}

class VisibleRecordObject : public test::DeviceTest {
 protected:
  // A record of `length` bytes with `held` of them held, owned by a
  // binding under the recording parent.
  std::unique_ptr<b66_VisibleRecord> record(int32_t version, uint32_t length, uint32_t held) {
    // The block has 64 bytes, so `held` must not exceed 64. The 0xEE fill makes bytes the header
    // code leaves alone recognizable.
    auto vr = std::make_unique<b66_VisibleRecord>(&binding_, version, 64, 8198);
    std::memset(vr->data(), 0xEE, 64);
    vr->length = length;
    vr->set_used(held);
    return vr;
  }

  // Records made by record() keep a pointer to this binding, so they must not outlive the fixture;
  // the tests hold them in locals.
  b66_Binding binding_{&parent_};
};

// The smallest lengths accepted are 20 for version 1 and 32 for version 2. A version 2 record has
// 12 header bytes (length, FF 02, sequence number, section number) and repeats its length in the
// last 4.
TEST_F(VisibleRecordObject, EncodeHeaderWritesBothVersionsAndRefusesShortRecords) {
  struct Case {
    int32_t version;
    uint32_t length;
    uint32_t held;
    uint32_t id;
    const char* bytes;  // the record's first `length` bytes after the call
  };
  const Case cases[] = {
      {1, 19, 19, B66::VRTooSmall, nullptr},
      {1, 20, 20, 0, "00 14 FF 01"},
      {2, 31, 31, B66::VRTooSmall, nullptr},
      {2, 32, 32, 0,
       "00 00 00 20 FF 02 00 00 00 07 00 03 EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE "
       "00 00 00 20"},
      // Not held whole: the header is written, the trailer is not.
      {2, 32, 31, B66::VRSizeMismatch,
       "00 00 00 20 FF 02 00 00 00 07 00 03 EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE EE "
       "EE EE EE EE"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<b66_VisibleRecord> vr = record(c.version, c.length, c.held);
    vr->file_sequence_number = 7;
    vr->file_section_number = 3;
    // Emptied so that the last message looked at below comes from this case.
    parent_.clear();
    EXPECT_EQ(thrown_id([&] { vr->EncodeHeader(); }), c.id) << c.length;
    if (c.id == B66::VRTooSmall) {
      EXPECT_EQ(parent_.messages().back().text,
                "Attempt to write visible record of size " + std::to_string(c.length) + ".");
    }
    if (c.bytes == nullptr) continue;
    // Version 1 has no trailer, so its 4 header bytes are compared; version 2 is compared to its
    // full length to cover the trailer.
    const Bytes written(vr->data(), vr->data() + (c.version == 1 ? 4 : c.length));
    EXPECT_EQ(to_hex(written), c.bytes) << c.length;
  }
}

TEST_F(VisibleRecordObject, DecodeHeaderReadsTheFieldsWhateverTheMarkerSays) {
  std::unique_ptr<b66_VisibleRecord> v1 = record(1, 0, 4);
  // The marker is FE instead of FF, so the answer is -1, yet the length 01 00 is still stored as
  // 256.
  std::memcpy(v1->data(), "\x01\x00\xFE\x01", 4);
  EXPECT_EQ(v1->DecodeHeader(), -1);
  EXPECT_EQ(v1->length, 256u);
  std::memcpy(v1->data(), "\x00\x40\xFF\x01", 4);
  EXPECT_EQ(v1->DecodeHeader(), 1);
  EXPECT_EQ(v1->length, 64u);

  std::unique_ptr<b66_VisibleRecord> v2 = record(2, 0, 12);
  // Big-endian fields: length 00 01 00 00 is 65536, sequence number 00 00 01 02 is 258, section
  // number 00 09 is 9. The length may exceed the 64-byte block because decoding reads just the
  // header.
  const Bytes header = testsupport::from_hex("00 01 00 00 FF 02 00 00 01 02 00 09");
  std::memcpy(v2->data(), header.data(), header.size());
  EXPECT_EQ(v2->DecodeHeader(), 2);
  EXPECT_EQ(v2->length, 65536u);
  EXPECT_EQ(v2->file_sequence_number, 258u);
  EXPECT_EQ(v2->file_section_number, 9u);
  EXPECT_EQ(v2->header_size, 12u);
  EXPECT_EQ(v2->trailer_size, 4u);
}

TEST_F(VisibleRecordObject, TheTrailingLengthIsReadOnlyFromARecordHeldWhole) {
  std::unique_ptr<b66_VisibleRecord> v2 = record(2, 32, 32);
  // Writes the trailing length that the next call reads back; before it those bytes are the 0xEE
  // fill.
  v2->EncodeHeader();
  EXPECT_EQ(v2->QryTrailingLength(), 32u);
  // 40 is more than the 32 bytes held, so the trailer's place lies outside them.
  v2->length = 40;
  EXPECT_EQ(thrown_id([&] { v2->QryTrailingLength(); }), B66::VRTrailingLengthNotAvailable);
  // 15 is one short of the 12 header and 4 trailer bytes together.
  v2->length = 15;
  EXPECT_EQ(thrown_id([&] { v2->QryTrailingLength(); }), B66::VRTrailingLengthNotAvailable);
  std::unique_ptr<b66_VisibleRecord> v1 = record(1, 20, 20);
  // Nothing was encoded into this version 1 record, so the 20 comes from its length field and not
  // from its bytes.
  EXPECT_EQ(v1->QryTrailingLength(), 20u);
}

TEST_F(VisibleRecordObject, WithoutAnOwnerTheExecutiveRaises) {
  b66_VisibleRecord orphan(nullptr, 1, 32, 8198);
  orphan.length = 4;
  // With a null owner no parent hook takes the message, so its text goes to standard error,
  // captured here, and the fixture's parent records nothing.
  const test::Outcome outcome = test::run_capturing([&] { orphan.EncodeHeader(); });
  EXPECT_EQ(outcome.id, B66::VRTooSmall);
  EXPECT_EQ(outcome.error_output, "Attempt to write visible record of size 4.\n");
  EXPECT_TRUE(parent_.messages().empty());
}

}  // namespace
}  // namespace framesrv
