/*
 * The numeric conversions share two predicates that sort a variant into integer, real or neither,
 * so an unsupported type ends as zero and not as an error. PutAttribute builds on the text
 * conversion: it fills an engine array with one text per variant and hands that array to the
 * attribute. The callbacks at the end keep no state of their own; what they test or add to arrives
 * through an untyped pointer, whose real type the installer must match.
 */
#include "framesrv/objects/rp66_functions.h"

#include <cmath>
#include <cstring>
#include <set>

#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_iflr.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/r66_value_array.h"
#include "framesrv/objects/rp66_shared.h"

namespace framesrv {

namespace {

bool holds_integer(const platform::Variant& v) {
  return v.type() == platform::VT_I2 || v.type() == platform::VT_I4 || v.type() == platform::VT_UI1;
}

bool holds_real(const platform::Variant& v) {
  return v.type() == platform::VT_R4 || v.type() == platform::VT_R8;
}

}  // namespace

// The name itself must not be null, since its fields are read unconditionally.
void MakeObnameStr(std::string& text, const e66_OBNAME* name) {
  text = obname_text(name->origin, name->copy, name->identifier);
}

void Rp66GetRepcodeStr(std::string& text, int32_t code) {
  // The look-up can answer null, which must not be assigned to a std::string.
  const char* name = e66_RepcodeName(nullptr, code);
  text = name != nullptr ? name : "";
}

int32_t Rp66OleVarToInt(const platform::Variant& v) {
  // Integers return directly; only reals go through the truncation, so an R8 of -2.7 gives -2.
  if (holds_integer(v)) return v.integer();
  return holds_real(v) ? truncate_to_int(v.real()) : 0;
}

double Rp66OleVarToDouble(const platform::Variant& v) {
  if (holds_integer(v)) return v.integer();
  return holds_real(v) ? v.real() : 0.0;
}

float Rp66OleVarToFloat(const platform::Variant& v) {
  // Passing through double keeps an I4 exact until this cast, which then rounds: 16777217 becomes
  // 16777216.0f.
  return static_cast<float>(Rp66OleVarToDouble(v));
}

void Rp66OleVarToCString(std::string& text, const platform::Variant& v) {
  text = v.type() == platform::VT_BSTR ? v.text() : std::string();
}

// Several engine codes share one API type, so Rp66RepcodeToE66 need not lead back to the same
// code: UNORM becomes Rp66ULong, which becomes ULONG.
void E66RepcodeToRp66(Rp66Repcode& out, e66_Repcode code) {
  switch (code) {
    case FSHORT:
    case FSINGL:
    case FSING1:
    case FSING2:
    case ISINGL:
    case VSINGL:
      out = Rp66Float;
      break;
    case FDOUBL:
    case FDOUB1:
    case FDOUB2:
      out = Rp66Double;
      break;
    case SSHORT:
    case SNORM:
    case SLONG:
      out = Rp66SLong;
      break;
    case USHORT:
    case UNORM:
    case ULONG:
    case UVARI:
      out = Rp66ULong;
      break;
    case IDENT:
    case ASCII:
    case UNITS:
      out = Rp66String;
      break;
    case OBNAME:
      out = Rp66Obname;
      break;
    case OBJREF:
      out = Rp66Objref;
      break;
    default:
      // The caller must have set out beforehand, or it stays without a meaningful value for such a
      // code.
      break;
  }
}

void Rp66RepcodeToE66(e66_Repcode& out, Rp66Repcode type) {
  switch (type) {
    case Rp66ULong:
      out = ULONG;
      break;
    case Rp66SLong:
      out = SLONG;
      break;
    case Rp66Float:
      out = FSINGL;
      break;
    case Rp66Double:
      out = FDOUBL;
      break;
    case Rp66String:
      out = ASCII;
      break;
    case Rp66Obname:
      out = OBNAME;
      break;
    case Rp66Objref:
      out = OBJREF;
      break;
    default:
      break;
  }
}

int32_t PutAttribute(r66_Object* object, const char* label,
                     const std::vector<platform::Variant>& values) {
  r66_Attribute* attribute = object->FindAttributeQuiet(label);
  if (attribute == nullptr) return 0;
  // ASCII is passed only when the attribute has another code now; one that is ASCII already gets
  // NOREPCODE.
  const int32_t code = attribute->GetValueRepcode() != ASCII ? ASCII : NOREPCODE;
  const auto count = static_cast<uint32_t>(values.size());
  if (count == 0) {
    // No values: the attribute keeps no array and counts none (a count left
    // unchanged over an empty array would be read past its end).
    attribute->PutValues(nullptr, code, 0, 0, 0);
    return 1;
  }
  r66_ValueArray texts(attribute, ASCII, count);
  auto** slots = static_cast<char**>(texts.get());
  for (uint32_t index = 0; index < count; ++index) {
    std::string text;
    // A variant that is no text still takes its slot, as an empty text, so the array has as many
    // elements as the list.
    Rp66OleVarToCString(text, values[index]);
    slots[index] = engine_text(attribute, text);
  }
  // The count is passed only when it differs: three texts over three present values pass 0, over
  // two they pass 3.
  attribute->PutValues(texts.get(), code, count != attribute->GetCount() ? count : 0, 1, 1);
  // Given up only after PutValues has returned, because the array is the attribute's from then on;
  // if an id leaves earlier, texts still holds it.
  texts.release();
  return 1;
}

int32_t SumKnownIflrSize(r66_RecordObject* record, int32_t, void* total) {
  // The cast is unchecked, so this callback may be installed for frame types only.
  auto* frame_type = static_cast<r66_Iflr*>(record);
  *static_cast<uint32_t*>(total) += static_cast<uint32_t>(frame_type->GetRecordLength());
  return frame_type->GetReadAhead();
}

int32_t SumIflrSize(r66_RecordObject* record, int32_t, void* total) {
  uint64_t length = 0;
  // The class is tested before each cast; a record of any other class adds 0.
  if (record->ClassId() == kClassCatchAllRecord) {
    length = static_cast<r66_CatchAllRecord*>(record)->GetRecordLength();
  } else if (record->ClassId() == kClassEncryptedRecord) {
    length = static_cast<r66_EncryptedRecord*>(record)->GetRecordLength();
  }
  *static_cast<uint32_t*>(total) += static_cast<uint32_t>(length);
  return 0;
}

int32_t QualifySet(r66_LogicalFile*, r66_SetDescriptor* descriptor, void* userData) {
  // The type must match an accepted one exactly, letter case included.
  const auto* accepted = static_cast<const std::set<std::string>*>(userData);
  return accepted->count(descriptor->type) != 0 ? 1 : 0;
}

}  // namespace framesrv
