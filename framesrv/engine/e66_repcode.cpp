/*
 * Keeps one constant descriptor record per representation code, answers questions about a code
 * from its record, and copies or measures external elements by what the record says. The table is
 * indexed by the code itself, and the lookups go through repcode_info, which turns a number out of
 * range into the NOREPCODE record. Byte reversal first settles how an element splits into units of
 * 1, 2, 4 or 8 bytes, then runs a copy routine for that unit size, with wider vector steps ahead
 * of narrower ones. Measuring takes fixed sizes from the table and otherwise walks the length
 * fields in the buffer, answering 0 when one is missing. No call has to come before another; the
 * one thing remembered between calls is whether the processor has AVX2.
 */
#include "framesrv/engine/e66_repcode.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_numeric_codecs.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/engine/e66_text_codecs.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {
namespace {

// The native value of a text code is a pointer to the characters, so its native size is that of a
// pointer and says nothing about the text's length.
constexpr int32_t kText = static_cast<int32_t>(sizeof(char*));

// Flags of a row: swap-only, string, deep copy.
constexpr int32_t S = 1;
// The flags are separate bits so that a row can join them: T | D is 6, which marks a string whose
// copies must be deep.
constexpr int32_t T = 2;
constexpr int32_t D = 4;

// Builds one record, turning the flag bits into 0 or 1 fields and working out the version from the
// code: up to UNITS (27) it is 1, from RNORM (28) on it is 2. A code added to the enumeration must
// keep to that split or this test has to change.
constexpr e66_RepcodeInfo row(int32_t code, int32_t repcodeClass, int32_t flags,
                              int32_t externalSize, int32_t nativeSize, int32_t maxExternalSize,
                              e66_CopyRoutine copy, e66_FreeRoutine free, e66_CodecRoutine codec,
                              e66_ConverterRoutine convert, e66_PrintRoutine print,
                              int32_t nativeType, int32_t category) {
  // The values are matched to the fields of e66_RepcodeInfo by position. Neighbouring fields are
  // often of the same type, so reordering the struct without reordering this list could still
  // compile and mix them up.
  return e66_RepcodeInfo{code,
                         repcodeClass,
                         code <= UNITS ? 1 : 2,
                         (flags & S) != 0 ? 1 : 0,
                         externalSize,
                         nativeSize,
                         maxExternalSize,
                         (flags & T) != 0 ? 1 : 0,
                         (flags & D) != 0 ? 1 : 0,
                         copy,
                         free,
                         codec,
                         convert,
                         print,
                         nativeType,
                         category};
}

// clang-format off
constexpr e66_RepcodeInfo kTable[kRepcodeCount] = {
  row(NOREPCODE, NOREPCODE_CLASS, S, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, kNativeRecord, kCategorySingle),
  row(FSHORT, NUMBER_CLASS, 0, 2, 4, 0, nullptr, nullptr, fshort_codec, convert_from<float>, print_short_float, kNativeFloat32, kCategorySingle),
  row(FSINGL, NUMBER_CLASS, S, 4, 4, 0, nullptr, nullptr, swap_only_codec, convert_from<float>, print_float, kNativeFloat32, kCategorySingle),
  row(FSING1, BALANCED_INTERVAL_CLASS, S, 8, 8, 0, nullptr, nullptr, swap_only_codec, convert_fsing1_pairs, print_members, kNativeFloat32, kCategorySingle),
  row(FSING2, UNBALANCED_INTERVAL_CLASS, S, 12, 12, 0, nullptr, nullptr, swap_only_codec, nullptr, print_members, kNativeFloat32, kCategorySingle),
  row(ISINGL, NUMBER_CLASS, 0, 4, 4, 0, nullptr, nullptr, isingl_codec, convert_from<float>, print_float, kNativeFloat32, kCategorySingle),
  row(VSINGL, NUMBER_CLASS, 0, 4, 4, 0, nullptr, nullptr, vsingl_codec, convert_from<float>, print_float, kNativeFloat32, kCategorySingle),
  row(FDOUBL, NUMBER_CLASS, S, 8, 8, 0, nullptr, nullptr, swap_only_codec, convert_from<double>, print_float, kNativeFloat64, kCategoryDouble),
  row(FDOUB1, BALANCED_INTERVAL_CLASS, S, 16, 16, 0, nullptr, nullptr, swap_only_codec, nullptr, print_members, kNativeFloat64, kCategoryDouble),
  row(FDOUB2, UNBALANCED_INTERVAL_CLASS, S, 24, 24, 0, nullptr, nullptr, swap_only_codec, nullptr, print_members, kNativeFloat64, kCategoryDouble),
  row(CSINGL, COMPLEX_CLASS, S, 8, 8, 0, nullptr, nullptr, swap_only_codec, nullptr, print_members, kNativeFloat32, kCategoryComplex),
  row(CDOUBL, COMPLEX_CLASS, S, 16, 16, 0, nullptr, nullptr, swap_only_codec, nullptr, print_members, kNativeFloat64, kCategoryComplex),
  row(SSHORT, NUMBER_CLASS, S, 1, 1, 0, nullptr, nullptr, swap_only_codec, convert_from<int8_t>, print_integer, kNativeInt8, kCategoryInteger),
  row(SNORM, NUMBER_CLASS, S, 2, 2, 0, nullptr, nullptr, swap_only_codec, convert_from<int16_t>, print_integer, kNativeInt16, kCategoryInteger),
  row(SLONG, NUMBER_CLASS, S, 4, 4, 0, nullptr, nullptr, swap_only_codec, convert_from<int32_t>, print_integer, kNativeInt32, kCategoryInteger),
  row(USHORT, NUMBER_CLASS, S, 1, 1, 0, nullptr, nullptr, swap_only_codec, convert_from<uint8_t>, print_integer, kNativeUint8, kCategoryInteger),
  row(UNORM, NUMBER_CLASS, S, 2, 2, 0, nullptr, nullptr, swap_only_codec, convert_from<uint16_t>, print_integer, kNativeUint16, kCategoryInteger),
  row(ULONG, NUMBER_CLASS, S, 4, 4, 0, nullptr, nullptr, swap_only_codec, convert_from<uint32_t>, print_integer, kNativeUint32, kCategoryInteger),
  row(UVARI, NUMBER_CLASS, 0, 0, 4, 0, nullptr, nullptr, uvari_codec, convert_from<uint32_t>, print_integer, kNativeUint32, kCategoryInteger),
  row(IDENT, STRING_CLASS, T | D, 0, kText, 256, copy_ident_text, free_ident_text, text_codec, convert_texts, print_text, kNativeIdentText, kCategoryText),
  row(ASCII, STRING_CLASS, T | D, 0, kText, 0, copy_ascii_text, free_ascii_text, text_codec, convert_texts, print_text, kNativeAsciiText, kCategoryText),
  row(DTIME, TIME_CLASS, 0, 8, sizeof(e66_DTIME), 0, nullptr, nullptr, dtime_codec, convert_dtime_to_text, print_dtime, kNativeRecord, kCategoryTime),
  row(ORIGIN, ORIGIN_CLASS, 0, 0, 4, 0, nullptr, nullptr, uvari_codec, nullptr, print_integer, kNativeUint32, kCategoryInteger),
  row(OBNAME, REFERENCE_CLASS, D, 0, sizeof(e66_OBNAME), 264, copy_obname, free_obname, record_codec, nullptr, print_obname, kNativeRecord, kCategoryStructured),
  row(OBJREF, REFERENCE_CLASS, D, 0, sizeof(e66_OBJREF), 520, copy_objref, free_objref, record_codec, nullptr, print_reference, kNativeRecord, kCategoryStructured),
  row(ATTREF, ATTRIBUTE_CLASS, D, 0, sizeof(e66_ATTREF), 776, copy_attref, free_attref, record_codec, nullptr, print_reference, kNativeRecord, kCategoryStructured),
  row(STATUS, STATUS_CLASS, 0, 1, 1, 0, nullptr, nullptr, status_codec, nullptr, print_integer, kNativeInt8, kCategoryStatus),
  row(UNITS, UNIT_CLASS, T | D, 0, kText, 0, copy_units_text, free_units_text, text_codec, convert_texts, print_text, kNativeIdentText, kCategoryText),
  row(RNORM, RATIO_CLASS, 0, 4, sizeof(e66_RNORM), 0, nullptr, nullptr, ratio_codec, nullptr, print_ratio, kNativeRecord, kCategoryStructured),
  row(RLONG, RATIO_CLASS, 0, 8, sizeof(e66_RLONG), 0, nullptr, nullptr, ratio_codec, nullptr, print_ratio, kNativeRecord, kCategoryStructured),
  row(ISNORM, NUMBER_CLASS, 0, 2, 2, 0, nullptr, nullptr, little_endian_codec, convert_from<int16_t>, print_integer, kNativeInt16, kCategoryInteger),
  row(ISLONG, NUMBER_CLASS, 0, 4, 4, 0, nullptr, nullptr, little_endian_codec, convert_from<int32_t>, print_integer, kNativeInt32, kCategoryInteger),
  row(IUNORM, NUMBER_CLASS, 0, 2, 2, 0, nullptr, nullptr, little_endian_codec, convert_from<uint16_t>, print_integer, kNativeUint16, kCategoryInteger),
  row(IULONG, NUMBER_CLASS, 0, 4, 4, 0, nullptr, nullptr, little_endian_codec, convert_from<uint32_t>, print_integer, kNativeUint32, kCategoryInteger),
  row(IRNORM, RATIO_CLASS, 0, 4, sizeof(e66_RNORM), 0, nullptr, nullptr, ratio_codec, nullptr, print_ratio, kNativeRecord, kCategoryStructured),
  row(IRLONG, RATIO_CLASS, 0, 8, sizeof(e66_RLONG), 0, nullptr, nullptr, ratio_codec, nullptr, print_ratio, kNativeRecord, kCategoryStructured),
  row(TIDENT, TAG_STRING_CLASS, D, 0, sizeof(e66_TaggedText), 260, copy_tident, free_tident, record_codec, nullptr, print_tagged, kNativeRecord, kCategoryStructured),
  row(TUNORM, TAG_NUMBER_CLASS, 0, 0, sizeof(e66_TUNORM), 0, nullptr, nullptr, record_codec, nullptr, print_tagged, kNativeRecord, kCategoryStructured),
  row(TASCII, TAG_STRING_CLASS, D, 0, sizeof(e66_TaggedText), 0, copy_tascii, free_tascii, record_codec, nullptr, print_tagged, kNativeRecord, kCategoryStructured),
  row(LOGICL, STATUS_CLASS, 0, 1, 1, 0, nullptr, nullptr, status_codec, nullptr, print_integer, kNativeInt8, kCategoryStatus),
  row(BINARY, BINARY_CLASS, 0, 0, sizeof(e66_BINARY), 0, copy_binary, free_binary, binary_codec, nullptr, print_binary, kNativeRecord, kCategoryStructured),
  row(FRATIO, RATIO_CLASS, S, 8, 8, 0, nullptr, nullptr, swap_only_codec, nullptr, print_float_ratio, kNativeFloat32, kCategoryStructured),
  row(DRATIO, RATIO_CLASS, S, 16, 16, 0, nullptr, nullptr, swap_only_codec, nullptr, print_float_ratio, kNativeFloat64, kCategoryStructured),
};
// clang-format on

constexpr bool table_is_in_code_order() {
  // Runs at compile time. repcode_info uses the code as the index, so a row out of place would
  // hand one code the sizes and routines of another.
  for (int32_t code = 0; code < kRepcodeCount; ++code) {
    if (kTable[code].code != code) return false;
  }
  return true;
}
// A row moved or left out stops the build here. A missing last row is caught too: it would be
// filled with zeros, and its code 0 would not equal its index.
static_assert(table_is_in_code_order());

// The byte length of the UVARI at `offset`, or 0 when it is not all within
// `available`.
uint64_t uvari_at(const uint8_t* bytes, uint64_t offset, uint64_t available) {
  // Tested before the subtraction below, which is unsigned and would wrap to a huge room if the
  // offset lay past the end.
  if (offset >= available) return 0;
  return uvari_length(bytes + offset, available - offset);
}

// The bytes of a one-byte-length text at `offset` (1 + L), or 0 when its
// length byte is not there.
uint64_t ident_at(const uint8_t* bytes, uint64_t offset, uint64_t available) {
  // Only the length byte has to be present. The text after it is not checked against `available`,
  // so the answer may be larger than the bytes there; a caller compares the two.
  if (offset >= available) return 0;
  // Widened to 64 bits before the addition. A length byte of 5 gives 6, and an empty text gives 1,
  // which keeps 0 free to mean a missing length byte.
  return 1 + uint64_t{bytes[offset]};
}

// The bytes of an OBNAME at `offset`, or 0 when a length field is missing.
uint64_t obname_at(const uint8_t* bytes, uint64_t offset, uint64_t available, int32_t version) {
  // An OBNAME is an origin, a copy number and an identifier, and each part's offset depends on the
  // sizes of those before it, so the first missing field ends the walk.
  const uint64_t origin = uvari_at(bytes, offset, available);
  if (origin == 0) return 0;
  // Version 2 writes the copy number as a UVARI, version 1 as a single byte. That byte is counted
  // here without a look at the buffer; if it is missing, the identifier's offset is also past the
  // end and ident_at answers 0.
  const uint64_t copy = version == 2 ? uvari_at(bytes, offset + origin, available) : uint64_t{1};
  if (copy == 0) return 0;
  const uint64_t identifier = ident_at(bytes, offset + origin + copy, available);
  if (identifier == 0) return 0;
  // With a 1-byte origin, a 1-byte copy number and a 3-letter identifier this is 1 + 1 + 4 = 6.
  return origin + copy + identifier;
}

}  // namespace

