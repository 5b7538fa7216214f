#include "framesrv/engine/e66_executive.h"

#include <atomic>
#include <mutex>
#include <new>

#include "framesrv/engine/e66_class_ids.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/e66_msg.h"
#include "platform/utilbase/message_service.h"

namespace framesrv {
namespace {

// Several threads may each drive a file of their own, and the first of them
// makes the executive: the pointer is read without a lock by all of them.
std::atomic<e66_Executive*> g_executive{nullptr};

}  // namespace

e66_Executive::e66_Executive() : e66_Root(nullptr), list_(10) {
  e66_Executive* none = nullptr;
  if (!g_executive.compare_exchange_strong(none, this)) e66_Raise(this, E66::NoMoreExec);
}

int32_t e66_Executive::ClassId() const { return kClassExecutive; }

int32_t e66_Executive::AddToList(e66_Root* object) { return list_.AddUnique(object); }

e66_Root* e66_GetExecutive() {
  // Made once: without the guard two threads arriving together would both
  // make one, and the second would fail with NoMoreExec. A made executive is
  // never destroyed; a failed making leaves the next call to try again.
  static std::once_flag made;
  std::call_once(made, [] {
    if (g_executive.load() != nullptr) return;
    // The executive registers itself.
    if (new (std::nothrow) e66_Executive() == nullptr) {
      e66_Raise(nullptr, platform::kUtlGenericFailure);
    }
  });
  return g_executive.load();
}

e66_Root* e66_QryExecutive() { return g_executive.load(); }

}  // namespace framesrv
