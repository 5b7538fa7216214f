/*
 * Moves blocks of elements between a record, at its cursor, and a caller's storage named by a
 * pointer value. The storage routines turn their arguments into one byte range and have
 * StorageBytes reach it whole before a byte is moved, so storage that is too small leaves the
 * record's cursor where it was. FMGOBN differs, since the record itself tells how long the name
 * is. Moves that are contiguous on both sides go straight to or from the storage, while spread or
 * byte-reversed ones pass through work buffers. GTCINT, PTCINT and CMPBYT work on storage alone.
 */
#include "wellio/frames/packed_elements.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Work buffers: strided moves go through 256 bytes, byte-reversing ones
// through 1,024, whole elements at a time.
constexpr int32_t kStrideChunk = 256;
// Divides evenly into 512 elements of 2 bytes or 256 of 4, the two sizes that FMGFLB and FMPFLB
// accept.
constexpr int32_t kReverseChunk = 1024;
// The longest frame-object name: a 4-byte origin, the copy number, the
// identifier's length and 255 characters.
constexpr int32_t kLongestObjectName = 4 + 1 + 1 + 255;

// The bytes of a caller's storage that a move touches: n elements of w
// bytes, `step` bytes apart, the first `first` bytes from its start.
class StorageBytes {
 public:
  // False (after the pointer values' report, with a failure status) when the
  // storage does not cover them all.
  bool reach(std::string_view routine, int32_t storage, int64_t first, int64_t n, int64_t step,
             int64_t w, int32_t& status) {
    // With a negative step the last element lies below the first, so the range runs from the lower
    // of the two offsets to the higher one plus w. With first 0, n 3, step -8 and w 4 the last
    // offset is -16, and 20 bytes from -16 are asked for. The callers make sure that n is at least
    // 1.
    int64_t span = 0;
    if (__builtin_mul_overflow(n - 1, step, &span) || __builtin_add_overflow(first, span, &span)) {
      // An offset past 64 bits is replaced by a huge one that still leaves room to add w, so the
      // range asked for is larger than any real storage.
      span = INT64_MAX / 2;
    }
    low_ = std::min(first, span);
    const int64_t high = std::max(first, span) + w;
    base_ = reach_pointer_value(routine, storage, low_, high - low_);
    if (base_ != nullptr) return true;
    status = codes::kReportFault;
    return false;
  }
  // The byte at an offset from the storage's start (inside what was reached).
  uint8_t* at(int64_t offset) const { return reinterpret_cast<uint8_t*>(base_ + (offset - low_)); }

 private:
  // The address of the byte at offset low_, not of the storage's start, which is why at()
  // subtracts low_.
  std::byte* base_ = nullptr;
  int64_t low_ = 0;
};

// Moves a record's cursor by a signed count of bytes.
void move_record_cursor(int32_t lu_descriptor, int32_t record, int32_t count, int32_t& status) {
  int32_t position = 0;
  // The unit's kind picks the routine; the position it hands back is not passed on.
  if (is_lis_lu(lu_descriptor)) {
    LRCMOV(lu_descriptor, record, count, position, status);
  } else {
    LR2MOV(lu_descriptor, record, count, position, status);
  }
}

// The record calls take a 32-bit byte count, while the totals are worked out in 64 bits:
// 536,870,912 elements of 4 bytes come to 2,147,483,648, one too many for a single call.
bool fits_in_a_get(int64_t bytes) { return bytes <= INT32_MAX; }

// The storage of n elements of an unpacked code from element `first`, k
// elements apart, and the step between them; false with nothing to move (n
// below 1, status 0), or after the report of a code that is no unpacked
// integer code ("ILLEGAL INTERNAL REP CODE") or of storage too small.
bool reach_unpacked(std::string_view routine, int32_t storage, int32_t first, int32_t code,
                    int32_t n, int32_t k, StorageBytes& bytes, int64_t& step, int32_t& status) {
  status = 0;
  const int32_t size = unpacked_size(code);
  // The code is judged before the count, so an unknown code is reported even when n is 0.
  if (size == 0) {
    SIGTXT0(status, codes::kReportError, routine, texts::kIllegalInternalCode);
    return false;
  }
  if (n < 1) return false;
  // Both k and first count elements, first from 1: code -4 (2 bytes) with k 3 gives a step of 6
  // bytes, and first 2 then starts 6 bytes in.
  step = int64_t{k} * size;
  return bytes.reach(routine, storage, (int64_t{first} - 1) * step, n, step, size, status);
}

}  // namespace

