#pragma once
// Text space of the string items outside the pool, on the process heap, one
// chain per string group. Every address here is a pointer value
// (pointer_value.h): a text's address is a word registered inside the heap
// block that holds it, so it follows the block when the block grows.
//
// SB chunks hold short texts (5 to 255 characters): a zeroed block of 4,101
// words, from the text chunks' arena (text_chunk_arena.h) rather than the
// heap, a 20-byte header of five 32-bit fields (next chunk, 0 at the end;
// two fields not used; bytes used; bytes free, 16,384 at first) and 16,384
// bytes of text, taken in order without alignment or terminator.
//
// Long-string blocks hold one long text each: a zeroed block of 5 + w words,
// a 20-byte header (next block, 0 at the end; in the list's first block the
// list's last block; previous block, 0 in the first; two fields not used) and
// a text area of 4 × w bytes. New blocks go to the end of the group's list.
//
// Both chains are freed all at once with CMFRCH through their first fields.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace wellio {

inline constexpr int32_t kChunkTextBytes = 16384;

// The address of n free bytes (1 .. 16,384) in the SB chunks whose chain
// starts at `head` (a group's chain-head word, 0 for none yet); a chunk is
// added at the end of the chain when none has room. 0 with status 198147 when
// the heap refuses (or n cannot fit a chunk).
int32_t ALLSSB(int32_t& head, const int32_t& n, int32_t& status);

// Where a short text lies without a word of its own: the word of its chunk
// and the text's first byte in the chunk's text area (0 .. 16,383). A chunk
// of 0 is no place.
struct ChunkText {
  int32_t chunk = 0;
  int32_t offset = 0;
  // The text's bytes as take_chunk_text found them (nullptr for a place
  // read back from a word: chunk_text_bytes reaches those).
  std::byte* bytes = nullptr;
};

// As ALLSSB, giving the text's place in its chunk instead of a word
// registered for it (a registration costs 32 bytes of the registry a text;
// the text stays reachable through its chunk's word, which lives as long),
// with the bytes taken, for the caller to write the text at once.
ChunkText take_chunk_text(int32_t& head, int32_t n, int32_t& status);

// The n bytes of the text at `place`, or nullptr after the direct report
// of reach_pointer_value under `routine` when its chunk does not hold them.
std::byte* chunk_text_bytes(std::string_view routine, ChunkText place, int32_t n);

// A word registered inside the chunk for the n bytes at `place` (what
// ALLSSB gives), 0 when the chunk's word is unknown.
int32_t chunk_text_word(ChunkText place, int32_t n);

// What ALLSSB remembers of the chains, so that it does not walk them: an
// entry per address of a head word it has been given, each its chain's
// chunk list (8 bytes a chunk) and the first chunk with room for each
// request size (about 2 KB). The head words are the string groups' entries
// in the pool's chunk-head table (50 after MMINI; the store's file table
// makes it larger, and moves it, only while it holds more files at once),
// so the entries are bounded by that table, whatever number of files is
// read and cleared one after another; a chain dropped and begun again
// starts its entry afresh. A process that reads file after file thus stops
// adding to the cache once each group has been used (about 2.1 KB a
// reading for the first 50 readings, then nothing).
std::size_t chunk_chain_cache_entries();
std::size_t chunk_chain_cache_bytes();

// The address of the text area of a new long-string block of w words, appended
// to the list whose head word is `head`. 0 with status 198147 on failure.
int32_t ALLLSB(int32_t& head, const int32_t& w, int32_t& status);

// Writes count characters of the text at character position first (from 1)
// of the text area at `text_address`, whose capacity is `capacity` bytes; the
// block first grows to hold position first + count - 1 (capacity becomes
// 4 × w for w = (first + count + 2) / 4), its new bytes NUL. The address word
// stays the same. `new_length` is the capacity afterwards. The count is cut to
// the characters the text has; a first position below 1 writes nothing. On
// failure (status 198147) nothing changes. The list head is not touched: the
// neighbours and the head keep naming a grown block by the same word.
void MOVLSB(std::string_view text, int32_t& capacity, const int32_t& first, const int32_t& count,
            int32_t& head, int32_t& text_address, int32_t& new_length, int32_t& status);

}  // namespace wellio
