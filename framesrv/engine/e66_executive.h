#pragma once
// The executive: the one object at the top of every engine tree, made on
// first use and kept until the process ends. Callers without an object of
// their own raise on it.

#include <cstdint>

#include "framesrv/engine/e66_list.h"
#include "framesrv/engine/e66_root.h"

namespace framesrv {

class e66_Executive final : public e66_Root {
 public:
  // An executive without a parent that registers itself as the process's
  // executive; when one is registered already, raises NoMoreExec (and the
  // new one is gone again).
  e66_Executive();

  int32_t ClassId() const override;
  // Adds the object to the executive's list unless it is there already; 1.
  virtual int32_t AddToList(e66_Root* object);

 private:
  // The executive lives until the process ends: nothing may destroy it, so
  // every engine tree keeps its top.
  ~e66_Executive() override = default;

  e66_List list_;
};

// The process's executive, made by the first call. Threads that ask at once
// are served one executive: it is made under std::call_once.
e66_Root* e66_GetExecutive();
// The executive, or null before the first e66_GetExecutive.
e66_Root* e66_QryExecutive();

}  // namespace framesrv
