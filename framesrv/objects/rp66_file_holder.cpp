/*
 * Turns the typed value arrays of RP66 attributes into variants, texts, integers and floats, and
 * puts one value back from a variant. A read first takes the attribute's code, array and count,
 * then finds the element by a one-based index. Texts and most integers are copied straight from
 * the array, while the other codes mostly go through ValueToVariant. A missing or absent attribute
 * ends as an empty result, not as an error. Writing builds a whole new array and hands it to the
 * attribute. The only state these functions keep between calls is a short list of name texts.
 */
#include "framesrv/objects/rp66_file_holder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_texts.h"
#include "framesrv/objects/r66_value_array.h"
#include "framesrv/objects/rp66_functions.h"
#include "framesrv/objects/rp66_shared.h"

namespace framesrv {
namespace {

// One value converted into the code `target` (FSINGL, FDOUBL, SLONG): the
// first member of a pair or triple is the value itself.
template <typename T>
bool convert_one(const unsigned char* element, int32_t code, int32_t target, T& out) {
  // Only the leading float or double of a pair or triple is copied, so its bounds never reach the
  // result. Every other code is left to the engine's conversion.
  if (code == FSING1 || code == FSING2 || code == FDOUB1 || code == FDOUB2) {
    // (value, bound) or (value, lower, upper): the value comes first.
    if (code == FSING1 || code == FSING2) {
      float value = 0;
      // Copied as bytes because element is a plain byte pointer, which promises no alignment for a
      // float.
      std::memcpy(&value, element, sizeof value);
      out = static_cast<T>(value);
    } else {
      double value = 0;
      std::memcpy(&value, element, sizeof value);
      out = static_cast<T>(value);
    }
    return true;
  }
  uint32_t message = 0;
  // A zero from the engine means that out holds no usable value, so callers must test the result
  // first.
  return e66_ConvertValues(nullptr, element, &out, code, target, 1, &message) != 0;
}

const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

// An element of one of these codes is itself a character pointer, and the readers below rely on
// that when they copy a pointer out of the array.
bool is_text_code(int32_t code) { return code == IDENT || code == ASCII || code == UNITS; }

// The values of an attribute that is there and not absent: their code,
// array (null when it holds none) and count; false for any other.
bool present_values(r66_AttributeView attribute, int32_t* code, const void** values, uint32_t* count) {
  r66_Attribute::ValuesRead read;
  // On false the three outputs keep what the caller had in them, so they need a start value or
  // must not be looked at.
  if (!attribute.ReadPresentValues(&read)) return false;
  *code = read.code;
  *values = read.values;
  *count = read.count;
  return true;
}

// The integer at one-based index as ValueToVariant converts it, read as it
// is held: false for a code whose values are no integers, or a value an
// int32_t does not hold (those go through their variant).
bool integer_at(int32_t code, uint32_t index, const void* values, int32_t* out) {
  // The index must be at least 1, since 0 would wrap to the largest uint32_t. It is widened before
  // the multiplication so that the offset of a far element does not overflow: index 3 of two-byte
  // elements starts at byte 4.
  const unsigned char* element =
      static_cast<const unsigned char*>(values) + uint64_t{index - 1} * native_size(code);
  // The argument only picks the type. Being passed by value, it also serves as the aligned buffer
  // that the bytes are copied into.
  auto held = [element](auto value) {
    std::memcpy(&value, element, sizeof value);
    return value;
  };
  switch (code) {
    case SSHORT:
      *out = held(int8_t{});
      return true;
    case SNORM:
      *out = held(int16_t{});
      return true;
    case SLONG:
      *out = held(int32_t{});
      return true;
    case USHORT:
      *out = held(uint8_t{});
      return true;
    case UNORM:
      *out = held(uint16_t{});
      return true;
    case ULONG:
    case UVARI: {
      // 2147483647 is still taken here, while 2147483648 gives false and sends int_at through the
      // variant instead.
      const uint32_t value = held(uint32_t{});
      if (value > static_cast<uint32_t>(INT32_MAX)) return false;
      *out = static_cast<int32_t>(value);
      return true;
    }
    default:
      return false;
  }
}

// The value at one-based index as FirstInt reads it: 0 for none.
int32_t int_at(int32_t code, uint32_t index, const void* values) {
  if (values == nullptr) return 0;
  int32_t integer = 0;
  if (integer_at(code, index, values, &integer)) return integer;
  platform::Variant value;
  // The result is not tested: when nothing converts, value stays the empty variant it was made as,
  // and Rp66OleVarToInt decides the answer for that.
  pRp66File::ValueToVariant(code, index, values, value, nullptr);
  return Rp66OleVarToInt(value);
}

// The value at one-based index, any but a text's, as text_view_at reads
// it: an OBNAME's text, anything else through its variant, into room.
std::string_view other_value_text(int32_t code, uint32_t index, const void* values,
                                  std::string& room) {
  // A name is formatted straight from its three members, which spares building a variant only to
  // turn it back into text.
  if (code == OBNAME) {
    e66_OBNAME name{};
    std::memcpy(&name,
                static_cast<const unsigned char*>(values) + uint64_t{index - 1} * native_size(code),
                sizeof name);
    return obname_value_text(room, name.origin, name.copy, name.identifier);
  }
  platform::Variant value;
  pRp66File::ValueToVariant(code, index, values, value, nullptr);
  Rp66OleVarToCString(room, value);
  // The view refers to room's characters, so it lasts until room is written again or destroyed.
  return room;
}

// The value at one-based index as FirstText reads a text: a text's as it is
// held, without its trailing blanks (no copy made), anything else through
// its variant, into room; empty for none. Inline: a channel's LONG-NAME and
// UNITS are read here.
[[gnu::always_inline]] inline std::string_view text_view_at(int32_t code, uint32_t index,
                                                            const void* values, std::string& room) {
  if (values == nullptr) return {};
  if (is_text_code(code)) {
    const char* text = nullptr;
    // What is copied is the pointer held in the element. The characters stay where the attribute
    // keeps them, and the returned view points there.
    std::memcpy(&text,
                static_cast<const unsigned char*>(values) + uint64_t{index - 1} * sizeof text,
                sizeof text);
    const std::string_view whole = text_or_empty(text);
    // For "DEPT  " the last non-blank is at 3, so four characters remain. A text that is empty or
    // all blanks gives npos, and npos + 1 wraps to 0, which leaves an empty view.
    return whole.substr(0, whole.find_last_not_of(' ') + 1);
  }
  return other_value_text(code, index, values, room);
}

// Returns a copy because the view may refer to the local room, which ends with this call.
std::string text_at(int32_t code, uint32_t index, const void* values) {
  std::string room;
  return std::string(text_view_at(code, index, values, room));
}

}  // namespace

int32_t pRp66File::ValueToVariant(int32_t repcode, uint32_t index, const void* values,
                                  platform::Variant& out, int32_t* textLength) {
  // These checks must precede the pointer arithmetic below, which needs a real array, an index of
  // at least 1 and a code with a known element size.
  if (values == nullptr || index == 0 || !e66_IsValidRepcode(repcode)) return 0;
  const unsigned char* element =
      static_cast<const unsigned char*>(values) + uint64_t{index - 1} * native_size(repcode);
  switch (repcode) {
    case FSHORT:
    case FSINGL:
    case FSING1:
    case FSING2:
    case ISINGL:
    case VSINGL: {
      float value = 0;
      // Each case converts into a local first and sets out only after success, which is how out
      // stays unchanged when 0 is returned.
      if (!convert_one(element, repcode, FSINGL, value)) return 0;
      out = platform::Variant::r4(value);
      return 1;
    }
    case FDOUBL:
    case FDOUB1:
    case FDOUB2: {
      double value = 0;
      if (!convert_one(element, repcode, FDOUBL, value)) return 0;
      out = platform::Variant::r8(value);
      return 1;
    }
    case SSHORT:
    case SNORM:
    case SLONG:
    case USHORT:
    case UNORM:
    case ULONG:
    case UVARI: {
      int32_t value = 0;
      if (!convert_one(element, repcode, SLONG, value)) return 0;
      out = platform::Variant::i4(value);
      return 1;
    }
    case IDENT:
    case ASCII:
    case UNITS: {
      const char* text = nullptr;
      std::memcpy(&text, element, sizeof text);
      const std::string_view whole = text_or_empty(text);
      // Measured before the blanks go: "ABC  " reports 5 while the variant holds "ABC". A null
      // text counts as empty and reports 0.
      if (textLength != nullptr) *textLength = static_cast<int32_t>(whole.size());
      out = platform::Variant::text(without_trailing_blanks(whole));
      return 1;
    }
    case DTIME: {
      e66_DTIME date{};
      std::memcpy(&date, element, sizeof date);
      // The stored year counts from 1900, so 95 becomes 1995 before the date is built.
      const std::optional<double> ole = platform::ole_date(date.year + 1900, date.month, date.day,
                                                           date.hour, date.minute, date.second);
      if (!ole) return 0;
      out = platform::Variant::date(*ole);
      return 1;
    }
    case OBNAME: {
      e66_OBNAME name{};
      std::memcpy(&name, element, sizeof name);
      std::string room;
      out = platform::Variant::text(
          std::string(obname_value_text(room, name.origin, name.copy, name.identifier)));
      return 1;
    }
    case OBJREF: {
      e66_OBJREF reference{};
      std::memcpy(&reference, element, sizeof reference);
      // Blanks are trimmed twice: here from the type, which stands in the middle of the text, and
      // below from the finished text, whose end is the identifier. Null members are formatted as
      // empty texts.
      const std::string type = without_trailing_blanks(text_or_empty(reference.type));
      out = platform::Variant::text(without_trailing_blanks(format_text(
          kObjrefTextFormat, type.c_str(), static_cast<int32_t>(reference.name.origin),
          static_cast<int32_t>(reference.name.copy), text_or_empty(reference.name.identifier))));
      return 1;
    }
    default:
      return 0;
  }
}

int32_t pRp66File::GetValue(r66_Object* object, const char* label, int32_t* repcode,
                            std::string& units, platform::Variant& out, int32_t* textLength) {
  // The object must not be null. A label it does not have arrives as an empty view, which
  // AttributeValue answers with 0.
  return AttributeValue(object->ViewAttribute(label), repcode, &units, out, textLength);
}

int32_t pRp66File::AttributeValue(r66_AttributeView attribute, int32_t* repcode, std::string* units,
                                  platform::Variant& out, int32_t* textLength) {
  // out and textLength are reset before any check, but repcode and units keep the caller's values
  // for a missing or absent attribute. An attribute that is there but holds no value sets both and
  // still gives 0.
  out.clear();
  if (textLength != nullptr) *textLength = 0;
  if (!attribute || attribute.IsNotAbsent() == 0) return 0;
  if (units != nullptr) {
    // One character more than the longest text, for the terminating null.
    char text[kLongestAttributeText + 1] = "";
    attribute.GetUnits(text);
    *units = text;
  }
  const r66_Attribute::ValuesRead read = attribute.ReadableValuesRef();
  *repcode = read.code;
  if (read.count == 0) return 0;
  return ValueToVariant(read.code, 1, read.values, out, textLength);
}

int32_t pRp66File::GetAllValues(r66_Object* object, const char* label, int32_t* repcode,
                                std::string& units, std::vector<platform::Variant>& values) {
  values.clear();
  r66_AttributeView attribute = object->ViewAttribute(label);
  if (!attribute || attribute.IsNotAbsent() == 0) return 0;
  char text[kLongestAttributeText + 1] = "";
  attribute.GetUnits(text);
  units = text;
  const r66_Attribute::ValuesRead read = attribute.ReadableValuesRef();
  *repcode = read.code;
  // An attribute that is present without values gives an empty list and still 1, where
  // AttributeValue gives 0.
  values.resize(read.count);
  for (uint32_t index = 1; index <= read.count; ++index) {
    // A failed conversion is passed over so that each variant keeps the position of its value: the
    // third value is always at values[2].
    ValueToVariant(read.code, index, read.values, values[index - 1], nullptr);
  }
  return 1;
}

int32_t pRp66File::PutValue(r66_Object* object, const char* label, const platform::Variant& value,
                            int32_t textLength) {
  r66_Attribute* attribute = object->FindAttributeQuiet(label);
  if (attribute == nullptr || attribute->IsNotAbsent() == 0) return 0;
  r66_AttrDesc desc;
  // Read before anything is changed, because its default flags decide at the end how the code and
  // count are passed to PutValues.
  attribute->GetDesc(&desc);
  const int32_t code = attribute->GetValueRepcode();
  // NOREPCODE stays only for a text, and the test further down uses it to tell a text from the
  // three numeric types.
  int32_t from = NOREPCODE;
  switch (value.type()) {
    case platform::VT_I4:
      from = SLONG;
      break;
    case platform::VT_R4:
      from = FSINGL;
      break;
    case platform::VT_R8:
      from = FDOUBL;
      break;
    case platform::VT_BSTR:
      // A text goes only into an attribute whose code holds strings; none is parsed into a number.
      if (e66_IsStringRepcode(attribute, code) == 0) return 0;
      break;
    default:
      return 0;
  }
  // The attribute gets a new array of its own, its first value replaced and
  // the others kept: a single value put under a larger count would be read
  // past its end.
  const uint32_t count = std::max<uint32_t>(1, attribute->GetCount());
  r66_ValueArray fresh(attribute, code, count);
  auto* first = static_cast<unsigned char*>(fresh.get());
  // The stated count can exceed the number of values really held, and copying by the count would
  // then read past the old array. With a count of 4 and 2 values held, only the second value is
  // copied.
  const uint32_t kept = std::min(count, attribute->ValueCount());
  if (kept > 1) {
    e66_CopyValues(attribute, first + native_size(code),
                   static_cast<const unsigned char*>(attribute->GetValues()) + native_size(code),
                   code, kept - 1, 1);
  }
  if (from == NOREPCODE) {
    // Exactly textLength characters: cut, or padded with blanks.
    const auto length = static_cast<std::size_t>(std::max(0, textLength));
    // With textLength 4, "ABCDEF" is stored as "ABCD" and "AB" as "AB" with two blanks. A negative
    // length is taken as 0 and stores an empty text.
    std::string text = value.text().substr(0, length);
    text.resize(length, ' ');
    // The element of a text is a pointer, so only the address of the new block goes into the
    // array, not the characters.
    char* block = engine_text(attribute, text);
    std::memcpy(first, &block, sizeof block);
  } else {
    // All three forms are prepared because the engine takes an untyped pointer, and what it points
    // to must match the code in from.
    const int32_t integer = value.integer();
    const float single = static_cast<float>(value.real());
    const double real = value.real();
    const void* source = from == SLONG    ? static_cast<const void*>(&integer)
                         : from == FSINGL ? static_cast<const void*>(&single)
                                          : static_cast<const void*>(&real);
    uint32_t message = 0;
    // source points at exactly one value, so a conversion that takes more than one source unit is
    // refused before the engine could read past it. Leaving here keeps the attribute's old values,
    // since PutValues has not been called yet.
    if (!conversion_supported(from, code) || conversion_units(from, code).source != 1 ||
        e66_ConvertValues(attribute, source, first, from, code, 1, &message) == 0) {
      return 0;
    }
  }
  // 0 is passed when the count was a default and has not changed. An attribute with count 0 now
  // holds one value, so 1 differs from its count and is stated.
  const uint32_t count_given = desc.CountDefault != 0 && attribute->GetCount() == count ? 0 : count;
  attribute->PutValues(fresh.get(), desc.RP66RepcodeDefault == 0 ? code : NOREPCODE, count_given, 1,
                       1);
  // The attribute holds the array from here on, so fresh must let go of it before its own end.
  fresh.release();
  return 1;
}

std::string pRp66File::FirstText(r66_Object* object, const char* label) {
  return FirstText(object->ViewAttribute(label));
}

int32_t pRp66File::FirstInt(r66_Object* object, const char* label) {
  return FirstInt(object->ViewAttribute(label));
}

std::string pRp66File::FirstText(r66_AttributeView attribute) {
  std::string room;
  // Copied before room goes out of scope, since the view may refer to it.
  return std::string(FirstTextView(attribute, room));
}

std::string_view pRp66File::FirstTextView(r66_AttributeView attribute, std::string& room) {
  int32_t code = 0;
  const void* values = nullptr;
  uint32_t count = 0;
  if (!present_values(attribute, &code, &values, &count) || count == 0) return {};
  return text_view_at(code, 1, values, room);
}

std::string_view pRp66File::FirstTextView(r66_AttributeView attribute, std::string& room,
                                          bool* lasting) {
  *lasting = false;
  int32_t code = 0;
  const void* values = nullptr;
  uint32_t count = 0;
  // The null test is made here, though text_view_at has one too, so that lasting is not set for a
  // text that does not exist.
  if (!present_values(attribute, &code, &values, &count) || count == 0 || values == nullptr) {
    return {};
  }
  // lasting stays false here, because a text made in room is lost as soon as room is used again.
  if (!is_text_code(code)) return other_value_text(code, 1, values, room);
  *lasting = attribute.IsHeld();
  return text_view_at(code, 1, values, room);
}

int32_t pRp66File::FirstInt(r66_AttributeView attribute) {
  int32_t code = 0;
  const void* values = nullptr;
  uint32_t count = 0;
  if (!present_values(attribute, &code, &values, &count) || count == 0) return 0;
  return int_at(code, 1, values);
}

void pRp66File::ReadNumbers(r66_AttributeView attribute, std::vector<uint32_t>& numbers) {
  numbers.clear();
  int32_t code = 0;
  const void* values = nullptr;
  uint32_t count = 0;
  // numbers is already empty at this point, so a missing attribute cannot leave the numbers of the
  // one read before it.
  if (!present_values(attribute, &code, &values, &count)) return;
  // Appended rather than sized and written over: a DIMENSION mostly holds
  // one number, and the vector is mostly reused with room for it.
  numbers.reserve(count);
  for (uint32_t index = 1; index <= count; ++index) {
    // Every value takes a place, even one that is no integer. A negative one wraps in the cast: -1
    // becomes 4294967295.
    numbers.push_back(static_cast<uint32_t>(int_at(code, index, values)));
  }
}

bool pRp66File::PresentValues(r66_AttributeView attribute, r66_Attribute::ValuesRead* read) {
  return present_values(attribute, &read->code, &read->values, &read->count);
}

std::string_view pRp66File::TextViewAt(const r66_Attribute::ValuesRead& read, uint32_t index,
                                       std::string& room) {
  // The index is not checked against read.count, so the caller must stay within 1 to count, and
  // the attribute must still hold the values that were read.
  return text_view_at(read.code, index, read.values, room);
}

std::vector<std::string> pRp66File::Texts(r66_AttributeView attribute) {
  int32_t code = 0;
  const void* values = nullptr;
  uint32_t count = 0;
  std::vector<std::string> texts;
  if (!present_values(attribute, &code, &values, &count)) return texts;
  texts.reserve(count);
  // A value without a text adds an empty string, so positions still match those in the attribute.
  for (uint32_t index = 1; index <= count; ++index) texts.push_back(text_at(code, index, values));
  return texts;
}

float pRp66File::FirstFloat(r66_Object* object, const char* label, std::string& units) {
  return FirstFloat(object->ViewAttribute(label), units);
}

float pRp66File::FirstFloat(r66_AttributeView attribute, std::string& units) {
  int32_t code = 0;
  platform::Variant value;
  // The result is not needed: without a value the variant is empty, and the float is made from
  // that. units keeps the caller's text when the attribute is missing or absent.
  AttributeValue(attribute, &code, &units, value, nullptr);
  return Rp66OleVarToFloat(value);
}

std::vector<platform::Variant> pRp66File::AllValues(r66_Object* object, const char* label) {
  int32_t code = 0;
  std::string units;
  std::vector<platform::Variant> values;
  GetAllValues(object, label, &code, units, values);
  return values;
}

// Searches at most 16 kept names and drops the one added first when a new one finds the list full;
// a hit does not move a name back. The returned reference holds only until a later call adds a
// name, because erasing and appending can move the strings in the vector.
const std::string& pRp66File::KeptNameText(const r66_NameRecord& name) {
  constexpr std::size_t kNamesKept = 16;
  for (const auto& [kept, text] : name_texts_) {
    if (kept.origin == name.origin && kept.copy == name.copy &&
        std::strcmp(kept.identifier, name.identifier) == 0) {
      return text;
    }
  }
  if (name_texts_.size() == kNamesKept) name_texts_.erase(name_texts_.begin());
  name_texts_.emplace_back(name, NameText(name));
  return name_texts_.back().second;
}

std::string pRp66File::NameText(const r66_NameRecord& name) {
  // The const_cast only fits the name to e66_OBNAME's member type. The view borrows the record's
  // characters and is used for this one call.
  const e66_OBNAME view{name.origin, name.copy, const_cast<char*>(name.identifier)};
  std::string text;
  MakeObnameStr(text, &view);
  return text;
}

}  // namespace framesrv
