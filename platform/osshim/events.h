#pragma once
// Events of the process layer (platform/osshim/processes.h): once set an
// event stays set and every wait for it ends. Any thread may set one.

#include <chrono>
#include <cstdint>

namespace platform {

// The limit of a wait asked for without one: no wait is without a limit.
inline constexpr std::chrono::milliseconds kUnlimitedEventWait = std::chrono::minutes(10);

// A new event, not set: its handle (never 0). The layer keeps no name.
int32_t sek_CreateEvent(const char* name);

void sek_SetEvent(int32_t event);

// 1 when the event is set, at once or within timeout_ms milliseconds (-1:
// within kUnlimitedEventWait; a thread outside the layer does not wait);
// 0 when the time passed first or the event is unknown; the status given to
// sek_DeleteEventWithStatus when the event went while the process waited.
int32_t sek_AwaitEvent(int32_t event, int32_t timeout_ms);

// Forgets the event; processes still waiting for it end their wait with
// `status`.
void sek_DeleteEventWithStatus(int32_t event, int32_t status);

}  // namespace platform
