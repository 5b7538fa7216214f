/*
 * Appends set, object and attribute components to one growing byte buffer, each call returning the
 * Eflr itself so that calls chain. Except for raw bytes, a component starts with a descriptor
 * whose format bits tell which fields follow, and those fields must be appended in the order of
 * their bits, high to low. Nothing here checks the sequence of calls, so the components come out
 * in the order the caller makes them.
 */
#include "testsupport/eflr.h"

namespace testsupport::dlis {

Eflr& Eflr::set_component(uint8_t role, std::optional<std::string_view> type,
                          std::optional<std::string_view> name) {
  put_u8(bytes_, static_cast<uint8_t>(role | (type ? 0x10 : 0) | (name ? 0x08 : 0)));
  if (type) rp66::put_ident(bytes_, *type);
  if (name) rp66::put_ident(bytes_, *name);
  return *this;
}

Eflr& Eflr::set(std::optional<std::string_view> type, std::optional<std::string_view> name) {
  return set_component(kSetRole, type, name);
}

Eflr& Eflr::redundant_set(std::optional<std::string_view> type,
                          std::optional<std::string_view> name) {
  return set_component(kRedundantSetRole, type, name);
}

Eflr& Eflr::replacement_set(std::optional<std::string_view> type,
                            std::optional<std::string_view> name) {
  return set_component(kReplacementSetRole, type, name);
}

Eflr& Eflr::attribute(const Attribute& a) {
  // A template column with label and code gives 0x20 + 0x10 + 0x04 = 0x34, a bare value 0x21. The
  // bits follow presence, not content: a label that is given but empty still sets its bit.
  uint8_t descriptor = a.invariant ? kInvariantAttributeRole : kAttributeRole;
  if (a.label) descriptor |= 0x10;
  if (a.count) descriptor |= 0x08;
  if (a.representation_code) descriptor |= 0x04;
  if (a.units) descriptor |= 0x02;
  if (a.value) descriptor |= 0x01;
  put_u8(bytes_, descriptor);
  if (a.label) rp66::put_ident(bytes_, *a.label);
  if (a.count) rp66::put_uvari(bytes_, *a.count);
  if (a.representation_code) rp66::put_ushort(bytes_, *a.representation_code);
  if (a.units) rp66::put_units(bytes_, *a.units);
  if (a.value) put_bytes(bytes_, *a.value);
  return *this;
}

Eflr& Eflr::absent_attribute() {
  put_u8(bytes_, kAbsentAttributeRole);
  return *this;
}

Eflr& Eflr::object(const rp66::ObName& name) {
  put_u8(bytes_, kObjectRole | 0x10);
  rp66::put_obname(bytes_, name);
  return *this;
}

Eflr& Eflr::set_v2(const SetV2& set) {
  put_u8(bytes_, static_cast<uint8_t>(set.role | (set.type ? 0x10 : 0) | (set.name ? 0x08 : 0) |
                                      (set.further_number ? 0x04 : 0)));
  // The tag is part of the type field, so without a type it is not written.
  if (set.type) rp66::put_tident(bytes_, set.tag, *set.type);
  if (set.name) rp66::put_ident(bytes_, *set.name);
  if (set.further_number) rp66::put_ulong(bytes_, *set.further_number);
  return *this;
}

Eflr& Eflr::object_v2(const rp66::ObName& name) {
  put_u8(bytes_, kObjectRole | 0x10);
  rp66::put_obname_v2(bytes_, name);
  return *this;
}

Eflr& Eflr::raw(const Bytes& bytes) {
  put_bytes(bytes_, bytes);
  return *this;
}

}  // namespace testsupport::dlis
