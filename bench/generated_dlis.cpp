/*
 * Generates DLIS files in two layouts, has a caller's reader go through them and prints the rates.
 * run_layouts takes each layout at two sizes: generate writes the file from chunks its layout
 * function fills, the reader reads it back, and report sets the reader's record count against the
 * number generated. The file is removed after each reading.
 */
#include "bench/generated_dlis.h"

#include <cstdio>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace bench {
namespace {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

// Counted on record sizes, and a file is made of whole chunks: asked for 4 to 8 MB, run_layouts
// reads one chunk in both rows of a layout, so the rows differ only from larger sizes on.
constexpr std::size_t kChunkBytes = 8u << 20;  // generated and written a piece at a time
constexpr std::size_t kMegabyte = 1u << 20;

Bytes record_body(std::size_t size, std::size_t seed) {
  Bytes body(size);
  // The cast keeps the low eight bits: seed 250 gives 250, 7, 20 and so on.
  for (std::size_t k = 0; k < size; ++k) body[k] = static_cast<uint8_t>(seed + k * 13);
  return body;
}

bool append(platform::File& file, const Bytes& bytes) {
  std::size_t written = 0;
  return file.write(bytes.data(), bytes.size(), written).ok();
}

using AddChunk = std::size_t (*)(dlis::DlisFile& chunk, std::size_t first_record);

// Writes about `megabytes` MB of records laid out by `add_chunk` (which
// appends one chunk's records to a DlisFile and tells how many it added).
bool generate(const std::string& path, std::size_t megabytes, AddChunk add_chunk,
              std::size_t& records, std::size_t& file_bytes) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  records = 0;
  std::size_t total = 0;
  for (bool first = true; total < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    // The label opens the storage unit, so only the first chunk has one.
    if (first) chunk.label();
    // The count so far goes in as the number of the chunk's first record, which lets a layout
    // carry its pattern on.
    records += add_chunk(chunk, records);
    const Bytes bytes = chunk.bytes();
    if (!append(file, bytes)) return false;
    total += bytes.size();
  }
  file_bytes = total;
  return file.close().ok();
}

std::size_t add_packed(dlis::DlisFile& chunk, std::size_t first_record) {
  // Frames of 1,000 bytes with a set now and then, as a logging run writes them.
  std::size_t bytes = 0;
  std::size_t n = 0;
  while (bytes < kChunkBytes) {
    // Records 0, 50, 100 and so on over the whole file are the sets. The first chunk ends after
    // 8065 records, so the next starts at 15 within the cycle of 50.
    const std::size_t size = (first_record + n) % 50 == 0 ? 3000 : 1000;
    if (size == 3000) {
      chunk.eflr(3, record_body(size, n));
    } else {
      chunk.iflr(0, record_body(size, n));
    }
    bytes += size;
    ++n;
  }
  return n;
}

std::size_t add_one_each(dlis::DlisFile& chunk, std::size_t) {
  std::size_t bytes = 0;
  std::size_t n = 0;
  while (bytes < kChunkBytes) {
    chunk.block(dlis::visible_record({dlis::segment(0, 0, record_body(200, n))}));
    // 200 bytes of body, 4 of segment header and 4 of visible record header; a chunk holds 40,330
    // such records.
    bytes += 208;
    ++n;
  }
  return n;
}

void report_heading() {
  std::printf("%-9s %9s %10s %9s %7s %10s %10s %11s\n", "layout", "file MB", "records", "data MB",
              "s", "file MB/s", "data MB/s", "records/s");
}

// A differing count only marks the row; it does not change what run_layouts returns.
void report(const char* layout, std::size_t file_bytes, std::size_t generated,
            const ReadResult& r) {
  const double file_mb = static_cast<double>(file_bytes) / static_cast<double>(kMegabyte);
  const double data_mb = static_cast<double>(r.bytes) / static_cast<double>(kMegabyte);
  std::printf("%-9s %9.1f %10zu %9.1f %7.3f %10.1f %10.1f %11.0f%s\n", layout, file_mb, r.records,
              data_mb, r.seconds, file_mb / r.seconds, data_mb / r.seconds,
              static_cast<double>(r.records) / r.seconds,
              r.records == generated ? "" : "  (RECORD COUNT DIFFERS)");
}

}  // namespace

int run_layouts(std::size_t megabytes, const char* folder_name, ReadAll read_all) {
  platform::PrivateTempDir folder;
  if (!folder.create(folder_name).ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::printf("about %zu MB and %zu MB per layout\n", megabytes / 4, megabytes);
  report_heading();
  struct Layout {
    const char* name;
    AddChunk add_chunk;
  };
  for (const Layout& layout : {Layout{"packed", add_packed}, Layout{"one-each", add_one_each}}) {
    for (const std::size_t size : {megabytes / 4, megabytes}) {
      const std::string path =
          platform::join_path(folder.path(), std::string(layout.name) + ".dlis");
      std::size_t generated = 0;
      std::size_t file_bytes = 0;
      if (!generate(path, size, layout.add_chunk, generated, file_bytes)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
      }
      report(layout.name, file_bytes, generated, read_all(path));
      if (!platform::remove_file(path).ok())
        std::fprintf(stderr, "could not remove %s\n", path.c_str());
    }
  }
  return 0;
}

}  // namespace bench
