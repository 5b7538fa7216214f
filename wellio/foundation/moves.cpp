/*
 * Copies a run of bytes, words or doubles into a destination and pads what the source leaves
 * unfilled. The public routines differ mainly in how they turn arguments into raw addresses and
 * counts: usable rejects bad ones, text_count cuts a run to a text's length, and pointer_source
 * and pointer_destination resolve pointer values. The copying itself is left to move_bytes,
 * move_elements, narrow_words and widen_bytes. Arguments must be checked and pointer values
 * resolved before anything is written, because a refused move has to leave the destination as it
 * was.
 */
#include "wellio/foundation/moves.h"

#include <algorithm>
#include <cstring>

#include "wellio/foundation/pointer_value.h"

namespace wellio {
namespace {

// What one move may touch: counts and offsets below 0 make it do nothing.
bool usable(int32_t source_count, int32_t source_offset, int32_t destination_count,
            int32_t destination_offset) {
  // A source count of 0 passes, which turns the move into a plain fill with the pad; a destination
  // count of 0 ends it, as there is nothing to write.
  return source_count >= 0 && source_offset >= 0 && destination_count > 0 &&
         destination_offset >= 0;
}

// Relies on counts of at least 0. A destination count of 0, as a text destination can give, writes
// nothing.
void move_bytes(const uint8_t* source, int32_t source_count, uint8_t* destination,
                int32_t destination_count, int32_t pad) {
  int32_t m = std::min(source_count, destination_count);
  // The two ranges may overlap, and the padding must come second: moving 4 bytes from offset 4 to
  // offset 0 of one buffer with destination count 8 pads bytes 4 to 7, the very bytes just read.
  if (m > 0) std::memmove(destination, source, static_cast<std::size_t>(m));
  std::fill(destination + m, destination + destination_count, static_cast<uint8_t>(pad));
}

// Does its own count check because its callers have no offsets and skip usable. T must be
// trivially copyable, since the elements are moved as raw bytes; a double therefore keeps its
// exact bit pattern.
template <class T>
void move_elements(const T* source, int32_t source_count, T* destination, int32_t destination_count,
                   const T& pad) {
  if (source_count < 0 || destination_count <= 0) return;
  int32_t m = std::min(source_count, destination_count);
  if (m > 0) std::memmove(destination, source, static_cast<std::size_t>(m) * sizeof(T));
  std::fill(destination + m, destination + destination_count, pad);
}

void narrow_words(const int32_t* source, int32_t source_count, uint8_t* destination,
                  int32_t destination_count, int32_t pad) {
  int32_t m = std::min(source_count, destination_count);
  // Keeps the low 8 bits without saturating: 300 becomes 44 and -1 becomes 255.
  for (int32_t k = 0; k < m; ++k) destination[k] = static_cast<uint8_t>(source[k]);
  std::fill(destination + m, destination + destination_count, static_cast<uint8_t>(pad));
}

// The source must not overlap the destination: writing word 0 covers four bytes, so in a shared
// buffer bytes 1 to 3 would be lost before they are read.
void widen_bytes(const uint8_t* source, int32_t source_count, int32_t* destination,
                 int32_t destination_count, int32_t pad) {
  int32_t m = std::min(source_count, destination_count);
  for (int32_t k = 0; k < m; ++k) destination[k] = source[k];
  // The mask gives pad words the same range as widened bytes; a pad of -1 is stored as 255.
  std::fill(destination + m, destination + destination_count, pad & 0xFF);
}

// The characters a text has from `offset` on, at most `count`.
int32_t text_count(std::size_t length, int32_t offset, int32_t count) {
  // Signed 64-bit arithmetic lets an offset beyond the end go negative and clamp to 0 instead of
  // wrapping. Length 10, offset 7 and count 5 give 3; offset 12 gives 0. The count must not be
  // negative, or the clamp bounds would be reversed.
  int64_t available = static_cast<int64_t>(length) - offset;
  return static_cast<int32_t>(std::clamp<int64_t>(available, 0, count));
}

// The text's bytes from `offset` on (its end when it is shorter).
const uint8_t* text_at(std::string_view text, int32_t offset) {
  return reinterpret_cast<const uint8_t*>(text.data()) +
         std::min(static_cast<std::size_t>(offset), text.size());
}

// Null means the move must be dropped. An empty read gets the address of a dummy byte instead, so
// that it is not taken for a failure and the destination is still padded; the pointer value is
// then not looked at.
const uint8_t* pointer_source(std::string_view routine, int32_t p, int32_t offset, int32_t count) {
  static const uint8_t nothing = 0;
  if (count == 0) return &nothing;
  return reinterpret_cast<const uint8_t*>(reach_pointer_value(routine, p, offset, count));
}

// Needs no case for count 0, since usable has already required a positive destination count.
uint8_t* pointer_destination(std::string_view routine, int32_t p, int32_t offset, int32_t count) {
  return reinterpret_cast<uint8_t*>(reach_pointer_value(routine, p, offset, count));
}

}  // namespace

void MOVBYT(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  move_bytes(source + source_offset, source_count, destination + destination_offset,
             destination_count, pad);
}

void MOVBTC(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, FixedText destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  // Padding also stops at the end of the text: length 8, offset 5 and destination count 6 leave 3
  // places, so a 2-byte source is followed by one pad.
  int32_t fits = text_count(destination.length(), destination_offset, destination_count);
  move_bytes(source + source_offset, source_count,
             reinterpret_cast<uint8_t*>(destination.data()) + destination_offset, fits, pad);
}

void MOVCTB(const int32_t& source_count, std::string_view source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  // With "ABC", offset 1, source count 5 and destination count 4, this gives 2, and the result is
  // "BC" and two pads.
  int32_t has = text_count(source.size(), source_offset, source_count);
  move_bytes(text_at(source, source_offset), has, destination + destination_offset,
             destination_count, pad);
}

void MOVBYP(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  // Only the bytes that will be read have to lie inside the pointer value: source count 100 with
  // destination count 10 reaches for 10.
  int32_t m = std::min(source_count, destination_count);
  const uint8_t* from = pointer_source("MOVBYP", source, source_offset, m);
  if (from == nullptr) return;
  move_bytes(from, m, destination + destination_offset, destination_count, pad);
}

void MOVPTC(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, FixedText destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  // The text's limit comes first, so an offset at or past its end makes m 0 and the pointer value
  // is not consulted.
  int32_t fits = text_count(destination.length(), destination_offset, destination_count);
  int32_t m = std::min(source_count, fits);
  const uint8_t* from = pointer_source("MOVPTC", source, source_offset, m);
  if (from == nullptr) return;
  move_bytes(from, m, reinterpret_cast<uint8_t*>(destination.data()) + destination_offset, fits,
             pad);
}

void MOVBPD(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  // The range asked for is the full destination count, because the padding is written there too,
  // even when the source is short.
  uint8_t* to = pointer_destination("MOVBPD", destination, destination_offset, destination_count);
  if (to == nullptr) return;
  move_bytes(source + source_offset, source_count, to, destination_count, pad);
}

void MOVCTP(const int32_t& source_count, std::string_view source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, source_offset, destination_count, destination_offset)) return;
  uint8_t* to = pointer_destination("MOVCTP", destination, destination_offset, destination_count);
  if (to == nullptr) return;
  int32_t has = text_count(source.size(), source_offset, source_count);
  move_bytes(text_at(source, source_offset), has, to, destination_count, pad);
}

