// The components of explicitly formatted records and the heads of
// indirectly formatted ones, decoded from and encoded into the storage
// set's record buffer, and values read, written and skipped there.
//
// A component begins with a descriptor byte, role in bits 7 to 5 and the
// flags of the characteristics that follow in bits 4 to 0:
//
//   000 absent attribute
//   001 attribute, 010 invariant attribute: 0x10 label (IDENT), 0x08 count
//       (UVARI), 0x04 representation code (USHORT), 0x02 units (UNITS),
//       0x01 value (count elements of the code)
//   011 object: 0x10 name (OBNAME)
//   100 reserved
//   101 redundant set, 110 replacement set, 111 set: 0x10 type (V1 IDENT,
//       V2 TIDENT), 0x08 name (IDENT), 0x04 (V2 only) a further ULONG
//
// An IFLR begins with its data descriptor reference (OBNAME), in RP66 V2
// followed by the modifier byte (USHORT).
//
// While a record is read the storage set keeps where its set, template,
// objects and attributes began, so that a component can be taken back, an
// object's attribute that gives no count or code takes those of the
// template's attribute at the same index, and values the caller did not
// read are passed over on the way to the next component.

#include <algorithm>
#include <cstring>
#include <limits>

#include "framesrv/engine/e66_codec.h"
#include "framesrv/engine/e66_codec_frame.h"
#include "framesrv/engine/e66_convert_native.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_memory.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/e66_numeric_codecs.h"
#include "framesrv/engine/e66_repcode.h"
#include "framesrv/engine/e66_root.h"
#include "framesrv/engine/e66_text_codecs.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/e66_values.h"
#include "framesrv/engine/f66_storage_set.h"

