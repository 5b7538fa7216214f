#include "framesrv/objects/r66_set_member.h"

#include <algorithm>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_held_attribute.h"
#include "framesrv/objects/r66_lifecycle.h"
#include "framesrv/objects/r66_logical_file.h"
#include "framesrv/objects/r66_set.h"
#include "framesrv/objects/r66_template.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// The descriptor of an attribute a member's reading makes at once (half a
// kilobyte of texts to clear), made for the first of them: most members'
// attributes are all held and need none. Its room is left as it is until
// then (an empty std::optional of it was cleared whole, each member).
class DescriptorWhenNeeded {
 public:
  DescriptorWhenNeeded() {}  // NOLINT: the room is not to be cleared
  ~DescriptorWhenNeeded() {
    if (made_ != nullptr) made_->~r66_AttrDesc();
  }
  DescriptorWhenNeeded(const DescriptorWhenNeeded&) = delete;
  DescriptorWhenNeeded& operator=(const DescriptorWhenNeeded&) = delete;

  r66_AttrDesc* Get() {
    if (made_ == nullptr) made_ = new (room_) r66_AttrDesc();
    return made_;
  }

 private:
  alignas(r66_AttrDesc) unsigned char room_[sizeof(r66_AttrDesc)];
  r66_AttrDesc* made_ = nullptr;
};

}  // namespace

SetMember::SetMember(r66_Set* set) : r66_Value(set) {}

int32_t SetMember::OnChildAttached(e66_Root* child, int32_t code) {
  if (code != kClassAttribute) return 0;
  try {
    attributes_.Append(static_cast<r66_Attribute*>(child));
  } catch (const std::bad_alloc&) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
  return 1;
}

int32_t SetMember::OnChildDetached(e66_Root* child, int32_t code) {
  return code == kClassAttribute ? attributes_.RemoveLast(static_cast<r66_Attribute*>(child)) : 0;
}

void SetMember::ReserveAttributes(int32_t count) {
  try {
    attributes_.Reserve(count);
  } catch (const std::bad_alloc&) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
}

void SetMember::ReserveAttributesIn(int32_t count, e66_ValueArena* arena) {
  try {
    attributes_.ReserveIn(count, arena);
  } catch (const std::bad_alloc&) {
    e66_Raise(this, platform::kUtlGenericFailure);
  }
}

void SetMember::attach_to_set(int32_t classId) {
  e66_Root* set = nullptr;
  if (FindSuper(&set, 0) != 0) set->OnChildAttached(this, classId);
}

void SetMember::destroy_attributes_and_detach(int32_t classId) {
  destroy_attributes();
  teardown_step(this, [this, classId] {
    e66_Root* set = nullptr;
    if (FindSuper(&set, 0) != 0) set->OnChildDetached(this, classId);
  });
}

void SetMember::destroy_attributes() {
  if (attributes_.DropAllIfHeldOnly()) return;
  teardown_step(this, [this] {
    // Its detach notice takes the last attribute off the row at once
    // (found from the end); taken off here when no notice came.
    // A held record's bytes go with its set's arena.
    while (attributes_.GetCount() > 0) {
      const int32_t last = attributes_.GetCount() - 1;
      if (attributes_.IsHeldAt(last)) {
        attributes_.DropLast();
        continue;
      }
      delete attributes_.GetAt(last);
      if (attributes_.GetCount() > last) attributes_.DropLast();
    }
  });
}

int32_t SetMember::IndexOfAttribute(const r66_Attribute* attribute) const {
  return attributes_.IndexOf(attribute);
}

r66_Attribute* SetMember::make_held(int32_t index) {
  auto* attribute = make_object<r66_Attribute>(this, this, *attributes_.HeldAt(index), index);
  attributes_.PlaceMade(index, attribute);
  return attribute;
}

r66_AttributeView SetMember::ViewAttributeAt(int32_t index) {
  // From the record where it holds a value and no adoption hook is to hear
  // of the value handed out (the engine attribute reports it).
  if (attributes_.IsHeldAt(index)) {
    const r66_HeldAttribute* held = attributes_.HeldAt(index);
    if (held->HoldsValue() && e66_HasAdoptHook(this) == 0) {
      return r66_AttributeView(held, Template()->GetAttributeAt(index));
    }
  }
  return r66_AttributeView(GetAttributeAt(index));
}