// The reference is to a constant table entry, so it stays valid for the whole run. The fallback
// record has sizes of 0 and null routines, and many real codes have a null copy, free or convert
// as well, so test a routine before calling it.
const e66_RepcodeInfo& repcode_info(int32_t code) {
  return kTable[e66_IsValidRepcode(code) ? code : NOREPCODE];
}

// Unlike the record queries, a stray number gives null here and not the NOREPCODE name.
const char* e66_RepcodeText(e66_Root* /*ctx*/, int32_t code) {
  return e66_IsValidRepcode(code) ? kRepcodeNames[code] : nullptr;
}

const char* e66_RepcodeName(e66_Root* ctx, int32_t code) { return e66_RepcodeText(ctx, code); }

// Both ends are tested because the class is a signed number used as an index.
const char* e66_ClassText(e66_Root* /*ctx*/, int32_t repcodeClass) {
  if (repcodeClass < 0 || repcodeClass >= kRepcodeClassCount) return nullptr;
  return kRepcodeClassNames[repcodeClass];
}

// The class comes through repcode_info, so a stray code gives the name of NOREPCODE_CLASS where
// e66_RepcodeName would give null.
const char* e66_RepcodeClassName(e66_Root* ctx, int32_t code) {
  return e66_ClassText(ctx, repcode_info(code).repcodeClass);
}

