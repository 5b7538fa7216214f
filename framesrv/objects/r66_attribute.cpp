// The attribute's life, its descriptor and effective characteristics, and
// its components read and written.

#include "framesrv/objects/r66_attribute.h"

#include <algorithm>
#include <cstring>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_held_attribute.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_set_member.h"
#include "framesrv/objects/r66_template.h"

namespace framesrv {
namespace {

// Text into a buffer of kLongestAttributeText + 1 bytes (empty for null).
void copy_out(char* out, const char* text) {
  out[0] = '\0';
  if (text != nullptr) e66_CopyName(out, text, kLongestAttributeText);
}

// The cast is unchecked, so classId must be the id of the class given as Ancestor. Null when
// nothing above root answers to that id.
template <typename Ancestor>
Ancestor* ancestor_of(const e66_Root* root, int32_t classId) {
  e66_Root* found = nullptr;
  if (root->FindSuper(&found, classId) == 0) return nullptr;
  return static_cast<Ancestor*>(found);
}

}  // namespace

static_assert(sizeof(r66_Attribute) <= 64,
              "an attribute's fields fill the bytes behind its base's (a file holds millions)");

// Takes over only what a descriptor states. desc_valid, the text flags, the position hint and the
// ownership bits keep their values, which lets PutDesc assign over a live attribute. Any nonzero
// flag becomes true.
r66_Attribute::PackedFields& r66_Attribute::PackedFields::operator=(const r66_AttrFields& given) {
  Count = given.Count;
  RP66Repcode = given.RP66Repcode;
  ValueRepcode = given.ValueRepcode;
  NotAbsent = given.NotAbsent != 0;
  ValueAbsent = given.ValueAbsent != 0;
  CountDefault = given.CountDefault != 0;
  UnitsDefault = given.UnitsDefault != 0;
  RP66RepcodeDefault = given.RP66RepcodeDefault != 0;
  ValueRepcodeDefault = given.ValueRepcodeDefault != 0;
  return *this;
}

// The flags come back as plain 0 or 1. The label and units are not part of this; GetDesc adds
// them.
r66_Attribute::PackedFields::operator r66_AttrFields() const {
  r66_AttrFields out;
  out.NotAbsent = NotAbsent ? 1 : 0;
  out.ValueAbsent = ValueAbsent ? 1 : 0;
  out.CountDefault = CountDefault ? 1 : 0;
  out.UnitsDefault = UnitsDefault ? 1 : 0;
  out.RP66RepcodeDefault = RP66RepcodeDefault ? 1 : 0;
  out.ValueRepcodeDefault = ValueRepcodeDefault ? 1 : 0;
  out.Count = Count;
  out.RP66Repcode = RP66Repcode;
  out.ValueRepcode = ValueRepcode;
  return out;
}

// C++ runs no destructor for an object whose constructor throws, so the teardown is passed along
// beside the setup.
r66_Attribute::r66_Attribute(SetMember* parent) : r66_Value(parent) {
  guard_construction(
      this, [this] { Init(nullptr); }, [this] { Tini(); });
}

r66_Attribute::r66_Attribute(SetMember* parent, const r66_AttrDesc* desc) : r66_Value(parent) {
  guard_construction(
      this, [this, desc] { Init(desc); }, [this] { Tini(); });
}

r66_Attribute::r66_Attribute(SetMember* parent, const r66_HeldAttribute& held, int32_t index)
    : r66_Value(parent) {
  guard_construction(
      this, [this, &held, index] { held.MadeInto(*this, index); }, [this] { Tini(); });
}

r66_Attribute::~r66_Attribute() { Tini(); }

void r66_Attribute::Init(const r66_AttrDesc* desc) {
  // Cleared before PutDesc runs, so that PutDesc treats the descriptor as the first one: it then
  // takes ValueAbsent from it and carries over no older texts. With a null desc the attribute
  // stays invalid until PutDesc is called.
  fields_.desc_valid = 0;
  forget_value();
  fields_.owned = 0;
  fields_.out_of_line = 0;
  put_texts(nullptr, nullptr);
  if (desc != nullptr) PutDesc(desc);
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) != 0) parent->OnChildAttached(this, kClassAttribute);
}

