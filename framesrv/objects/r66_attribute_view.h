#pragma once
// What a reader takes of an object's attribute (whether it is absent, its
// value as r66_Attribute::ReadableValuesRef answers it, its units), from
// the engine attribute or from the record its set's reading held
// (r66_held_attribute.h) without making the attribute: reading a large
// file's channels asks this of millions of attributes, most of them never
// asked for otherwise. A view stands for an attribute while nothing
// changes its object or its template.

#include <cstdint>

#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_held_attribute.h"

namespace framesrv {

class r66_AttributeView {
 public:
  // Views no attribute.
  r66_AttributeView() = default;
  // The engine attribute's view; null views no attribute.
  r66_AttributeView(r66_Attribute* attribute) : made_(attribute) {}  // NOLINT: every attribute is one
  // A held record's, the attribute's template attribute t; for a record
  // that holds a value.
  r66_AttributeView(const r66_HeldAttribute* held, const r66_Attribute* t)
      : held_(held), template_attribute_(t) {}

  // Whether it views an attribute.
  explicit operator bool() const { return made_ != nullptr || held_ != nullptr; }
  // Whether it views a held record: its values stay where they are while
  // its set does (its set's reading carved them from the set's arena).
  bool IsHeld() const { return held_ != nullptr; }
  // The answers of the attribute's getters of the same names.
  int32_t IsNotAbsent() const;
  r66_Attribute::ValuesRead ReadableValuesRef();
  // IsNotAbsent, then ReadableValuesRef into *read, in one call (a
  // reader's question of each channel's attributes): false, *read left,
  // for no attribute or an absent one. A held record's inline.
  bool ReadPresentValues(r66_Attribute::ValuesRead* read) {
    if (held_ == nullptr) return made_present_values(read);
    *read = held_->ReadableValues(template_attribute_);
    return true;
  }
  int32_t GetUnits(char* out) const;

 private:
  bool made_present_values(r66_Attribute::ValuesRead* read);

  r66_Attribute* made_ = nullptr;
  const r66_HeldAttribute* held_ = nullptr;
  const r66_Attribute* template_attribute_ = nullptr;
};

}  // namespace framesrv