int32_t e66_ClassCode(e66_Root* /*ctx*/, const char* text) {
  return code_of_name(kRepcodeClassNames, text);
}

int32_t e66_RepcodeCode(e66_Root* /*ctx*/, const char* text) {
  return code_of_name(kRepcodeNames, text);
}

// A text that names no class becomes -1, which equals no record's class, so the answer is 0. A
// stray code counts as being of NOREPCODE_CLASS.
int32_t e66_IsRepcodeOfClass(e66_Root* ctx, const char* classText, int32_t code) {
  return e66_ClassCode(ctx, classText) == repcode_info(code).repcodeClass ? 1 : 0;
}

// 0 stands for a varying length and is also what NOREPCODE and stray codes give, so it must not be
// used as a stride.
int32_t e66_ExternalSize(e66_Root* /*ctx*/, int32_t code) {
  return repcode_info(code).externalSize;
}

// 0 means that no maximum is recorded, not that the element is empty: IDENT gives 256, while ASCII
// and the fixed-size codes give 0.
int32_t e66_MaxExternalSize(e66_Root* /*ctx*/, int32_t code) {
  return repcode_info(code).maxExternalSize;
}

// This can differ from the external size: an FSHORT takes 2 bytes outside and 4 as a native float.
// Size native arrays with this one.
int32_t e66_NativeSize(e66_Root* /*ctx*/, int32_t code) { return repcode_info(code).nativeSize; }