// The parent hears of the detachment first, while the value and the texts are still in place; only
// then does Clear drop them.
void r66_Attribute::Tini() {
  teardown_step(this, [this] {
    e66_Root* parent = nullptr;
    if (FindSuper(&parent, 0) != 0) parent->OnChildDetached(this, kClassAttribute);
  });
  teardown_step(this, [this] { Clear(); });
}

void r66_Attribute::Clear() {
  // Goes first, while out_of_line and held_count_ still describe the value being released.
  release_value();
  fields_.out_of_line = 0;
  held_count_ = 0;
  put_texts(nullptr, nullptr);
}

// Units and label share one block, units first, each with its terminator. With units "m" and label
// "DEPTH" the block has 2 + 6 = 8 bytes and the label starts at offset 2; without units it starts
// at offset 0.
const char* r66_Attribute::label_text() const {
  if (!fields_.has_label) return nullptr;
  const char* texts = texts_.get();
  return fields_.has_units ? texts + std::strlen(texts) + 1 : texts;
}

void r66_Attribute::put_texts(const char* units, const char* label) {
  // Compares pointers, not characters: it catches a caller handing back the very texts stored, or
  // null for both when there are none. Equal text at another address is copied again.
  if (units == units_text() && label == label_text()) return;
  // Longer texts are cut to kLongestAttributeText. Null means no text, while an empty string is a
  // text of its own: it takes one byte for its terminator and sets its flag.
  const size_t units_length = units != nullptr ? strnlen(units, kLongestAttributeText) : 0;
  const size_t label_length = label != nullptr ? strnlen(label, kLongestAttributeText) : 0;
  std::unique_ptr<char[]> texts;
  if (units != nullptr || label != nullptr) {
    // Made before the block goes: the texts given may stand in it.
    const size_t length =
        (units != nullptr ? units_length + 1 : 0) + (label != nullptr ? label_length + 1 : 0);
    texts = allocate_array<char>(this, length);
    char* at = texts.get();
    if (units != nullptr) {
      std::memcpy(at, units, units_length);
      at[units_length] = '\0';
      at += units_length + 1;
    }
    if (label != nullptr) {
      std::memcpy(at, label, label_length);
      at[label_length] = '\0';
    }
  }
  texts_ = std::move(texts);
  // These flags tell label_text where to look in the block, so they change together with texts_
  // and only after the copying above, which may still read the old block.
  fields_.has_units = units != nullptr;
  fields_.has_label = label != nullptr;
}

int32_t r66_Attribute::ClassId() const { return kClassAttribute; }

// Only a template's attribute can go, and only while its set has no objects: an object's attribute
// finds its template attribute by position, so taking one out would shift the pairing for those
// behind it. The attribute must come from new, and no pointer to it may be used afterwards.
void r66_Attribute::Delete() {
  if (IsTemplateAttribute() == 0) e66_Raise(this, R66::AttrNotClientDeletable);
  if (r66_Set* set = Set(); set != nullptr && set->GetObjectCount() > 0) {
    e66_Raise(this, R66::AttrNotEmpty);
  }
  delete this;
}

r66_Object* r66_Attribute::Object() const { return ancestor_of<r66_Object>(this, kClassObject); }

r66_Set* r66_Attribute::Set() const { return ancestor_of<r66_Set>(this, kClassSet); }

r66_LogicalFile* r66_Attribute::LogicalFile() const {
  return ancestor_of<r66_LogicalFile>(this, kClassLogicalFile);
}

void r66_Attribute::fail_invalid() const {
  e66_Raise(const_cast<r66_Attribute*>(this), R66::AttrInvalid);
}

int32_t r66_Attribute::IsTemplateAttribute() const {
  e66_Root* parent = nullptr;
  return FindSuper(&parent, 0) != 0 && parent->ClassId() == kClassTemplate ? 1 : 0;
}

