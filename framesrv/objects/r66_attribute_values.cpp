// The attribute's values: the store, the element operations, following
// references, attribute references, and the check pass of a set's writing.

#include <algorithm>
#include <cstring>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_print.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_value_array.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

const unsigned char* element_at(const void* values, int32_t code, uint64_t index) {
  return static_cast<const unsigned char*>(values) + index * native_size(code);
}

// The elements of `old` (`readable` of them, of code) that an element
// operation keeps, copied whole: those before `before` to the front of
// the new array, those from `from` on to `to` and behind.
void keep_elements(e66_Root* ctx, const r66_ValueArray& fresh, const void* old, int32_t code,
                   uint32_t readable, uint32_t before, uint64_t from, uint64_t to) {
  e66_CopyValues(ctx, fresh.at(0), old, code, std::min(before, readable), 1);
  if (readable > from) {
    e66_CopyValues(ctx, fresh.at(to), element_at(old, code, from), code,
                   static_cast<uint32_t>(readable - from), 1);
  }
}

// Values held in code `held` may be read as values of `code`: they share
// a native form, or no code says what they are (the readers refuse code 0).
bool readable_as(int32_t held, int32_t code) {
  return code == NOREPCODE || same_native_form(held, code);
}

// The attribute takes the new array over, as its own, with that count
// (0: the count it has).
void take_elements(r66_Attribute& attribute, r66_ValueArray& fresh, int32_t code, uint32_t count) {
  const uint32_t held = fresh.count();
  void* taken = fresh.release();
  attribute.PutValues(taken, code, count, 1, 1);
  e66_FreeValuesIfAdopting(&attribute, taken, code, held);
}

}  // namespace

void r66_Attribute::release_value() {
  void* const held = held_value();
  if (fields_.owned != 0 && held != nullptr) {
    if (fields_.out_of_line != 0) {
      e66_FreeValues(this, held, held_code_, held_count_);
    } else if (e66_IsStringRepcode(this, held_code_) != 0) {
      e66_FreeValues(this, *static_cast<char**>(held), held_code_, 0);
    }
  }
  forget_value();
  fields_.owned = 0;
}

void r66_Attribute::PutValues(void* values, int32_t code, uint32_t count, int32_t byReference,
                              int32_t adopt) {
  if (fields_.desc_valid == 0) fail_invalid();
  put_values(GetValueRepcode(), GetCount(), values, code, count, byReference, adopt);
}

void r66_Attribute::put_values(int32_t effective_code, uint32_t effective_count, void* values,
                               int32_t code, uint32_t count, int32_t byReference, int32_t adopt) {
  fields_.NotAbsent = 1;
  int32_t v = effective_code;
  uint32_t n = effective_count;
  // The value held put again stays: released, it would be gone.
  alignas(8) unsigned char again[sizeof held_.inline_bytes] = {};
  if (values != nullptr && values == held_value()) {
    if (fields_.inline_held) {
      std::memcpy(again, held_.inline_bytes, sizeof again);
      values = again;
    }
    forget_value();
    fields_.owned = 0;
  }
  release_value();
  if (code != NOREPCODE) {
    fields_.ValueRepcodeDefault = 0;
    fields_.ValueRepcode = static_cast<e66_Repcode>(code);
    v = code;
  }
  if (count != 0 || values == nullptr) {
    fields_.CountDefault = 0;
    fields_.Count = count;
    n = count;
  }
  fields_.out_of_line =
      byReference != 0 || n > 1 || native_size(v) > sizeof held_.inline_bytes ? 1 : 0;
  fields_.owned = adopt != 0;
  held_code_ = v;
  held_count_ = n;
  if (values == nullptr) {
    forget_value();
  } else if (fields_.out_of_line != 0) {
    held_.array = values;
    fields_.inline_held = false;
    if (adopt != 0) e66_AdoptValue(this, values, v);
  } else {
    std::memset(held_.inline_bytes, 0, sizeof held_.inline_bytes);
    fields_.inline_held = true;
    e66_CopyValues(this, held_.inline_bytes, values, v, n, 0);
  }
  fields_.ValueAbsent = 0;
  ForwardStateToSuper(kStateChanged);
}

