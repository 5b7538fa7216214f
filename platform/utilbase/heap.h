#pragma once
// utilbase's heaps and counted blocks.
//
// Every block carries a reference count, 1 when it is made, and notes the
// source file and line that asked for it. Heaps are named sources of
// blocks and live as long as the process: a general heap takes its blocks
// from the C heap, a cache heap keeps blocks of one size for reuse.
//
// The original interface's arguments that every caller passes as 0 (the
// seven leading ones of utl_CreateHeap_, the middle ones of utl_AddRef_)
// are left out.

#include <cstddef>
#include <cstdint>

namespace platform {

struct utl_Heap;

// A new general heap.
utl_Heap* utl_CreateHeap_(const char* name, const char* file, int32_t line);

// A new heap of blocks of `block_size` bytes: `first_blocks` are made at
// once, `growth_blocks` more whenever none is free, and at most
// `kept_blocks` freed blocks wait for reuse (the others go back to the C
// heap). Larger requests are served by `parent` (null: the default heap).
utl_Heap* utl_CreateCacheHeap_(size_t block_size, int32_t first_blocks, const char* name,
                               int32_t growth_blocks, int32_t kept_blocks, utl_Heap* parent,
                               const char* file, int32_t line);

// A block of `size` bytes from `heap` (null: the default heap), zero-filled
// when `zero` is 1, with one reference. Throws std::bad_alloc when memory is
// exhausted.
void* utl_Alloc_(size_t size, utl_Heap* heap, int32_t zero, const char* file, int32_t line);

// Adds `references` (0: none) to a block's count and gives the count, so 1
// after adding 0 tells that the caller holds the only reference. 0 for null.
int32_t utl_AddRef_(void* block, int32_t references, const char* file, int32_t line);

// Drops one reference to a block utilbase made; the block goes back to its
// heap with the last. null does nothing. Callers pass 1 as the second
// argument and name their module and source line.
void utl_Free_(void* block, int32_t count, const char* module, int32_t line);

}  // namespace platform