r66_Attribute* r66_Attribute::TemplateAttribute() const {
  // Only an object's attribute has one (the parent of an attribute is an
  // object or a template; above a template there is no object).
  const e66_Root* parent = super();
  if (parent == nullptr || parent->ClassId() != kClassObject) return nullptr;
  const auto* object = static_cast<const r66_Object*>(parent);
  const r66_Template* tmpl = object->Template();
  if (tmpl == nullptr) return nullptr;
  // An object's attributes keep their places once made (only its teardown
  // takes them off): the place found last time is checked, not searched.
  int32_t position = fields_.position_hint;
  if (!object->HoldsAttributeAt(position, this)) {
    position = object->IndexOfAttribute(this);
    // The hint holds 0 to 255; any other position is stored as 0. An attribute at position 300 is
    // therefore searched for on each call, but the answer stays right because the local position
    // is used below. Even const getters that come through here may write the hint.
    fields_.position_hint = position >= 0 && position <= UINT8_MAX ? position : 0;
  }
  return tmpl->GetAttributeAt(position);
}

void r66_Attribute::PutDesc(const r66_AttrDesc* desc) {
  const bool is_template = IsTemplateAttribute() != 0;
  // Saved before the assignment overwrites it, since it is put back when the attribute was already
  // described.
  const int32_t value_absent = fields_.ValueAbsent;
  const bool was_valid = fields_.desc_valid;
  fields_ = *desc;
  if (was_valid) {
    // A new descriptor never changes whether the attribute holds a value.
    fields_.ValueAbsent = value_absent;
  }
  // A descriptor put first starts without texts.
  const char* label = was_valid ? label_text() : nullptr;
  // These point into the present block, which stays alive until put_texts has copied what it
  // needs.
  const char* units = was_valid ? units_text() : nullptr;
  // Valid before the value code is chosen: a stored code of the
  // attribute's own is the value code's default, whether the descriptor is
  // the first or not (a new attribute is described once).
  fields_.desc_valid = 1;
  // r66_DescFromComponent asks for this by stating a value code of NOREPCODE. The value code then
  // becomes the stored code in effect: the attribute's own if it states one, else its template
  // attribute's, else IDENT.
  if (fields_.ValueRepcodeDefault == 0 && fields_.ValueRepcode == NOREPCODE) {
    fields_.ValueRepcode = GetRP66Repcode();
  }
  // An object's attribute takes no label, as GetLabel asks its template attribute. An empty label
  // in a template's descriptor keeps the label it had.
  if (is_template && desc->Label[0] != '\0') label = desc->Label;
  const bool units_given = desc->Units[0] != '\0';
  // The old units survive only if the new descriptor states the same text; then the stored pointer
  // is passed on, and with an unchanged label put_texts has nothing to do. Going from "m" to "ft"
  // drops the old pointer here and takes desc->Units below.
  if (units != nullptr && (fields_.UnitsDefault != 0 || !units_given ||
                           std::strncmp(desc->Units, units, kLongestAttributeText) != 0)) {
    units = nullptr;
  }
  if (fields_.UnitsDefault == 0 && units_given && units == nullptr) units = desc->Units;
  put_texts(units, label);
  // Comes last, so that the parent is told only once fields and texts agree.
  ForwardStateToSuper(kStateChanged);
}

// Answers 0 and leaves out untouched when no descriptor was ever put. Otherwise the defaulted
// characteristics are filled in with their effective values while their default flags stay set:
// with a template count of 3, an attribute stating none gives Count 3 and CountDefault 1.
int32_t r66_Attribute::GetDesc(r66_AttrDesc* out) const {
  if (fields_.desc_valid == 0) return 0;
  static_cast<r66_AttrFields&>(*out) = static_cast<r66_AttrFields>(fields_);
  // GetLabel writes nothing when there is no label, so the buffer is emptied beforehand.
  out->Label[0] = '\0';
  out->Units[0] = '\0';
  GetLabel(out->Label);
  GetUnits(out->Units);
  if (fields_.CountDefault != 0) out->Count = GetCount();
  if (fields_.RP66RepcodeDefault != 0) out->RP66Repcode = GetRP66Repcode();
  if (fields_.ValueRepcodeDefault != 0) out->ValueRepcode = GetValueRepcode();
  return 1;
}

