// Held records carved from chunks: bodies kept apart and whole, a chunk
// given back with its last record whatever order records are taken in,
// the chunk being carved from carved again once empty, a record larger
// than a chunk from the heap, no chunk to be had signalled; the process's
// chunks given back kept, up to a bound, for the next reading.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framesrv/objects/r66_held_record_chunks.h"
#include "framesrv/objects/r66_iflr.h"

namespace framesrv {
namespace {

// Chunks from the system, counted; none once the maps allowed are spent.
int chunks_mapped = 0;
int maps_left = -1;
// Which chunks were asked for in huge pages, in order.
std::vector<bool> huge_asked;

void* counted_map(std::size_t bytes, bool huge) {
  if (maps_left == 0) return nullptr;
  if (maps_left > 0) --maps_left;
  huge_asked.push_back(huge);
  void* chunk = e66_MapChunk(bytes, huge);
  if (chunk != nullptr) ++chunks_mapped;
  return chunk;
}

void counted_unmap(void* chunk, std::size_t bytes) {
  --chunks_mapped;
  e66_UnmapChunk(chunk, bytes);
}

constexpr r66_ChunkSource kCountedChunks{counted_map, counted_unmap};

std::uintptr_t chunk_of(const void* record) {
  return reinterpret_cast<std::uintptr_t>(record) & ~(r66_HeldRecordChunks::kChunkBytes - 1);
}

enum class Taken { front_first, middle_first, all_at_once };

TEST(HeldRecordChunks, AChunkGoesWithItsLastRecord) {
  struct Case {
    const char* what;
    uint32_t records;
    uint32_t capacity;
    Taken taken;
    bool carved;
  };
  const uint64_t largest = r66_HeldRecordChunks::LargestPiece();
  const Case cases[] = {
      // 40 bytes a record: some 52,000 a chunk.
      {"taken from the front", 100000, 23, Taken::front_first, true},
      {"taken from the middle first", 100000, 35, Taken::middle_first, true},
      {"dropped at once (a rewind)", 100000, 23, Taken::all_at_once, true},
      {"held by position (no body)", 70000, 0, Taken::front_first, true},
      // The largest block whose sizes the fields hold, and the smallest
      // whose sizes are kept beside them.
      {"sizes within 16 bits", 100, r66_IflrData::kNarrowLimit, Taken::middle_first, true},
      {"sizes past 16 bits", 100, r66_IflrData::kNarrowLimit + 1, Taken::front_first, true},
      {"the largest a chunk holds", 3, static_cast<uint32_t>(largest - sizeof(r66_IflrData)),
       Taken::middle_first, true},
      {"larger than a chunk", 2, static_cast<uint32_t>(largest), Taken::front_first, false},
  };
  for (const Case& c : cases) {
    chunks_mapped = 0;
    maps_left = -1;
    huge_asked.clear();
    {
      r66_HeldRecordChunks chunks(kCountedChunks);
      std::vector<std::unique_ptr<r66_IflrData>> records;
      for (uint32_t k = 0; k < c.records; ++k) {
        records.push_back(r66_IflrData::Make(c.capacity, &chunks));
        ASSERT_NE(records.back(), nullptr) << c.what;
        r66_IflrData& record = *records.back();
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(&record) % alignof(r66_IflrData), 0u);
        record.data_start = static_cast<uint16_t>(k);
        if (c.capacity > 0) {
          record.data()[0] = static_cast<uint8_t>(k);
          record.data()[c.capacity - 1] = static_cast<uint8_t>(k >> 8);
          record.set_used(c.capacity);
        }
      }
      const uint64_t block = sizeof(r66_IflrData) + c.capacity;
      const uint64_t memory = c.carved ? r66_HeldRecordChunks::PieceBytes(block) : block;
      EXPECT_EQ(records.front()->memory(), memory) << c.what;
      EXPECT_EQ(r66_IflrData::MemoryFor(c.capacity), memory) << c.what;
      // Every record's fields and body as written: none overlaps another.
      for (uint32_t k = 0; k < c.records; ++k) {
        const r66_IflrData& record = *records[k];
        ASSERT_EQ(record.data_start, static_cast<uint16_t>(k)) << c.what;
        ASSERT_EQ(record.capacity(), c.capacity) << c.what;
        ASSERT_EQ(record.used(), c.capacity) << c.what;
        ASSERT_EQ(record.position(), nullptr) << c.what;
        if (c.capacity == 0) continue;
        ASSERT_EQ(record.data()[0], static_cast<uint8_t>(k)) << c.what;
        ASSERT_EQ(record.data()[c.capacity - 1], static_cast<uint8_t>(k >> 8)) << c.what;
      }
      // The records alive in each chunk; the chunk carved from is kept.
      std::map<std::uintptr_t, uint32_t> alive;
      for (const auto& record : records) {
        if (c.carved) ++alive[chunk_of(record.get())];
      }
      const std::uintptr_t carving = chunk_of(records.back().get());
      const uint64_t per_chunk = r66_HeldRecordChunks::LargestPiece() / memory;
      EXPECT_EQ(alive.size(), c.carved ? (c.records + per_chunk - 1) / per_chunk : 0) << c.what;
      EXPECT_EQ(chunks_mapped, static_cast<int>(alive.size())) << c.what;
      // The first chunk in ordinary pages, the others in huge ones.
      for (std::size_t k = 0; k < huge_asked.size(); ++k) {
        EXPECT_EQ(huge_asked[k], k > 0) << c.what << ", chunk " << k;
      }
      std::vector<uint32_t> order;
      const uint32_t middle = c.records / 2;
      for (uint32_t k = middle; k < c.records; ++k) order.push_back(k);
      for (uint32_t k = 0; k < middle; ++k) order.push_back(k);
      if (c.taken == Taken::front_first) std::sort(order.begin(), order.end());
      if (c.taken == Taken::all_at_once) {
        records.clear();
        alive.clear();
      }
      for (uint32_t k : c.taken == Taken::all_at_once ? std::vector<uint32_t>{} : order) {
        const std::uintptr_t chunk = chunk_of(records[k].get());
        records[k].reset();
        if (c.carved && --alive[chunk] == 0) alive.erase(chunk);
        const int expected =
            static_cast<int>(alive.size()) + (c.carved && alive.count(carving) == 0 ? 1 : 0);
        ASSERT_EQ(chunks_mapped, expected) << c.what << ", record " << k;
      }
      EXPECT_EQ(chunks_mapped, c.carved ? 1 : 0) << c.what;
      // The empty chunk carved from is carved again from its start.
      std::unique_ptr<r66_IflrData> again = r66_IflrData::Make(c.capacity, &chunks);
      ASSERT_NE(again, nullptr);
      EXPECT_EQ(chunks_mapped, c.carved ? 1 : 0) << c.what;
      if (c.carved) {
        EXPECT_EQ(chunk_of(again.get()), carving) << c.what;
      }
      again.reset();
    }
    // The chunks gone, none is left mapped.
    EXPECT_EQ(chunks_mapped, 0) << c.what;
  }
}

TEST(HeldRecordChunks, ARecordOutlivesTheChunksItWasCarvedFrom) {
  chunks_mapped = 0;
  maps_left = -1;
  std::unique_ptr<r66_IflrData> record;
  {
    r66_HeldRecordChunks chunks(kCountedChunks);
    record = r66_IflrData::Make(8, &chunks);
    ASSERT_NE(record, nullptr);
  }
  EXPECT_EQ(chunks_mapped, 1);
  record.reset();
  EXPECT_EQ(chunks_mapped, 0);
}

TEST(HeldRecordChunks, ARecordHeldByPositionKeepsItBesideTheBodyReadAgain) {
  // A record held by position is made with no body; its body read again
  // takes a block of its own, counted in its memory, and the position
  // stays what it was set to.
  struct Case {
    const char* what;
    uint32_t inside;
    uint32_t read_again;
    bool own_block;
  };
  const Case cases[] = {
      {"no body inside, one read again", 0, 23, true},
      {"a body inside, a larger one read again", 8, 300, true},
      {"a body inside as large as the one read again", 40, 40, false},
      {"a body inside, one read again past 16 bits", 300, r66_IflrData::kNarrowLimit + 1, true},
      {"a body inside past 16 bits, a smaller one read again", r66_IflrData::kNarrowLimit + 1, 300,
       false},
      {"a body inside past 16 bits, a larger one read again", r66_IflrData::kNarrowLimit + 1,
       r66_IflrData::kNarrowLimit + 9, true},
  };
  r66_HeldRecordChunks chunks(kCountedChunks);
  for (const Case& c : cases) {
    std::unique_ptr<r66_IflrData> record = r66_IflrData::Make(c.inside, &chunks);
    ASSERT_NE(record, nullptr) << c.what;
    EXPECT_EQ(record->position(), nullptr) << c.what;
    record->set_used(c.inside);
    ASSERT_EQ(record->KeepPosition(), 1) << c.what;
    ASSERT_NE(record->position(), nullptr) << c.what;
    // The sizes the fields held are the record's still.
    EXPECT_EQ(record->capacity(), c.inside) << c.what;
    EXPECT_EQ(record->used(), c.inside) << c.what;
    EXPECT_EQ(record->memory(), r66_IflrData::MemoryFor(c.inside)) << c.what;
    record->position()->valid = 7;
    const uint8_t* inside = record->data();
    ASSERT_EQ(record->SetCapacity(c.read_again), 1) << c.what;
    EXPECT_EQ(record->capacity(), std::max(c.inside, c.read_again)) << c.what;
    EXPECT_EQ(record->data() != inside, c.own_block) << c.what;
    const uint64_t own = r66_IflrData::MemoryFor(c.inside);
    EXPECT_EQ(record->memory(), own + (c.own_block ? c.read_again : 0)) << c.what;
    std::fill_n(record->data(), c.read_again, uint8_t{0x5a});
    record->set_used(c.read_again);
    EXPECT_EQ(record->data()[c.read_again - 1], 0x5a) << c.what;
    EXPECT_EQ(record->position()->valid, 7) << c.what;
    // Back within the record's own room: its block again, the position kept.
    ASSERT_EQ(record->SetCapacity(c.inside), 1) << c.what;
    EXPECT_EQ(record->data(), inside) << c.what;
    EXPECT_EQ(record->capacity(), c.inside) << c.what;
    EXPECT_EQ(record->used(), std::min(c.inside, c.read_again)) << c.what;
    EXPECT_EQ(record->memory(), own) << c.what;
    EXPECT_EQ(record->position()->valid, 7) << c.what;
  }
}

TEST(HeldRecordChunks, NoChunkToBeHadMakesNoRecord) {
  chunks_mapped = 0;
  maps_left = 1;
  r66_HeldRecordChunks chunks(kCountedChunks);
  std::vector<std::unique_ptr<r66_IflrData>> records;
  // The first chunk's records are made; the next one has none to go in.
  std::unique_ptr<r66_IflrData> record;
  const uint64_t piece = r66_IflrData::MemoryFor(23);
  while ((record = r66_IflrData::Make(23, &chunks)) != nullptr) {
    records.push_back(std::move(record));
    ASSERT_LE(records.size(), r66_HeldRecordChunks::kChunkBytes / piece);
  }
  EXPECT_EQ(records.size(), r66_HeldRecordChunks::LargestPiece() / piece);
  EXPECT_EQ(chunks_mapped, 1);
  // A record larger than a chunk still comes from the heap.
  EXPECT_NE(r66_IflrData::Make(static_cast<uint32_t>(r66_HeldRecordChunks::kChunkBytes), &chunks),
            nullptr);
  records.clear();
  maps_left = -1;
}

TEST(HeldRecordChunks, TheProcessKeepsChunksGivenBackUpToABound) {
  constexpr std::size_t kChunk = r66_HeldRecordChunks::kChunkBytes;
  constexpr std::size_t kMost = kSpareChunkBytes / kChunk;
  // More chunks than are kept: the last ones given back go to the system.
  std::vector<void*> chunks;
  for (std::size_t k = 0; k < kMost + 2; ++k) {
    chunks.push_back(kSystemChunks.map(kChunk, k % 2 == 1));
    ASSERT_NE(chunks.back(), nullptr);
    ASSERT_EQ(reinterpret_cast<std::uintptr_t>(chunks.back()) % kChunk, 0u);
  }
  for (void* chunk : chunks) kSystemChunks.unmap(chunk, kChunk);
  EXPECT_EQ(r66_SpareChunkCount(), kMost);
  // Given out again, the last kept first, before any is mapped.
  void* again = kSystemChunks.map(kChunk, true);
  EXPECT_EQ(r66_SpareChunkCount(), kMost - 1);
  EXPECT_NE(std::find(chunks.begin(), chunks.end(), again), chunks.end());
  kSystemChunks.unmap(again, kChunk);
  EXPECT_EQ(r66_SpareChunkCount(), kMost);
}

}  // namespace
}  // namespace framesrv