int32_t e66_ValueCategory(e66_Root* /*ctx*/, int32_t code) { return repcode_info(code).category; }

int32_t e66_IsSwapOnly(e66_Root* /*ctx*/, int32_t code) { return repcode_info(code).swapOnly; }

// Covers the codes whose native value is a plain text pointer. The tagged texts TIDENT and TASCII
// hold records and answer 0.
int32_t e66_IsStringRepcode(e66_Root* /*ctx*/, int32_t code) { return repcode_info(code).isString; }

int32_t e66_SameRepcodeClass(e66_Root* /*ctx*/, int32_t a, int32_t b) {
  const int32_t class_a = repcode_info(a).repcodeClass;
  const int32_t class_b = repcode_info(b).repcodeClass;
  if (class_a == class_b) return 1;
  // An FSING1 may be paired with a plain number, and the test is made both ways round so that the
  // order of a and b does not matter. The other interval codes get no such exception: FDOUB1 with
  // FDOUBL gives 0.
  if (a == FSING1 && class_b == NUMBER_CLASS) return 1;
  if (b == FSING1 && class_a == NUMBER_CLASS) return 1;
  return 0;
}

int32_t e66_NeedsConversion(e66_Root* /*ctx*/, int32_t a, int32_t b) {
  // Has to come before the type comparison. FSING1 holds two floats, yet its native type is
  // kNativeFloat32 like that of FSINGL, so comparing types alone would ask for a plain copy. Two
  // FSING1 codes also answer 1.
  if (a == FSING1 || b == FSING1) return 1;
  // FSHORT and FSINGL differ outside but are both native floats, so they give 0. Classes are not
  // compared here; that is e66_SameRepcodeClass's question.
  return repcode_info(a).nativeType != repcode_info(b).nativeType ? 1 : 0;
}