void r66_Attribute::SetNotAbsent(int32_t notAbsent) {
  if (fields_.desc_valid == 0) e66_Raise(this, R66::AttrSetNotAbsentDescInv);
  fields_.NotAbsent = notAbsent;
}

// Changes only the stated count; the value held and held_count_ stay as they are, which is why
// Write takes the smaller of the two.
void r66_Attribute::PutCount(uint32_t count) {
  if (fields_.desc_valid == 0) e66_Raise(this, R66::AttrPutCountDescInv);
  fields_.Count = count;
  fields_.CountDefault = 0;
}

// Refused once the attribute holds a value, so the stored code has to be chosen before the value
// is put. The value code is not changed along with it.
void r66_Attribute::PutRP66Repcode(e66_Repcode code) {
  if (fields_.desc_valid == 0 || fields_.ValueAbsent == 0)
    e66_Raise(this, R66::AttrPutRP66RepcodeDescInv);
  fields_.RP66Repcode = code;
  fields_.RP66RepcodeDefault = 0;
}

void r66_Attribute::PutUnits(const char* units) {
  if (fields_.desc_valid == 0) e66_Raise(this, R66::AttrPutUnitsDescInv);
  // The label is passed back in because both texts are rebuilt into one new block. Null units
  // still count as stated: GetUnits then gives an empty text instead of the template's.
  put_texts(units, label_text());
  fields_.UnitsDefault = 0;
}

int32_t r66_Attribute::IsNotAbsent() const {
  if (fields_.desc_valid == 0) fail_invalid();
  return fields_.NotAbsent;
}

// An object's attribute states a characteristic, or its template attribute
// does; a template's attribute has no template attribute of its own, so
// the way ends there.
uint32_t r66_Attribute::GetCount() const {
  // Settled here when the attribute states its own count, which spares finding the template
  // attribute.
  if (fields_.desc_valid != 0 && fields_.CountDefault == 0) return fields_.Count;
  return CountWith(TemplateAttribute());
}

e66_Repcode r66_Attribute::GetRP66Repcode() const {
  if (fields_.desc_valid != 0 && fields_.RP66RepcodeDefault == 0) return fields_.RP66Repcode;
  return RP66RepcodeWith(TemplateAttribute());
}

e66_Repcode r66_Attribute::GetValueRepcode() const {
  if (fields_.desc_valid != 0 && fields_.ValueRepcodeDefault == 0) return fields_.ValueRepcode;
  return ValueRepcodeWith(TemplateAttribute());
}

uint32_t r66_Attribute::CountWith(const r66_Attribute* t) const { return count_of(fields_, t); }

e66_Repcode r66_Attribute::RP66RepcodeWith(const r66_Attribute* t) const {
  return rp66_repcode_of(fields_, t);
}

// The order is own, template, IDENT. A code stated as NOREPCODE counts as stated and is returned
// as it is, without falling back.
e66_Repcode r66_Attribute::rp66_repcode_of(const PackedFields& own, const r66_Attribute* t) {
  if (own.desc_valid != 0 && own.RP66RepcodeDefault == 0) return own.RP66Repcode;
  if (t != nullptr && t->fields_.desc_valid != 0 && t->fields_.RP66RepcodeDefault == 0) {
    return t->fields_.RP66Repcode;
  }
  return IDENT;
}

// Unlike the stored code, a value code stated nowhere ends as NOREPCODE, which Write then replaces
// by the stored code.
e66_Repcode r66_Attribute::ValueRepcodeWith(const r66_Attribute* t) const {
  if (fields_.desc_valid != 0 && fields_.ValueRepcodeDefault == 0) return fields_.ValueRepcode;
  if (t != nullptr && t->fields_.desc_valid != 0 && t->fields_.ValueRepcodeDefault == 0) {
    return t->fields_.ValueRepcode;
  }
  return NOREPCODE;
}

