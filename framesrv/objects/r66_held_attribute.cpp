#include "framesrv/objects/r66_held_attribute.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_value_arena.h"
#include "framesrv/engine/e66_values.h"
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

const r66_HeldAttribute* r66_HeldAttribute::Read(SetMember* parent, const f66_Component* c,
                                                 const r66_Attribute* t, e66_ValueArena* arena) {
  const f66_Component::Attribute& a = c->attribute;
  if (arena == nullptr || t == nullptr || c->kind != F66_ATTRIBUTE || a.value_present == 0) {
    return nullptr;
  }
  f66_StorageSet* from = parent->GetStorageSet();
  if (from == nullptr) return nullptr;
  // What the component states of its own; the rest is defaulted (count 1,
  // no code of its own, no units).
  r66_Attribute::PackedFields fields;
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
  if (code == NOREPCODE) return nullptr;
  fields.ValueRepcode = code;
  const uint32_t count = r66_Attribute::count_of(fields, t);

  auto* record = static_cast<r66_HeldAttribute*>(arena->Allocate(sizeof(r66_HeldAttribute)));
  if (record == nullptr) e66_Raise(parent, platform::kUtlGenericFailure);
  r66_ComponentValue value;
  r66_ReadOwnComponentValue(parent, from, code, count, arena, &value);
  // As put_values leaves the attribute.
  fields.NotAbsent = true;
  fields.ValueAbsent = false;
  uint32_t n = count;
  if (value.count != 0 || value.values == nullptr) {
    fields.CountDefault = false;
    fields.Count = value.count;
    n = value.count;
  }
  fields.out_of_line =
      value.by_reference != 0 || n > 1 || native_size(code) > sizeof record->held.inline_bytes;
  fields.owned = value.adopt != 0;
  if (value.values == nullptr) {
    record->held.array = nullptr;
  } else if (fields.out_of_line) {
    record->held.array = value.values;
  } else {
    fields.inline_held = true;
    if (e66_ReferenceCopyIsBytes(code)) {
      // The value stands in the component's scratch bytes, cleared before
      // it was read: all of them are copied, a length known here.
      static_assert(sizeof value.scratch == sizeof record->held.inline_bytes);
      assert(value.values == value.scratch);
      std::memcpy(record->held.inline_bytes, value.scratch, sizeof value.scratch);
    } else {
      e66_CopyValues(parent, record->held.inline_bytes, value.values, code, n, 0);
    }
  }
  record->fields = fields;
  record->held_code = code;
  record->held_count = n;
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

r66_Attribute::ValuesRead r66_HeldAttribute::ReadableValues(const r66_Attribute* t) const {
  // The value is the attribute's own, in its own value code (it was read
  // in it): ReadableValuesRef's search ends at the attribute, and no
  // adoption hook hears of it (none was set when the view was asked for).
  r66_Attribute::ValuesRead read;
  read.code = fields.ValueRepcode;
  read.values = fields.inline_held ? static_cast<const void*>(held.inline_bytes) : held.array;
  read.count = std::min(r66_Attribute::count_of(fields, t), held_count);
  return read;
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
