#pragma once
// Who wrote a read-while-write marker, and whether that writer still runs.
//
// A writer that dies (killed, crashed, the machine restarted) never deletes
// its marker, and every reader of the file would wait for it until its wait
// limit. So a writer names itself on the marker's first line, after the tag
// and version that readers look at:
//
//   RWWv1.0 pid=4711 start=123456 boot=<boot id> host=<host name>
//
// pid and start (the process's start in clock ticks after boot, which tells
// a process from a later one given the same number), the boot id of the
// running system, and the host name. A marker whose writer is known to be
// gone is stale: its writer was this host's, and either the system has
// restarted since or no process of that number and start runs now (or it
// has ended and not been reaped). Everything else counts as a running
// writer: markers without these words (older ones, other writers'), words
// that cannot be read, a writer on another host, or a host whose boot id
// or processes cannot be seen.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rww {

struct MarkerWriter {
  uint64_t pid = 0;
  uint64_t start = 0;
  std::string boot;
  std::string host;
};

// This process as a marker names it; none when the system does not tell
// (no /proc, no boot id or host name).
std::optional<MarkerWriter> this_writer();

// The words a writer adds to the first line (starting with a blank).
std::string writer_words(const MarkerWriter& writer);

// The writer the first line names, when it names one whole.
std::optional<MarkerWriter> writer_named(std::string_view first_line);

// True when the writer is known to be gone (see above).
bool writer_gone(const MarkerWriter& writer);

}  // namespace rww
