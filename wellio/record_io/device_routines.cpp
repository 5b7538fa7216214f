/*
 * Keeps the process-wide table that turns a routine's function pointer into a 32-bit handle and
 * back. routine_serves_event tells whether a handle's routine has the signature an event needs.
 * For a call, installed_routine and installed_data read the event's slot in the device control
 * block; a null routine sends the caller to the standard one.
 */
#include "wellio/record_io/device_routines.h"

#include "platform/handles/handle_table.h"

namespace wellio {
namespace {

platform::HandleTable<DeviceRoutine>& registry() {
  static platform::HandleTable<DeviceRoutine> table;
  return table;
}

// Just the signature is compared, so the four control events are interchangeable here: a routine
// meant for flush also passes for rewind.
bool kind_serves_event(const DeviceRoutine& routine, int32_t event) {
  switch (event) {
    case device_events::kOpen:
      return std::holds_alternative<OpenRoutine>(routine);
    case device_events::kClose:
      return std::holds_alternative<CloseRoutine>(routine);
    case device_events::kRead:
      return std::holds_alternative<ReadRoutine>(routine);
    case device_events::kWrite:
      return std::holds_alternative<WriteRoutine>(routine);
    case device_events::kFindTapeMark:
      return std::holds_alternative<FindMarkRoutine>(routine);
    case device_events::kFindByAddress:
      return std::holds_alternative<FindAddressRoutine>(routine);
    case device_events::kWriteEndOfFile:
    case device_events::kRewind:
    case device_events::kFlush:
    case device_events::kPreOpen:
      return std::holds_alternative<ControlRoutine>(routine);
    default:
      return false;
  }
}

}  // namespace

int32_t device_routine_handle(DeviceRoutine routine) {
  if (int32_t handle = registry().handle_of(routine); handle != 0) return handle;
  return registry().add(routine);
}

bool routine_serves_event(int32_t handle, int32_t event) {
  const DeviceRoutine* routine = registry().find(handle);
  return routine != nullptr && kind_serves_event(*routine, event);
}

template <class Routine>
Routine installed_routine(const int32_t* device_control, int32_t event) {
  int32_t slot = routine_slot(event);
  if (slot < 0) return nullptr;
  const DeviceRoutine* routine = registry().find(device_control[slot]);
  if (routine == nullptr) return nullptr;
  // A handle of another kind yields nullptr, as an empty slot does, so a routine is not called
  // through the wrong signature.
  const Routine* typed = std::get_if<Routine>(routine);
  return typed == nullptr ? nullptr : *typed;
}

// The template's body is in this file, so a new routine type needs its own line here or its
// callers elsewhere will not link.
template OpenRoutine installed_routine<OpenRoutine>(const int32_t*, int32_t);
template CloseRoutine installed_routine<CloseRoutine>(const int32_t*, int32_t);
template ReadRoutine installed_routine<ReadRoutine>(const int32_t*, int32_t);
template WriteRoutine installed_routine<WriteRoutine>(const int32_t*, int32_t);
template ControlRoutine installed_routine<ControlRoutine>(const int32_t*, int32_t);
template FindMarkRoutine installed_routine<FindMarkRoutine>(const int32_t*, int32_t);
template FindAddressRoutine installed_routine<FindAddressRoutine>(const int32_t*, int32_t);

int32_t installed_data(const int32_t* device_control, int32_t event) {
  int32_t slot = routine_slot(event);
  // The data word sits right behind the handle, at slot + 1; an event without a slot gives 0.
  return slot < 0 ? 0 : device_control[slot + 1];
}

}  // namespace wellio
