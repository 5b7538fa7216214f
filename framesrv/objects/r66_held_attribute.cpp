#include "framesrv/objects/r66_held_attribute.h"

#include <cassert>
#include <cstring>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_set_member.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
// Only values that come from the arena and that no hook hears of can be
// held: nothing releases them, and nobody is told of them later.
e66_ValueArena* r66_HeldAttribute::UsableArena(e66_ValueArena* arena) {
  if (arena == nullptr || e66_PlacedValueArena() != arena) return nullptr;
  e66_AllocHook alloc;
  if (e66_GetAllocHook(alloc).callback != nullptr || e66_HasAdoptHook(nullptr) != 0) return nullptr;
  return arena;
}

r66_HeldAttribute::Shape r66_HeldAttribute::Shape::Of(e66_Root* ctx, const r66_Attribute* t,
                                                      const f66_Component::Attribute& a) {
  Shape shape;
  shape.t = t;
  std::memcpy(shape.stated, &a.count_present, sizeof shape.stated);
  shape.stated_count = a.count_present != 0 ? a.count : 0;
  shape.stated_code = a.repcode_present != 0 ? a.repcode : 0;
  shape.value_only = shape.Fits(t, kValueOnlyAttribute);
  if (t == nullptr) return shape;
  // What the component states of its own; the rest is defaulted (count 1,
  // no code of its own, no units).
  r66_Attribute::PackedFields& fields = shape.fields;
  fields.Count = a.count_present != 0 ? a.count : 1;
  fields.CountDefault = a.count_present == 0;
  fields.RP66Repcode = a.repcode_present != 0 ? static_cast<int32_t>(a.repcode) : NOREPCODE;
  fields.RP66RepcodeDefault = a.repcode_present == 0;
  fields.UnitsDefault = a.units_present == 0;
  fields.ValueRepcode = NOREPCODE;
  fields.ValueRepcodeDefault = false;
  fields.desc_valid = true;
  // A value code not given is the effective stored code (PutDesc's rule);
  // a value without a code is left to the engine attribute.
  const e66_Repcode code = r66_Attribute::rp66_repcode_of(fields, t);
  if (code == NOREPCODE) return shape;
  fields.ValueRepcode = code;
  shape.count = r66_Attribute::count_of(fields, t);
  // As put_values leaves the attribute.
  fields.NotAbsent = true;
  fields.ValueAbsent = false;
  shape.code = code;
  shape.read_in_scratch = shape.count <= 1 && e66_NativeSize(ctx, code) <= 8;
  shape.adopt = shape.read_in_scratch && e66_IsStringRepcode(ctx, code) != 0;
  shape.wide = native_size(code) > sizeof r66_HeldAttribute::held.inline_bytes;
  shape.copy_is_bytes = e66_ReferenceCopyIsBytes(code);
  const e66_RepcodeInfo& info = repcode_info(code);
  shape.one_uvari = shape.count == 1 && shape.copy_is_bytes && code == UVARI;
  // An IDENT's copy is no copy of its bytes, but its reading is one text's.
  shape.one_text = shape.count == 1 &&
                   ((shape.copy_is_bytes && (code == ASCII || code == UNITS)) || code == IDENT);
  shape.one_byte = shape.count == 1 && shape.copy_is_bytes && info.swapOnly != 0 &&
                   info.externalSize == 1 && info.nativeSize == 1;
  // A value read in scratch is never counted anew nor by reference: it
  // stands in the record unless it is wide.
  shape.in_record = shape.read_in_scratch && !shape.wide;
  shape.in_record_fields = fields;
  shape.in_record_fields.owned = shape.adopt;
  shape.in_record_fields.inline_held = true;
  return shape;
}

