#pragma once
// The memory of the object model's small objects (attributes, objects,
// templates, frame types): pieces carved from chunks of kHugePageBytes
// (e66_page_chunks.h) instead of the heap's blocks one by one.
//
// The static data of a large file makes millions of them (a CHANNEL is an
// object and four attributes), and on a virtual machine the first touch of
// memory the system has not given the process before is most of such a
// reading's cost: a chunk in huge pages faults once where the heap's
// ordinary pages fault 512 times, and a piece carries no heap header. The
// first chunk of the process takes ordinary pages (a small file touches a
// few of them), later ones huge pages where the system gives them.
//
// A piece given back goes on a list of its size and is the next piece of
// that size. When the last piece alive is given back (every file's objects
// gone), the chunks go to the spare chunks shared with the held records
// (r66_held_record_chunks.h: at most kSpareChunkBytes kept, the rest
// unmapped), so that a process holds no more of this memory than its files
// open need, and the next file finds it touched already.
//
// Thread-safe: files are read on several threads at once.

#include <cstddef>

namespace framesrv {

// The largest piece carved (a frame type fits); larger objects come from
// the heap.
inline constexpr std::size_t kLargestObjectPiece = 1024;
// Every piece starts on a multiple of this (the model's classes need no
// more; r66_value.h checks it).
inline constexpr std::size_t kObjectPieceAlignment = 8;

// A piece of `bytes` (1 to kLargestObjectPiece), or null when no chunk can
// be had.
void* r66_TakeObjectPiece(std::size_t bytes) noexcept;
// A piece r66_TakeObjectPiece gave, with the size asked for, given back.
void r66_GiveObjectPiece(void* piece, std::size_t bytes) noexcept;
// While one of these stands on a thread, the pieces given back on that
// thread are gathered and given back many at a time (one lock for a block
// of them), the rest when the last one ends. A file's teardown gives back
// millions of attributes and objects: a lock a piece was a third of its
// time. One thread gathers at a time; on another meanwhile it does nothing
// (its pieces go back one by one, as without it).
class r66_PiecesGivenTogether {
 public:
  r66_PiecesGivenTogether() noexcept;
  ~r66_PiecesGivenTogether();
  r66_PiecesGivenTogether(const r66_PiecesGivenTogether&) = delete;
  r66_PiecesGivenTogether& operator=(const r66_PiecesGivenTogether&) = delete;

 private:
  bool gathers_ = false;
};

// The pieces given and not given back (gathered ones count as given back
// once their gathering ends), and the chunks they are carved from.
std::size_t r66_ObjectPiecesAlive() noexcept;
std::size_t r66_ObjectPieceChunks() noexcept;

// The allocation a class of the model takes: a piece for an object of up to
// kLargestObjectPiece bytes, else a heap block. Built with AddressSanitizer,
// always a heap block, so that its checks of use after free and of leaks
// see every object (the pieces' own tests still run there).
void* r66_AllocateObject(std::size_t bytes);
void r66_FreeObject(void* object, std::size_t bytes) noexcept;

}  // namespace framesrv