#if defined(__x86_64__)
namespace {
// Compiled for AVX2 whatever the rest of the build targets, so it may be called only after the
// processor has been asked. The shuffle works within each 16-byte half, hence the pattern written
// twice; bytes 1 2 3 4 become 4 3 2 1. The loads and stores need no alignment.
[[gnu::target("avx2")]] void reverse_eights(const uint8_t* from, uint8_t* to, int32_t eights) {
  const __m256i reverse = _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3,
                                           2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  const auto* in = reinterpret_cast<const __m256i*>(from);
  auto* out = reinterpret_cast<__m256i*>(to);
  // Four at a step: a quarter of the loop's own instructions (an array of
  // 256 samples is 32 eights).
  int32_t e = 0;
  for (; e + 4 <= eights; e += 4, in += 4, out += 4) {
    const __m256i v0 = _mm256_loadu_si256(in);
    const __m256i v1 = _mm256_loadu_si256(in + 1);
    const __m256i v2 = _mm256_loadu_si256(in + 2);
    const __m256i v3 = _mm256_loadu_si256(in + 3);
    _mm256_storeu_si256(out, _mm256_shuffle_epi8(v0, reverse));
    _mm256_storeu_si256(out + 1, _mm256_shuffle_epi8(v1, reverse));
    _mm256_storeu_si256(out + 2, _mm256_shuffle_epi8(v2, reverse));
    _mm256_storeu_si256(out + 3, _mm256_shuffle_epi8(v3, reverse));
  }
  // The one to three eights left over, if any.
  for (; e < eights; ++e, ++in, ++out) {
    _mm256_storeu_si256(out, _mm256_shuffle_epi8(_mm256_loadu_si256(in), reverse));
  }
}
}  // namespace
#endif

// Reverses as many whole groups of eight 4-byte elements as n holds and returns how many elements
// that was; the rest is the caller's to do. For n 19 it does 16 and leaves 3. Without AVX2 it
// returns 0 and touches nothing.
int32_t reverse_four_byte_eights(const uint8_t* from, uint8_t* to, int32_t n) {
#if defined(__x86_64__)
  // Asked once, at the first call, and kept for the later ones.
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    reverse_eights(from, to, n / 8);
    return n / 8 * 8;
  }
#endif
  return 0;
}

// Bytes of one element of an unpacked integer code. GTCINT shows their signs: -1, -3 and -5 are
// unsigned, -2, -4 and 41 signed. The 0 for any other code is what reach_unpacked reports as
// illegal.
int32_t unpacked_size(int32_t code) {
  switch (code) {
    case 41:
    case -5:
      return 4;
    case -3:
    case -4:
      return 2;
    case -1:
    case -2:
      return 1;
    default:
      return 0;
  }
}

// Gets n elements of w bytes that start r bytes apart in the record and stores them k elements
// apart. It picks one of three ways: a single get when both sides are contiguous, gets through a
// buffer when only the storage is spread, and otherwise a get for each element. The count tells
// how many whole elements came, also after a failure.
void FMGSTR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, const int32_t& k, const int32_t& r, int32_t& count,
            int32_t& status) {
  count = 0;
  status = 0;
  if (n < 1) return;
  if (w < 1) {
    SIGTXTI(status, codes::kReportError, "FMGSTR", texts::kBadElementSize, w);
    return;
  }
  StorageBytes to;
  const int64_t step = int64_t{k} * w;
  if (!to.reach("FMGSTR", storage, 0, n, step, w, status)) return;
  const int64_t total = int64_t{n} * w;
  // A single element has no neighbours, so k and r do not matter for it.
  if (((k == 1 && w == r) || n == 1) && fits_in_a_get(total)) {
    int32_t got = 0;
    LRGPBL(lu_descriptor, record, static_cast<int32_t>(total), 0, got, to.at(0), status);
    count = got / w;
    return;
  }
  // Elements adjoin in the record but not in the storage. With w 4, k 2 and n 100, the gets are of
  // 64 and 36 elements, laid 8 bytes apart.
  if (w == r && w <= kStrideChunk) {
    std::array<uint8_t, kStrideChunk> buffer{};
    const int32_t whole = kStrideChunk / w;
    while (count < n && !is_failure(status)) {
      const int32_t wanted = std::min(n - count, whole) * w;
      int32_t got = 0;
      LRGPBL(lu_descriptor, record, wanted, 0, got, buffer.data(), status);
      const int32_t elements = got / w;
      for (int32_t e = 0; e < elements; ++e) {
        std::memcpy(to.at((count + e) * step), buffer.data() + e * w, static_cast<std::size_t>(w));
      }
      count += elements;
      // A get that gives nothing and reports no failure would otherwise be repeated for ever.
      if (got == 0) break;
    }
    return;
  }
  for (int32_t e = 0; e < n; ++e) {
    // A get leaves the cursor w bytes past the element's start, so r - w more reach the next one:
    // 6 for r 10 and w 4, and backwards when r is below w. Moving before each later element, not
    // after each one, leaves the cursor right behind the last.
    if (e > 0) {
      move_record_cursor(lu_descriptor, record, r - w, status);
      if (is_failure(status)) return;
    }
    int32_t got = 0;
    LRGPBL(lu_descriptor, record, w, 0, got, to.at(e * step), status);
    if (got == w) ++count;
    if (is_failure(status)) return;
  }
}