void r66_HeldAttribute::read_apart(SetMember* parent, f66_StorageSet* from, const Shape& shape,
                                   e66_ValueArena* arena, r66_HeldAttribute* record) {
  const e66_Repcode code = shape.code;
  r66_ComponentValue value;
  r66_ReadOwnComponentValue(parent, from, code, shape.count, arena, &value);
  r66_Attribute::PackedFields fields = shape.fields;
  uint32_t n = shape.count;
  if (value.count != 0 || value.values == nullptr) {
    fields.CountDefault = false;
    fields.Count = value.count;
    n = value.count;
  }
  fields.out_of_line = value.by_reference != 0 || n > 1 || shape.wide;
  fields.owned = value.adopt != 0;
  if (value.values == nullptr) {
    record->held.array = nullptr;
  } else if (fields.out_of_line) {
    record->held.array = value.values;
  } else {
    fields.inline_held = true;
    e66_CopyValues(parent, record->held.inline_bytes, value.values, code, n, 0);
  }
  std::memcpy(&record->fields, &fields, sizeof fields);
  record->held_count = n;
}

const r66_HeldAttribute* r66_HeldAttribute::Read(SetMember* parent, f66_StorageSet* from,
                                                 const f66_Component::Attribute& a,
                                                 const Shape& shape, e66_ValueArena* arena) {
  // The caller (SetMember::ReadAttributes) asks only for a component that
  // gives a value, with the storage set and the arena at hand.
  assert(arena != nullptr && from != nullptr && a.value_present != 0);
  if (shape.code == NOREPCODE) return nullptr;
  const e66_Repcode code = shape.code;
  const uint32_t count = shape.count;

  auto* record = static_cast<r66_HeldAttribute*>(arena->Allocate(sizeof(r66_HeldAttribute)));
  if (record == nullptr) e66_Raise(parent, platform::kUtlGenericFailure);
  if (shape.in_record) {
    // r66_ReadOwnComponentValue's way for one small element, its code's
    // questions answered by the shape: a value whose copy is its bytes is
    // read into the record (cleared by the arena) at once, a byte, one
    // UVARI or one text where it stands in the record.
    const bool read_inline =
        shape.one_byte ? from->ReadCurrentByte(code, record->held.inline_bytes)
        : shape.one_uvari
            ? from->ReadCurrentUvari(record->held.inline_bytes)
            : shape.one_text &&
                  from->ReadCurrentText(code, reinterpret_cast<char**>(record->held.inline_bytes),
                                        arena);
    // An identifier read so is left in upper case where it stands, as the
    // copy by reference below leaves one read otherwise (no adoption hook
    // is set while records are held: UsableArena).
    if (read_inline && code == IDENT) {
      e66_UpperCaseIdentifier(*reinterpret_cast<char**>(record->held.inline_bytes));
    }
    if (!read_inline && shape.copy_is_bytes) {
      from->ReadCurrentValue(record->held.inline_bytes, code, count, arena);
    } else if (!read_inline) {
      alignas(8) unsigned char scratch[sizeof record->held.inline_bytes] = {};
      from->ReadCurrentValue(scratch, code, count, arena);
      e66_CopyValues(parent, record->held.inline_bytes, scratch, code, count, 0);
    }
    std::memcpy(&record->fields, &shape.in_record_fields, sizeof record->fields);
    record->held_count = count;
  } else {
    read_apart(parent, from, shape, arena, record);
  }
  record->held_code = code;
  record->units = nullptr;
  if (a.units_present != 0 && a.units[0] != '\0') {
    const size_t length = strnlen(a.units, kLongestIdent);
    auto* units = static_cast<char*>(arena->Allocate(length + 1));
    if (units == nullptr) e66_Raise(parent, platform::kUtlGenericFailure);
    std::memcpy(units, a.units, length);
    record->units = units;
  }
  return record;
}

int32_t r66_HeldAttribute::GetUnits(const r66_Attribute* t, char* out) const {
  if (fields.UnitsDefault) return t->GetUnits(out);
  if (out != nullptr) {
    out[0] = '\0';
    if (units != nullptr) e66_CopyName(out, units, kLongestAttributeText);
  }
  return 1;
}

void r66_HeldAttribute::MadeInto(r66_Attribute& attribute, int32_t index) const {
  attribute.fields_ = fields;
  attribute.fields_.has_units = false;
  attribute.fields_.has_label = false;
  attribute.fields_.position_hint = index >= 0 && index <= UINT8_MAX ? index : 0;
  attribute.held_code_ = held_code;
  attribute.held_count_ = held_count;
  std::memcpy(&attribute.held_, &held, sizeof held);
  attribute.put_texts(units, nullptr);
}

}  // namespace framesrv