void* r66_Attribute::GetOwnValues() const { return own_values_as(GetValueRepcode()); }

void* r66_Attribute::own_values_as(int32_t value_code) const {
  if (fields_.desc_valid == 0 || fields_.ValueAbsent != 0 || fields_.NotAbsent == 0) return nullptr;
  // Values are read as native values of the value code: bytes held in
  // another native form (the code changed since they were put) are no value.
  void* const held = held_value();
  if (held != nullptr && !readable_as(held_code_, value_code)) return nullptr;
  return held;
}

void* r66_Attribute::GetOwnValuesRef() {
  void* values = GetOwnValues();
  if (values != nullptr && fields_.owned != 0) e66_AdoptValue(this, values, GetValueRepcode());
  return values;
}

const r66_Attribute* r66_Attribute::value_holder() const {
  // An own value needs no search for the template attribute.
  const int32_t value_code = GetValueRepcode();
  if (own_values_as(value_code) != nullptr) return this;
  return value_holder_as(value_code, TemplateAttribute());
}

const r66_Attribute* r66_Attribute::value_holder_as(int32_t value_code,
                                                    const r66_Attribute* t) const {
  if (own_values_as(value_code) != nullptr) return this;
  if (fields_.NotAbsent == 0) return nullptr;
  // The template's value is read in this attribute's value code: held in
  // another native form, it is no value of this attribute (a text pointer
  // would be taken from a number's bytes, or eight-byte elements read from
  // an array of one-byte ones).
  if (t == nullptr || t->GetOwnValues() == nullptr || !readable_as(t->held_code_, value_code)) {
    return nullptr;
  }
  return t;
}

void* r66_Attribute::GetValues() const {
  const r66_Attribute* holder = value_holder();
  return holder != nullptr ? holder->GetOwnValues() : nullptr;
}

void* r66_Attribute::GetValuesRef() {
  auto* holder = const_cast<r66_Attribute*>(value_holder());
  return holder != nullptr ? holder->GetOwnValuesRef() : nullptr;
}

r66_Attribute::ValuesRead r66_Attribute::ReadableValuesRef() {
  const r66_Attribute* t = TemplateAttribute();
  ValuesRead read;
  read.code = ValueRepcodeWith(t);
  auto* holder = const_cast<r66_Attribute*>(value_holder_as(read.code, t));
  if (holder == nullptr) return read;
  read.values = holder->GetOwnValuesRef();
  read.count = std::min(CountWith(t), holder->held_count_);
  return read;
}

void r66_Attribute::TakeTemplateValue() {
  if (fields_.NotAbsent == 0 || GetOwnValues() != nullptr) return;
  const r66_Attribute* t = TemplateAttribute();
  if (t == nullptr) return;
  const void* values = t->GetOwnValues();
  const int32_t from = t->held_code_;
  const int32_t to = GetValueRepcode();
  const uint32_t count = std::min(GetCount(), t->ValueCount());
  if (values == nullptr || count == 0 || readable_as(from, to)) return;
  // Converted one element for one, the elements become this attribute's
  // own, in its code; its count stays as it was stated.
  const ConversionUnits units = conversion_units(from, to);
  if (conversion_supported(from, to) && units.source == 1 && units.target == 1) {
    r66_ValueArray fresh(this, to, count);
    uint32_t message = 0;
    if (e66_ConvertValues(this, values, fresh.get(), from, to, count, &message) != 0) {
      const PackedFields stated = fields_;
      take_elements(*this, fresh, to, count);
      fields_.CountDefault = stated.CountDefault;
      fields_.Count = stated.Count;
      return;
    }
  }
  char label[kLongestAttributeText + 1] = "";
  GetLabel(label);
  fields_.NotAbsent = 0;
  e66_Notify(this, R66::AttrTemplateValueNotConverted, label, e66_RepcodeName(this, to),
             e66_RepcodeName(this, from));
}

uint32_t r66_Attribute::readable_count() const {
  const r66_Attribute* holder = value_holder();
  return holder != nullptr ? std::min(GetCount(), holder->held_count_) : 0;
}

