/*
 * Keeps events in the layer's table, each a flag that nothing here clears and a list of waiting
 * processes. A wait puts the process on that list and gives up the run token until the event is
 * set (result 1), deleted (the given status) or the deadline passes (0).
 */
#include "platform/osshim/events.h"

#include "platform/clock/clock.h"
#include "platform/osshim/layer.h"

namespace platform {

using namespace osshim;

int32_t sek_CreateEvent(const char* /*name*/) { return add_state(layer().events); }

void sek_SetEvent(int32_t handle) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const auto found = l.events.find(handle);
  if (found == l.events.end()) return;
  EventState& state = *found->second;
  state.set = true;
  // wake() erases the process from state.waiters, so the loop needs a list of its own.
  const std::vector<Process*> waiters = std::move(state.waiters);
  state.waiters.clear();
  for (Process* waiter : waiters) wake(*waiter, 1, lock);
}

int32_t sek_AwaitEvent(int32_t handle, int32_t timeout_ms) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const auto found = l.events.find(handle);
  if (found == l.events.end()) return 0;
  if (found->second->set) return 1;
  Process* p = running_process(lock);
  if (p == nullptr || timeout_ms == 0) return 0;
  const milliseconds limit = timeout_ms < 0 ? kUnlimitedEventWait : milliseconds(timeout_ms);
  found->second->waiters.push_back(p);
  return wait_here(*p, lock, Waiting::event, handle, current_clock().monotonic() + limit);
}

void sek_DeleteEventWithStatus(int32_t handle, int32_t status) {
  remove_state(layer().events, handle, status);
}

}  // namespace platform