// Gets a run of bytes as they stand, reached as one element of that size; the count is in bytes,
// not elements.
void FMGBLK(const int32_t& lu_descriptor, const int32_t& record, const int32_t& bytes,
            const int32_t& storage, int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  if (bytes < 1) return;
  StorageBytes to;
  if (!to.reach("FMGBLK", storage, 0, 1, 0, bytes, status)) return;
  LRGPBL(lu_descriptor, record, bytes, 0, count, to.at(0), status);
}

void FMGFLB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, int32_t& count, int32_t& status) {
  count = 0;
  status = 0;
  // Checked before n, so a bad size is reported even when there is nothing to get.
  if (w != 2 && w != 4) {
    SIGTXTI(status, codes::kReportError, "FMGFLB", texts::kBadElementSize, w);
    return;
  }
  if (n < 1) return;
  StorageBytes to;
  if (!to.reach("FMGFLB", storage, 0, n, w, w, status)) return;
  get_reversed_elements(lu_descriptor, record, n, w, to.at(0), count, status);
}

// Goes on from the count and status it is given, so both must be set before the call, as FMGFLB
// does. It checks no storage: the caller must already have reached n * w bytes at the destination.
// With n 600 and w 4 it asks for 256, 256 and 88 elements.
void get_reversed_elements(int32_t lu_descriptor, int32_t record, int32_t n, int32_t w, uint8_t* to,
                           int32_t& count, int32_t& status) {
  // Whole elements at a time; the work buffer is written before it is read.
  std::array<uint8_t, kReverseChunk> buffer;
  while (count < n && !is_failure(status)) {
    const int32_t wanted = std::min(n - count, kReverseChunk / w) * w;
    int32_t got = 0;
    LRGPBL(lu_descriptor, record, wanted, 0, got, buffer.data(), status);
    // Only whole elements are reversed and counted; the rest of the buffer may hold no value yet.
    const int32_t elements = got / w;
    reverse_elements(buffer.data(), to + int64_t{count} * w, elements, w);
    count += elements;
    if (got == 0) break;
  }
}

// The putting counterpart of FMGSTR, with the same three ways and the same meaning of k and r. It
// gives no count, so after a failure the caller learns only the status.
void FMPSTR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, const int32_t& k, const int32_t& r,
            int32_t& status) {
  status = 0;
  if (n < 1) return;
  if (w < 1) {
    SIGTXTI(status, codes::kReportError, "FMPSTR", texts::kBadElementSize, w);
    return;
  }
  StorageBytes from;
  const int64_t step = int64_t{k} * w;
  if (!from.reach("FMPSTR", storage, 0, n, step, w, status)) return;
  const int64_t total = int64_t{n} * w;
  if (((k == 1 && w == r) || n == 1) && fits_in_a_get(total)) {
    LRPPBL(lu_descriptor, record, static_cast<int32_t>(total), from.at(0), 0, status);
    return;
  }
  if (w == r && w <= kStrideChunk) {
    std::array<uint8_t, kStrideChunk> buffer{};
    const int32_t whole = kStrideChunk / w;
    for (int32_t done = 0; done < n && !is_failure(status);) {
      const int32_t elements = std::min(n - done, whole);
      // Gathers the spread elements side by side, so that one put serves up to 256 bytes.
      for (int32_t e = 0; e < elements; ++e) {
        std::memcpy(buffer.data() + e * w, from.at((done + e) * step), static_cast<std::size_t>(w));
      }
      LRPPBL(lu_descriptor, record, elements * w, buffer.data(), 0, status);
      done += elements;
    }
    return;
  }
  for (int32_t e = 0; e < n; ++e) {
    // As in FMGSTR, the step of r - w starts from the end of the element just put.
    if (e > 0) {
      move_record_cursor(lu_descriptor, record, r - w, status);
      if (is_failure(status)) return;
    }
    LRPPBL(lu_descriptor, record, w, from.at(e * step), 0, status);
    if (is_failure(status)) return;
  }
}