void SetMember::ViewAttributesAt(const int32_t* places, std::size_t count, r66_AttributeView* views,
                                 const std::size_t* into) {
  const bool from_records = e66_HasAdoptHook(this) == 0;
  // A template's row holds no records: its attribute at a place is read
  // from the row as it stands.
  const r66_AttributeRow* template_row = nullptr;
  for (std::size_t k = 0; k < count; ++k) {
    const int32_t index = places[k];
    r66_AttributeView& view = views[into != nullptr ? into[k] : k];
    // The one check of the place against the row: a record, or else the
    // engine attribute there (none outside the row).
    if (attributes_.IsHeldAt(index)) {
      const r66_HeldAttribute* held = attributes_.HeldAt(index);
      if (from_records && held->HoldsValue()) {
        if (template_row == nullptr) {
          template_row = &static_cast<const SetMember*>(Template())->attributes_;
        }
        view = r66_AttributeView(held, template_row->GetAt(index));
      } else {
        view = r66_AttributeView(make_held(index));
      }
      continue;
    }
    view = r66_AttributeView(attributes_.GetAt(index));
  }
}

r66_AttributeView SetMember::ViewAttribute(const char* label) {
  const int32_t position = position_of(label);
  return position >= 0 ? ViewAttributeAt(position) : r66_AttributeView(nullptr);
}

void* SetMember::GetOwnValuesRef(const char* label) {
  return FindAttribute(label)->GetOwnValuesRef();
}

void* SetMember::GetValuesRef(const char* label) { return FindAttribute(label)->GetValuesRef(); }

void* SetMember::GetOwnValues(const char* label) { return FindAttribute(label)->GetOwnValues(); }

void* SetMember::GetValues(const char* label) { return FindAttribute(label)->GetValues(); }

r66_Object* SetMember::ChaseObject(const char* label, const char* setType, uint32_t index) {
  if (label == nullptr) e66_Raise(this, R66::SetMemChaseObjNoAttrLabel);
  r66_Attribute* attribute = FindAttributeQuiet(label);
  if (attribute == nullptr) e66_Raise(this, R66::SetMemChaseObjNoAttribute, label);
  return attribute->ChaseObject(setType, index);
}

r66_Attribute* SetMember::ChaseAttribute(const char* label, uint32_t index) {
  if (label == nullptr) e66_Raise(this, R66::SetMemChaseAttrNoAttrLabel);
  r66_Attribute* attribute = FindAttributeQuiet(label);
  if (attribute == nullptr) e66_Raise(this, R66::SetMemChaseAttrNoAttribute, label);
  return attribute->ChaseAttribute(index);
}

void SetMember::PutValues(const char* label, void* values, int32_t code, uint32_t count,
                          int32_t byReference, int32_t adopt) {
  FindAttribute(label)->PutValues(values, code, count, byReference, adopt);
}

r66_Set* SetMember::Set() const {
  // A member is made under its set, or under none.
  return static_cast<r66_Set*>(super());
}

r66_LogicalFile* SetMember::LogicalFile() const {
  e66_Root* found = nullptr;
  return FindSuper(&found, kClassLogicalFile) != 0 ? static_cast<r66_LogicalFile*>(found) : nullptr;
}

void SetMember::ReadAttributes() {
  f66_Component room;
  ReadAttributes(&room, false);
}

