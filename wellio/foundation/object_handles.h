#pragma once
// Object handles (OH): numbered entries of the pool's OH table that own a
// block of the pool. Other parts of the library keep the handle and turn it
// into a pool index with MMGMMP when they need the data; a block moves only
// when MMEXOH extends it, so an index must be looked up again after that.
//
// An entry is two words. The first holds the object's size in words (bits
// 0-23), the one-word bit 0x4000000 (the data word is then the entry's own
// second word and no block is taken), the lock bit 0x8000000 (puts warn),
// two caller flags 0x10000000 and 0x20000000 that the pool keeps but never
// reads, and the free bit 0x40000000. The second holds the data's pool index
// (or the data word, or for a free entry the next free handle).
//
// Header words 15 to 17 cache the last handle allocated, looked up or
// extended, with its data index and size; the typed accessors use them.
// Statuses are set to 0 on entry.

#include <cstdint>
#include <span>
#include <string_view>

namespace wellio {

// Allocates an object of n words (1 .. 16,777,215) under a new handle; flags
// masked 0x38000000 go into its entry. When no handle is free the table grows
// by half into a new block (signalled as 197984). A failed allocation gives no
// handle: `oh` is left as it was.
void MMALOH(int32_t* pool, const int32_t& n, const int32_t& flags, int32_t& oh, int32_t& status);
// Allocates objects of the sizes given (each 2 .. 16,777,215 words) under
// new handles taken in order, their blocks one after another in one block
// of the free list: one search of the list for all of them. Each is a block
// of its own (freed, extended and moved alone). Nothing is compacted or
// grown for them: false, nothing taken (the spans' words then mean
// nothing), when no free block holds them all, when fewer handles are free
// than objects asked for, or for a size out of range; MMALOH one by one then
// does what it does (compaction, growth, reports). The last one is the
// cached handle.
bool claim_objects_together(int32_t* pool, std::span<const int32_t> sizes, int32_t flags,
                            std::span<int32_t> handles, std::span<int32_t> indices);
// Lengthens an object by n words, keeping its data: in place when the words
// reserved by the 3-word rounding or the free block right after it suffice,
// else in a new block.
void MMEXOH(int32_t* pool, const int32_t& oh, const int32_t& n, int32_t& status);
// Frees an object and its handle.
void MMDEOH(int32_t* pool, const int32_t& oh, int32_t& status);
// Sets or clears flags (masked 0x38000000) in the handle's entry.
void MMOHSF(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& status);
void MMOHCF(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& status);
// The pool index of the object's data (0 for a bad or free handle) and its
// size in words; ORs flags masked 0x30000000 into the entry; caches the handle.
int32_t MMGMMP(int32_t* pool, const int32_t& oh, const int32_t& flags, int32_t& size,
               int32_t& status);

// Typed access at a word offset (0-based) of an object. An offset outside the
// object is reported and gives 0 (stores nothing); a put into a locked object
// warns (198114) and stores all the same. 64-bit reals take words offset and
// offset + 1, low half first.
int32_t MMGIVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status);
float MMGRVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status);
double MMGDVL(int32_t* pool, const int32_t& oh, const int32_t& offset, int32_t& status);
// Byte 0..255 at a byte offset: word offset / 4, byte offset mod 4 counted
// from the least significant byte.
int32_t MMGBVL(int32_t* pool, const int32_t& oh, const int32_t& byte_offset, int32_t& status);
void MMPIVL(int32_t* pool, const int32_t& oh, const int32_t& offset, const int32_t& value,
            int32_t& status);
void MMPDVL(int32_t* pool, const int32_t& oh, const int32_t& offset, const double& value,
            int32_t& status);

// For accessors of other kinds (the text accessors of string items): the pool
// index of `words` words from `offset` of the object, as the typed accessors
// find it, or -1 when the handle or the offset is bad (reported under
// `routine`; the status word holds the failure).
int64_t object_words(int32_t* pool, int32_t oh, int64_t offset, int32_t words,
                     std::string_view routine, int32_t& status);
// Before a put: the warning for a locked object under `routine`.
void warn_if_locked(int32_t* pool, int32_t oh, int32_t offset, std::string_view routine,
                    int32_t& status);

}  // namespace wellio
