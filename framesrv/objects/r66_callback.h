#pragma once
// A callback the object model keeps for its caller: a function and the
// caller's data, handed back with each call. Both are null while none is
// installed.

#include <cstdint>

namespace framesrv {

template <typename Function>
struct r66_Callback {
  Function function = nullptr;
  void* user_data = nullptr;
};

// Installs the given pair (none for null).
template <typename Function>
void put_callback(r66_Callback<Function>& kept, const r66_Callback<Function>* given) {
  kept = given != nullptr ? *given : r66_Callback<Function>{};
}

// 0 while none is installed, else 1 and the pair in out.
template <typename Function>
int32_t get_callback(const r66_Callback<Function>& kept, r66_Callback<Function>* out) {
  if (kept.function == nullptr) return 0;
  *out = kept;
  return 1;
}

}  // namespace framesrv