// The label belongs to the template, so an object's attribute passes the question on; the
// recursion stops there, as a template's attribute has no template attribute. A null out only asks
// whether there is a label.
int32_t r66_Attribute::GetLabel(char* out) const {
  if (const r66_Attribute* t = TemplateAttribute(); t != nullptr) return t->GetLabel(out);
  if (fields_.desc_valid == 0 || label_text() == nullptr) return 0;
  if (out != nullptr) copy_out(out, label_text());
  return 1;
}

int32_t r66_Attribute::IsLabel(const char* text) const {
  if (const r66_Attribute* t = TemplateAttribute(); t != nullptr) return t->IsLabel(text);
  if (fields_.desc_valid == 0 || label_text() == nullptr || text == nullptr) return 0;
  return std::strcmp(label_text(), text) == 0 ? 1 : 0;
}

// Answers 1 even when no units are stated anywhere; the caller tells that by the empty text.
int32_t r66_Attribute::GetUnits(char* out) const {
  if (fields_.desc_valid == 0 || fields_.UnitsDefault != 0) {
    if (const r66_Attribute* t = TemplateAttribute(); t != nullptr) return t->GetUnits(out);
    if (out != nullptr) out[0] = '\0';
    return 1;
  }
  if (out != nullptr) copy_out(out, units_text());
  return 1;
}

void r66_Attribute::MakeComponent(f66_Component* out) const {
  const bool is_template = IsTemplateAttribute() != 0;
  // A template's attribute is written in full even when flagged absent.
  if (fields_.NotAbsent == 0 && !is_template) {
    out->kind = F66_ABSENT_ATTRIBUTE;
    return;
  }
  out->kind = F66_ATTRIBUTE;
  f66_Component::Attribute& a = out->attribute;
  a.label_present = is_template ? 1 : 0;
  a.label[0] = '\0';
  if (is_template && label_text() != nullptr) e66_CopyName(a.label, label_text(), kLongestIdent);
  a.count_present = fields_.CountDefault == 0 ? 1 : 0;
  a.count = fields_.Count;
  a.value_present = fields_.ValueAbsent == 0 && held_value() != nullptr ? 1 : 0;
  a.repcode_present = fields_.RP66RepcodeDefault == 0 ? 1 : 0;
  if (a.repcode_present != 0) {
    // A value cannot go out without a code to read it by. Write settles the codes before it calls
    // this, so this is reached only if neither code was known. Without a value, NOREPCODE is
    // written as IDENT.
    if (fields_.RP66Repcode == NOREPCODE && a.value_present != 0) {
      e66_Raise(const_cast<r66_Attribute*>(this), R66::AttrNoRepcodeForValue);
    }
    a.repcode = fields_.RP66Repcode != NOREPCODE ? static_cast<uint32_t>(fields_.RP66Repcode)
                                                 : static_cast<uint32_t>(IDENT);
  }
  a.units_present = units_text() != nullptr && fields_.UnitsDefault == 0 ? 1 : 0;
  a.units[0] = '\0';
  if (a.units_present != 0) e66_CopyName(a.units, units_text(), kLongestIdent);
}

void r66_Attribute::Write() {
  if (fields_.desc_valid == 0) fail_invalid();
  if (fields_.ValueAbsent == 0 && held_value() != nullptr &&
      (fields_.NotAbsent != 0 || IsTemplateAttribute() != 0)) {
    // Each missing code is taken from the other, the value code first. With a value code and a
    // stored code of NOREPCODE, only the second step acts and both end equal. If both are
    // NOREPCODE they stay so, and MakeComponent raises AttrNoRepcodeForValue.
    if (GetValueRepcode() == NOREPCODE) {
      fields_.ValueRepcode = GetRP66Repcode();
      fields_.ValueRepcodeDefault = 0;
    }
    if (GetRP66Repcode() == NOREPCODE) {
      fields_.RP66Repcode = GetValueRepcode();
      fields_.RP66RepcodeDefault = 0;
    }
  }
  f66_Component c;
  MakeComponent(&c);
  WriteComponent(&c);
  if (c.kind == F66_ATTRIBUTE && c.attribute.value_present != 0) {
    WriteValues(held_value(), GetValueRepcode(), std::min(GetCount(), held_count_), 0,
                GetRP66Repcode());
  }
}