// e66_SwappedCopyOf also divides an element's external size by this number, so a count must divide
// the size evenly: FSING2 is 12 / 3 = 4 bytes a scalar.
int32_t repcode_multiplicity(int32_t code) {
  switch (code) {
    case FSING1:
    case FDOUB1:
    case CSINGL:
    case CDOUBL:
    case FRATIO:
    case DRATIO:
      return 2;
    case FSING2:
    case FDOUB2:
      return 3;
    case STATUS:
      return 1;
    default:
      return repcode_info(code).repcodeClass == NUMBER_CLASS ? 1 : 0;
  }
}

namespace {

// Wrapped as ordinary functions because a compiler builtin cannot be passed as the `reverse`
// template argument below.
uint16_t reverse16(uint16_t unit) { return __builtin_bswap16(unit); }
uint32_t reverse32(uint32_t unit) { return __builtin_bswap32(unit); }
uint64_t reverse64(uint64_t unit) { return __builtin_bswap64(unit); }

#if defined(__SSE2__)
// Sixteen bytes of units of `Unit`'s size reversed: the bytes of each
// 16-bit word swapped, then the words of each unit put in reverse order.
template <typename Unit>
__m128i reversed_units(__m128i v) {
  // For 2-byte units this is already the whole reversal. Bytes 1 2 3 4 become 2 1 4 3 here, and
  // swapping the two words of a 4-byte unit then gives 4 3 2 1.
  v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
  if constexpr (sizeof(Unit) == 4) {
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  } else if constexpr (sizeof(Unit) == 8) {
    // All four words of each 8-byte half are put in reverse order. The low and high halves need a
    // call each, as each instruction moves the words of one half.
    v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
    v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(0, 1, 2, 3));
  }
  return v;
}
#endif

