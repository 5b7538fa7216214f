// The object model's small objects carved from chunks.

#include "framesrv/objects/r66_object_pieces.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#include "framesrv/objects/r66_held_record_chunks.h"
#include "framesrv/objects/r66_page_chunks.h"

namespace framesrv {
namespace {

constexpr std::size_t kChunkBytes = r66_HeldRecordChunks::kChunkBytes;
constexpr std::size_t kSizes = kLargestObjectPiece / kObjectPieceAlignment;

constexpr std::size_t piece_bytes(std::size_t bytes) {
  return (bytes + kObjectPieceAlignment - 1) & ~(kObjectPieceAlignment - 1);
}

// A piece on its size's list holds the next one.
struct FreePiece {
  FreePiece* next;
};

struct Pieces {
  std::mutex lock;
  std::array<FreePiece*, kSizes> free{};
  std::vector<void*> chunks;
  uint8_t* carving = nullptr;
  std::size_t left = 0;
  std::size_t alive = 0;

  void* carve(std::size_t piece) {
    if (left < piece) {
      if (chunks.size() == chunks.capacity()) {
        try {
          chunks.reserve(chunks.empty() ? 16 : chunks.size() * 2);
        } catch (const std::bad_alloc&) {
          return nullptr;
        }
      }
      // What is left of the chunk carved so far stays unused: less than a
      // piece, until every piece is given back.
      void* chunk = r66_TakeSpareChunk(kChunkBytes, !chunks.empty());
      if (chunk == nullptr) return nullptr;
      chunks.push_back(chunk);
      carving = static_cast<uint8_t*>(chunk);
      left = kChunkBytes;
    }
    void* carved = carving;
    carving += piece;
    left -= piece;
    return carved;
  }

  // Every piece given back: the chunks go to the spare ones.
  void give_back_chunks() {
    for (void* chunk : chunks) r66_KeepSpareChunk(chunk, kChunkBytes);
    chunks.clear();
    free.fill(nullptr);
    carving = nullptr;
    left = 0;
  }
};

Pieces& pieces() {
  // Never destroyed: objects may be given back while the process ends.
  static auto* all = new Pieces();
  return *all;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kObjectsCarved = false;
#else
constexpr bool kObjectsCarved = true;
#endif

}  // namespace

void* r66_TakeObjectPiece(std::size_t bytes) noexcept {
  const std::size_t piece = piece_bytes(bytes);
  Pieces& all = pieces();
  const std::lock_guard<std::mutex> hold(all.lock);
  FreePiece*& first = all.free[piece / kObjectPieceAlignment - 1];
  void* taken = first;
  if (first != nullptr) {
    first = first->next;
  } else {
    taken = all.carve(piece);
    if (taken == nullptr) return nullptr;
  }
  ++all.alive;
  return taken;
}

void r66_GiveObjectPiece(void* piece, std::size_t bytes) noexcept {
  Pieces& all = pieces();
  const std::lock_guard<std::mutex> hold(all.lock);
  if (--all.alive == 0) {
    all.give_back_chunks();
    return;
  }
  FreePiece*& first = all.free[piece_bytes(bytes) / kObjectPieceAlignment - 1];
  first = new (piece) FreePiece{first};
}

std::size_t r66_ObjectPiecesAlive() noexcept {
  Pieces& all = pieces();
  const std::lock_guard<std::mutex> hold(all.lock);
  return all.alive;
}

std::size_t r66_ObjectPieceChunks() noexcept {
  Pieces& all = pieces();
  const std::lock_guard<std::mutex> hold(all.lock);
  return all.chunks.size();
}

void* r66_AllocateObject(std::size_t bytes) {
  if (!kObjectsCarved || bytes > kLargestObjectPiece) return ::operator new(bytes);
  void* piece = r66_TakeObjectPiece(bytes);
  if (piece == nullptr) throw std::bad_alloc();
  return piece;
}

void r66_FreeObject(void* object, std::size_t bytes) noexcept {
  if (object == nullptr) return;
  if (!kObjectsCarved || bytes > kLargestObjectPiece) {
    ::operator delete(object);
    return;
  }
  r66_GiveObjectPiece(object, bytes);
}

}  // namespace framesrv
