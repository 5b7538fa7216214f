#pragma once
// Representation codes: the RP66 version 1 codes 1 to 27 and the version 2
// codes, numbered 28 to 42 in the engine's own enumeration, with one constant
// descriptor record per code. Every codec, conversion and printer of a code
// is reached through its record.
//
// The queries on one code answer the NOREPCODE record for a number outside 0
// to 42 (callers pass table codes; a stray number must not index past the
// table).

#include <cstdint>
#include <cstring>

#include "framesrv/engine/e66_name_tables.h"

namespace framesrv {

class e66_Root;
struct e66_ConvertStatus;

enum e66_Repcode : int32_t {
  NOREPCODE = 0,
  FSHORT = 1,
  FSINGL = 2,
  FSING1 = 3,
  FSING2 = 4,
  ISINGL = 5,
  VSINGL = 6,
  FDOUBL = 7,
  FDOUB1 = 8,
  FDOUB2 = 9,
  CSINGL = 10,
  CDOUBL = 11,
  SSHORT = 12,
  SNORM = 13,
  SLONG = 14,
  USHORT = 15,
  UNORM = 16,
  ULONG = 17,
  UVARI = 18,
  IDENT = 19,
  ASCII = 20,
  DTIME = 21,
  ORIGIN = 22,
  OBNAME = 23,
  OBJREF = 24,
  ATTREF = 25,
  STATUS = 26,
  UNITS = 27,
  RNORM = 28,
  RLONG = 29,
  ISNORM = 30,
  ISLONG = 31,
  IUNORM = 32,
  IULONG = 33,
  IRNORM = 34,
  IRLONG = 35,
  TIDENT = 36,
  TUNORM = 37,
  TASCII = 38,
  LOGICL = 39,
  BINARY = 40,
  FRATIO = 41,
  DRATIO = 42,
};

inline constexpr int32_t kRepcodeCount = 43;

// Classes of codes (their texts: e66_ClassText).
enum e66_RepcodeClass : int32_t {
  NOREPCODE_CLASS = 0,
  NUMBER_CLASS = 1,
  BALANCED_INTERVAL_CLASS = 2,
  UNBALANCED_INTERVAL_CLASS = 3,
  COMPLEX_CLASS = 4,
  STRING_CLASS = 5,
  TIME_CLASS = 6,
  ORIGIN_CLASS = 7,
  REFERENCE_CLASS = 8,
  ATTRIBUTE_CLASS = 9,
  STATUS_CLASS = 10,
  UNIT_CLASS = 11,
  RATIO_CLASS = 12,
  TAG_STRING_CLASS = 13,
  TAG_NUMBER_CLASS = 14,
  BINARY_CLASS = 15,
};

inline constexpr int32_t kRepcodeClassCount = 16;

// The scalar type of a native value. Two codes of the same type convert by a
// plain copy. 8 is not used.
enum NativeType : int32_t {
  kNativeFloat32 = 0,
  kNativeFloat64 = 1,
  kNativeInt8 = 2,
  kNativeInt16 = 3,
  kNativeInt32 = 4,
  kNativeUint8 = 5,
  kNativeUint16 = 6,
  kNativeUint32 = 7,
  kNativeAsciiText = 9,
  kNativeIdentText = 10,
  kNativeRecord = 11,
};

// How the printers treat a code's values.
enum ValueCategory : int32_t {
  kCategorySingle = 0,
  kCategoryDouble = 1,
  kCategoryText = 2,
  kCategoryStructured = 3,
  kCategoryTime = 4,
  kCategoryComplex = 5,
  kCategoryInteger = 6,
  kCategoryStatus = 7,
};

// The routines a descriptor record names.
//
// Element copy: one native value onto another; `deep` 1 duplicates what the
// value owns, 0 refers to the source's storage. Answers the destination.
using e66_CopyRoutine = void* (*)(e66_Root* ctx, void* destination, const void* source,
                                  int32_t deep);
// Element free: releases what one native value owns and clears its slots.
using e66_FreeRoutine = void (*)(e66_Root* ctx, void* value);
// Codec: direction 0 decodes `count` external elements of `sourceCode` from
// `available` bytes at `source` into native values of `targetCode`;
// direction 1 encodes native values of `sourceCode` into external elements
// of `targetCode` in `available` bytes of room. The routine of the external
// code is the one called. A codec that encodes dates corrects the caller's
// records in place, so the source is not const. 1 success, 0 failure.
using e66_CodecFunction = int32_t(e66_Root* ctx, int32_t sourceCode, int32_t direction,
                                  void* source, void* destination, uint32_t available,
                                  uint32_t count, int32_t targetCode, int32_t padWidth,
                                  int32_t version, e66_ConvertStatus* status);
using e66_CodecRoutine = e66_CodecFunction*;
// Native converter: `count` values of the record's code into values of
// `targetCode`; on failure 0 with *message set.
using e66_ConverterFunction = int32_t(e66_Root* ctx, const void* source, void* destination,
                                      int32_t targetCode, uint32_t count, uint32_t* message);
using e66_ConverterRoutine = e66_ConverterFunction*;
// Printer: the elements first .. first + count - 1 as text into buffer
// (at most size - 1 characters and a NUL); answers the characters written.
using e66_PrintFunction = int32_t(e66_Root* ctx, const void* values, int32_t code, uint32_t count,
                                  char* buffer, uint32_t size, int32_t newline, uint32_t first);
using e66_PrintRoutine = e66_PrintFunction*;

inline constexpr int32_t kDecode = 0;
inline constexpr int32_t kEncode = 1;

struct e66_RepcodeInfo {
  int32_t code;
  int32_t repcodeClass;
  int32_t version;       // RP66 version that defines the code
  int32_t swapOnly;      // one element is its scalars in big-endian order
  int32_t externalSize;  // 0: the length varies
  int32_t nativeSize;
  int32_t maxExternalSize;  // longest variable-length element where one is set
  int32_t isString;         // IDENT, ASCII, UNITS
  int32_t deepCopy;         // a value owns storage a copy must duplicate
  e66_CopyRoutine copy;
  e66_FreeRoutine free;
  e66_CodecRoutine codec;
  e66_ConverterRoutine convert;
  e66_PrintRoutine print;
  int32_t nativeType;
  int32_t category;
};

// The record of a code; the NOREPCODE record outside 0 to 42.
const e66_RepcodeInfo& repcode_info(int32_t code);
inline bool e66_IsValidRepcode(int32_t code) { return code >= 0 && code < kRepcodeCount; }

// Names and classes. The texts are constant; null where stated.
const char* e66_RepcodeText(e66_Root* ctx, int32_t code);        // null outside 0 to 42
const char* e66_RepcodeName(e66_Root* ctx, int32_t code);        // the same
const char* e66_ClassText(e66_Root* ctx, int32_t repcodeClass);  // null outside 0 to 15
const char* e66_RepcodeClassName(e66_Root* ctx, int32_t code);
int32_t e66_ClassCode(e66_Root* ctx, const char* text);    // -1: none
int32_t e66_RepcodeCode(e66_Root* ctx, const char* text);  // -1: none
int32_t e66_IsRepcodeOfClass(e66_Root* ctx, const char* classText, int32_t code);

// Fields of one code's record.
int32_t e66_ExternalSize(e66_Root* ctx, int32_t code);
int32_t e66_MaxExternalSize(e66_Root* ctx, int32_t code);
int32_t e66_NativeSize(e66_Root* ctx, int32_t code);
int32_t e66_ValueCategory(e66_Root* ctx, int32_t code);
int32_t e66_IsSwapOnly(e66_Root* ctx, int32_t code);
int32_t e66_IsStringRepcode(e66_Root* ctx, int32_t code);

// 1 when both codes have the same class, or one is FSING1 and the other of
// NUMBER_CLASS.
int32_t e66_SameRepcodeClass(e66_Root* ctx, int32_t a, int32_t b);
// 0 when a plain copy turns values of a into values of b: the same native
// type and neither is FSING1.
int32_t e66_NeedsConversion(e66_Root* ctx, int32_t a, int32_t b);

// Reverses in place the byte order of each scalar of `count` elements:
// pairs and triples scalar by scalar, a DTIME as one 8-byte unit; the
// 1-byte and variable-length codes are left alone.
void e66_SwapBytes(void* values, uint32_t count, int32_t code);
// The same into another array: `count` elements of `source` copied to
// `target` with their bytes reversed as e66_SwapBytes reverses them (the
// 1-byte and variable-length codes copied as they are, count times the
// external size). The arrays are the same or do not overlap.
void e66_CopySwapped(void* target, const void* source, uint32_t count, int32_t code);
// e66_CopySwapped's way for one code, worked out once for a caller that
// copies runs of it again and again (a frame's channels): each element is
// `units_per_element` units of `unit_bytes`, and `copy` copies `units` of
// them as e66_CopySwapped would (every code's units are of 1, 2, 4 or 8
// bytes). `copy` is null for the codes of no fixed size: nothing is copied.
struct e66_SwappedCopy {
  void (*copy)(void* target, const void* source, uint64_t units) = nullptr;
  uint32_t units_per_element = 0;
  uint32_t unit_bytes = 0;
};
e66_SwappedCopy e66_SwappedCopyOf(int32_t code);
// A few units of 4 or 8 bytes copied as e66_SwappedCopyOf's `copy` for that
// unit size copies them, inline: for runs so short (a frame's scalars) the
// call would cost several times the reversal.
inline void e66_CopyFewSwapped(uint8_t* target, const uint8_t* source, uint32_t units,
                               uint32_t unitBytes) {
  if (unitBytes == 8) {
    for (uint32_t k = 0; k < units; ++k) {
      uint64_t unit;
      std::memcpy(&unit, source + k * 8, 8);
      unit = __builtin_bswap64(unit);
      std::memcpy(target + k * 8, &unit, 8);
    }
    return;
  }
  for (uint32_t k = 0; k < units; ++k) {
    uint32_t unit;
    std::memcpy(&unit, source + k * 4, 4);
    unit = __builtin_bswap32(unit);
    std::memcpy(target + k * 4, &unit, 4);
  }
}

// The bytes of the one external element at `buffer`, of which `available`
// bytes are there. `whole` 0 leaves the length field out for the texts and
// BINARY (and the value for TUNORM); records always count whole. `version`
// (1 or 2) decides the OBNAME copy number's form. 0 when a length field the
// answer depends on is not within the available bytes.
uint32_t e66_ExternalElementSize(e66_Root* ctx, const void* buffer, uint32_t available,
                                 int32_t code, int32_t whole, int32_t version);

// The number of scalars a value of `code` holds when a scalar converts into
// it: 1 for NUMBER_CLASS and STATUS, 2 for the pairs, 3 for the triples, 0
// for codes that take no scalar conversion.
int32_t repcode_multiplicity(int32_t code);

}  // namespace framesrv
