#pragma once
// Reading a file that another process is still writing (read-while-write).
//
// A reader installs odl_RwwRead as the read routine of its input logical
// unit. At the current end of the file (no further record, or one whose bytes
// are not all there yet) the routine looks at the writer's marker file
// (rww_marker.h): while the writer is still writing, it pauses 100 ms, puts
// the file and its position fields back where the record began and reads
// again. Once the marker is gone, the next failing read is returned.
//
// Every wait has an end: a writer that reports a failure in its marker ends
// the wait at once, and a writer that adds nothing for kRwwWaitLimit is
// given up on; both end the read with status 3 and a message. The pause runs
// on platform::current_clock(), so tests with a FixedClock take no time.
//
// Caller's sequence: GETDLU for input, odl_GetRwwInfo(path, 0),
// odl_SetReadRWW, optionally noWait := 1, open, read, close, RETDLU, then
// odl_ClearReadRWW.

#include <chrono>
#include <cstdint>
#include <span>

#include "wellio/foundation/export.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/rww_marker.h"

namespace wellio {

inline constexpr std::chrono::milliseconds kRwwPause{100};
using rww::kRwwWaitLimit;

struct RwwInfo {
  rww::SmfMarker* marker = nullptr;  // the data file's reader descriptor; may be none
  // 1 while no-wait mode keeps three messages silent (the writer is busy).
  uint8_t levelsLowered = 0;
  // 0: wait at the end of the file and read again; 1: never wait, only keep
  // the messages silent while the writer is busy. Set by the caller.
  uint8_t noWait = 0;
  // The pointer value that hands this record to the read routine.
  int32_t dataWord = 0;
};

// A new info record with a marker descriptor for the path (mode 0 reader, 1
// writer); nullptr when memory runs out.
WELLIO_API RwwInfo* odl_GetRwwInfo(const char* path, int32_t mode);
// Installs odl_RwwRead with the info record on an input LU; the record must
// live until the LU is released.
WELLIO_API void odl_SetReadRWW(int32_t lu, RwwInfo* info, int32_t* status);
// Frees the info record and its marker descriptor; the LU's read slot is left
// as it is.
WELLIO_API void odl_ClearReadRWW(RwwInfo* info);
// 1 while the data file is being written (its marker exists and reports no
// failure); 0 otherwise, also for none or a writer descriptor.
WELLIO_API int32_t odl_RwwFileIsActive(rww::SmfMarker* marker);

// The same with one library-wide info record. A second call while it exists
// prints a note on the console unit and does nothing else.
void odl_SetReadRWWStatic(int32_t lu, const char* path, int32_t* status);
void odl_ClearReadRWWStatic();

// The read routine (device event 4); `data` is the info record's pointer
// value.
int32_t odl_RwwRead(int32_t event, FileControlBlock* fcb, int32_t data, int32_t* address,
                    std::span<uint8_t> buffer, int32_t* count);

}  // namespace wellio