#if defined(__x86_64__)
// The byte order within each unit of `size` bytes reversed, as a shuffle
// of 32 bytes (each half the same).
template <int size>
[[gnu::target("avx2")]] __m256i reversing_shuffle() {
  // Indexes are listed from the lowest byte up and count within a 16-byte half, since the AVX2
  // byte shuffle does not cross halves. That is why they repeat; units of up to 8 bytes fit evenly
  // in a half.
  if constexpr (size == 2) {
    return _mm256_setr_epi8(1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 15, 14, 1, 0, 3, 2, 5, 4,
                            7, 6, 9, 8, 11, 10, 13, 12, 15, 14);
  } else if constexpr (size == 4) {
    return _mm256_setr_epi8(3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12, 3, 2, 1, 0, 7, 6,
                            5, 4, 11, 10, 9, 8, 15, 14, 13, 12);
  } else {
    return _mm256_setr_epi8(7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2,
                            1, 0, 15, 14, 13, 12, 11, 10, 9, 8);
  }
}

// Thirty-two bytes at a time, 128 a turn while they last (the samples of
// long arrays pass here): how many units it copied.
template <typename Unit>
[[gnu::target("avx2")]] uint64_t copy_reversed_wide(uint8_t* target, const uint8_t* source,
                                                    uint64_t units) {
  // Compiled for AVX2 whatever the rest of the build targets, so the caller must have checked the
  // processor first; elsewhere these instructions would fault.
  const __m256i shuffle = reversing_shuffle<sizeof(Unit)>();
  // Rounded down to whole 32-byte blocks: 37 units of 4 bytes are 148 bytes, of which 128 are done
  // here. The answer is then 32 units, and the caller finishes the other 5.
  const uint64_t bytes = units * sizeof(Unit) / 32 * 32;
  uint64_t at = 0;
  for (; at + 128 <= bytes; at += 128) {
    // All four blocks are loaded before any is stored, and each result goes back to the offset it
    // came from, so the copy also works when target and source are the same array.
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at + 32));
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at + 64));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at + 96));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at), _mm256_shuffle_epi8(a, shuffle));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at + 32),
                        _mm256_shuffle_epi8(b, shuffle));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at + 64),
                        _mm256_shuffle_epi8(c, shuffle));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at + 96),
                        _mm256_shuffle_epi8(d, shuffle));
  }
  // Takes the blocks of 32 left after the last full 128, at most three.
  for (; at < bytes; at += 32) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + at));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + at), _mm256_shuffle_epi8(v, shuffle));
  }
  return bytes / sizeof(Unit);
}
#endif

// Each unit of Unit's size copied with its bytes reversed; many bytes at a
// time where the processor can (frames of long arrays pass here).
template <typename Unit, Unit (*reverse)(Unit)>
void copy_reversed(uint8_t* target, const uint8_t* source, uint64_t units) {
  // Carries the position through all the stages, each going on where the one before stopped. With
  // AVX2, 37 units of 4 bytes go as 32 in the wide copy, 4 in one 16-byte block and 1 alone.
  uint64_t i = 0;
#if defined(__x86_64__)
  // The processor is asked once for each unit size and the answer kept, so short runs do not pay
  // for the question again.
  static const bool wide = __builtin_cpu_supports("avx2");
  // A few units go faster the narrow way (a frame of scalars).
  if (wide && units * sizeof(Unit) >= 128) i = copy_reversed_wide<Unit>(target, source, units);
#endif
#if defined(__SSE2__)
  constexpr uint64_t kPerBlock = 16 / sizeof(Unit);
  // A block is taken only when it fits wholly in the units left, so nothing is read or written
  // past the arrays' ends.
  for (; i + kPerBlock <= units; i += kPerBlock) {
    const __m128i block =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i * sizeof(Unit)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + i * sizeof(Unit)),
                     reversed_units<Unit>(block));
  }
