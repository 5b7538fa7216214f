// The object model's small objects carved from chunks: pieces of every size
// apart, aligned and whole; a piece given back is the next of its size; the
// chunks go when the last piece goes; the model's objects made and deleted
// through them (from the heap under AddressSanitizer, whose checks must see
// them).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_object_pieces.h"
#include "objects_test_support.h"

namespace framesrv {
namespace {

struct TakenPiece {
  uint8_t* at;
  std::size_t bytes;
};

TEST(ObjectPieces, PiecesOfEverySizeStandApartAndWhole) {
  ASSERT_EQ(r66_ObjectPiecesAlive(), 0u);
  // Enough of each size to fill more than one chunk in all.
  const std::size_t sizes[] = {1, 7, 8, 9, 96, 136, 248, kLargestObjectPiece};
  std::vector<TakenPiece> taken;
  for (int round = 0; round < 2500; ++round) {
    for (const std::size_t bytes : sizes) {
      auto* piece = static_cast<uint8_t*>(r66_TakeObjectPiece(bytes));
      ASSERT_NE(piece, nullptr) << bytes;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % kObjectPieceAlignment, 0u) << bytes;
      std::memset(piece, static_cast<int>(taken.size() & 0xff), bytes);
      taken.push_back({piece, bytes});
    }
  }
  EXPECT_EQ(r66_ObjectPiecesAlive(), taken.size());
  EXPECT_GT(r66_ObjectPieceChunks(), 1u);
  // No piece overlaps another, and each holds what was written into it.
  std::vector<TakenPiece> by_place = taken;
  std::sort(by_place.begin(), by_place.end(),
            [](const TakenPiece& a, const TakenPiece& b) { return a.at < b.at; });
  for (std::size_t k = 1; k < by_place.size(); ++k) {
    EXPECT_LE(by_place[k - 1].at + by_place[k - 1].bytes, by_place[k].at);
  }
  for (std::size_t k = 0; k < taken.size(); ++k) {
    const auto fill = static_cast<uint8_t>(k & 0xff);
    EXPECT_EQ(std::count(taken[k].at, taken[k].at + taken[k].bytes, fill),
              static_cast<std::ptrdiff_t>(taken[k].bytes))
        << k;
  }
  for (const TakenPiece& piece : taken) r66_GiveObjectPiece(piece.at, piece.bytes);
  EXPECT_EQ(r66_ObjectPiecesAlive(), 0u);
  EXPECT_EQ(r66_ObjectPieceChunks(), 0u);
}

TEST(ObjectPieces, APieceGivenBackIsTheNextOfItsSize) {
  void* kept = r66_TakeObjectPiece(136);
  void* first = r66_TakeObjectPiece(136);
  void* other = r66_TakeObjectPiece(96);
  r66_GiveObjectPiece(first, 136);
  // A size rounded to the same multiple of 8 shares the list.
  EXPECT_EQ(r66_TakeObjectPiece(130), first);
  void* fresh = r66_TakeObjectPiece(136);
  EXPECT_NE(fresh, first);
  EXPECT_NE(fresh, kept);
  for (void* piece : {kept, first, fresh}) r66_GiveObjectPiece(piece, 136);
  EXPECT_EQ(r66_ObjectPieceChunks(), 1u);
  r66_GiveObjectPiece(other, 96);
  EXPECT_EQ(r66_ObjectPieceChunks(), 0u);
}

// Pieces given back while a gathering stands come back in blocks and the
// rest when the outermost gathering ends; the chunks go once the last is
// back. A gathering on another thread meanwhile gathers nothing: its pieces
// are back at once.
TEST(ObjectPieces, PiecesGivenTogetherAreAllBackWhenTheGatheringEnds) {
  ASSERT_EQ(r66_ObjectPiecesAlive(), 0u);
  constexpr std::size_t kPieces = 1000;
  std::vector<void*> taken;
  for (std::size_t k = 0; k < kPieces; ++k) taken.push_back(r66_TakeObjectPiece(8 + (k % 5) * 8));
  {
    const r66_PiecesGivenTogether outer;
    {
      const r66_PiecesGivenTogether inner;
      for (std::size_t k = 0; k < kPieces / 2; ++k) r66_GiveObjectPiece(taken[k], 8 + (k % 5) * 8);
    }
    // The inner gathering's end gives nothing back yet: fewer than half are.
    EXPECT_GT(r66_ObjectPiecesAlive(), kPieces / 2);
    std::size_t alive_elsewhere = 0;
    std::thread other([&] {
      const r66_PiecesGivenTogether elsewhere;
      void* piece = r66_TakeObjectPiece(16);
      const std::size_t with_it = r66_ObjectPiecesAlive();
      r66_GiveObjectPiece(piece, 16);
      alive_elsewhere = with_it - r66_ObjectPiecesAlive();
    });
    other.join();
    EXPECT_EQ(alive_elsewhere, 1u);
    for (std::size_t k = kPieces / 2; k < kPieces; ++k) {
      r66_GiveObjectPiece(taken[k], 8 + (k % 5) * 8);
    }
    EXPECT_GT(r66_ObjectPiecesAlive(), 0u);
    EXPECT_GT(r66_ObjectPieceChunks(), 0u);
  }
  EXPECT_EQ(r66_ObjectPiecesAlive(), 0u);
  EXPECT_EQ(r66_ObjectPieceChunks(), 0u);
  // Given one by one again after it.
  void* piece = r66_TakeObjectPiece(24);
  EXPECT_EQ(r66_ObjectPiecesAlive(), 1u);
  r66_GiveObjectPiece(piece, 24);
  EXPECT_EQ(r66_ObjectPiecesAlive(), 0u);
}

class ObjectPiecesOfTheModel : public test::ObjectsTest {};

TEST_F(ObjectPiecesOfTheModel, AttributesAndObjectsComeFromPiecesOutsideAddressSanitizer) {
#if defined(__SANITIZE_ADDRESS__)
  constexpr bool carved = false;
#else
  constexpr bool carved = true;
#endif
  const std::size_t before = r66_ObjectPiecesAlive();
  r66_Set* set = new_set();
  set->GetTemplate()->AddAttribute("LONG-NAME", FDOUBL, 1, 1);
  const std::size_t with_template = r66_ObjectPiecesAlive();
  r66_Object* object = set->NewObject("GR", 1);
  // The object, its attribute, the row of its attributes' places and its
  // identifier.
  EXPECT_EQ(r66_ObjectPiecesAlive() - with_template, carved ? 4u : 0u);
  object->Delete();
  EXPECT_EQ(r66_ObjectPiecesAlive(), with_template);
  new_session();
  EXPECT_EQ(r66_ObjectPiecesAlive(), before);
  // Larger than a piece: the heap's, never counted.
  void* large = r66_AllocateObject(kLargestObjectPiece + 1);
  EXPECT_EQ(r66_ObjectPiecesAlive(), before);
  r66_FreeObject(large, kLargestObjectPiece + 1);
}

}  // namespace
}  // namespace framesrv