// Describes an attribute that is present but states nothing of its own and holds no value. The
// Count of 1 is flagged as a default, so a count stated by the template attribute takes
// precedence.
r66_AttrDesc defaulted_desc() {
  r66_AttrDesc desc;
  desc.NotAbsent = 1;
  desc.ValueAbsent = 1;
  desc.CountDefault = 1;
  desc.UnitsDefault = 1;
  desc.RP66RepcodeDefault = 1;
  desc.ValueRepcodeDefault = 1;
  desc.Count = 1;
  return desc;
}

void r66_DescFromComponent(r66_AttrDesc* out, const f66_Component* c) {
  out->NotAbsent = c->kind != F66_ABSENT_ATTRIBUTE ? 1 : 0;
  out->Label[0] = '\0';
  out->Units[0] = '\0';
  out->Count = 1;
  out->RP66Repcode = NOREPCODE;
  out->CountDefault = 1;
  out->UnitsDefault = 1;
  out->RP66RepcodeDefault = 1;
  out->ValueAbsent = 1;
  // Not a default, yet NOREPCODE: this pair makes PutDesc choose the value code from the stored
  // code in effect.
  out->ValueRepcodeDefault = 0;
  out->ValueRepcode = NOREPCODE;
  // An absent attribute has no characteristics to read, so the defaults set above stand.
  if (c->kind == F66_ABSENT_ATTRIBUTE) return;
  const f66_Component::Attribute& a = c->attribute;
  if (a.label_present != 0) e66_CopyName(out->Label, a.label, kLongestIdent);
  if (a.count_present != 0) {
    out->CountDefault = 0;
    out->Count = a.count;
  }
  if (a.repcode_present != 0) {
    out->RP66RepcodeDefault = 0;
    out->RP66Repcode = static_cast<e66_Repcode>(a.repcode);
  }
  if (a.units_present != 0) {
    out->UnitsDefault = 0;
    e66_CopyName(out->Units, a.units, kLongestIdent);
  }
  if (a.value_present != 0) out->ValueAbsent = 0;
}

// Describes the attribute first and reads its value second, because the count and codes needed for
// reading may come from the template attribute, which is found through the attribute's place in
// its parent. desc is the caller's storage and is overwritten. A component without a value leaves
// the attribute with the template's value.
r66_Attribute* r66_ReadAttribute(SetMember* parent, const f66_Component* c, r66_Attribute* existing,
                                 r66_AttrDesc* desc) {
  r66_DescFromComponent(desc, c);
  r66_Attribute* attribute = existing;
  if (attribute != nullptr) {
    attribute->PutDesc(desc);
  } else {
    // Where its template has an attribute, it starts without a value, as
    // one made from the template does: the value read is put next.
    const r66_Template* tmpl = parent->Template();
    // The new attribute takes the next place: with 2 attributes present and 3 in the template it
    // lands at position 2 and has a counterpart. With 3 of 3 present it has none, and ValueAbsent
    // stays as read.
    if (tmpl != nullptr && parent->GetAttributeCount() < tmpl->GetAttributeCount()) {
      desc->ValueAbsent = 1;
    }
    attribute = make_object<r66_Attribute>(parent, parent, desc);
  }
  if (c->kind != F66_ATTRIBUTE || c->attribute.value_present == 0) {
    attribute->TakeTemplateValue();
    return attribute;
  }
  // The template attribute is searched for once, not by each
  // characteristic asked for and again by the put.
  const r66_Attribute* t = attribute->TemplateAttribute();
  const e66_Repcode value_code = attribute->ValueRepcodeWith(t);
  const uint32_t count = attribute->CountWith(t);
  r66_ComponentValue value;
  r66_ReadComponentValue(attribute, value_code, attribute->RP66RepcodeWith(t), count, &value);
  attribute->put_values(value_code, count, value.values, NOREPCODE, value.count,
                        value.by_reference, value.adopt);
  // Only an array allocated for the value needs this; a value read into scratch lives inside the
  // local `value`. The null check covers a read that delivered no elements.
  if (value.values != nullptr && value.by_reference != 0) {
    e66_FreeValuesIfAdopting(attribute, value.values, value_code, value.elements);
  }
  return attribute;
}

