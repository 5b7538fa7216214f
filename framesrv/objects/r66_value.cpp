#include "framesrv/objects/r66_value.h"

namespace framesrv {

int32_t r66_Value::GetStateFromSuper() {
  return state_parent() != nullptr ? state_parent()->StateQuery() : 0;
}

void r66_Value::ForwardStateToSuper(int32_t code) {
  if (code != kStateChanged) return;
  if (r66_StateNode* parent = state_parent(); parent != nullptr) parent->StateNotice(code);
}

}  // namespace framesrv