#endif
  // Does the remainder, or the whole run where SSE2 is not available. The memcpy calls allow for
  // addresses that are not aligned to the unit, as external data need not be.
  for (; i < units; ++i) {
    Unit unit;
    std::memcpy(&unit, source + i * sizeof(Unit), sizeof(Unit));
    unit = reverse(unit);
    std::memcpy(target + i * sizeof(Unit), &unit, sizeof(Unit));
  }
}

// The 1-byte codes' copy: their bytes as they are.
void copy_bytes(void* target, const void* source, uint64_t bytes) {
  // memcpy must not be given overlapping arrays, so an in-place call is skipped; it would change
  // nothing anyway. The zero test keeps null pointers with no bytes away from memcpy.
  if (target != source && bytes != 0) std::memcpy(target, source, bytes);
}

// Gives copy_reversed the untyped signature of e66_SwappedCopy::copy, so that one pointer type
// serves all unit sizes.
template <typename Unit, Unit (*reverse)(Unit)>
void copy_units_reversed(void* target, const void* source, uint64_t units) {
  copy_reversed<Unit, reverse>(static_cast<uint8_t*>(target), static_cast<const uint8_t*>(source),
                               units);
}

}  // namespace

e66_SwappedCopy e66_SwappedCopyOf(int32_t code) {
  const e66_RepcodeInfo& info = repcode_info(code);
  e66_SwappedCopy way;
  // Starts with the whole element as one unit. That stands for plain numbers and for codes with a
  // multiplicity of 0 or 1, such as DTIME, which stays one 8-byte unit.
  way.units_per_element = 1;
  way.unit_bytes = static_cast<uint32_t>(info.externalSize);
  if (info.repcodeClass != NUMBER_CLASS) {
    const int32_t scalars = repcode_multiplicity(code);
    // Splits pairs and triples so that their scalars keep their order and only the bytes within
    // each are reversed: FDOUB2 becomes 3 units of 24 / 3 = 8 bytes. Reversing an element whole
    // would also swap its members.
    if (scalars > 1) {
      way.units_per_element = static_cast<uint32_t>(scalars);
      way.unit_bytes /= static_cast<uint32_t>(scalars);
    }
  }
  // The unit size alone picks the routine. A new fixed-size code whose units are not 1, 2, 4 or 8
  // bytes would fall to the default and silently copy nothing.
  switch (way.unit_bytes) {
    case 2:
      way.copy = copy_units_reversed<uint16_t, reverse16>;
      break;
    case 4:
      way.copy = copy_units_reversed<uint32_t, reverse32>;
      break;
    case 8:
      way.copy = copy_units_reversed<uint64_t, reverse64>;
      break;
    case 1:
      way.copy = copy_bytes;
      break;
    default:
      // No fixed size: nothing to copy.
      break;
  }
  return way;
}

void e66_CopySwapped(void* target, const void* source, uint32_t count, int32_t code) {
  const e66_SwappedCopy way = e66_SwappedCopyOf(code);
  // Widened before multiplying: 2,000,000,000 triples are 6,000,000,000 units, too many for 32
  // bits. With a null `copy` the target is left as it was.
  if (way.copy != nullptr) way.copy(target, source, uint64_t{count} * way.units_per_element);
}

void e66_SwapBytes(void* values, uint32_t count, int32_t code) {
  // Passing the same array twice relies on the copy routines loading each block or unit before
  // they store it in the same place.
  e66_CopySwapped(values, values, count, code);
}

