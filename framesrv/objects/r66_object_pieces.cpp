// The object model's small objects carved from chunks.

#include "framesrv/objects/r66_object_pieces.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "framesrv/objects/r66_held_record_chunks.h"
#include "framesrv/engine/e66_page_chunks.h"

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

  // The piece back on its size's list, or the chunks to the spare ones
  // when it was the last alive. Called under the lock.
  void give_back(void* piece, std::size_t bytes) {
    if (--alive == 0) {
      give_back_chunks();
      return;
    }
    FreePiece*& first = free[piece_bytes(bytes) / kObjectPieceAlignment - 1];
    first = new (piece) FreePiece{first};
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

// The pieces gathered while a r66_PiecesGivenTogether stands. One thread
// gathers at a time (the first whose teardown asks); the others give their
// pieces back one by one meanwhile. Whether a piece is gathered is a
// comparison of the thread's id: no thread-local storage, which a shared
// library reaches through a call each time.
struct GatheredPieces {
  struct Gathered {
    void* piece;
    std::size_t bytes;
  };
  static constexpr std::size_t kBlock = 256;
  // The gathering thread, or no thread's id.
  std::atomic<std::thread::id> gatherer{};
  // Touched by the gathering thread only.
  int gatherings = 0;
  std::size_t count = 0;
  std::array<Gathered, kBlock> pieces;

  bool gathering_here() const {
    return gatherer.load(std::memory_order_relaxed) == std::this_thread::get_id();
  }

  void give_back() noexcept {
    if (count == 0) return;
    Pieces& all = framesrv::pieces();
    const std::lock_guard<std::mutex> hold(all.lock);
    for (std::size_t k = 0; k < count; ++k) all.give_back(pieces[k].piece, pieces[k].bytes);
    count = 0;
  }
};

GatheredPieces& gathered() {
  // Never destroyed, as the pieces.
  static auto* all = new GatheredPieces();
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
  if (GatheredPieces& together = gathered(); together.gathering_here()) {
    if (together.count == GatheredPieces::kBlock) together.give_back();
    together.pieces[together.count++] = {piece, bytes};
    return;
  }
  Pieces& all = pieces();
  const std::lock_guard<std::mutex> hold(all.lock);
  all.give_back(piece, bytes);
}

r66_PiecesGivenTogether::r66_PiecesGivenTogether() noexcept {
  GatheredPieces& together = gathered();
  std::thread::id none;
  if (!together.gathering_here() &&
      !together.gatherer.compare_exchange_strong(none, std::this_thread::get_id(),
                                                 std::memory_order_acquire)) {
    return;
  }
  ++together.gatherings;
  gathers_ = true;
}

r66_PiecesGivenTogether::~r66_PiecesGivenTogether() {
  if (!gathers_) return;
  GatheredPieces& together = gathered();
  if (--together.gatherings > 0) return;
  together.give_back();
  together.gatherer.store(std::thread::id(), std::memory_order_release);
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