int32_t r66_Attribute::element_code(int32_t* code) const {
  auto* self = const_cast<r66_Attribute*>(this);
  int32_t held = GetValueRepcode();
  int32_t given = *code;
  if (held == NOREPCODE) {
    if (given == NOREPCODE) e66_Raise(self, R66::AttrNoRepcode);
    held = given;
  } else if (given == NOREPCODE) {
    given = held;
  } else if (e66_SameRepcodeClass(self, given, held) == 0) {
    e66_Raise(self, R66::AttrRepcodeMismatch);
  }
  // A pair made of two scalars, or two scalars of one pair, would not be
  // one element for one: the array would be read or written past its end.
  const ConversionUnits units = conversion_units(given, held);
  if (units.source != 1 || units.target != 1) e66_Raise(self, R66::AttrRepcodeMismatch);
  *code = given;
  return held;
}

void r66_Attribute::place_elements(void* at, const void* values, int32_t code, int32_t target,
                                   uint32_t k) {
  if (same_native_form(code, target)) {
    e66_CopyValues(this, at, values, target, k, 1);
    return;
  }
  // A conversion the engine cannot make would leave zeros for values.
  uint32_t message = 0;
  if (e66_ConvertValues(this, values, at, code, target, k, &message) == 0) {
    e66_Raise(this, R66::AttrRepcodeMismatch);
  }
}

void r66_Attribute::AppendValues(const void* values, int32_t code, uint32_t count) {
  if (values == nullptr || count == 0) return;
  if (fields_.desc_valid == 0) fail_invalid();
  const void* old = GetValues();
  const uint32_t n = old != nullptr ? GetCount() : 0;
  const uint32_t readable = old != nullptr ? readable_count() : 0;
  const int32_t c = element_code(&code);
  r66_ValueArray fresh(this, c, uint64_t{n} + count);
  keep_elements(this, fresh, old, c, readable, readable, readable, readable);
  place_elements(fresh.at(n), values, code, c, count);
  take_elements(*this, fresh, c, fresh.count());
}

void r66_Attribute::ReplaceValues(const void* values, int32_t code, uint32_t start,
                                  uint32_t count) {
  if (values == nullptr || count == 0) return;
  if (fields_.desc_valid == 0) fail_invalid();
  const uint32_t n = GetCount();
  if (uint64_t{start} + count > n)
    e66_Raise(this, R66::ElemOutOfRange, static_cast<int32_t>(start));
  const void* old = GetValues();
  const uint32_t readable = readable_count();
  const int32_t c = element_code(&code);
  r66_ValueArray fresh(this, c, n);
  const uint64_t after = uint64_t{start} + count;
  keep_elements(this, fresh, old, c, readable, start, after, after);
  place_elements(fresh.at(start), values, code, c, count);
  take_elements(*this, fresh, c, 0);
}

void r66_Attribute::InsertValues(const void* values, int32_t code, uint32_t index, uint32_t count) {
  if (values == nullptr || count == 0) return;
  if (fields_.desc_valid == 0) fail_invalid();
  const uint32_t n = GetCount();
  if (index > n) e66_Raise(this, R66::ElemOutOfRange, static_cast<int32_t>(index));
  const void* old = GetValues();
  const uint32_t readable = readable_count();
  const int32_t c = element_code(&code);
  r66_ValueArray fresh(this, c, uint64_t{n} + count);
  keep_elements(this, fresh, old, c, readable, index, index, uint64_t{index} + count);
  place_elements(fresh.at(index), values, code, c, count);
  take_elements(*this, fresh, c, fresh.count());
}

void r66_Attribute::DeleteValues(uint32_t start, uint32_t count) {
  if (fields_.desc_valid == 0) fail_invalid();
  const uint32_t n = GetCount();
  if (start == 0 && count == n) {
    PutValues(nullptr, NOREPCODE, 0, 1, 0);
    return;
  }
  if (count == 0) return;
  if (uint64_t{start} + count > n)
    e66_Raise(this, R66::ElemOutOfRange, static_cast<int32_t>(start));
  const int32_t c = GetValueRepcode();
  const void* old = GetValues();
  const uint32_t readable = readable_count();
  r66_ValueArray fresh(this, c, n - count);
  keep_elements(this, fresh, old, c, readable, start, uint64_t{start} + count, start);
  take_elements(*this, fresh, c, fresh.count());
}

