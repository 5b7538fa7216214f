#include "framesrv/objects/r66_value.h"

namespace framesrv {

r66_StateNode* r66_Value::state_parent() const {
  e66_Root* parent = nullptr;
  if (FindSuper(&parent, 0) == 0) return nullptr;
  return dynamic_cast<r66_StateNode*>(parent);
}

int32_t r66_Value::GetStateFromSuper() {
  r66_StateNode* parent = state_parent();
  return parent != nullptr ? parent->StateQuery() : 0;
}

void r66_Value::ForwardStateToSuper(int32_t code) {
  if (code != kStateChanged) return;
  if (r66_StateNode* parent = state_parent(); parent != nullptr) parent->StateNotice(code);
}

}  // namespace framesrv
