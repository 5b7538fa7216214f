#pragma once
// The objects that keep a state of reading and writing, or pass it on. A set
// keeps one (created, being read, changed, complete); a logical file answers
// with the lowest of its sets'; a template, an object or an attribute passes
// the question to its parent, and reports a change (code 3) up to the set
// that holds it, which then knows it must be written anew.

#include <cstdint>

#include "framesrv/objects/r66_base.h"

namespace framesrv {

class r66_StateNode : public r66_Base {
 public:
  using r66_Base::r66_Base;

  // The state query and the state notice that children send their parent.
  virtual int32_t StateQuery() = 0;
  virtual void StateNotice(int32_t code) = 0;
};

}  // namespace framesrv