namespace framesrv {
namespace {

constexpr uint8_t kAbsentAttributeRole = 0;
constexpr uint8_t kAttributeRole = 1;
constexpr uint8_t kInvariantAttributeRole = 2;
constexpr uint8_t kObjectRole = 3;
constexpr uint8_t kReservedRole = 4;
constexpr uint8_t kReplacementSetRole = 6;

constexpr uint8_t kLabelFlag = 0x10;
constexpr uint8_t kCountFlag = 0x08;
constexpr uint8_t kRepcodeFlag = 0x04;
constexpr uint8_t kUnitsFlag = 0x02;
constexpr uint8_t kValueFlag = 0x01;
constexpr uint8_t kCharacteristicFlags = kLabelFlag | kCountFlag | kRepcodeFlag | kUnitsFlag;
constexpr uint8_t kNameFlag = 0x10;  // of an object
constexpr uint8_t kSetNameFlag = 0x08;
constexpr uint8_t kFurtherNumberFlag = 0x04;

constexpr uint8_t kRedundantSetDescriptor = 0xA0;
constexpr uint8_t kReplacementSetDescriptor = 0xC0;
constexpr uint8_t kObjectDescriptor = 0x60;
constexpr uint8_t kAttributeDescriptor = 0x20;
constexpr uint8_t kAbsentAttributeDescriptor = 0x00;
constexpr uint8_t kValueOnlyAttributeDescriptor = kAttributeDescriptor | kValueFlag;
constexpr uint8_t kValueOnlyInvariantAttributeDescriptor =
    (kInvariantAttributeRole << kComponentRoleShift) | kValueFlag;

// The longest part of a component: a V2 OBNAME (origin and copy number up
// to four bytes each, an IDENT of up to 256).
constexpr uint64_t kLargestPart = 264;
// The longest identifier a name's reading copies byte by byte.
constexpr uint32_t kShortIdentifier = 12;
constexpr int32_t kHighestV1Repcode = UNITS;
constexpr int32_t kHighestV2Repcode = DRATIO;

// What of a component a record's end cuts short, as its notice names it.
constexpr const char* kCutName = "an object's name";
constexpr const char* kCutCharacteristics = "an attribute's label, count, code or units";
constexpr const char* kCutValue = "an attribute's value";

// An attribute component's part made ready for the next component: nothing
// present, count 0, code ASCII, both texts empty (their bytes behind the
// first are never read; clearing the whole part cost more than the rest of
// the parse).
void clear_attribute_part(f66_Component::Attribute& a) {
  a.label_present = 0;
  a.count_present = 0;
  a.repcode_present = 0;
  a.units_present = 0;
  a.value_present = 0;
  a.label[0] = '\0';
  a.count = 0;
  a.repcode = ASCII;
  a.units[0] = '\0';
}

}  // namespace

// ---- Decoding and encoding the parts ----

bool f66_StorageSet::decode_one(int32_t code, void* out) {
  f66_RecordBuffer& b = buffer();
  if (b.position >= b.length()) return false;
  e66_ConvertStatus status{};
  e66_Decode(this, b.data() + b.position, b.length() - b.position, code, 1, out, code, version_,
             &status);
  if (status.elements != 1) return false;
  b.position += static_cast<uint32_t>(status.inputBytes);
  return true;
}

bool f66_StorageSet::decode_text(int32_t code, char* out) {
  ValuesBlock slot(this, code, 1, 0);
  if (!decode_one(code, slot.bytes())) return false;
  const char* text = *reinterpret_cast<char**>(slot.bytes());
  e66_CopyName(out, text != nullptr ? text : "", kLongestIdent);
  return true;
}

bool f66_StorageSet::decode_tagged(uint32_t* tag, char* text) {
  ValuesBlock slot(this, TIDENT, 1, 0);
  if (!decode_one(TIDENT, slot.bytes())) return false;
  const auto* value = reinterpret_cast<const e66_TaggedText*>(slot.bytes());
  *tag = value->tag;
  e66_CopyName(text, value->text != nullptr ? value->text : "", kLongestIdent);
  return true;
}

bool f66_StorageSet::decode_name(f66_ObjectName* out) {
  // Read in place as the OBNAME codec reads it (every name of a frame's
  // records passes here): no value block for a name the record holds.
  f66_RecordBuffer& b = buffer();
  if (b.position >= b.length()) return false;
  const uint8_t* p = b.data() + b.position;
  const uint32_t available = b.length() - b.position;
  // Origin (UVARI), copy number (V2 a UVARI, V1 a byte), the identifier's
  // length byte and characters: all of them within the bytes there.
  const uint32_t origin = uvari_length(p, available);
  if (origin == 0) return false;
  uint32_t at = origin;
  const uint32_t copy = version_ == 2    ? uvari_length(p + at, available - at)
                        : at < available ? 1
                                         : 0;
  if (copy == 0) return false;
  // A one-byte origin (the usual one) is its byte.
  out->origin = origin == 1 ? p[0] : uvari_value(p);
  out->copy = version_ == 2 ? uvari_value(p + at) : p[at];
  at += copy;
  if (at >= available || p[at] > available - at - 1) return false;
  const uint32_t length = p[at++];
  const uint32_t size = at + length;
  // The identifier as the codec's text would be copied: up to a NUL byte.
  // A short one (a frame type's) in one pass over its bytes; a longer one
  // (an object's, of twenty characters and more) measured and copied, which
  // costs less than a pass a byte.
  const uint8_t* text = p + at;
  uint32_t kept = 0;
  if (length <= kShortIdentifier) {
    while (kept < length && text[kept] != 0) {
      out->identifier[kept] = static_cast<char>(text[kept]);
      ++kept;
    }
  } else {
    const void* nul = std::memchr(text, 0, length);
    kept = nul != nullptr ? static_cast<uint32_t>(static_cast<const uint8_t*>(nul) - text) : length;
    std::memcpy(out->identifier, text, kept);
  }
  out->identifier[kept] = '\0';
  out->identifier_length = static_cast<uint8_t>(kept);
  b.position += size;
  return true;
}

void f66_StorageSet::make_room(uint64_t bytes) {
  f66_RecordBuffer& b = buffer();
  if (b.EnsureCapacity(uint64_t{b.position} + bytes) == 0) e66_Raise(this, F66::CantCreateLR);
}

void f66_StorageSet::encode_byte(uint8_t byte) {
  make_room(1);
  f66_RecordBuffer& b = buffer();
  b.data()[b.position++] = byte;
  b.set_used(b.position);
}

void f66_StorageSet::encode_one(int32_t code, void* value) {
  make_room(kLargestPart);
  f66_RecordBuffer& b = buffer();
  e66_ConvertStatus status{};
  e66_Encode(this, value, code, 1, b.data() + b.position, b.capacity() - b.position, code, 0,
             version_, &status);
  b.position += static_cast<uint32_t>(status.outputBytes);
  b.set_used(b.position);
}

void f66_StorageSet::encode_text(int32_t code, const char* text) {
  // The codec only reads the text.
  char* slot = const_cast<char*>(text);
  encode_one(code, &slot);
}

void f66_StorageSet::encode_name(const f66_ObjectName& name) {
  e66_OBNAME value{name.origin, name.copy, const_cast<char*>(name.identifier)};
  encode_one(OBNAME, &value);
}

// ---- Where components began ----

f66_TemplateEntry& f66_StorageSet::grown_template_entry(uint32_t at) {
  const uint32_t slots = (at / kTemplateStep + 1) * kTemplateStep;
  auto grown = allocate_array<f66_TemplateEntry>(this, slots);
  std::copy(templates_.get(), templates_.get() + template_slots_, grown.get());
  std::fill(grown.get() + template_slots_, grown.get() + slots, f66_TemplateEntry{});
  templates_ = std::move(grown);
  template_slots_ = slots;
  return templates_[at];
}

inline void f66_StorageSet::note_attribute_value(uint32_t at, bool has_value, uint32_t count,
                                                 uint8_t code) {
  const f66_RecordBuffer& b = *buffer_;
  AttributeState& state_of = tracking_.attribute;
  if (!state_of.value_start_set) {
    state_of.value_start = b.position;
    state_of.value_start_set = true;
  }
  state_of.no_value = !has_value;
  value_attribute_ = has_value && b.descriptor.explicitly_formatted != 0 ? at : UINT32_MAX;
  value_count_ = count;
  value_code_ = code;
}

inline void f66_StorageSet::note_attribute(uint32_t at) {
  AttributeState& a = tracking_.attribute;
  // The same component parsed again keeps its index.
  if (a.current_set && a.current == at) return;
  if (!a.current_set || (a.first_set && a.first == at)) {
    a.index = 0;
    a.first = at;
    a.first_set = true;
    a.previous_set = false;
    a.previous_index = -1;
  } else {
    a.previous = a.current;
    a.previous_set = true;
    a.previous_index = a.index;
    ++a.index;
  }
  a.current = at;
  a.current_set = true;
  a.value_start_set = false;
  forget_value_end();
}

inline void f66_StorageSet::note_object(uint32_t at) {
  // Copied from a fresh one, as clear_tracking does: built in place it is
  // stored field by field.
  static const AttributeState fresh_attribute{};
  forget_current_value();
  tracking_.saved_object = tracking_.object;
  tracking_.saved_attribute = tracking_.attribute;
  tracking_.attribute = fresh_attribute;
  ObjectState& o = tracking_.object;
  if (!o.first_set) {
    o.first = at;
    o.first_set = true;
  }
  o.previous = o.current;
  o.current = at;
  o.current_set = true;
}

void f66_StorageSet::read_template_ahead() {
  f66_RecordBuffer& b = buffer();
  std::fill(templates_.get(), templates_.get() + template_slots_, f66_TemplateEntry{});
  const uint32_t behind_set = b.position;
  reading_template_ = true;
  try {
    f66_Component t;
    while (search_in_record(&t, F66_ATTRIBUTE) == 1) {
    }
  } catch (const e66_Exception&) {
    reading_template_ = false;
    throw;
  }
  reading_template_ = false;
  first_object_offset_ = b.position;
  template_read_ = 1;
  // The first object was parsed to find the template's end; the caller
  // reads the template again from its first attribute and meets the
  // object anew.
  restart_objects(behind_set);
  tracking_.object.first = first_object_offset_;
  tracking_.object.first_set = true;
}

void f66_StorageSet::skip_current_value() {
  const AttributeState& a = tracking_.attribute;
  if (a.no_value || !a.current_set) return;
  f66_RecordBuffer& b = buffer();
  if (value_end_set_ && value_attribute_ == a.current) {
    b.position = value_end_;
    return;
  }
  b.position = a.current;
  f66_Component attribute;
  if (ParseComponent(&attribute) == 0 || attribute.kind != F66_ATTRIBUTE ||
      attribute.attribute.value_present == 0) {
    return;
  }
  // The parse just stated them.
  const uint32_t count = value_count_;
  const int32_t code = value_code_;
  if (count == 0) return;
  const uint32_t start = b.position;
  const uint32_t end = SkipValues(start, count, code);
  if (end != start) {
    b.position = end;
    return;
  }
  // Values the record cuts off run to its end.
  b.position = b.length();
  notify_record_ends_inside(a.current, kCutValue);
}

void f66_StorageSet::notify_record_ends_inside(uint32_t at, const char* part) {
  // Every reading of the record (the template's read ahead, a set read
  // again, another open of the file) meets the same end: told once, placed
  // by the record and the component's offset in its body.
  e66_NotifyOnceOnUnit(
      this, UnitBeingRead(),
      [this](std::string_view key) {
        return reader_ == nullptr || reader_->binding().FirstWarningAtCurrentRecord(key);
      },
      std::string_view(reinterpret_cast<const char*>(&at), sizeof at),
      F66::SetRecordEndsInsideComponent, part, static_cast<int>(at));
}

// ---- Decoding components ----

bool f66_StorageSet::note_record_read_whole() {
  const f66_RecordBuffer& b = *buffer_;
  record_read_whole_ = take_next_known_ && reader_ != nullptr && b.current_record != 0 &&
                       b.complete != 0 && b.descriptor.undecryptable == 0 &&
                       reader_->GetExplicitFlag() != 0;
  return record_read_whole_;
}

int32_t f66_StorageSet::ParseComponent(f66_Component* c) {
  const int32_t state = GetRecordState();
  // The whole record is present from here on: no part is decoded in
  // pieces.
  if ((state == kRecordAtEndMoreToFetch || state == kRecordBeforeEndMoreToFetch) && !fetch_rest()) {
    c->kind = F66_NO_COMPONENT;
    return 0;
  }
  f66_RecordBuffer& b = buffer();
  if (b.current_record == 0 || b.position >= b.length()) {
    c->kind = F66_NO_COMPONENT;
    return 0;
  }
  return parse_component_here(c);
}

bool f66_StorageSet::parse_characteristics(f66_Component::Attribute& a, uint8_t descriptor,
                                           int32_t index) {
  a.label_present = (descriptor & kLabelFlag) != 0 ? 1 : 0;
  a.count_present = (descriptor & kCountFlag) != 0 ? 1 : 0;
  a.repcode_present = (descriptor & kRepcodeFlag) != 0 ? 1 : 0;
  a.units_present = (descriptor & kUnitsFlag) != 0 ? 1 : 0;
  f66_RecordBuffer& b = *buffer_;
  if (a.label_present != 0 && !decode_text(IDENT, a.label)) return false;
  if (a.count_present != 0) {
    // A UVARI, read as its codec reads it.
    const uint8_t* at = b.data() + b.position;
    const uint32_t size = b.position < b.length() ? uvari_length(at, b.length() - b.position) : 0;
    if (size == 0) return false;
    a.count = uvari_value(at);
    b.position += size;
    if (reading_template_) template_entry(index).count = a.count;
  }
  if (a.repcode_present != 0) {
    uint8_t code = 0;
    const uint32_t code_at = b.position;
    if (!decode_one(USHORT, &code)) return false;
    const int32_t highest = version_ == 2 ? kHighestV2Repcode : kHighestV1Repcode;
    if (code < 1 || code > highest) {
      // Every open of the file, and every reading of the template, meets
      // the byte again: told of once, placed by its record and its offset
      // in the record's body, naming the file.
      e66_NotifyOnceOnUnit(
          this, reader_ == nullptr ? nullptr : reader_->binding().unit_name(),
          [this](std::string_view key) {
            return reader_ == nullptr || reader_->binding().FirstWarningAtCurrentRecord(key);
          },
          std::string_view(reinterpret_cast<const char*>(&code_at), sizeof code_at),
          F66::InvalidRepcode);
      code = IDENT;
    }
    a.repcode = code;
    if (reading_template_) template_entry(index).repcode = code;
  }
  return a.units_present == 0 || decode_text(UNITS, a.units);
}

inline int32_t f66_StorageSet::parse_component_here(f66_Component* c) {
  f66_RecordBuffer& b = *buffer_;
  const uint32_t at = b.position;
  const uint8_t descriptor = b.data()[b.position++];
  const uint8_t role = descriptor >> kComponentRoleShift;
  auto cut = [&] {
    c->kind = F66_NO_COMPONENT;
    return 0;
  };
  // A part that runs past the record's end: the rest of the record is that
  // part, and none of its bytes begins a component (read on as components,
  // the letters of a cut name made objects without names).
  auto cut_at_end = [&](const char* part) {
    b.position = b.length();
    notify_record_ends_inside(at, part);
    return cut();
  };

  if (role == kAbsentAttributeRole) {
    c->kind = F66_ABSENT_ATTRIBUTE;
    clear_attribute_part(c->attribute);
    note_attribute(at);
    tracking_.attribute.no_value = true;
    return 1;
  }

  if (role == kAttributeRole || role == kInvariantAttributeRole) {
    c->kind = F66_ATTRIBUTE;
    f66_Component::Attribute& a = c->attribute;
    clear_attribute_part(a);
    a.value_present = (descriptor & kValueFlag) != 0 ? 1 : 0;
    note_attribute(at);
    const int32_t index = tracking_.attribute.index;
    // An object's attribute mostly states its value alone.
    if ((descriptor & kCharacteristicFlags) != 0 && !parse_characteristics(a, descriptor, index)) {
      return cut_at_end(kCutCharacteristics);
    }
    const f66_TemplateEntry& entry = template_entry(index);
    note_attribute_value(at, a.value_present != 0, a.count_present != 0 ? a.count : entry.count,
                         static_cast<uint8_t>(a.repcode_present != 0 ? a.repcode : entry.repcode));
    return 1;
  }

  if (role == kObjectRole) {
    c->kind = F66_OBJECT;
    // Field by field, as a record's parts are reset: the identifier is its
    // bytes up to the first NUL, and clearing all of its room costs more
    // than the rest of the name's reading.
    c->object.name_present = 0;
    c->object.name.origin = 0;
    c->object.name.copy = 0;
    c->object.name.identifier[0] = '\0';
    c->object.name.identifier_length = 0;
    note_object(at);
    if ((descriptor & kNameFlag) != 0) {
      if (!decode_name(&c->object.name)) return cut_at_end(kCutName);
      c->object.name_present = 1;
    }
    return 1;
  }

  if (role == kReservedRole) return cut();

  // The set kinds.
  clear_tracking();
  tracking_.in_set = true;
  tracking_.set_position = at;
  c->kind = role == kRedundantSetRole     ? F66_REDUNDANT_SET
            : role == kReplacementSetRole ? F66_REPLACEMENT_SET
                                          : F66_SET;
  f66_Component::Set& s = c->set;
  s = {};
  s.type_present = (descriptor & kSetTypeFlag) != 0 ? 1 : 0;
  s.name_present = (descriptor & kSetNameFlag) != 0 ? 1 : 0;
  if (version_ == 2) {
    s.further_number_present = (descriptor & kFurtherNumberFlag) != 0 ? 1 : 0;
    if (s.type_present != 0 && !decode_tagged(&s.type_tag, s.type)) return cut();
    if (s.type_present != 0 && std::strcmp(s.type, kFileHeaderSetType) == 0) {
      c->kind = F66_FILE_HEADER;
    }
    if (s.name_present != 0 && !decode_text(IDENT, s.name)) return cut();
    if (s.further_number_present != 0 && !decode_one(ULONG, &s.further_number)) return cut();
  } else {
    if (s.type_present != 0 && !decode_text(IDENT, s.type)) return cut();
    if (s.type_present != 0 && std::strcmp(s.type, kFileHeaderSetType) == 0) {
      // A V1 FILE-HEADER set has no name.
      c->kind = F66_FILE_HEADER;
      s.name_present = 0;
    } else if (s.name_present != 0 && !decode_text(IDENT, s.name)) {
      return cut();
    }
  }
  read_template_ahead();
  b.mark = at;
  return 1;
}

int32_t f66_StorageSet::read_next_known(f66_Component* c) {
  // The general way's steps, less the questions note_next_component
  // answered: the mark and the logical file kept for UnreadComponent, the
  // record's descriptor cleared, nothing to pass over (the position is
  // where the component begins), the component parsed.
  next_component_known_ = false;
  f66_RecordBuffer& b = *buffer_;
  saved_lf_current_ = lf_current_;
  c->descriptor = {};
  c->descriptor.explicitly_formatted = 1;
  b.mark = b.position;
  const int32_t read = take_any_component(c, parse_component_here(c));
  current_kind_ = c->kind;
  return read;
}

bool f66_StorageSet::ReadValueOnlyAttribute() {
  f66_RecordBuffer& b = *buffer_;
  if (!next_component_known_ || b.position != value_end_) return false;
  const uint32_t at = b.position;
  const uint8_t descriptor = b.data()[at];
  if (descriptor != kValueOnlyAttributeDescriptor &&
      descriptor != kValueOnlyInvariantAttributeDescriptor) {
    return false;
  }
  // read_next_known's steps and the parse's for such an attribute, less
  // the component's parts filled (and take_any_component's, which do
  // nothing for an attribute that gives a value).
  next_component_known_ = false;
  saved_lf_current_ = lf_current_;
  b.mark = at;
  b.position = at + 1;
  note_attribute(at);
  const f66_TemplateEntry& entry = template_entry(tracking_.attribute.index);
  note_attribute_value(at, true, entry.count, static_cast<uint8_t>(entry.repcode));
  current_kind_ = F66_ATTRIBUTE;
  return true;
}

int32_t f66_StorageSet::next_record_header(f66_Component* c) {
  if (ReadLogicalRecordHeader(&c->descriptor) == 0) return 2;
  if (c->descriptor.explicitly_formatted != 0) {
    c->kind = F66_EFLR;
    return 3;
  }
  c->kind = F66_IFLR;
  return 4;
}

int32_t f66_StorageSet::NextComponent(f66_Component* c) {
  const int32_t state = GetRecordState();
  if (state == kRecordNone || state == kRecordAtEndComplete ||
      buffer().descriptor.undecryptable != 0) {
    if (state == kRecordAtEndComplete && buffer().descriptor.undecryptable == 0) {
      skip_current_value();
    }
    return next_record_header(c);
  }
  if ((state == kRecordAtEndMoreToFetch || state == kRecordBeforeEndMoreToFetch) && !fetch_rest()) {
    return 2;
  }
  skip_current_value();
  if (buffer().position < buffer().length()) return 4;
  return next_record_header(c);
}

int32_t f66_StorageSet::NextComponentInRecord(f66_Component* c) {
  int32_t state = GetRecordState();
  if (state == kRecordAtEndMoreToFetch || state == kRecordBeforeEndMoreToFetch) {
    if (!fetch_rest()) {
      c->kind = F66_NO_COMPONENT;
      return 2;
    }
    state = GetRecordState();
  }
  if (state != kRecordBeforeEndComplete) {
    if (state == kRecordAtEndComplete) skip_current_value();
    c->kind = F66_NO_COMPONENT;
    return 2;
  }
  if (!tracking_.in_set) {
    c->kind = F66_NO_COMPONENT;
    return 4;
  }
  skip_current_value();
  if (buffer().position >= buffer().length()) {
    c->kind = F66_NO_COMPONENT;
    return 2;
  }
  return 4;
}

int32_t f66_StorageSet::ReadIFLRHeader(f66_Component* c) {
  int32_t state = GetRecordState();
  if (state == kRecordNone) {
    if (ReadLogicalRecordHeader(&c->descriptor) == 0) return 1;
    if (c->descriptor.explicitly_formatted != 0) {
      c->kind = F66_EFLR;
      return 3;
    }
    c->kind = F66_IFLR;
    state = GetRecordState();
  }
  f66_RecordBuffer& b = buffer();
  if (state == kRecordAtEndMoreToFetch) reader_or_fail().Fetch(kRecordOpenFetch, 1);
  b.data_start = b.position;
  if (c->kind != F66_IFLR) return 0;
  return read_iflr_name(c) ? 1 : 0;
}

bool f66_StorageSet::read_iflr_name(f66_Component* c) {
  c->iflr.reference.origin = 0;
  c->iflr.reference.copy = 0;
  c->iflr.reference.identifier[0] = '\0';
  c->iflr.reference.identifier_length = 0;
  c->iflr.reference_present = 0;
  if (!decode_name(&c->iflr.reference)) return false;
  c->iflr.reference_present = 1;
  return true;
}

int32_t f66_StorageSet::ReadIFLRTrailer(f66_Component* c) {
  if (c->kind != F66_IFLR) return 0;
  f66_RecordBuffer& b = buffer();
  int32_t decoded = 1;
  if (version_ == 2) {
    uint8_t modifier = 0;
    decoded = decode_one(USHORT, &modifier) ? 1 : 0;
    c->iflr.modifier = modifier;
  } else {
    // The end-of-data record.
    c->iflr.modifier = c->descriptor.type == kEndOfDataType ? 1 : 0;
  }
  b.data_start = b.position;
  return decoded;
}

// ---- Encoding components ----

int32_t f66_StorageSet::EncodeComponent(f66_Component* c) {
  f66_RecordBuffer& b = buffer();
  // The record changes under the tracking.
  forget_record_read_whole();
  b.mark = b.position;
  switch (c->kind) {
    case F66_IFLR:
      encode_name(c->iflr.reference);
      if (version_ == 2) encode_one(USHORT, &c->iflr.modifier);
      break;
    case F66_FILE_HEADER:
    case F66_SET:
    case F66_REDUNDANT_SET:
    case F66_REPLACEMENT_SET: {
      clear_tracking();
      const f66_Component::Set& s = c->set;
      uint8_t descriptor = c->kind == F66_REDUNDANT_SET     ? kRedundantSetDescriptor
                           : c->kind == F66_REPLACEMENT_SET ? kReplacementSetDescriptor
                                                            : kSetDescriptor;
      if (s.type_present != 0) descriptor |= kSetTypeFlag;
      if (s.name_present != 0) descriptor |= kSetNameFlag;
      const bool further = version_ == 2 && s.further_number_present != 0;
      if (further) descriptor |= kFurtherNumberFlag;
      encode_byte(descriptor);
      if (s.type_present != 0) {
        if (version_ == 2) {
          e66_TaggedText type{s.type_tag, const_cast<char*>(s.type)};
          encode_one(TIDENT, &type);
        } else {
          encode_text(IDENT, s.type);
        }
      }
      if (s.name_present != 0) encode_text(IDENT, s.name);
      if (further) {
        uint32_t number = s.further_number;
        encode_one(ULONG, &number);
      }
      break;
    }
    case F66_OBJECT:
      tracking_.object = {};
      tracking_.attribute = {};
      value_attribute_ = UINT32_MAX;
      encode_byte(kObjectDescriptor | (c->object.name_present != 0 ? kNameFlag : 0));
      if (c->object.name_present != 0) encode_name(c->object.name);
      break;
    case F66_ABSENT_ATTRIBUTE:
      tracking_.attribute.value_start_set = false;
      value_attribute_ = UINT32_MAX;
      forget_value_end();
      encode_byte(kAbsentAttributeDescriptor);
      break;
    case F66_ATTRIBUTE: {
      const f66_Component::Attribute& a = c->attribute;
      uint8_t descriptor = kAttributeDescriptor;
      if (a.label_present != 0) descriptor |= kLabelFlag;
      if (a.count_present != 0) descriptor |= kCountFlag;
      if (a.repcode_present != 0) descriptor |= kRepcodeFlag;
      if (a.units_present != 0) descriptor |= kUnitsFlag;
      if (a.value_present != 0) descriptor |= kValueFlag;
      encode_byte(descriptor);
      if (a.label_present != 0) encode_text(IDENT, a.label);
      if (a.count_present != 0) {
        uint32_t count = a.count;
        encode_one(UVARI, &count);
      }
      if (a.repcode_present != 0) {
        uint8_t code = 0;
        uint32_t message = 0;
        e66_ConvertNative(this, &a.repcode, &code, ULONG, USHORT, 1, &message);
        encode_one(USHORT, &code);
      }
      if (a.units_present != 0) encode_text(UNITS, a.units);
      tracking_.attribute.value_start = b.position;
      tracking_.attribute.value_start_set = true;
      value_attribute_ = UINT32_MAX;
      forget_value_end();
      break;
    }
    default:
      break;
  }
  return 1;
}

// ---- Values ----

uint64_t f66_StorageSet::walk_elements(uint32_t start, uint32_t count, int32_t code,
                                       uint32_t* walked) {
  f66_RecordBuffer& b = buffer();
  *walked = 0;
  const uint64_t size = static_cast<uint64_t>(std::max(e66_ExternalSize(this, code), 0));
  if (size > 0) {
    // A count from a file: in 64 bits, never wrapped.
    const uint64_t needed = uint64_t{start} + uint64_t{count} * size;
    while (needed > b.length() && fetch_more()) {
    }
    const uint64_t room = b.length() > start ? b.length() - start : 0;
    *walked = static_cast<uint32_t>(std::min<uint64_t>(count, room / size));
    return start + *walked * size;
  }
  uint64_t at = start;
  while (*walked < count) {
    uint32_t element = 0;
    for (;;) {
      if (at >= b.length() && !fetch_more()) return at;
      element = e66_ExternalElementSize(this, b.data() + at, static_cast<uint32_t>(b.length() - at),
                                        code, 1, version_);
      // A length field not all present yet.
      if (element > 0) break;
      if (!fetch_more()) return at;
    }
    // The element must end within the record.
    while (at + element > b.length() && fetch_more()) {
    }
    if (at + element > b.length()) return at;
    at += element;
    ++*walked;
  }
  return at;
}

uint32_t f66_StorageSet::SkipValues(uint32_t start, uint32_t count, int32_t code) {
  f66_RecordBuffer& b = buffer();
  uint32_t walked = 0;
  const uint64_t end = walk_elements(start, count, code, &walked);
  // Values the record does not hold whole are not skipped at all.
  b.mark = walked == count ? static_cast<uint32_t>(end) : start;
  return b.mark;
}

uint64_t f66_StorageSet::GetValueSize(int32_t code, uint32_t count) {
  const uint64_t size = static_cast<uint64_t>(std::max(e66_ExternalSize(this, code), 0));
  if (size > 0) return uint64_t{count} * size;
  const uint32_t start = buffer().position;
  uint32_t walked = 0;
  return walk_elements(start, count, code, &walked) - start;
}

uint32_t f66_StorageSet::ReadValues(void* dst, int32_t inCode, uint32_t skipCount, uint32_t count,
                                    int32_t outCode) {
  reader_or_fail();
  f66_RecordBuffer& b = buffer();
  const AttributeState& a = tracking_.attribute;
  uint32_t start =
      b.descriptor.explicitly_formatted != 0 && a.value_start_set ? a.value_start : b.position;
  if (skipCount > 0) {
    const uint32_t moved = SkipValues(start, skipCount, inCode);
    if (moved == start) return 0;
    start = moved;
  }
  b.position = b.mark = start;
  if (count == 0) return 0;
  if (dst == nullptr) {
    // Nowhere to put them: the values are passed over.
    uint32_t passed = 0;
    b.position = static_cast<uint32_t>(walk_elements(start, count, inCode, &passed));
    return passed;
  }
  const uint64_t size = static_cast<uint64_t>(std::max(e66_ExternalSize(this, inCode), 0));
  // The current attribute's whole value read from its start: where it ends
  // is kept for the next component.
  const bool whole_value = skipCount == 0 && a.value_start_set && start == a.value_start &&
                           a.current_set && !a.no_value && value_attribute_ == a.current &&
                           count == value_count_ && inCode == value_code_ &&
                           b.descriptor.explicitly_formatted != 0;
  auto note_end = [&](uint32_t delivered) {
    if (whole_value && delivered == count) keep_value_end();
  };
  if (inCode == outCode && size > 0 && e66_IsSwapOnly(this, inCode) != 0) {
    uint32_t delivered = 0;
    const uint64_t end = walk_elements(start, count, inCode, &delivered);
    e66_CopySwapped(dst, b.data() + start, delivered, inCode);
    b.position = static_cast<uint32_t>(end);
    note_end(delivered);
    return delivered;
  }
  const uint64_t available = b.position < b.length() ? b.length() - b.position : 0u;
  uint32_t delivered = 0;
  auto* out = static_cast<uint8_t*>(dst);
  if (inCode == outCode) {
    // The common codes straight from the record while their elements are
    // whole in it; the codec goes on from the first that is not.
    uint64_t used = 0;
    delivered = e66_DecodeWhole(this, b.data() + b.position, available, inCode, count, out,
                                version_, &used);
    b.position += static_cast<uint32_t>(used);
    out += delivered * native_size(inCode);
    if (delivered >= count) {
      note_end(delivered);
      return delivered;
    }
  }
  delivered += decode_at_position(out, inCode, count - delivered, outCode);
  note_end(delivered);
  return delivered;
}

uint32_t f66_StorageSet::decode_at_position(uint8_t* out, int32_t inCode, uint32_t count,
                                            int32_t outCode) {
  f66_RecordBuffer& b = buffer();
  uint32_t delivered = 0;
  for (;;) {
    e66_ConvertStatus status{};
    const uint64_t available = b.position < b.length() ? b.length() - b.position : 0u;
    const int32_t decoded = e66_Decode(this, b.data() + b.position, available, inCode,
                                       count - delivered, out, outCode, version_, &status);
    b.position += static_cast<uint32_t>(status.inputBytes);
    delivered += status.elements;
    out += status.outputBytes;
    if (delivered >= count || decoded == 0 || !fetch_more()) return delivered;
  }
}

uint32_t f66_StorageSet::ReadCurrentValue(void* dst, int32_t code, uint32_t count,
                                          e66_ValueArena* texts) {
  // What ReadValues would find out before it reads a whole value, known
  // here from the parse (value_attribute_): the current attribute's value,
  // at its start, in the code and count the component gives it.
  const bool parsed = value_attribute_ == tracking_.attribute.current && reader_ != nullptr &&
                      dst != nullptr && count != 0 && code == value_code_ && count == value_count_;
  if (!parsed) return ReadValues(dst, code, 0, count, code);
  f66_RecordBuffer& b = *buffer_;
  const uint32_t start = tracking_.attribute.value_start;
  b.mark = start;
  const e66_RepcodeInfo& info = repcode_info(code);
  uint32_t delivered = 0;
  if (info.swapOnly != 0 && info.externalSize > 0) {
    const uint64_t end = start + uint64_t{count} * static_cast<uint64_t>(info.externalSize);
    // Not all in the buffer: ReadValues fetches what it can.
    if (end > b.length()) return ReadValues(dst, code, 0, count, code);
    // A byte's swapped copy is the byte (the usual value is one).
    if (info.externalSize == 1 && count == 1) {
      *static_cast<uint8_t*>(dst) = b.data()[start];
    } else {
      e66_CopySwapped(dst, b.data() + start, count, code);
    }
    b.position = static_cast<uint32_t>(end);
    delivered = count;
  } else {
    const uint64_t available = b.length() > start ? b.length() - start : 0u;
    // One UVARI (a DIMENSION's usual value) or one text is read as the
    // whole value's decoding reads it, without its count's and code's
    // questions: its bytes, 0 when not one whole.
    uint64_t one = 0;
    if (count == 1 && code == UVARI) {
      one = uvari_length(b.data() + start, available);
      if (one != 0) {
        const uint32_t value = uvari_value(b.data() + start);
        std::memcpy(dst, &value, sizeof value);
      }
    } else if (count == 1 && (code == IDENT || code == UNITS || code == ASCII)) {
      one = e66_DecodeOneText(this, b.data() + start, available, code, static_cast<char**>(dst),
                              texts);
    }
    if (one != 0) {
      b.position = start + static_cast<uint32_t>(one);
      delivered = 1;
    } else {
      uint64_t used = 0;
      delivered = e66_DecodeWhole(this, b.data() + start, available, code, count, dst, version_,
                                  &used, texts);
      b.position = start + static_cast<uint32_t>(used);
      if (delivered < count) {
        auto* out = static_cast<uint8_t*>(dst) + uint64_t{delivered} * info.nativeSize;
        delivered += decode_at_position(out, code, count - delivered, code);
      }
    }
  }
  if (delivered == count) keep_value_end();
  return delivered;
}

uint32_t f66_StorageSet::WriteValues(const void* src, int32_t inCode, uint32_t count,
                                     int32_t padWidth, int32_t outCode) {
  f66_RecordBuffer& b = buffer();
  forget_record_read_whole();
  const int32_t fixed = e66_ExternalSize(this, outCode);
  const auto size =
      static_cast<uint64_t>(std::max(fixed > 0 ? fixed : e66_MaxExternalSize(this, outCode), 0));
  make_room(uint64_t{count} * size);
  if (src != nullptr && inCode == outCode && fixed > 0 && e66_IsSwapOnly(this, outCode) != 0) {
    e66_CopySwapped(b.data() + b.position, src, count, outCode);
    b.position += static_cast<uint32_t>(count * size);
    b.set_used(b.position);
    return count;
  }
  // Encoding may correct date records in the caller's values.
  auto* in = static_cast<uint8_t*>(const_cast<void*>(src));
  uint32_t written = 0;
  for (;;) {
    e66_ConvertStatus status{};
    const int32_t encoded =
        e66_Encode(this, in, inCode, count - written, b.data() + b.position,
                   b.capacity() - b.position, outCode, padWidth, version_, &status);
    b.position += static_cast<uint32_t>(status.outputBytes);
    b.set_used(b.position);
    written += status.elements;
    if (in != nullptr) in += status.inputBytes;
    if (written >= count || encoded == 0) return written;
    make_room(uint64_t{b.capacity()} - b.position + kRecordBufferCapacity);
  }
}

}  // namespace framesrv
