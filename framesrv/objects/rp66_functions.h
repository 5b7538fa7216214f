#pragma once
// The API's value types and its free functions: codes mapped between the
// engine and the API, variants turned into plain values, object names into
// text, an attribute's values replaced by texts, and the callbacks the API
// installs in the engine. None of them throws, except PutAttribute, which lets an id of
// the attribute pass.

#include <cstdint>
#include <string>
#include <vector>

#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/export.h"
#include "platform/com/variant.h"

namespace framesrv {

struct e66_OBNAME;
class r66_LogicalFile;
class r66_Object;
class r66_RecordObject;
struct r66_SetDescriptor;

// The API's value types. Every exported class reports types in these, never
// in engine codes.
enum Rp66Repcode : int32_t {
  Rp66ULong = 0,
  Rp66SLong = 1,
  Rp66Float = 2,
  Rp66Double = 3,
  Rp66String = 4,
  Rp66Obname = 5,
  Rp66Objref = 6,
};
// What a channel whose engine code has no API type reports as its type.
inline constexpr Rp66Repcode kRp66NoType = static_cast<Rp66Repcode>(-1);

// origin, copy number and identifier as "2 0 GR" (an identifier of null is
// empty). The text keys the API's channel and frame look-ups.
FRAMESRV_API void MakeObnameStr(std::string& text, const e66_OBNAME* name);
// The engine's name of a code ("FDOUBL"); empty outside 0 to 42.
FRAMESRV_API void Rp66GetRepcodeStr(std::string& text, int32_t code);

// I2 sign-extended, I4, UI1, R4 and R8 truncated toward zero; any other
// type 0. (A text is never parsed.)
FRAMESRV_API int32_t Rp66OleVarToInt(const platform::Variant& v);
// The same five types converted; any other type 0.0.
FRAMESRV_API float Rp66OleVarToFloat(const platform::Variant& v);
FRAMESRV_API double Rp66OleVarToDouble(const platform::Variant& v);
// The text of a text variant; any other type empty (numbers are never
// formatted).
FRAMESRV_API void Rp66OleVarToCString(std::string& text, const platform::Variant& v);

// The API type of an engine code: floats, doubles, signed and unsigned
// integers, texts (IDENT, ASCII, UNITS), OBNAME and OBJREF. Any other code
// leaves out as it was.
FRAMESRV_API void E66RepcodeToRp66(Rp66Repcode& out, e66_Repcode code);
// FSINGL, FDOUBL, SLONG, ULONG, ASCII, OBNAME, OBJREF for the seven API
// types; any other value leaves out as it was.
FRAMESRV_API void Rp66RepcodeToE66(e66_Repcode& out, Rp66Repcode type);

// Replaces every value of the object's attribute `label` by the texts of
// values, as ASCII (an empty list leaves the attribute present without
// values): 1, or 0 when the object has no such attribute.
FRAMESRV_API int32_t PutAttribute(r66_Object* object, const char* label,
                                  const std::vector<platform::Variant>& values);

// The set filter that Rp66File::FilterForSets installs: 1 when the set's
// type is one of the accepted types (userData: the file's set of them).
FRAMESRV_API int32_t QualifySet(r66_LogicalFile* file, r66_SetDescriptor* descriptor,
                                void* userData);
// The arrival callbacks of Rp66File::StartSumIflrSize; total is a
// uint32_t counter. A frame type adds its record length and answers its
// read-ahead flag; the catch-all and encrypted-record objects add theirs
// and answer 0. Neither reads the modifier.
FRAMESRV_API int32_t SumKnownIflrSize(r66_RecordObject* record, int32_t modifier, void* total);
FRAMESRV_API int32_t SumIflrSize(r66_RecordObject* record, int32_t modifier, void* total);

}  // namespace framesrv
