// The typed accessors of both families, generated from the code tables of
// r66_typed_access.h.

#include "framesrv/objects/r66_typed_access.h"

#include <cstring>

#include "framesrv/engine/e66_msg.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_set_member.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// Values of another code than the accessor's are refused; no value is
// no check.
void check_code(r66_Attribute& attribute, const void* values, int32_t code) {
  // The codes must be equal; nothing is converted between them, not even between two integer
  // codes. GetValueRepcode is asked for a value of the attribute's own and for one taken from
  // elsewhere alike.
  if (values != nullptr && attribute.GetValueRepcode() != code) {
    e66_Raise(&attribute, platform::kUtlGenericFailure);
  }
}

// The first element, widened to what the getter answers (the type's zero
// without a value).
template <typename Value, typename Native>
Value first_element(r66_Attribute& attribute, const void* values, int32_t code) {
  // The caller can't tell this zero from a stored zero, so one who needs the difference has to
  // look at the values themselves. The code is not compared in this case.
  if (values == nullptr) return Value{};
  check_code(attribute, values, code);
  Native element;
  // Copied by bytes because values is untyped and need not be aligned for Native. Exactly
  // sizeof(Native) bytes are read, so the code table must pair each code with the type its values
  // are stored in. Further elements are ignored.
  std::memcpy(&element, values, sizeof element);
  return static_cast<Value>(element);
}

// One element of the code, copied into the attribute; the code and count
// passed only where they change.
template <typename Native>
void put_element(r66_Attribute& attribute, int32_t code, Native element) {
  // A 0 for code or count means that it stays as it is. For an attribute that has this code and a
  // count of 4, the call passes 0 for the code and 1 for the count; with a count of 1 already, it
  // passes 0 for both. element is this function's own parameter, so its address is good only until
  // the function returns.
  attribute.PutValues(&element, attribute.GetValueRepcode() == code ? 0 : code,
                      attribute.GetCount() == 1 ? 0 : 1, 0, 1);
}

// Hands back the pointer it was given, typed but not copied, and null stays null. The number of
// elements isn't part of the answer; a caller takes it from GetCount.
template <typename Native>
Native* checked_array(r66_Attribute& attribute, void* values, int32_t code) {
  check_code(attribute, values, code);
  return static_cast<Native*>(values);
}

// Replaces the whole array, where put_element always leaves one element. If the attribute holds 3
// elements, putting 3 passes 0 for the count and putting 5 passes 5.
template <typename Native>
void put_array(r66_Attribute& attribute, int32_t code, Native* values, uint32_t count) {
  attribute.PutValues(values, attribute.GetValueRepcode() == code ? 0 : code,
                      attribute.GetCount() == count ? 0 : count, 1, 1);
}

// Here count is the number of elements added, not the resulting total, so it is passed on as it is
// and never compared with GetCount. Only the code is reduced to 0 when the attribute already has
// it.
template <typename Native>
void append_array(r66_Attribute& attribute, int32_t code, Native const* values, uint32_t count) {
  attribute.AppendValues(values, attribute.GetValueRepcode() == code ? 0 : code, count);
}

}  // namespace

// CODE serves twice: pasted into the method names and passed as the value that check_code
// compares. For a code X this defines GetX, GetOwnX and PutX on r66_Attribute and the same three
// on SetMember. Value is the type callers see and Native the stored one; Put casts down to Native,
// so a value outside its range does not survive unchanged. The SetMember forms look the label up
// on each call, so repeated access is cheaper through the attribute itself.
#define R66_DEFINE_SCALAR_ACCESSORS(CODE, Value, Native)                                      \
  Value r66_Attribute::Get##CODE() {                                                          \
    return first_element<Value, Native>(*this, GetValues(), CODE);                            \
  }                                                                                           \
  Value r66_Attribute::GetOwn##CODE() {                                                       \
    return first_element<Value, Native>(*this, GetOwnValues(), CODE);                         \
  }                                                                                           \
  void r66_Attribute::Put##CODE(Value value) {                                                \
    put_element<Native>(*this, CODE, static_cast<Native>(value));                             \
  }                                                                                           \
  Value SetMember::Get##CODE(const char* label) { return FindAttribute(label)->Get##CODE(); } \
  Value SetMember::GetOwn##CODE(const char* label) {                                          \
    return FindAttribute(label)->GetOwn##CODE();                                              \
  }                                                                                           \
  void SetMember::Put##CODE(const char* label, Value value) {                                 \
    FindAttribute(label)->Put##CODE(value);                                                   \
  }

// Defines twelve methods for each code, six on each class. The Ref and plain getters differ only
// in which value getter they call; check and cast are the same. There is no Value type here
// because callers work on the stored elements directly, without widening. Inside either macro a
// line comment would swallow the lines after it, since the backslashes join them first.
#define R66_DEFINE_ARRAY_ACCESSORS(CODE, Native)                                                 \
  Native* r66_Attribute::Get##CODE##ArrayRef() {                                                 \
    return checked_array<Native>(*this, GetValuesRef(), CODE);                                   \
  }                                                                                              \
  Native* r66_Attribute::GetOwn##CODE##ArrayRef() {                                              \
    return checked_array<Native>(*this, GetOwnValuesRef(), CODE);                                \
  }                                                                                              \
  Native* r66_Attribute::Get##CODE##Array() {                                                    \
    return checked_array<Native>(*this, GetValues(), CODE);                                      \
  }                                                                                              \
  Native* r66_Attribute::GetOwn##CODE##Array() {                                                 \
    return checked_array<Native>(*this, GetOwnValues(), CODE);                                   \
  }                                                                                              \
  void r66_Attribute::Put##CODE##Array(Native* values, uint32_t count) {                         \
    put_array<Native>(*this, CODE, values, count);                                               \
  }                                                                                              \
  void r66_Attribute::Append##CODE##Array(Native const* values, uint32_t count) {                \
    append_array<Native>(*this, CODE, values, count);                                            \
  }                                                                                              \
  Native* SetMember::Get##CODE##ArrayRef(const char* label) {                                    \
    return FindAttribute(label)->Get##CODE##ArrayRef();                                          \
  }                                                                                              \
  Native* SetMember::GetOwn##CODE##ArrayRef(const char* label) {                                 \
    return FindAttribute(label)->GetOwn##CODE##ArrayRef();                                       \
  }                                                                                              \
  Native* SetMember::Get##CODE##Array(const char* label) {                                       \
    return FindAttribute(label)->Get##CODE##Array();                                             \
  }                                                                                              \
  Native* SetMember::GetOwn##CODE##Array(const char* label) {                                    \
    return FindAttribute(label)->GetOwn##CODE##Array();                                          \
  }                                                                                              \
  void SetMember::Put##CODE##Array(const char* label, Native* values, uint32_t count) {          \
    FindAttribute(label)->Put##CODE##Array(values, count);                                       \
  }                                                                                              \
  void SetMember::Append##CODE##Array(const char* label, Native const* values, uint32_t count) { \
    FindAttribute(label)->Append##CODE##Array(values, count);                                    \
  }

// Each table calls the macro once per code, with its columns in the order of the macro's
// parameters. A code added to a table gets its definitions here, but both classes must also
// declare the methods, or this does not compile. The macros use the helpers above, so the
// expansion has to stay below them.
R66_SCALAR_ACCESSOR_CODES(R66_DEFINE_SCALAR_ACCESSORS)
R66_ARRAY_ACCESSOR_CODES(R66_DEFINE_ARRAY_ACCESSORS)

}  // namespace framesrv
