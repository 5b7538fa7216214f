#pragma once
// Locks of the process layer (platform/osshim/processes.h). A lock belongs to
// one process at a time; processes waiting for it are served in the order
// they began to wait. The lock keeps no depth: a holder that obtains it
// again just keeps it, one release frees it.
//
// A process that ends while it holds locks releases them, so those waiting
// go on. A wait without a limit that can never end (every process of the
// layer waits for a lock another process of the layer holds, none waits for
// a time and none is disconnected) fails, the longest first, so the layer
// never hangs.

#include <cstdint>

namespace platform {

// A new lock: its handle (never 0). The name tells a reader of the calling
// code what the lock is for; the layer keeps none.
int32_t sek_CreateLock(const char* name);

// Forgets the lock; processes still waiting for it end their wait without it.
void sek_DeleteLock(int32_t lock);

// True when the calling process holds the lock, at once or after waiting at
// most timeout_ms milliseconds (-1: without limit, 0: only when it is
// free). A thread outside the layer cannot wait. False for an unknown lock.
bool sek_ObtainLockWithTimeout(int32_t lock, int32_t timeout_ms);

// Frees the lock that `process` (0: the calling process) holds, handing it
// to the process that has waited longest; false when that process does not
// hold it.
bool sek_ReleaseLockForProcess(int32_t lock, int32_t process);

// The id of the process holding the lock, 0 when it is free or unknown.
int32_t sek_LockOwner(int32_t lock);

}  // namespace platform
