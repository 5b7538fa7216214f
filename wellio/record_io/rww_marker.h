#pragma once
// The read-while-write marker: a small companion file that tells readers a
// data file is still being written.
//
// The marker of a data file is the data file's path with "_smf" appended
// (well.dlis -> well.dlis_smf). It exists while the write runs, goes when the
// write completes, and holds a failure line when the write failed:
//
//   line 1  "RWWv" followed by the version "1.0"     always
//           and, where the system tells, the words
//           naming the writer (rww_marker_writer.h)
//   line 2  "#FAILURE"                               only after a failed write
//
// We end lines with LF. Readers look only at the first 4 characters of line 1
// (and at our words after the version) and the first 8 of line 2, and drop a
// CR before the LF, so markers written with CR LF line ends read the same.
// A marker whose writer is known to be gone (it ran on this host and no
// longer runs, or the system has restarted since) is stale: the file reads as
// complete, as if the writer had deleted its marker.
//
// This module is shared source: every deliverable that writes or follows
// such files links it (static library rww_marker), so writers and readers in
// different processes agree. It depends on platform/files and platform/clock
// only, never on the rest of the access library.
//
// A descriptor resolves its data path against the folder that is current
// when it is made and keeps the absolute path; nothing here changes the
// process's folder, so other threads are never disturbed.

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace rww {

inline constexpr std::string_view kMarkerSuffix = "_smf";
inline constexpr std::string_view kMarkerTag = "RWWv";
inline constexpr std::string_view kMarkerVersion = "1.0";
inline constexpr std::string_view kFailureLine = "#FAILURE";

// How long the "done" state keeps trying to delete a marker that is still
// there, and the pause between the attempts.
inline constexpr std::chrono::milliseconds kDeleteLimit{5000};
inline constexpr std::chrono::milliseconds kDeletePause{50};

// How long a reader waits for a writer that adds nothing before it gives up
// (a writer that hangs, or one that died on another host, never deletes its
// marker).
inline constexpr std::chrono::milliseconds kRwwWaitLimit{std::chrono::minutes(5)};

// Descriptor roles.
inline constexpr int32_t kReader = 0;
inline constexpr int32_t kWriter = 1;

// Writer states.
inline constexpr int32_t kWriting = 1;
inline constexpr int32_t kDone = 2;
inline constexpr int32_t kFailed = 3;

// Reader answers.
inline constexpr int32_t kNoDataFile = 0;
inline constexpr int32_t kBeingWritten = 1;
inline constexpr int32_t kComplete = 2;
inline constexpr int32_t kWriteFailed = 3;

// One descriptor per data file and role, owned by its caller.
struct SmfMarker {
  std::string dataPath;    // absolute, resolved when the descriptor was made
  std::string markerPath;  // dataPath + "_smf", made on first use
  int32_t mode = kReader;
  int32_t readerWords[3] = {0, -1, 0};  // caller-defined values of a reader
  int cleanupSlot = -1;  // a writer's, while its write runs (interrupt_cleanup.h)
};

// A new descriptor, or nullptr when the path is absent or empty, cannot be
// resolved, the mode is neither reader nor writer, or memory runs out.
SmfMarker* smf_NewMarker(const char* data_path, int32_t mode);

// Frees a descriptor; nothing for nullptr.
void smf_FreeMarker(SmfMarker* marker);

// Writer descriptors only. kWriting writes line 1; kDone deletes the marker
// (true once it is gone; a marker still there after kDeleteLimit gives false);
// kFailed writes lines 1 and 2. False for nullptr, a reader descriptor, an
// unknown state or a marker that cannot be written.
bool smf_SetWriterState(SmfMarker* marker, int32_t state);

// Reader descriptors only: the state of the data file from the marker's
// existence and contents (kNoDataFile, kBeingWritten, kComplete,
// kWriteFailed). A marker that exists but cannot be opened counts as gone,
// and so does a stale one.
bool smf_GetReaderState(SmfMarker* marker, int32_t* answer);

// Reader descriptors only: the same from the marker's existence (a stale
// marker counts as gone); never kWriteFailed.
bool smf_QueryMarker(SmfMarker* marker, int32_t* answer);

// Reader descriptors only. Mask bit 1 sets the first word, 2 the second, 4
// the third.
bool smf_SetReaderWords(SmfMarker* marker, int32_t mask, int32_t first, int32_t second,
                        int32_t third);
// Reader descriptors only; a null output is skipped.
bool smf_GetReaderWords(SmfMarker* marker, int32_t* first, int32_t* second, int32_t* third);

// Makes markerPath when it is missing; false for nullptr or when it cannot be
// made.
bool smf_MarkerPath(SmfMarker* marker);

}  // namespace rww