r66_Object* r66_Attribute::ChaseObject(const char* setType, uint32_t index) {
  if (index >= GetCount()) e66_Raise(this, R66::ElemOutOfRange, static_cast<int32_t>(index));
  const void* values = GetValues();
  if (values == nullptr) return nullptr;
  const e66_Repcode code = GetValueRepcode();
  const char* type = nullptr;
  const e66_OBNAME* name = nullptr;
  switch (code) {
    case OBJREF: {
      const auto* reference = static_cast<const e66_OBJREF*>(values) + index;
      type = reference->type;
      name = &reference->name;
      break;
    }
    case OBNAME:
      type = setType;
      name = static_cast<const e66_OBNAME*>(values) + index;
      break;
    case ATTREF: {
      const auto* reference = static_cast<const e66_ATTREF*>(values) + index;
      type = reference->type;
      name = &reference->name;
      break;
    }
    default:
      e66_Raise(this, R66::AttrUnsupportedRepcode, static_cast<int32_t>(code));
  }
  // An element beyond those the value was given is no element.
  if (index >= readable_count()) return nullptr;
  r66_LogicalFile* file = LogicalFile();
  return file != nullptr ? file->FindObject(type, name) : nullptr;
}

r66_Attribute* r66_Attribute::ChaseAttribute(uint32_t index) {
  const e66_Repcode code = GetValueRepcode();
  if (code != ATTREF) e66_Raise(this, R66::AttrUnsupportedRepcode, static_cast<int32_t>(code));
  if (index >= GetCount()) e66_Raise(this, R66::ElemOutOfRange, static_cast<int32_t>(index));
  const void* values = GetValues();
  if (values == nullptr) return nullptr;
  r66_Object* object = ChaseObject(nullptr, index);
  if (object == nullptr) return nullptr;
  return object->FindAttributeQuiet(static_cast<const e66_ATTREF*>(values)[index].label);
}

void* r66_Attribute::MakeAttRef(void* out) {
  if (fields_.desc_valid == 0) fail_invalid();
  r66_Object* object = Object();
  // A template's attribute belongs to no object it could name.
  if (object == nullptr) e66_Raise(this, platform::kUtlGenericFailure);
  auto* reference = static_cast<e66_ATTREF*>(out);
  // The object's reference, in the texts out holds where they are large
  // enough (MakeObjRef's rule).
  e66_OBJREF object_reference{};
  if (reference != nullptr) {
    object_reference.type = reference->type;
    object_reference.name = reference->name;
  }
  object->MakeObjRef(&object_reference);
  if (reference == nullptr)
    reference = static_cast<e66_ATTREF*>(e66_AllocValues(this, ATTREF, 1, 0));
  reference->type = object_reference.type;
  reference->name = object_reference.name;
  char label[kLongestAttributeText + 1] = {};
  GetLabel(label);
  const size_t length = std::strlen(label);
  char* text = ensure_text(this, &reference->label, IDENT, length + 1);
  std::memcpy(text, label, length + 1);
  return reference;
}

void r66_Attribute::CheckValues() {
  if (fields_.desc_valid == 0) fail_invalid();
  try {
    const void* values = GetValues();
    if (values == nullptr) return;
    const e66_Repcode stored = GetRP66Repcode();
    const e66_Repcode held = GetValueRepcode();
    if (held == NOREPCODE || stored == NOREPCODE) e66_Raise(this, R66::AttrNoRepcodeForValue);
    if (held == ASCII || held == TASCII || held == BINARY) return;
    char scratch[1000];
    const uint32_t count = readable_count();
    for (uint32_t index = 0; index < count; ++index) {
      e66_PrintValue(this, element_at(values, held, index), held, 1, scratch, sizeof scratch, 0, 0);
    }
  } catch (const e66_Exception&) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
}

}  // namespace framesrv
