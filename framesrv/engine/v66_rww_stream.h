#pragma once
// The read-while-write stream: a data file whose writer announces itself in a
// marker file beside it (rww_marker.h), so that a reader in another process
// waits at the current end of the file for more data instead of stopping
// there.
//
// A writer's marker exists from its open to its close, and says "#FAILURE"
// when the write failed. A reader at the end of the file looks at the marker
// every poll interval while the writer is writing, and reads again; it stops
// when the writer has finished (the end of the data), has failed, or has added
// nothing for the time-out. Waits run on platform::current_clock(), or
// through the wait callback when one is set, so tests never sleep.
//
// The marker descriptor holds only the paths and the role; the stream keeps
// the data file and the wait settings itself.

#include <chrono>
#include <cstddef>
#include <cstdint>

#include "platform/files/file.h"
#include "platform/files/file_status.h"
#include "wellio/record_io/rww_marker.h"

namespace framesrv {

// Waits `seconds` in place of a pause on the clock.
using v66_RwwWaitCallback = void (*)(int32_t seconds);

// The poll interval when none is set.
inline constexpr int32_t kRwwDefaultPollSeconds = 5;

// Why a reader's last read found no more data.
inline constexpr int32_t kRwwWriterFinished = 0;
inline constexpr int32_t kRwwWriterFailed = 1;
inline constexpr int32_t kRwwTimedOut = 2;

// The time-out of a new stream: the limit every reader of such files keeps
// (a writer that died leaves its marker for ever).
inline constexpr int32_t kRwwTimeoutSeconds = static_cast<int32_t>(
    std::chrono::duration_cast<std::chrono::seconds>(rww::kRwwWaitLimit).count());

struct v66_RwwStream {
  rww::SmfMarker* marker = nullptr;  // the data file's descriptor; its owner frees it
  platform::File file;
  int32_t pollSeconds = 0;  // 0: kRwwDefaultPollSeconds
  // Seconds without new data after which a read stops waiting; 0 never waits,
  // -1 waits as long as the marker says the writer writes.
  int32_t timeoutSeconds = kRwwTimeoutSeconds;
  v66_RwwWaitCallback waitCallback = nullptr;  // null: pause on the clock
  // The outcome of the last open, read, write or close of the data file.
  platform::FileStatus lastStatus;
};

// Opens the marker's data file in a binary mode ("rb", "wb", "w+b", "r+b"): a
// reader's descriptor with "rb", a writer's with a mode that writes. A writer
// writes its marker first (an open fails when the marker cannot be written,
// and a data file that cannot be opened takes its marker away again). 1, or
// 0 with the reason in lastStatus.
int32_t v66_RwwOpen(v66_RwwStream* stream, const char* mode);

// Reads up to count items of size bytes: the items read. A reader at the end
// of the file waits while the writer writes (see above); when nothing came,
// *endReason tells why (left as it was when the data file has gone). 0 for a
// writer's stream, a closed one, or a failed read (lastStatus).
size_t v66_RwwRead(void* buffer, size_t size, size_t count, v66_RwwStream* stream,
                   int32_t* endReason);

// Writes count items of size bytes on a writer's stream: the items written.
size_t v66_RwwWrite(const void* buffer, size_t size, size_t count, v66_RwwStream* stream);

// Closes the data file. A writer then marks its marker failed (when `failed`,
// or when the close failed) or deletes it. 0, or -1 without a stream, when the
// close failed, or when the marker could not be set.
int32_t v66_RwwClose(v66_RwwStream* stream, int32_t failed);

}  // namespace framesrv