void FMPBLK(const int32_t& lu_descriptor, const int32_t& record, const int32_t& bytes,
            const int32_t& storage, int32_t& status) {
  status = 0;
  if (bytes < 1) return;
  StorageBytes from;
  if (!from.reach("FMPBLK", storage, 0, 1, 0, bytes, status)) return;
  LRPPBL(lu_descriptor, record, bytes, from.at(0), 0, status);
}

// Puts n adjoining elements of 2 or 4 bytes with the bytes of each reversed.
void FMPFLB(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& n, const int32_t& w, int32_t& status) {
  status = 0;
  if (w != 2 && w != 4) {
    SIGTXTI(status, codes::kReportError, "FMPFLB", texts::kBadElementSize, w);
    return;
  }
  if (n < 1) return;
  StorageBytes from;
  if (!from.reach("FMPFLB", storage, 0, n, w, w, status)) return;
  std::array<uint8_t, kReverseChunk> buffer;
  for (int32_t done = 0; done < n && !is_failure(status);) {
    const int32_t elements = std::min(n - done, kReverseChunk / w);
    // Reversed into the work buffer, never in place, so the caller's storage keeps its own byte
    // order.
    reverse_elements(from.at(int64_t{done} * w), buffer.data(), elements, w);
    LRPPBL(lu_descriptor, record, elements * w, buffer.data(), 0, status);
    done += elements;
  }
}

// Widens n unpacked integers, k elements apart from element first, into consecutive 32-bit values.
// The count is n on success and 0 when the code or the storage is refused.
void GTCINT(const int32_t& storage, const int32_t& first, const int32_t& code, const int32_t& n,
            const int32_t& k, int32_t* values, int32_t& count, int32_t& status) {
  count = 0;
  StorageBytes from;
  int64_t step = 0;
  if (!reach_unpacked("GTCINT", storage, first, code, n, k, from, step, status)) return;
  for (int32_t e = 0; e < n; ++e) {
    const uint8_t* element = from.at((int64_t{first} - 1 + e) * step);
    int32_t value = 0;
    switch (code) {
      case -1:
        // A byte of 200 gives 200 here and -56 under code -2, where the cast carries the sign.
        value = element[0];
        break;
      case -2:
        value = static_cast<int8_t>(element[0]);
        break;
      case -3: {
        // Copied rather than read through a pointer, since the storage need not be aligned for the
        // type.
        uint16_t v = 0;
        std::memcpy(&v, element, sizeof v);
        value = v;
        break;
      }
      case -4: {
        int16_t v = 0;
        std::memcpy(&v, element, sizeof v);
        value = v;
        break;
      }
      default: {
        uint32_t v = 0;
        std::memcpy(&v, element, sizeof v);
        value = static_cast<int32_t>(v);
        // Only code -5 is unsigned, so only there is a set top bit a value that does not fit:
        // 3,000,000,000 would read as -1,294,967,296. The routine stops with the count of values
        // before it, and that element of the output stays as it was.
        if (code == -5 && v > static_cast<uint32_t>(INT32_MAX)) {
          status = SIGNLI(GETEDT(), codes::kUnsignedTooLarge, "GTCINT", "I ", value);
          count = e;
          return;
        }
      }
    }
    values[e] = value;
  }
  count = n;
}

// Stores n consecutive 32-bit values as unpacked integers, k elements apart from element first;
// the reverse of GTCINT.
void PTCINT(const int32_t& storage, const int32_t& first, const int32_t& code, const int32_t& n,
            const int32_t& k, const int32_t* values, int32_t& count, int32_t& status) {
  count = 0;
  StorageBytes to;
  int64_t step = 0;
  if (!reach_unpacked("PTCINT", storage, first, code, n, k, to, step, status)) return;
  const int32_t size = unpacked_size(code);
  for (int32_t e = 0; e < n; ++e) {
    uint8_t* element = to.at((int64_t{first} - 1 + e) * step);
    // Signed and unsigned codes of one size store the same bytes, so the size alone decides. The
    // low bits are kept: 300 put in one byte is stored as 44.
    const auto v = static_cast<uint32_t>(values[e]);
    if (size == 4) {
      std::memcpy(element, &v, 4);
    } else if (size == 2) {
      const auto low = static_cast<uint16_t>(v);
      std::memcpy(element, &low, 2);
    } else {
      element[0] = static_cast<uint8_t>(v);
    }
  }
  count = n;
}

