#include "wellio/record_io/rww_marker.h"

#include <new>

#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"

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

bool write_marker(const std::string& path, bool failed) {
  std::string text = std::string(kMarkerTag) + std::string(kMarkerVersion) + "\n";
  if (failed) text += std::string(kFailureLine) + "\n";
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

// True when the marker's first line is ours and its second the failure line.
bool marker_says_failed(platform::File& file) {
  char buffer[2 * (kLineLimit + 1)];
  size_t done = 0;
  if (!file.read(buffer, sizeof buffer, done).ok()) return false;
  std::string_view bytes(buffer, done);
  size_t at = 0;
  if (!next_line(bytes, at).starts_with(kMarkerTag)) return false;
  return next_line(bytes, at).starts_with(kFailureLine);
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

void smf_FreeMarker(SmfMarker* marker) { delete marker; }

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
  // restart: this system offers no such thing.
  switch (state) {
    case kWriting:
      return write_marker(marker->markerPath, false);
    case kDone:
      return delete_marker(marker->markerPath);
    case kFailed:
      return write_marker(marker->markerPath, true);
    default:
      return false;
  }
}

bool smf_GetReaderState(SmfMarker* marker, int32_t* answer) {
  if (!reads_allowed(marker) || answer == nullptr) return false;
  if (!platform::file_exists(marker->dataPath)) {
    *answer = kNoDataFile;
    return true;
  }
  platform::File file;
  if (!file.open(marker->markerPath, platform::OpenMode::read).ok()) {
    *answer = kComplete;
    return true;
  }
  *answer = marker_says_failed(file) ? kWriteFailed : kBeingWritten;
  return true;
}

bool smf_QueryMarker(SmfMarker* marker, int32_t* answer) {
  if (!reads_allowed(marker) || answer == nullptr) return false;
  if (!platform::file_exists(marker->dataPath)) {
    *answer = kNoDataFile;
  } else {
    *answer = platform::file_exists(marker->markerPath) ? kBeingWritten : kComplete;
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
