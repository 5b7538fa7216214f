#pragma once
// What attributes, templates and objects share: they keep no state of their
// own but pass the state query to their parent, and report a change (a new
// descriptor, new values, a new name) to it, so that it reaches the set.

#include <cstddef>
#include <cstdint>

#include "framesrv/objects/r66_object_pieces.h"
#include "framesrv/objects/r66_state_node.h"

namespace framesrv {

// The state notice that says a set's contents changed.
inline constexpr int32_t kStateChanged = 3;

class r66_Value : public r66_StateNode {
 public:
  // Made under its parent, which is a state node (a set member's is its
  // set, an attribute's its set member) or none.
  explicit r66_Value(r66_StateNode* parent) : r66_StateNode(parent) {}

  // A large file's static data is mostly these objects: they are carved
  // from chunks (r66_object_pieces.h). The size is the object's own (the
  // destructor is virtual), so each comes back to the list it came from.
  static void* operator new(std::size_t bytes) { return r66_AllocateObject(bytes); }
  static void operator delete(void* object, std::size_t bytes) noexcept {
    r66_FreeObject(object, bytes);
  }

  // The parent's answer to the state query (0 without a parent).
  int32_t GetStateFromSuper();
  // Passes kStateChanged, and nothing else, to the parent's state notice.
  void ForwardStateToSuper(int32_t code);

  int32_t StateQuery() override { return GetStateFromSuper(); }
  void StateNotice(int32_t code) override { ForwardStateToSuper(code); }

 private:
  // The parent as the state node it was made under (a root's parent never
  // changes): every change of a value passes through it.
  r66_StateNode* state_parent() const { return static_cast<r66_StateNode*>(base_parent()); }
};

}  // namespace framesrv