namespace {

// The text element of FMPCHR and FMPCST, put as one value of the code.
void put_text_element(std::string_view routine, int32_t lu_descriptor, int32_t record,
                      int32_t storage, int32_t first, int32_t k, int32_t length, int32_t code,
                      bool to_nul, int32_t& status) {
  status = 0;
  if (length < 1) return;
  StorageBytes from;
  // An element is length bytes long and its neighbours lie k elements apart: first 3, k 2 and
  // length 8 give offset 32.
  const int64_t offset = (int64_t{first} - 1) * k * length;
  if (!from.reach(routine, storage, offset, 1, 0, length, status)) return;
  char* text = reinterpret_cast<char*>(from.at(offset));
  // The full length has been reached by now, so the search for a NUL stays inside it. Of 8
  // characters with a NUL third, 2 are put; with no NUL, all 8.
  const int32_t used =
      to_nul ? static_cast<int32_t>(std::find(text, text + length, '\0') - text) : length;
  RPPCBL(lu_descriptor, record, code, used, 1, TextArray(text, used, 1), status);
}

}  // namespace

// Puts the element at its full length, NULs included.
void FMPCHR(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& first, const int32_t& k, const int32_t& length, const int32_t& code,
            int32_t& status) {
  put_text_element("FMPCHR", lu_descriptor, record, storage, first, k, length, code, false, status);
}

// Puts the element only up to its first NUL.
void FMPCST(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            const int32_t& first, const int32_t& k, const int32_t& length, const int32_t& code,
            int32_t& status) {
  put_text_element("FMPCST", lu_descriptor, record, storage, first, k, length, code, true, status);
}

// Gets a DLIS object name in up to three steps, since each part tells how long the next is, and
// gathers it in a local buffer. The caller's storage is written only once the whole name is in;
// until then the length stays 0.
void FMGOBN(const int32_t& lu_descriptor, const int32_t& record, const int32_t& storage,
            int32_t& length, int32_t& status) {
  length = 0;
  status = 0;
  std::array<uint8_t, kLongestObjectName> name{};
  int32_t got = 0;
  LRGPBL(lu_descriptor, record, 1, 0, got, name.data(), status);
  if (is_failure(status)) return;
  // The origin's UVARI takes 1, 2 or 4 bytes by its first byte's top bits;
  // the copy number and the identifier's length follow it.
  const int32_t origin = packed_uvari_size(name[0]);
  // One copy number byte and one length byte follow the origin. For a 1-byte origin head is 3, and
  // a length byte of 5 makes the whole name 8 bytes.
  const int32_t head = origin + 2;
  LRGPBL(lu_descriptor, record, head - 1, 1, got, name.data(), status);
  if (is_failure(status)) return;
  const int32_t whole = head + name[static_cast<std::size_t>(head - 1)];
  // An empty identifier ends the name at its length byte, leaving nothing more to get.
  if (whole > head) {
    LRGPBL(lu_descriptor, record, whole - head, head, got, name.data(), status);
    if (is_failure(status)) return;
  }
  // The size is known only now, so when the storage turns out too small the cursor has already
  // passed the name.
  StorageBytes to;
  if (!to.reach("FMGOBN", storage, 0, 1, 0, whole, status)) return;
  std::memcpy(to.at(0), name.data(), static_cast<std::size_t>(whole));
  length = whole;
}

// Whether the first n bytes of two storages are equal. Nothing to compare counts as equal, and
// storage that cannot be reached as unequal.
bool CMPBYT(const int32_t& a, const int32_t& b, const int32_t& n) {
  if (n < 1) return true;
  // Both are reached before either is tested, so a fault in the first does not keep the second
  // from being looked at.
  const std::byte* first = reach_pointer_value("CMPBYT", a, 0, n);
  const std::byte* second = reach_pointer_value("CMPBYT", b, 0, n);
  if (first == nullptr || second == nullptr) return false;
  for (int32_t i = n - 1; i >= 0; --i) {
    if (first[i] != second[i]) return false;
  }
  return true;
}

}  // namespace wellio
