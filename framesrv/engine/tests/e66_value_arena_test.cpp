#include "framesrv/engine/e66_value_arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {
namespace {

bool all_zero(const void* block, uint64_t bytes) {
  const auto* byte = static_cast<const unsigned char*>(block);
  for (uint64_t i = 0; i < bytes; ++i) {
    if (byte[i] != 0) return false;
  }
  return true;
}

// A block an arena gave, and its size.
struct Taken {
  unsigned char* block;
  uint64_t bytes;
};

void expect_apart(const std::vector<Taken>& taken) {
  for (const Taken& one : taken) {
    for (const Taken& other : taken) {
      if (one.block == other.block) continue;
      const bool apart =
          one.block + one.bytes <= other.block || other.block + other.bytes <= one.block;
      EXPECT_TRUE(apart) << one.bytes << " and " << other.bytes;
    }
  }
}

// Sizes from nothing to past a chunk (a block of its own), each block
// zero-filled, on a 16-byte boundary, apart from every other, and written
// whole (the sanitizers watch the writes).
TEST(ValueArena, BlocksAreZeroedAlignedAndApartWhateverTheirSize) {
  e66_ValueArena arena;
  const std::vector<uint64_t> sizes = {0,    1,     15,       16,       17, 100,
                                       4096, 70000, 1u << 20, 3u << 20, 24, 8};
  std::vector<Taken> taken;
  for (int round = 0; round < 3; ++round) {
    for (const uint64_t bytes : sizes) {
      auto* block = static_cast<unsigned char*>(arena.Allocate(bytes));
      ASSERT_NE(block, nullptr) << bytes;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u) << bytes;
      EXPECT_TRUE(all_zero(block, bytes)) << bytes;
      std::memset(block, 0xA5 + round, bytes);
      taken.push_back({block, bytes});
    }
  }
  expect_apart(taken);
  EXPECT_GE(arena.BytesHeld(), 3 * (4096 + 70000 + (1u << 20) + (3u << 20)));
}

// Blocks of 8-byte alignment among blocks of 16: each on its boundary,
// zero-filled and apart from every other, the small ones carved next to
// one another (a block of 8 or of 24 bytes takes no more).
TEST(ValueArena, WordBlocksAmongOthersAreZeroedAlignedAndApart) {
  e66_ValueArena arena;
  struct Case {
    uint64_t bytes;
    bool words;
  };
  const std::vector<Case> cases = {{8, true},     {24, true},  {16, false}, {1, true},
                                   {5, false},    {80, true},  {7, true},   {3, false},
                                   {70000, true}, {0, true},   {33, false}, {2u << 20, true},
                                   {9, true},     {16, true},  {24, false}};
  std::vector<Taken> taken;
  for (int round = 0; round < 3; ++round) {
    for (const Case& one : cases) {
      auto* block = static_cast<unsigned char*>(one.words ? arena.AllocateWords(one.bytes)
                                                          : arena.Allocate(one.bytes));
      ASSERT_NE(block, nullptr) << one.bytes;
      EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % (one.words ? 8 : 16), 0u) << one.bytes;
      EXPECT_TRUE(all_zero(block, one.bytes)) << one.bytes;
      std::memset(block, 0x5A + round, one.bytes);
      taken.push_back({block, one.bytes});
    }
  }
  expect_apart(taken);
#if !defined(__SANITIZE_ADDRESS__)
  // Carved (with the sanitizer every block is a heap block of its own).
  auto* first = static_cast<unsigned char*>(arena.AllocateWords(8));
  auto* second = static_cast<unsigned char*>(arena.AllocateWords(24));
  auto* third = static_cast<unsigned char*>(arena.AllocateWords(8));
  EXPECT_EQ(second + 24, first);
  EXPECT_EQ(third + 8, second);
#endif
}

// While an arena is placed, the engine's value blocks (arrays and the
// texts inside them) come from it and their release leaves them there;
// before and after, from the heap. A nested arena stands in for the outer
// one until it ends.
TEST(ValueArena, ValuesAllocatedWhilePlacedComeFromItAndStayUntilItGoes) {
  e66_ValueArena outer;
  e66_ValueArena inner;
  void* before = e66_AllocValues(nullptr, ASCII, 4, 0);
  EXPECT_EQ(outer.BytesHeld(), 0u);
  {
    const e66_ValuesFromArena placed(&outer);
    EXPECT_EQ(e66_PlacedValueArena(), &outer);
    auto* names = static_cast<e66_OBNAME*>(e66_AllocValues(nullptr, OBNAME, 3, 0));
    EXPECT_GT(outer.BytesHeld(), 0u);
    EXPECT_TRUE(all_zero(names, 3 * sizeof(e66_OBNAME)));
    for (int k = 0; k < 3; ++k) {
      char* text = ensure_text(nullptr, &names[k].identifier, IDENT, 6);
      std::memcpy(text, "DEPTH", 6);
    }
    const char* last = names[2].identifier;
    const uint64_t held = outer.BytesHeld();
    EXPECT_EQ(values_block_size(names[0].identifier), 6u);
    {
      const e66_ValuesFromArena nested(&inner);
      EXPECT_EQ(e66_PlacedValueArena(), &inner);
      e66_FreeValues(nullptr, e66_AllocValues(nullptr, FDOUBL, 1000, 0), FDOUBL, 1000);
      EXPECT_GE(inner.BytesHeld(), 8000u);
    }
    EXPECT_EQ(e66_PlacedValueArena(), &outer);
    // Released (each name's text slot emptied), the texts stay where they
    // are until the arena goes.
    e66_FreeValues(nullptr, names, OBNAME, 3);
    EXPECT_EQ(names[2].identifier, nullptr);
    EXPECT_STREQ(last, "DEPTH");
    EXPECT_EQ(outer.BytesHeld(), held);
  }
  EXPECT_EQ(e66_PlacedValueArena(), nullptr);
  const uint64_t held = outer.BytesHeld();
  void* after = e66_AllocValues(nullptr, FDOUBL, 1000, 0);
  EXPECT_EQ(outer.BytesHeld(), held);
  e66_FreeValues(nullptr, after, FDOUBL, 1000);
  e66_FreeValues(nullptr, before, ASCII, 4);
}

// Placed on one thread, an arena takes nothing another thread allocates,
// and that thread cannot place its own meanwhile.
TEST(ValueArena, AnotherThreadsValuesComeFromTheHeap) {
  e66_ValueArena arena;
  e66_ValueArena theirs;
  const e66_ValuesFromArena placed(&arena);
  const uint64_t held = arena.BytesHeld();
  bool placed_there = true;
  std::thread other([&] {
    const e66_ValuesFromArena refused(&theirs);
    placed_there = e66_PlacedValueArena() != nullptr;
    e66_FreeValues(nullptr, e66_AllocValues(nullptr, FDOUBL, 1000, 0), FDOUBL, 1000);
  });
  other.join();
  EXPECT_FALSE(placed_there);
  EXPECT_EQ(arena.BytesHeld(), held);
  EXPECT_EQ(theirs.BytesHeld(), 0u);
}

}  // namespace
}  // namespace framesrv
