/*
 * Keeps a set's template in step with its objects and reads, writes and checks its attributes
 * through what it shares with them in SetMember. Both NewAttribute forms and AddAttribute end in
 * new_attribute, which extends every object of the set as well as the template.
 */
#include "framesrv/objects/r66_template.h"

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_set.h"

namespace framesrv {

r66_Template::r66_Template(r66_Set* set) : SetMember(set) {
  guard_construction(
      this, [this] { attach_to_set(kClassTemplate); },
      [this] { destroy_attributes_and_detach(kClassTemplate); });
}

r66_Template::~r66_Template() { destroy_attributes_and_detach(kClassTemplate); }

int32_t r66_Template::ClassId() const { return kClassTemplate; }

// A template has no further template to take missing values from.
r66_Template* r66_Template::Template() const { return nullptr; }

void r66_Template::ReadTemplateAttributes() { ReadAttributes(); }

void r66_Template::WriteTemplateAttributes() { WriteAttributes(nullptr); }

void r66_Template::CheckValues() {
  for (int32_t index = 0; index < GetAttributeCount(); ++index) {
    GetAttributeAt(index)->CheckValues();
  }
}

r66_Attribute* r66_Template::new_attribute(const r66_AttrDesc* desc) {
  if (r66_Set* set = Set(); set != nullptr) {
    // Each object gets its own attribute, so positions in template and objects keep matching. In a
    // set of 3 objects one call makes 4 attributes, and only the template's, made last, is
    // returned.
    for (int32_t index = 0; index < set->GetObjectCount(); ++index) {
      r66_Object* object = set->GetObjectAt(index);
      if (desc != nullptr) {
        make_object<r66_Attribute>(this, object, desc);
      } else {
        make_object<r66_Attribute>(this, object);
      }
    }
  }
  if (desc != nullptr) return make_object<r66_Attribute>(this, this, desc);
  return make_object<r66_Attribute>(this, this);
}

r66_Attribute* r66_Template::NewAttribute() { return new_attribute(nullptr); }

r66_Attribute* r66_Template::NewAttribute(const r66_AttrDesc* desc) { return new_attribute(desc); }

r66_Attribute* r66_Template::AddAttribute(const char* label, e66_Repcode code, uint32_t count,
                                          int32_t notAbsent) {
  r66_AttrDesc desc;
  desc.NotAbsent = notAbsent;
  desc.ValueAbsent = 1;
  // A count of 1 and the code IDENT are marked as defaults. Count 3 with IDENT gives CountDefault
  // 0 and RP66RepcodeDefault 1; Count and RP66Repcode are filled in either way.
  desc.CountDefault = count == 1 ? 1 : 0;
  desc.UnitsDefault = 1;
  desc.RP66RepcodeDefault = code == IDENT ? 1 : 0;
  desc.ValueRepcodeDefault = 1;
  desc.Count = count;
  desc.RP66Repcode = code;
  desc.ValueRepcode = NOREPCODE;
  if (label != nullptr) e66_CopyName(desc.Label, label, kLongestAttributeText);
  return NewAttribute(&desc);
}

r66_Template* r66_MakeTemplate(r66_Set* set, r66_Template* existing) {
  // An existing template is read into as it is; set is used only to make a new one.
  r66_Template* tmpl = existing != nullptr ? existing : make_object<r66_Template>(set, set);
  tmpl->ReadTemplateAttributes();
  return tmpl;
}

void r66_WriteTemplate(r66_Template* tmpl) { tmpl->WriteTemplateAttributes(); }

}  // namespace framesrv
