/*
 * Opens, reads, writes and closes a data file in step with the state its writer shows in the
 * marker. A writer sets the marker before it opens the data file and settles it after the close,
 * so the marker covers the whole time of writing. A reader tries the file first and looks at the
 * marker only when nothing came, then alternates between waiting, reading and looking again. The
 * role in the marker decides which calls a stream accepts, and lastStatus carries the file's
 * outcome to the caller.
 */
#include "framesrv/engine/v66_rww_stream.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/v66_stream_file.h"
#include "platform/clock/clock.h"

namespace framesrv {
namespace {

bool is_writer(const v66_RwwStream& stream) { return stream.marker->mode == rww::kWriter; }

// A state that cannot be had counts as no data file, which ends a reader's wait instead of
// prolonging it.
int32_t reader_state(const v66_RwwStream& stream) {
  int32_t state = rww::kNoDataFile;
  return rww::smf_GetReaderState(stream.marker, &state) ? state : rww::kNoDataFile;
}

void wait_for_writer(const v66_RwwStream& stream) {
  const int32_t seconds = stream.pollSeconds > 0 ? stream.pollSeconds : kRwwDefaultPollSeconds;
  if (stream.waitCallback != nullptr) {
    stream.waitCallback(seconds);
  } else {
    platform::current_clock().sleep(std::chrono::seconds(seconds));
  }
}

// Reads what is there: whole items.
size_t read_items(v66_RwwStream& stream, void* buffer, size_t size, size_t count) {
  // The byte count is turned into whole items: 10 bytes read with a size of 4 count as 2.
  size_t done = 0;
  stream.lastStatus = stream.file.read(buffer, size * count, done);
  return done / size;
}

}  // namespace

int32_t v66_RwwOpen(v66_RwwStream* stream, const char* mode) {
  if (stream == nullptr || stream->marker == nullptr || mode == nullptr) return 0;
  const bool reads = std::strchr(mode, 'r') != nullptr;
  const bool writes = std::strchr(mode, 'w') != nullptr || std::strchr(mode, 'a') != nullptr ||
                      (reads && std::strchr(mode, '+') != nullptr);
  // A writer's mode must write, and a reader's must read and do nothing else, so "r+b" is refused
  // for a reader.
  if (is_writer(*stream) ? !writes : (!reads || writes)) {
    stream->lastStatus = platform::FileStatus::from_errno(EINVAL);
    return 0;
  }
  // The marker comes first: a reader that met the new data file without it would take the file for
  // finished.
  if (is_writer(*stream) && !rww::smf_SetWriterState(stream->marker, rww::kWriting)) {
    stream->lastStatus = platform::FileStatus{EIO, kMarkerNotWrittenText};
    return 0;
  }
  stream->lastStatus = open_in_mode(stream->file, stream->marker->dataPath, mode);
  if (!stream->lastStatus.ok()) {
    // Readers must not wait for a write that never began.
    if (is_writer(*stream)) (void)rww::smf_SetWriterState(stream->marker, rww::kDone);
    return 0;
  }
  return 1;
}

size_t v66_RwwRead(void* buffer, size_t size, size_t count, v66_RwwStream* stream,
                   int32_t* endReason) {
  if (stream == nullptr || stream->marker == nullptr || is_writer(*stream) ||
      !stream->file.is_open() || size == 0) {
    return 0;
  }
  // The count is lowered so that size * count cannot overflow; the read then simply brings fewer
  // items than asked.
  if (count > SIZE_MAX / size) count = SIZE_MAX / size;
  platform::Clock& clock = platform::current_clock();
  const auto start = clock.monotonic();

  size_t items = read_items(*stream, buffer, size, count);
  if (items != 0 || !stream->lastStatus.ok()) return items;
  int32_t state = reader_state(*stream);
  // A time-out of 0 counts as run out from the start, so the loop is not entered. With -1 the flag
  // stays false and only the marker or new data ends the wait.
  bool timed_out = stream->timeoutSeconds == 0;
  while (state == rww::kBeingWritten && !timed_out) {
    wait_for_writer(*stream);
    items = read_items(*stream, buffer, size, count);
    if (items != 0 || !stream->lastStatus.ok()) return items;
    state = reader_state(*stream);
    if (stream->timeoutSeconds > 0) {
      // The time runs from the start of this call, and the test comes after a whole pause. With a
      // poll of 5 and a time-out of 12 seconds, the checks at about 5 and 10 go on and the one at
      // about 15 stops.
      timed_out = clock.monotonic() - start > std::chrono::seconds(stream->timeoutSeconds);
    }
  }
  if (state != rww::kBeingWritten) {
    // The writer stopped since the last read: what it wrote last.
    items = read_items(*stream, buffer, size, count);
    if (items != 0 || !stream->lastStatus.ok()) return items;
  }
  // The marker's final state goes before the time-out, so a writer that finished during the last
  // pause is reported as finished.
  if (state == rww::kWriteFailed) {
    *endReason = kRwwWriterFailed;
  } else if (state == rww::kComplete) {
    *endReason = kRwwWriterFinished;
  } else if (timed_out) {
    *endReason = kRwwTimedOut;
  }
  return 0;
}

size_t v66_RwwWrite(const void* buffer, size_t size, size_t count, v66_RwwStream* stream) {
  if (stream == nullptr || stream->marker == nullptr || !is_writer(*stream) ||
      !stream->file.is_open() || size == 0 || count > SIZE_MAX / size) {
    return 0;
  }
  size_t written = 0;
  stream->lastStatus = stream->file.write(buffer, size * count, written);
  return written / size;
}

int32_t v66_RwwClose(v66_RwwStream* stream, int32_t failed) {
  if (stream == nullptr || stream->marker == nullptr || !stream->file.is_open()) return -1;
  // The data file is closed first, so that its marker tells whether the close
  // kept everything.
  stream->lastStatus = stream->file.close();
  const bool closed = stream->lastStatus.ok();
  if (!is_writer(*stream)) return closed ? 0 : -1;
  // A failed close marks the file failed even when the caller reported success, since its last
  // bytes may not have been kept.
  const bool marked =
      rww::smf_SetWriterState(stream->marker, failed != 0 || !closed ? rww::kFailed : rww::kDone);
  return closed && marked ? 0 : -1;
}

}  // namespace framesrv