void SetMember::ReadAttributes(f66_Component* room, bool keepNextObject) {
  // One component for all (each read sets what it holds).
  f66_Component& c = *room;
  DescriptorWhenNeeded desc;
  // The values read are kept in the set's arena, which they do not outlive;
  // so are the attributes held there (r66_held_attribute.h).
  r66_Set* set = Set();
  e66_ValueArena* arena = set != nullptr ? set->ReadValueArena() : nullptr;
  const e66_ValuesFromArena kept_in_set(arena);
  // An object's template attributes, read from the template's row as it
  // stands (a template's row holds no records; null for a template).
  const r66_Template* tmpl = Template();
  const r66_AttributeRow* template_row =
      tmpl != nullptr ? &static_cast<const SetMember*>(tmpl)->attributes_ : nullptr;
  e66_ValueArena* held_in = r66_HeldAttribute::UsableArena(arena);
  // The shapes of the template's places, learnt once a reading of the
  // set's objects; a member read alone learns each shape it meets.
  r66_HeldShapes* shapes = set != nullptr && set->BeingRead() ? &set->HeldShapes() : nullptr;
  r66_HeldAttribute::Shape learnt;
  bool held_any = false;
  // Asked once for all the member's components (r66_Base::ReadComponent's
  // way, without its call and look-up each).
  f66_StorageSet* from = GetStorageSet();
  for (int32_t index = 0;; ++index) {
    // An object's attribute that states its value alone (most are), where
    // it may be held, is read in one step, its component's parts left as
    // they are; any other component the general way.
    const bool value_only = held_in != nullptr && template_row != nullptr && from != nullptr &&
                            from->ReadValueOnlyAttribute();
    if (!value_only) {
      c.kind = F66_ANY_COMPONENT;
      const int32_t found = from != nullptr ? from->ReadComponent(&c) : 0;
      if (found == 0) {
        c.kind = F66_NO_COMPONENT;
        return;
      }
      // The next object's component, read whole, stays read for a set's
      // reading, which takes it as its next object.
      if (keepNextObject && found == 1 && c.kind == F66_OBJECT) return;
      if (c.kind != F66_ATTRIBUTE && c.kind != F66_ABSENT_ATTRIBUTE) {
        // The next object, or the next record, is read again by the caller.
        // A set component inside the record is damage: given back, the
        // record would be read again from its start, and again; the next
        // read goes on behind it.
        const bool set_in_record =
            found == 1 && c.kind >= F66_FILE_HEADER && c.kind <= F66_REPLACEMENT_SET;
        if (!set_in_record) UnreadComponent();
        c.kind = F66_NO_COMPONENT;
        return;
      }
    }
    const f66_Component::Attribute& a = value_only ? kValueOnlyAttribute : c.attribute;
    // Only a component that gives a value, at a place of the template, is
    // held (its shape is asked for no other).
    if (held_in != nullptr && (value_only || (c.kind == F66_ATTRIBUTE && a.value_present != 0)) &&
        template_row != nullptr && index == attributes_.GetCount() &&
        index < template_row->GetCount()) {
      const r66_Attribute* t = template_row->GetAt(index);
      const r66_HeldAttribute::Shape& shape =
          shapes == nullptr ? (learnt = r66_HeldAttribute::Shape::Of(this, t, a))
          : value_only      ? shapes->AtValueOnly(this, index, t)
                            : shapes->At(this, index, t, a);
      const r66_HeldAttribute* held = r66_HeldAttribute::Read(this, from, a, shape, held_in);
      if (held != nullptr) {
        // The change told once a reading of the set's objects (once a
        // member read alone), not once an attribute.
        if (!held_any && (shapes == nullptr || shapes->FirstHeld())) {
          ForwardStateToSuper(kStateChanged);
        }
        held_any = true;
        try {
          attributes_.AppendHeld(held);
        } catch (const std::bad_alloc&) {
          e66_Raise(this, platform::kUtlGenericFailure);
        }
        continue;
      }
    }
    if (value_only) {
      // The component as ReadComponent would have left it.
      c.kind = F66_ATTRIBUTE;
      c.descriptor = {};
      c.descriptor.explicitly_formatted = 1;
      c.attribute.label_present = 0;
      c.attribute.count_present = 0;
      c.attribute.repcode_present = 0;
      c.attribute.units_present = 0;
      c.attribute.value_present = 1;
      c.attribute.label[0] = '\0';
      c.attribute.count = kValueOnlyAttribute.count;
      c.attribute.repcode = kValueOnlyAttribute.repcode;
      c.attribute.units[0] = '\0';
    }
    r66_ReadAttribute(this, &c, GetAttributeAt(index), desc.Get());
  }
}

void SetMember::WriteAttributes(r66_Template* tmpl) {
  const int32_t limit = tmpl != nullptr ? tmpl->GetAttributeCount() : GetAttributeCount();
  for (int32_t index = 0; index < limit && index < GetAttributeCount(); ++index) {
    GetAttributeAt(index)->Write();
  }
}

void SetMember::ReadObjectAttributes() {}
void SetMember::WriteObjectAttributes() {}
void SetMember::ReadTemplateAttributes() {}
void SetMember::WriteTemplateAttributes() {}

r66_Attribute* SetMember::FindAttribute(const char* label) {
  if (label == nullptr) e66_Raise(this, R66::SetMemFindAttrNoAttrLabel);
  r66_Attribute* attribute = FindAttributeQuiet(label);
  if (attribute == nullptr) e66_Raise(this, R66::SetMemFindAttrNoAttribute, label);
  return attribute;
}

r66_Attribute* SetMember::FindAttributeQuiet(const char* label) const {
  const int32_t position = position_of(label);
  return position >= 0 ? GetAttributeAt(position) : nullptr;
}

int32_t SetMember::position_of(const char* label) const {
  const int32_t count = attributes_.GetCount();
  // An object's attribute answers to the label of the template attribute at
  // its position (attributes beyond the template's carry none): the
  // template's labels are read, not every attribute's way to its template.
  if (const r66_Template* tmpl = Template(); tmpl != nullptr) {
    const int32_t shared = std::min(count, tmpl->GetAttributeCount());
    for (int32_t index = 0; index < shared; ++index) {
      if (tmpl->GetAttributeAt(index)->IsOwnLabel(label)) return index;
    }
    return -1;
  }
  // A template's attributes are never held.
  for (int32_t index = 0; index < count; ++index) {
    if (attributes_.GetAt(index)->IsLabel(label) != 0) return index;
  }
  return -1;
}

int32_t SetMember::IsSetOfType(int32_t schema, const char* setType) {
  r66_Set* set = Set();
  return set != nullptr ? set->IsOfType(schema, setType) : 0;
}

}  // namespace framesrv