void MOVWRD(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, int32_t* destination) {
  move_elements(source, source_count, destination, destination_count, pad);
}

void MOVDBL(const int32_t& source_count, const double* source, const double& pad,
            const int32_t& destination_count, double* destination) {
  move_elements(source, source_count, destination, destination_count, pad);
}

void MOVWTB(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, uint8_t* destination,
            const int32_t& destination_offset) {
  // The 0 stands in for a source offset, which word arrays do not have.
  if (!usable(source_count, 0, destination_count, destination_offset)) return;
  narrow_words(source, source_count, destination + destination_offset, destination_count, pad);
}

void MOVWBP(const int32_t& source_count, const int32_t* source, const int32_t& pad,
            const int32_t& destination_count, const int32_t& destination,
            const int32_t& destination_offset) {
  if (!usable(source_count, 0, destination_count, destination_offset)) return;
  uint8_t* to = pointer_destination("MOVWBP", destination, destination_offset, destination_count);
  if (to == nullptr) return;
  narrow_words(source, source_count, to, destination_count, pad);
}

void MOVBTW(const int32_t& source_count, const uint8_t* source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, int32_t* destination) {
  if (!usable(source_count, source_offset, destination_count, 0)) return;
  widen_bytes(source + source_offset, source_count, destination, destination_count, pad);
}

void MOVPBW(const int32_t& source_count, const int32_t& source, const int32_t& source_offset,
            const int32_t& pad, const int32_t& destination_count, int32_t* destination) {
  if (!usable(source_count, source_offset, destination_count, 0)) return;
  // One source byte fills one destination word, so the two counts compare directly: 3 bytes into 5
  // words reach for 3 bytes and leave 2 pad words.
  int32_t m = std::min(source_count, destination_count);
  const uint8_t* from = pointer_source("MOVPBW", source, source_offset, m);
  if (from == nullptr) return;
  widen_bytes(from, m, destination, destination_count, pad);
}

}  // namespace wellio
