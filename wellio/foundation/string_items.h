#pragma once
// String items (SI): every text the library keeps is stored once per string
// group and named by an SI handle = entry number × 8,192 + hash bucket. Handle
// 0 is the blank text; a failed look-up gives the bare bucket.
//
// Short texts (1 to 255 characters) are interned in hashed chains: up to 4
// characters are held in the entry itself, longer ones in the group's SB
// chunks (string_space.h). Long texts (more than 255 characters) get a
// long-string block each and are reached only by handle.
//
// An SI entry is three pool words: a link word (next entry of the hash chain
// × 8,192 in bits 13-31; 0x1000 text outside the pool; 0x800 long item; 0x400
// free; the string group in bits 0-9), the length (for a long item the
// capacity of its block in bytes) and the text itself or where it lies: a
// short text outside the pool by its place in its chunk, as minus (chunk
// word x 16,384 + offset in the chunk's text), when the chunk's word is
// below 131,072; otherwise, and for a long item, a word registered for it.
//
// A string group (the static-data store passes a file's FID) must be below
// the entries of the pool's group tables (header word 14); storing into
// another group is refused with a direct report, since its text space would
// lie outside those tables. Statuses are set to 0 on entry; 198065, 198049,
// 198082 and 198276 (and 198098 in MMGSVL) are set without a message.

#include <cstdint>
#include <string_view>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Stores the first `length` characters of the text (length below 0: the
// identifier length or the length without trailing blanks, by the identifier
// flag) and gives its handle: the existing one (status 198049) or a new one.
// A blank text gives 0 (198065). More than 255 characters go to MMPLS with the
// handle argument as its SI in/out. A length beyond the text is cut to it.
void MMALSH(int32_t* pool, std::string_view text, const int32_t& length, const int32_t& identifier,
            const int32_t& group, const int32_t& unused, int32_t& si, int32_t& status);

// A text to be stored by MMALSH after other work: its length as MMALSH
// takes it, and for a short text its hashes, with the place its look-up
// starts at in the pool's index already asked of the memory, so that a
// caller with work to do before storing the text (an object's records made
// before its name is stored) does not wait for that place then.
struct ExpectedText {
  std::string_view text;
  int32_t length = 0;  // of the characters stored
  int32_t group = 0;
  uint32_t index_hash = 0;  // a short text's
  int32_t bucket = 0;
};
ExpectedText expect_text(const int32_t* pool, std::string_view text, int32_t length,
                         int32_t identifier, int32_t group);
// MMALSH of an expected text: the same handle, statuses and reports as
// MMALSH of the text, length, identifier flag and group given to
// expect_text (the text unchanged since, and the pool not laid out again).
void MMALSH(int32_t* pool, const ExpectedText& expected, int32_t& si, int32_t& status);

// Long items: with SI in 0 or less a new item with a block of `capacity`
// bytes (the text's own length when not above 0) is made and its handle
// given; otherwise the item is written into. Either way `count` characters of
// the text go to character position `first`, the block growing when needed.
// Count 0 gives SI 0 and 198065. Writing into anything but a live long item
// is refused as a bad SI reference.
void MMPLS(int32_t* pool, std::string_view text, const int32_t& capacity, const int32_t& group,
           const int32_t& unused, const int32_t& first, const int32_t& count, int32_t& si,
           int32_t& status);

// The handle of a stored short text of the group, or the bare bucket with
// 198276 when there is none. Texts over 255 characters are looked up by their
// first 255 (signalled as 198098). SMMGSH hashes with the wildcard-aware hash
// and gives 0 (198276) when the hashed characters hold a wildcard; a stored
// text whose bucket is 0 is found like any other.
int32_t MMGSH(int32_t* pool, std::string_view text, const int32_t& identifier,
              const int32_t& length, const int32_t& group, int32_t& status);
int32_t SMMGSH(int32_t* pool, std::string_view text, const int32_t& identifier,
               const int32_t& length, const int32_t& group, int32_t& status);

// Readers. A handle whose entry number is 0 gives 198065; an entry number
// outside the table or a freed item is reported.
// The item's text into the result, blank-padded (198098 when cut); `count`
// the characters copied.
void MMGSVL(FixedText result, int32_t* pool, const int32_t& si, int32_t& count, int32_t& status);
// MMGSVL's reading without the copy: the item's first `most` characters as
// they lie in the store (valid until the store next changes), with MMGSVL's
// statuses and reports under `routine`; empty for handle 0. False for a bad
// or freed handle, `text` then empty. For a caller that keeps the text in a
// buffer it blanks itself.
bool short_item_text(const int32_t* pool, int32_t si, int32_t most, std::string_view routine,
                     std::string_view& text, int32_t& status);
// `count` characters from position `first` (from 1) into the result,
// blank-padded; 198082 when the item has fewer; `length` the item's length
// word.
void MMGLS(int32_t* pool, const int32_t& si, const int32_t& first, const int32_t& count,
           FixedText result, int32_t& length, int32_t& status);
// The length word (-1 for a bad or free handle, 0 for handle 0).
int32_t MMGSIZ(int32_t* pool, const int32_t& si, int32_t& status);
// The length word and where the text lies: its address word when outside the
// pool (length above 4; a text kept by its place in a chunk is given a word
// registered inside the chunk then), else the pool index of the entry's
// third word; -1 for handle 0.
void MMGSLA(int32_t* pool, const int32_t& si, int32_t& length, int32_t& where, int32_t& status);

// Marks every item of the group free; MMPURG later reclaims their entries.
// Their text space stays until the group's chains are freed.
void MMFRSK(int32_t* pool, const int32_t& group, int32_t& status);

// Stores a text as an item and its handle into word `offset` of an object
// (lengths of 256 and more as a long item written into the word's item).
void MMPCVL(int32_t* pool, const int32_t& oh, const int32_t& offset, std::string_view text,
            const int32_t& length, const int32_t& group, const int32_t& identifier,
            int32_t& status);
// The text of the item whose handle is in word `offset` of an object, cut or
// blank-padded to the result; `count` as MMGSVL gives it into 255 characters.
void MMGCVL(FixedText result, int32_t* pool, const int32_t& oh, const int32_t& offset,
            int32_t& count, int32_t& status);

}  // namespace wellio
