/*
 * Wraps the standard device read so that a failing read on a disk file is repeated while the
 * file's marker says that its writer is still at work. odl_GetRwwInfo makes the info record,
 * odl_SetReadRWW registers it as a pointer value and installs odl_RwwRead on the logical unit, and
 * each read turns that value back into the record. The record must therefore outlive its use by
 * the unit. The message levels set through MODLVL are state shared with the code outside, and
 * static_info holds the one record of the Static pair.
 */
#include "wellio/record_io/rww_reading.h"

#include <cstdio>
#include <new>

#include "platform/clock/clock.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/foundation/output_units.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/device_messages.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/standard_device.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;
namespace texts = record_io_texts;

constexpr int32_t kSilent = -1;
// Levels are put back to this fixed value, not to one saved before the change.
constexpr int32_t kNormal = 3;

RwwInfo* static_info = nullptr;

void set_level(int32_t code, int32_t level) {
  int32_t ignored = 0;
  MODLVL(code, level, ignored);
}

void set_quiet_levels(int32_t level) {
  set_level(codes::kSystemError, level);
  set_level(codes::kErrorReadingRecord, level);
  set_level(codes::kSuccessorError, level);
}

// The standard read with the device readers' error message silenced: at the
// end of a growing file those errors are expected.
int32_t quiet_read(int32_t event, FileControlBlock* fcb, int32_t data, int32_t* address,
                   std::span<uint8_t> buffer, int32_t* count) {
  set_level(codes::kSystemError, kSilent);
  int32_t result = dls_StdRead(event, fcb, data, address, buffer, count);
  set_level(codes::kSystemError, kNormal);
  return result;
}

// The reader's answer for the data file, or -1 when the descriptor refuses.
int32_t writer_state(rww::SmfMarker* marker) {
  // -1 equals none of the reader answers, so a missing descriptor or a writer's counts as "not
  // being written" and ends a wait.
  int32_t answer = 0;
  return rww::smf_GetReaderState(marker, &answer) ? answer : -1;
}

// Where a read began, to start it again.
struct ReadStart {
  int64_t offset = 0;
  int64_t position = 0;
  int64_t previousPosition = 0;
  int32_t recordCount = 0;
};

ReadStart note_start(FileControlBlock& fcb) {
  ReadStart start{0, fcb.position, fcb.previousPosition, fcb.recordCount};
  if (fcb.stream.is_open()) (void)fcb.readBuffer.tell(fcb.stream, start.offset);
  return start;
}

void go_back(FileControlBlock& fcb, const ReadStart& start) {
  // From the file as it is now: the writer may have added to it.
  (void)fcb.readBuffer.reload_from(fcb.stream, start.offset);
  // These fields go back together with the offset, so that a repeated read does not count the same
  // record twice.
  fcb.position = start.position;
  fcb.previousPosition = start.previousPosition;
  fcb.recordCount = start.recordCount;
}

// Passes the result through unchanged. levelsLowered remembers which way the three levels were
// last set, so they are touched only when the writer's state changes. This runs after failing
// reads only, hence the levels return to normal at the first failing read after the writer has
// stopped.
int32_t keep_messages_quiet_while_active(RwwInfo& info, int32_t result) {
  const bool active = writer_state(info.marker) == rww::kBeingWritten;
  if (active && info.levelsLowered == 0) {
    info.levelsLowered = 1;
    set_quiet_levels(kSilent);
  } else if (!active && info.levelsLowered != 0) {
    info.levelsLowered = 0;
    set_quiet_levels(kNormal);
  }
  return result;
}

}  // namespace

RwwInfo* odl_GetRwwInfo(const char* path, int32_t mode) {
  auto* info = new (std::nothrow) RwwInfo;
  // The marker may be nullptr, for instance for an empty path. The record is returned all the
  // same, and a failing read then ends at once.
  if (info != nullptr) info->marker = rww::smf_NewMarker(path, mode);
  return info;
}

void odl_SetReadRWW(int32_t lu, RwwInfo* info, int32_t* status) {
  // Registered once: installing the same record again reuses its value.
  if (info != nullptr && info->dataWord == 0) {
    info->dataWord = register_pointer_value(info, sizeof(RwwInfo));
  }
  const int32_t routine = device_routine_handle(ReadRoutine{odl_RwwRead});
  LUSDIF(lu, device_events::kRead, routine, info == nullptr ? 0 : info->dataWord, *status);
}

void odl_ClearReadRWW(RwwInfo* info) {
  if (info == nullptr) return;
  rww::smf_FreeMarker(info->marker);
  // The value is released before the record it stands for is deleted.
  release_pointer_value(info->dataWord);
  delete info;
}

int32_t odl_RwwFileIsActive(rww::SmfMarker* marker) {
  return writer_state(marker) == rww::kBeingWritten ? 1 : 0;
}

void odl_SetReadRWWStatic(int32_t lu, const char* path, int32_t* status) {
  if (static_info != nullptr) {
    if (std::FILE* console = unit_stream(console_unit())) {
      std::fprintf(console, "%.*s\n%.*s\n", static_cast<int>(texts::kStaticSetTwice.size()),
                   texts::kStaticSetTwice.data(),
                   static_cast<int>(texts::kSecondCallIgnored.size()),
                   texts::kSecondCallIgnored.data());
      std::fflush(console);
    }
    return;
  }
  static_info = odl_GetRwwInfo(path, rww::kReader);
  odl_SetReadRWW(lu, static_info, status);
}

void odl_ClearReadRWWStatic() {
  odl_ClearReadRWW(static_info);
  static_info = nullptr;
}

int32_t odl_RwwRead(int32_t event, FileControlBlock* fcb, int32_t data, int32_t* address,
                    std::span<uint8_t> buffer, int32_t* count) {
  auto* info = reinterpret_cast<RwwInfo*>(pointer_value_bytes(data, 0, sizeof(RwwInfo)));
  // Noted before the first try, since every retry starts from here.
  const ReadStart start = note_start(*fcb);
  int32_t result = quiet_read(event, fcb, data, address, buffer, count);
  if (result == 0 || info == nullptr) return result;
  if (info->noWait != 0) return keep_messages_quiet_while_active(*info, result);

  platform::Clock& clock = platform::current_clock();
  // The limit counts from this call's first failing read and retries do not extend it: 5 minutes
  // with pauses of 100 ms allow at most about 3000 further tries.
  const auto give_up = clock.monotonic() + kRwwWaitLimit;
  while (result != 0 && fcb->isDisk != 0) {
    const int32_t state = writer_state(info->marker);
    if (state == rww::kWriteFailed) {
      report_device("odl_RwwRead", *fcb, codes::kFailure, texts::kWriterFailed);
      return codes::kFailure;
    }
    if (state != rww::kBeingWritten) break;
    if (clock.monotonic() >= give_up) {
      const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(kRwwWaitLimit);
      report_device("odl_RwwRead", *fcb, codes::kFailure,
                    with_numbers(texts::kWriterSilent, {seconds.count()}));
      return codes::kFailure;
    }
    clock.sleep(kRwwPause);
    go_back(*fcb, start);
    result = quiet_read(event, fcb, data, address, buffer, count);
  }
  return result;
}

}  // namespace wellio
