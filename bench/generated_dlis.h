#pragma once
// What the record-reading benchmarks share: two layouts of generated DLIS
// files, written a chunk at a time, and the table their readings are
// reported in.
//
//   packed     visible records of 8 KB, several records in each
//   one-each   every logical record in a small visible record of its own
//
// The second layout is the one where readers that seek per record turn
// quadratic; the cost must stay linear in the number of records, so each
// layout is read at a quarter of the size and at the whole size: the rates
// of the two rows should agree. The files are read from the page cache (they
// were just written): the figures are those of the library, not of the disk.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// What one reading of a file took.
struct ReadResult {
  std::size_t records = 0;
  std::size_t bytes = 0;  // of the records' bodies
  double seconds = 0;
};

// Reads every record of the file at the path.
using ReadAll = ReadResult (*)(const std::string& path);

// Writes and reads each layout at megabytes / 4 and at megabytes in a
// private folder named after `folder`, printing one row per reading: 0, or
// 1 when a file could not be written.
int run_layouts(std::size_t megabytes, const char* folder, ReadAll read_all);

}  // namespace bench
