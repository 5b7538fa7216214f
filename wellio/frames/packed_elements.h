#pragma once
// Raw moves between a logical record at its cursor and a caller's storage,
// for channel values that need no conversion: contiguous, strided (k
// elements apart in storage, r bytes apart in the record) and byte-reversing
// (the record's big-endian 2- and 4-byte values, memory's little-endian
// ones); the small unpacked integer forms of a caller's array (codes -1
// unsigned byte, -2 signed byte, -3 unsigned and -4 signed 2-byte, -5 and 41
// 4-byte) read and written as INTEGERs; a text element put as a value of a
// text code; the frame-object name that begins a DLIS frame record; and a
// comparison of two byte strings.
//
// Storage arguments are pointer values (pointer_value.h): every byte touched
// is checked against the storage's extent first, and storage it does not
// cover is the pointer values' report ("BAD POINTER VALUE %I1 BYTE %I2"),
// nothing moved and the status a failure. A record that ends early stops the
// move with the record layer's status; the counts say how many elements
// arrived.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace wellio {

// n elements of w bytes from the record into storage, k elements apart;
// elements r bytes apart in the record (w when adjacent).
void FMGSTR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, const int32_t& k, const int32_t& r, int32_t& count,
            int32_t& status);
// A block of bytes from the record into storage.
void FMGBLK(const int32_t& lu_descriptor, const int32_t& record, const int32_t& bytes,
            const int32_t& storage, int32_t& count, int32_t& status);
// n elements of w = 2 or 4 bytes, each with its bytes reversed ("BAD
// ELEMENT SIZE %I1" for another w).
void FMGFLB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, int32_t& count, int32_t& status);
// FMGFLB's gets into bytes already reached: from the record's cursor, up
// to n elements of w = 2 or 4 bytes (whole elements, at most 1,024 bytes a
// get), each reversed into `to` from element `count` on; `count` grows by
// the elements moved. Stops at a failure or a get that moved nothing.
void get_reversed_elements(int32_t lu_descriptor, int32_t record, int32_t n, int32_t w, uint8_t* to,
                           int32_t& count, int32_t& status);
// The first elements of n 4-byte ones reversed 32 bytes at a time where the
// processor has AVX2: how many it reversed (a multiple of 8; 0 elsewhere).
int32_t reverse_four_byte_eights(const uint8_t* from, uint8_t* to, int32_t n);
// n elements of w bytes each with its bytes reversed, from one place to
// another (the two do not overlap): the byte order of FMGFLB and FMPFLB.
inline void reverse_elements(const uint8_t* from, uint8_t* to, int32_t n, int32_t w) {
  if (w == 4) {
    int32_t e = n >= 8 ? reverse_four_byte_eights(from, to, n) : 0;
#if defined(__SSE2__)
    // Four at a time: bytes swapped in each 16-bit half, then the halves.
    for (; e + 4 <= n; e += 4) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * e));
      const __m128i halves = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
      const __m128i words = _mm_shufflehi_epi16(_mm_shufflelo_epi16(halves, 0xB1), 0xB1);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * e), words);
    }
#endif
    for (; e < n; ++e) {
      uint32_t v = 0;
      std::memcpy(&v, from + 4 * e, 4);
      v = __builtin_bswap32(v);
      std::memcpy(to + 4 * e, &v, 4);
    }
    return;
  }
  for (int32_t e = 0; e < n; ++e) {
    for (int32_t b = 0; b < w; ++b) to[e * w + b] = from[e * w + w - 1 - b];
  }
}

// The mirrors: from storage into the record.
void FMPSTR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, const int32_t& k, const int32_t& r,
            int32_t& status);
void FMPBLK(const int32_t& lu_descriptor, const int32_t& record, const int32_t& bytes,
            const int32_t& storage, int32_t& status);
void FMPFLB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, int32_t& status);

// n elements of an unpacked code from storage (from element `first`, k
// elements apart) as INTEGERs. An unsigned 4-byte value past the INTEGERs
// is "UNSIGNED INTEGER VALUE %I1 TOO LARGE TO OUTPUT" and ends the read;
// another code is "ILLEGAL INTERNAL REP CODE" and reads nothing.
void GTCINT(const int32_t& storage, const int32_t& first, const int32_t& code, const int32_t& n,
            const int32_t& k, int32_t* values, int32_t& count, int32_t& status);
// n INTEGERs into storage as elements of an unpacked code (their low bytes).
void PTCINT(const int32_t& storage, const int32_t& first, const int32_t& code, const int32_t& n,
            const int32_t& k, const int32_t* values, int32_t& count, int32_t& status);

// Element `first` (k elements apart) of a text array of `length`-character
// elements in storage, put into the record as one value of a text code;
// FMPCST takes the element's text up to its first NUL.
void FMPCHR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& first, const int32_t& k, const int32_t& length, const int32_t& code,
            int32_t& status);
void FMPCST(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& first, const int32_t& k, const int32_t& length, const int32_t& code,
            int32_t& status);

// The frame-object name at the record's cursor (origin as UVARI, copy
// number, identifier length, identifier) into storage, exactly its bytes,
// and its length. A record that ends inside it gives the record layer's
// status, length 0 and nothing stored.
void FMGOBN(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            int32_t& length, int32_t& status);

// The bytes of one element of an unpacked integer code (41 and -1 to -5),
// 0 for another code.
int32_t unpacked_size(int32_t code);

// True when the n bytes of the two storages are equal (n below 1: true).
bool CMPBYT(const int32_t& a, const int32_t& b, const int32_t& n);

}  // namespace wellio
