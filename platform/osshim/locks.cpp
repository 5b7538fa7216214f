/*
 * Grants and frees locks by recording the owner's process id in the layer's table. A process that
 * finds a lock taken joins its queue and gives up the run token in wait_here; a release names the
 * next owner before waking it, so no other process can take the lock in between. A deleted lock, a
 * passed deadline and a hopeless wait all wake with 0, which the caller gets as false.
 */
#include "platform/osshim/locks.h"

#include "platform/clock/clock.h"
#include "platform/osshim/layer.h"

namespace platform {
namespace osshim {

void hand_on_lock(LockState& state, Lock& lock) {
  if (state.waiters.empty()) {
    state.owner = 0;
    return;
  }
  Process* next = state.waiters.front();
  state.waiters.pop_front();
  state.owner = next->id;
  wake(*next, 1, lock);
}

}  // namespace osshim

using namespace osshim;

int32_t sek_CreateLock(const char* /*name*/) { return add_state(layer().locks); }

void sek_DeleteLock(int32_t handle) { remove_state(layer().locks, handle, 0); }

bool sek_ObtainLockWithTimeout(int32_t handle, int32_t timeout_ms) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const auto found = l.locks.find(handle);
  if (found == l.locks.end()) return false;
  const std::shared_ptr<LockState> state = found->second;
  const int32_t caller = caller_id();
  // A freed lock goes straight to its first waiter, so a free one has none.
  if (state->owner == 0 || state->owner == caller) {
    state->owner = caller;
    return true;
  }
  Process* p = running_process(lock);
  if (p == nullptr || timeout_ms == 0) return false;
  // Without a deadline the wait stays open to the timer thread's check for hopeless waits, which
  // skips those that have one.
  std::optional<milliseconds> deadline;
  if (timeout_ms > 0) deadline = current_clock().monotonic() + milliseconds(timeout_ms);
  state->waiters.push_back(p);
  return wait_here(*p, lock, Waiting::lock, handle, deadline) == 1;
}

bool sek_ReleaseLockForProcess(int32_t handle, int32_t process) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const auto found = l.locks.find(handle);
  if (found == l.locks.end()) return false;
  const int32_t holder = process != 0 ? process : caller_id();
  if (found->second->owner != holder) return false;
  hand_on_lock(*found->second, lock);
  return true;
}

int32_t sek_LockOwner(int32_t handle) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const auto found = l.locks.find(handle);
  return found != l.locks.end() ? found->second->owner : 0;
}

}  // namespace platform
