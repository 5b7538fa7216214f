/*
 * Climbs the parent chain one node at a time: a query returns the answer of the first ancestor
 * that does not merely forward it, and a change notice takes the same path, ending quietly where a
 * parent is null.
 */
#include "framesrv/objects/r66_value.h"

#include "framesrv/objects/r66_attribute.h"
#include "framesrv/objects/r66_object.h"
#include "framesrv/objects/r66_template.h"

namespace framesrv {

// Pieces are aligned to kObjectPieceAlignment only.
static_assert(alignof(r66_Attribute) <= kObjectPieceAlignment &&
              alignof(r66_Object) <= kObjectPieceAlignment &&
              alignof(r66_Template) <= kObjectPieceAlignment);

int32_t r66_Value::GetStateFromSuper() {
  return state_parent() != nullptr ? state_parent()->StateQuery() : 0;
}

void r66_Value::ForwardStateToSuper(int32_t code) {
  if (code != kStateChanged) return;
  if (r66_StateNode* parent = state_parent(); parent != nullptr) parent->StateNotice(code);
}

}  // namespace framesrv
