#include "wellio/record_io/rww_marker.h"

#include <new>
#include <optional>

#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/failure_text_file.h"
#include "platform/files/file_system.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/paths.h"
#include "wellio/record_io/rww_marker_writer.h"

namespace rww {
namespace {

// A reader takes a line as a C line reader with a 255-character buffer does:
// at most 254 characters, or up to and including the line feed.
constexpr size_t kLineLimit = 254;

bool writes_allowed(SmfMarker* marker) {
  return marker != nullptr && marker->mode == kWriter && smf_MarkerPath(marker);
}

bool reads_allowed(SmfMarker* marker) {
  return marker != nullptr && marker->mode == kReader && smf_MarkerPath(marker);
}

// Line 1 names the writer (rww_marker_writer.h) where the system tells who
// it is.
std::string marker_text(bool failed) {
  std::string text = std::string(kMarkerTag) + std::string(kMarkerVersion);
  if (const std::optional<MarkerWriter> writer = this_writer()) text += writer_words(*writer);
  text += "\n";
  if (failed) text += std::string(kFailureLine) + "\n";
  return text;
}

bool write_marker(const std::string& path, bool failed) {
  const std::string text = marker_text(failed);
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  bool written = file.write(text.data(), text.size()).ok();
  bool closed = file.close().ok();
  return written && closed;
}

// Deletes the marker, trying again while it is still there, for at most
// kDeleteLimit.
bool delete_marker(const std::string& path) {
  platform::Clock& clock = platform::current_clock();
  const auto give_up = clock.monotonic() + kDeleteLimit;
  for (;;) {
    (void)platform::remove_file(path);
    if (!platform::file_exists(path)) return true;
    if (clock.monotonic() >= give_up) return false;
    clock.sleep(kDeletePause);
  }
}

// The next line of `bytes` from `at`, as the line reader above sees it.
std::string_view next_line(std::string_view bytes, size_t& at) {
  size_t start = at;
  while (at < bytes.size() && at - start < kLineLimit) {
    if (bytes[at++] == '\n') break;
  }
  return bytes.substr(start, at - start);
}

// What the marker at path says: kWriteFailed when its first line is ours
// and its second the failure line, kComplete when its writer is gone, else
// kBeingWritten; none when it cannot be opened (or is not there).
std::optional<int32_t> marker_state(const std::string& path) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::read).ok()) return std::nullopt;
  char buffer[2 * (kLineLimit + 1)];
  size_t done = 0;
  if (!file.read(buffer, sizeof buffer, done).ok()) return kBeingWritten;
  std::string_view bytes(buffer, done);
  size_t at = 0;
  const std::string_view first = next_line(bytes, at);
  if (!first.starts_with(kMarkerTag)) return kBeingWritten;
  if (next_line(bytes, at).starts_with(kFailureLine)) return kWriteFailed;
  const std::optional<MarkerWriter> writer = writer_named(first.substr(kMarkerTag.size()));
  return writer && writer_gone(*writer) ? kComplete : kBeingWritten;
}

}  // namespace

SmfMarker* smf_NewMarker(const char* data_path, int32_t mode) {
  if (data_path == nullptr || *data_path == '\0') return nullptr;
  if (mode != kReader && mode != kWriter) return nullptr;
  try {
    std::string absolute;
    if (!platform::absolute_path(data_path, absolute).ok()) return nullptr;
    auto* marker = new SmfMarker;
    marker->dataPath = std::move(absolute);
    marker->mode = mode;
    return marker;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void smf_FreeMarker(SmfMarker* marker) {
  if (marker != nullptr) platform::unregister_cleanup(marker->cleanupSlot);
  delete marker;
}

bool smf_MarkerPath(SmfMarker* marker) {
  if (marker == nullptr) return false;
  if (!marker->markerPath.empty()) return true;
  try {
    marker->markerPath = marker->dataPath + std::string(kMarkerSuffix);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool smf_SetWriterState(SmfMarker* marker, int32_t state) {
  if (!writes_allowed(marker)) return false;
  // The marker of a running write is not registered for deletion at the next
  // restart (this system offers no such thing): it names its writer, and
  // readers take it as gone once the writer is.
  // While the write runs, an interruption of the program (SIGINT, SIGTERM,
  // SIGHUP) leaves the marker saying the write failed.
  if (state != kWriting && state != kDone && state != kFailed) return false;
  platform::unregister_cleanup(marker->cleanupSlot);
  marker->cleanupSlot = -1;
  switch (state) {
    case kWriting:
      // Written and registered under one hold, so no interruption leaves a
      // marker of a writer that is gone, which readers would take for a
      // complete file.
      return platform::write_failure_text_file(marker->markerPath, marker_text(false),
                                               marker_text(true), marker->cleanupSlot)
          .ok();
    case kDone:
      return delete_marker(marker->markerPath);
    default:
      return write_marker(marker->markerPath, true);
  }
}

bool smf_GetReaderState(SmfMarker* marker, int32_t* answer) {
  if (!reads_allowed(marker) || answer == nullptr) return false;
  if (!platform::file_exists(marker->dataPath)) {
    *answer = kNoDataFile;
    return true;
  }
  *answer = marker_state(marker->markerPath).value_or(kComplete);
  return true;
}

bool smf_QueryMarker(SmfMarker* marker, int32_t* answer) {
  if (!reads_allowed(marker) || answer == nullptr) return false;
  if (!platform::file_exists(marker->dataPath)) {
    *answer = kNoDataFile;
  } else {
    const bool there = platform::file_exists(marker->markerPath);
    *answer = there && marker_state(marker->markerPath) != kComplete ? kBeingWritten : kComplete;
  }
  return true;
}

bool smf_SetReaderWords(SmfMarker* marker, int32_t mask, int32_t first, int32_t second,
                        int32_t third) {
  if (marker == nullptr || marker->mode != kReader) return false;
  if ((mask & 1) != 0) marker->readerWords[0] = first;
  if ((mask & 2) != 0) marker->readerWords[1] = second;
  if ((mask & 4) != 0) marker->readerWords[2] = third;
  return true;
}

bool smf_GetReaderWords(SmfMarker* marker, int32_t* first, int32_t* second, int32_t* third) {
  if (marker == nullptr || marker->mode != kReader) return false;
  if (first != nullptr) *first = marker->readerWords[0];
  if (second != nullptr) *second = marker->readerWords[1];
  if (third != nullptr) *third = marker->readerWords[2];
  return true;
}

}  // namespace rww
