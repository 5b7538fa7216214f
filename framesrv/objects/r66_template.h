#pragma once
// A set's template: the row of attributes whose labels, characteristics
// and values the set's objects take for what they do not state themselves.

#include <cstdint>

#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_set_member.h"

namespace framesrv {

class r66_Template : public SetMember {
 public:
  // Made under the set, which is told (class 19) and keeps it as its
  // template when it has none.
  explicit r66_Template(r66_Set* set);
  // Destroys the attributes; the set is told.
  ~r66_Template() override;

  int32_t ClassId() const override;
  r66_Template* Template() const override;
  void ReadTemplateAttributes() override;
  void WriteTemplateAttributes() override;
  // Each attribute's CheckValues, in order.
  virtual void CheckValues();

  // A new attribute at the end of the template and of every object of the
  // set (with the descriptor, when one is given): the template's.
  r66_Attribute* NewAttribute();
  r66_Attribute* NewAttribute(const r66_AttrDesc* desc);
  // NewAttribute of a descriptor of that label (at most 256 characters;
  // none for null), stored code, count and presence: no value, no units,
  // count and code the attribute's own unless they are the defaults (1,
  // IDENT), the value code not given.
  r66_Attribute* AddAttribute(const char* label, e66_Repcode code, uint32_t count,
                              int32_t notAbsent);

 private:
  r66_Attribute* new_attribute(const r66_AttrDesc* desc);
};

// The existing template, or a new one of the set, with the attribute
// components that follow in the record read into it.
r66_Template* r66_MakeTemplate(r66_Set* set, r66_Template* existing);
// Writes the template's attribute components.
void r66_WriteTemplate(r66_Template* tmpl);

}  // namespace framesrv
