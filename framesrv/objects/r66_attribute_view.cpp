/*
 * Answers a view's questions from whichever source it has: the engine attribute when made_ is set,
 * otherwise the held record, read together with its template attribute.
 */
#include "framesrv/objects/r66_attribute_view.h"

#include "framesrv/objects/r66_held_attribute.h"

namespace framesrv {

// A held record is always present: its component gave a value.
int32_t r66_AttributeView::IsNotAbsent() const {
  return made_ != nullptr ? made_->IsNotAbsent() : 1;
}

// Ask only a view that stands for an attribute: with made_ null, held_ is followed unchecked.
r66_Attribute::ValuesRead r66_AttributeView::ReadableValuesRef() {
  return made_ != nullptr ? made_->ReadableValuesRef() : held_->ReadableValues(template_attribute_);
}

bool r66_AttributeView::made_present_values(r66_Attribute::ValuesRead* read) {
  if (made_ == nullptr || made_->IsNotAbsent() == 0) return false;
  *read = made_->ReadableValuesRef();
  return true;
}

int32_t r66_AttributeView::GetUnits(char* out) const {
  return made_ != nullptr ? made_->GetUnits(out) : held_->GetUnits(template_attribute_, out);
}

}  // namespace framesrv