uint32_t e66_ExternalElementSize(e66_Root* /*ctx*/, const void* buffer, uint32_t available,
                                 int32_t code, int32_t whole, int32_t version) {
  const e66_RepcodeInfo& info = repcode_info(code);
  // Answered before `buffer` and `available` are looked at, so a fixed size does not show that the
  // bytes are there, and a null buffer is allowed for these codes.
  if (info.externalSize != 0) return static_cast<uint32_t>(info.externalSize);
  if (buffer == nullptr) return 0;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  // Sizes and offsets are added up in 64 bits, so the sums below cannot wrap before they are
  // compared with the room.
  const uint64_t room = available;
  switch (code) {
    case UVARI:
    case ORIGIN:
      // This is the length of the encoded number, not its value.
      return static_cast<uint32_t>(uvari_at(bytes, 0, room));
    case IDENT:
    case UNITS: {
      const uint64_t size = ident_at(bytes, 0, room);
      if (size == 0) return 0;
      // Without its length byte an empty text measures 0, the same answer as for a missing length
      // byte; with `whole` set it measures 1.
      return static_cast<uint32_t>(whole != 0 ? size : size - 1);
    }
    case ASCII:
    case BINARY: {
      const uint64_t field = uvari_at(bytes, 0, room);
      // Must come before uvari_value, which is given no limit and so may run only once the whole
      // length field is known to be present.
      if (field == 0) return 0;
      const uint64_t length = uvari_value(bytes);
      // A 2-byte length field holding 300 gives 302 whole or 300 without the field. The data
      // itself is not checked against the room.
      return static_cast<uint32_t>(whole != 0 ? field + length : length);
    }
    case TUNORM: {
      const uint64_t origin = uvari_at(bytes, 0, room);
      if (origin == 0) return 0;
      // The 2 is the fixed size of the number after the tag. With `whole` 0 the tag's length alone
      // is left, which is where that number starts.
      return static_cast<uint32_t>(whole != 0 ? origin + 2 : origin);
    }
    case OBNAME:
      return static_cast<uint32_t>(obname_at(bytes, 0, room, version));
    case OBJREF:
    case ATTREF: {
      const uint64_t type = ident_at(bytes, 0, room);
      if (type == 0) return 0;
      // The helpers take offsets from the start of the element and compare them with the full
      // room, so `room` is not reduced as the walk goes on.
      const uint64_t name = obname_at(bytes, type, room, version);
      if (name == 0) return 0;
      // An ATTREF is an OBJREF with a label after it. A type of 4 bytes and a name of 6 make an
      // OBJREF of 10; a 5-byte label makes an ATTREF of 15.
      if (code == OBJREF) return static_cast<uint32_t>(type + name);
      const uint64_t label = ident_at(bytes, type + name, room);
      return label == 0 ? 0 : static_cast<uint32_t>(type + name + label);
    }
    case TIDENT:
    case TASCII: {
      const uint64_t origin = uvari_at(bytes, 0, room);
      if (origin == 0) return 0;
      // Both start with a tag and differ in the text's length field: one byte for TIDENT, a UVARI
      // for TASCII. `whole` plays no part here, so the tag and the length field are always
      // counted.
      if (code == TIDENT) {
        const uint64_t text = ident_at(bytes, origin, room);
        return text == 0 ? 0 : static_cast<uint32_t>(origin + text);
      }
      const uint64_t field = uvari_at(bytes, origin, room);
      if (field == 0) return 0;
      // The length is read at `origin`, past the tag. Reading it at the start of the element would
      // take the tag's value for the length.
      return static_cast<uint32_t>(origin + field + uvari_value(bytes + origin));
    }
    default:
      // Reached by NOREPCODE alone, or by a stray number that was given its record. A new
      // variable-length code needs a case above, or it will measure 0 here.
      return 0;
  }
}

}  // namespace framesrv
