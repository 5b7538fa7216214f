#pragma once
// The typed accessors: for each representation code, getters and puts whose
// values are of that code's native type, on an attribute (r66_Attribute) and
// by label on a template or object (SetMember). They add one thing to the
// untyped value operations: the check that the values really are of the
// code the accessor names (utilbase's generic failure otherwise; a getter
// checks only when there is a value). Getters never convert; an append
// converts into the attribute's code; a put makes its code the attribute's.
//
// Both families are generated from the two tables below (code, and the
// native type; the scalar group also the type a getter answers and a put
// takes), the bodies by templates in r66_typed_access.cpp. Per scalar code:
// Get<code>, GetOwn<code>, Put<code>. Per array code: Get<code>ArrayRef,
// GetOwn<code>ArrayRef, Get<code>Array, GetOwn<code>Array, Put<code>Array
// (the caller's array, from e66_AllocValues, is taken over) and
// Append<code>Array (the elements are copied). 17 x 3 + 42 x 6 = 303 each.
//
// A text put (IDENT, ASCII, UNITS) hands the attribute a text block from
// e66_AllocValues, which the attribute then owns: an IDENT is turned to
// upper case where it stands.

#include <array>
#include <cstdint>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_values.h"

namespace framesrv {

// The native forms of the pair and triple codes: (value, bound) or (value,
// lower, upper) intervals, (real, imaginary) complexes, float ratios.
using r66_FloatPair = std::array<float, 2>;
using r66_FloatTriple = std::array<float, 3>;
using r66_DoublePair = std::array<double, 2>;
using r66_DoubleTriple = std::array<double, 3>;

// The scalar group: code, what a getter answers and a put takes, the native
// type held (a put keeps the low-order bytes of an integer that does not
// fit it; a getter widens with the native type's sign).
#define R66_SCALAR_ACCESSOR_CODES(X) \
  X(FSHORT, float, float)            \
  X(FSINGL, float, float)            \
  X(ISINGL, float, float)            \
  X(VSINGL, float, float)            \
  X(FDOUBL, double, double)          \
  X(SSHORT, int32_t, int8_t)         \
  X(SNORM, int32_t, int16_t)         \
  X(SLONG, int32_t, int32_t)         \
  X(USHORT, int32_t, uint8_t)        \
  X(UNORM, int32_t, uint16_t)        \
  X(ULONG, uint32_t, uint32_t)       \
  X(UVARI, uint32_t, uint32_t)       \
  X(IDENT, char*, char*)             \
  X(ASCII, char*, char*)             \
  X(STATUS, int32_t, int8_t)         \
  X(UNITS, char*, char*)             \
  X(ORIGIN, uint32_t, uint32_t)

// The array group: every code 1 to 42 and its native type.
#define R66_ARRAY_ACCESSOR_CODES(X) \
  X(FSHORT, float)                  \
  X(FSINGL, float)                  \
  X(FSING1, r66_FloatPair)          \
  X(FSING2, r66_FloatTriple)        \
  X(ISINGL, float)                  \
  X(VSINGL, float)                  \
  X(FDOUBL, double)                 \
  X(FDOUB1, r66_DoublePair)         \
  X(FDOUB2, r66_DoubleTriple)       \
  X(CSINGL, r66_FloatPair)          \
  X(CDOUBL, r66_DoublePair)         \
  X(SSHORT, int8_t)                 \
  X(SNORM, int16_t)                 \
  X(SLONG, int32_t)                 \
  X(USHORT, uint8_t)                \
  X(UNORM, uint16_t)                \
  X(ULONG, uint32_t)                \
  X(UVARI, uint32_t)                \
  X(IDENT, char*)                   \
  X(ASCII, char*)                   \
  X(DTIME, e66_DTIME)               \
  X(ORIGIN, uint32_t)               \
  X(OBNAME, e66_OBNAME)             \
  X(OBJREF, e66_OBJREF)             \
  X(ATTREF, e66_ATTREF)             \
  X(STATUS, int8_t)                 \
  X(UNITS, char*)                   \
  X(RNORM, e66_RNORM)               \
  X(RLONG, e66_RLONG)               \
  X(ISNORM, int16_t)                \
  X(ISLONG, int32_t)                \
  X(IUNORM, uint16_t)               \
  X(IULONG, uint32_t)               \
  X(IRNORM, e66_RNORM)              \
  X(IRLONG, e66_RLONG)              \
  X(TIDENT, e66_TaggedText)         \
  X(TUNORM, e66_TUNORM)             \
  X(TASCII, e66_TaggedText)         \
  X(LOGICL, int8_t)                 \
  X(BINARY, e66_BINARY)             \
  X(FRATIO, r66_FloatPair)          \
  X(DRATIO, r66_DoublePair)

// The declarations, for a class body: on the attribute, and by label on a
// set member.
#define R66_DECLARE_SCALAR_ACCESSORS(CODE, Value, Native) \
  virtual Value Get##CODE();                              \
  virtual Value GetOwn##CODE();                           \
  virtual void Put##CODE(Value value);

#define R66_DECLARE_ARRAY_ACCESSORS(CODE, Native)                \
  virtual Native* Get##CODE##ArrayRef();                         \
  virtual Native* GetOwn##CODE##ArrayRef();                      \
  virtual Native* Get##CODE##Array();                            \
  virtual Native* GetOwn##CODE##Array();                         \
  virtual void Put##CODE##Array(Native* values, uint32_t count); \
  virtual void Append##CODE##Array(Native const* values, uint32_t count);

#define R66_DECLARE_MEMBER_SCALAR_ACCESSORS(CODE, Value, Native) \
  virtual Value Get##CODE(const char* label);                    \
  virtual Value GetOwn##CODE(const char* label);                 \
  virtual void Put##CODE(const char* label, Value value);

#define R66_DECLARE_MEMBER_ARRAY_ACCESSORS(CODE, Native)                            \
  virtual Native* Get##CODE##ArrayRef(const char* label);                           \
  virtual Native* GetOwn##CODE##ArrayRef(const char* label);                        \
  virtual Native* Get##CODE##Array(const char* label);                              \
  virtual Native* GetOwn##CODE##Array(const char* label);                           \
  virtual void Put##CODE##Array(const char* label, Native* values, uint32_t count); \
  virtual void Append##CODE##Array(const char* label, Native const* values, uint32_t count);

}  // namespace framesrv