namespace {

// r66_ReadComponentValue's way with `read(dst, n)` reading n elements of
// the value into dst as values of value_code.
template <typename Read>
void read_component_value(r66_Base* reader, e66_Repcode value_code, e66_Repcode stored_code,
                          uint32_t count, r66_ComponentValue* out, Read read) {
  // A single small value, or a count of 0, is read into the scratch space of out and needs no
  // array. Several elements, or one wider than 8 bytes, take the allocated way below.
  if (count <= 1 && e66_NativeSize(reader, value_code) <= 8) {
    read(out->scratch, count);
    out->values = out->scratch;
    out->adopt = e66_IsStringRepcode(reader, value_code);
    return;
  }
  // A count from the file is held to the elements the rest of the record
  // could hold (each takes a byte at least): a damaged count must not make
  // gigabytes of array. The attribute then counts the elements read.
  const uint64_t position = reader->GetPosition();
  const uint64_t length = reader->GetLogicalRecordLength();
  // Both numbers are unsigned, so a position past the record's length must give 0 instead of
  // wrapping round to a huge room.
  const uint64_t room = length > position ? length - position : 0;
  const auto element = static_cast<uint64_t>(std::max(e66_ExternalSize(reader, stored_code), 1));
  // With a count of 1000000, 4-byte elements and 100 bytes left, this gives 25. The result never
  // exceeds count, so it fits 32 bits.
  const auto room_for = static_cast<uint32_t>(std::min<uint64_t>(count, room / element));
  // At least one element is allocated even when there is room for none; the release below has to
  // name the same number.
  void* values = e66_AllocValues(reader, value_code, std::max(room_for, 1u), 0);
  const uint32_t read_count = read(values, room_for);
  out->by_reference = 1;
  if (read_count == 0) {
    e66_FreeValues(reader, values, value_code, std::max(room_for, 1u));
    return;
  }
  out->values = values;
  out->elements = read_count;
  // 0 stands for "as many as asked for": 10 read of 10 gives 0, 7 read of 10 gives 7.
  out->count = read_count == count ? 0 : read_count;
  out->adopt = 1;
}

}  // namespace

// Converts while reading: the reader takes elements in stored_code and delivers them in
// value_code.
void r66_ReadComponentValue(r66_Base* reader, e66_Repcode value_code, e66_Repcode stored_code,
                            uint32_t count, r66_ComponentValue* out) {
  read_component_value(reader, value_code, stored_code, count, out,
                       [&](void* dst, uint32_t n) {
                         return reader->ReadValues(dst, stored_code, 0, n, value_code);
                       });
}

// Reads the elements in the code they are stored in, without conversion, and passes texts on to
// the storage set for the read. The bound on the count comes from the reader while the bytes come
// from `from`, so both must stand at the same place in the same record.
void r66_ReadOwnComponentValue(r66_Base* reader, f66_StorageSet* from, e66_Repcode code,
                               uint32_t count, e66_ValueArena* texts, r66_ComponentValue* out) {
  read_component_value(reader, code, code, count, out, [&](void* dst, uint32_t n) {
    return from->ReadCurrentValue(dst, code, n, texts);
  });
}

}  // namespace framesrv
