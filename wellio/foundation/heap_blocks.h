#pragma once
// Blocks of the process heap for record buffers and string texts. A block's
// address travels in 32-bit words, so it is given out as a pointer value
// (pointer_value.h) whose extent is the block; PV access, the pointer-value
// moves and the chain walk below all reach it through that word.

#include <cstdint>

namespace wellio {

// A zeroed block of (n + 3) / 4 words (at least one) and its address word; on
// failure (or n below 0) the address is 0 and the status 198147, set without
// a report.
void CMALOC(const int32_t& n, int32_t& address, int32_t& status);
// As CMALOC of kTextChunkBytes, the block from the text chunks' arena
// (text_chunk_arena.h), or from the heap when the arena has no memory.
// Freed as any block, with CMFREE or CMFRCH.
void take_text_chunk_block(int32_t& address, int32_t& status);
// Frees a block that CMALOC gave, with every pointer value inside it. Other
// words are ignored.
void CMFREE(const int32_t& address);
// Frees a chain of blocks linked through their first word, from `address`
// until a link of 0 (or one that names no block). The word that holds the
// head is not cleared.
void CMFRCH(const int32_t& address);

// Reallocates a CMALOC block to `bytes` bytes; its address word and the words
// inside it stay valid, added bytes are zero. False (nothing changes) when the
// heap refuses or the word is no such block (a text chunk's block from the
// arena included).
bool resize_heap_block(int32_t address, int64_t bytes);

}  // namespace wellio
