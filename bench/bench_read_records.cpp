// Reads every logical record of two generated DLIS files through the record
// layers and prints, for each, the file's MB/s, the records' data MB/s and
// records/s:
//
//   packed     visible records of 8 KB, several records in each
//   one-each   every logical record in a small visible record of its own
//
// The second layout is the one where readers that seek per record turn
// quadratic; here the cost must stay linear in the number of records, so each
// layout is read at a quarter of the size and at the whole size: the rates
// of the two rows should agree.
//
// The files are read from the page cache (they were just written): the
// figures are those of the library, not of the disk.
//
//   bench_read_records [megabytes]     (default 500)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/library_handler.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/physical_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"

namespace {

namespace dlis = testsupport::dlis;
using testsupport::Bytes;

constexpr size_t kChunkBytes = 8u << 20;  // generated and written a piece at a time
constexpr size_t kMegabyte = 1u << 20;

Bytes record_body(size_t size, size_t seed) {
  Bytes body(size);
  for (size_t k = 0; k < size; ++k) body[k] = static_cast<uint8_t>(seed + k * 13);
  return body;
}

bool append(platform::File& file, const Bytes& bytes) {
  size_t written = 0;
  return file.write(bytes.data(), bytes.size(), written).ok();
}

// Writes about `megabytes` MB of records laid out by `add_chunk` (which
// appends one chunk's records to a DlisFile and tells how many it added).
template <class AddChunk>
bool generate(const std::string& path, size_t megabytes, AddChunk add_chunk, size_t& records,
              size_t& file_bytes) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  records = 0;
  size_t total = 0;
  for (bool first = true; total < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) chunk.label();
    records += add_chunk(chunk, records);
    const Bytes bytes = chunk.bytes();
    if (!append(file, bytes)) return false;
    total += bytes.size();
  }
  file_bytes = total;
  return file.close().ok();
}

size_t add_packed(dlis::DlisFile& chunk, size_t first_record) {
  // Frames of 1,000 bytes with a set now and then, as a logging run writes them.
  size_t bytes = 0;
  size_t n = 0;
  while (bytes < kChunkBytes) {
    const size_t size = (first_record + n) % 50 == 0 ? 3000 : 1000;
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

size_t add_one_each(dlis::DlisFile& chunk, size_t) {
  size_t bytes = 0;
  size_t n = 0;
  while (bytes < kChunkBytes) {
    chunk.block(dlis::visible_record({dlis::segment(0, 0, record_body(200, n))}));
    bytes += 208;
    ++n;
  }
  return n;
}

struct Result {
  size_t records = 0;
  size_t bytes = 0;
  double seconds = 0;
  int32_t last_status = 0;
};

// Opens the file on an LU as the storage-unit routines will, drops the
// label and reads every logical record, taking each one's bytes.
Result read_all(const std::string& path) {
  using namespace wellio;
  Result result;
  int32_t lu = 0;
  int32_t status = 0;
  GETDLU(lu, 0, status);
  const int32_t ld = lu_row(lu)->descriptor;
  int32_t* dcb = device_control_of(ld);
  dcb[device_words::kBlockSize] = 8192;
  DCOPEN(path, "", dcb, status);
  if (is_failure(status)) {
    result.last_status = status;
    return result;
  }
  at(ld, lu_words::kFlags) |= lu_flags::kUnitOpen;
  std::vector<uint8_t> buffer(65536);
  const auto start = std::chrono::steady_clock::now();
  int32_t pr = 0;
  PRREAD(ld, pr, status);
  free_physical_record(take_read_ahead(ld));
  for (;;) {
    int32_t r = 0;
    LR2REA(ld, r, status);
    if (r == 0) {
      if (status == record_io_codes::kEndOfStorageSet || status == record_io_codes::kEndOfTape)
        break;
      continue;
    }
    // Taken off the delivery queue, as the LU-level reader does.
    at(ld, lu_record_words::kRecordListHead) = at(r, lr_words::kLink);
    if (at(ld, lu_record_words::kRecordListHead) == 0) at(ld, lu_record_words::kRecordListTail) = 0;
    int32_t length_status = 0;
    const int32_t length = LRGSLR(ld, r, length_status);
    if (static_cast<size_t>(length) > buffer.size()) buffer.resize(static_cast<size_t>(length));
    int32_t count = 0;
    LRGPBL(ld, r, length, 0, count, buffer.data(), length_status);
    result.bytes += static_cast<size_t>(count);
    ++result.records;
    LRDECO(ld, r, length_status);
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.last_status = status;
  DCCLOS(dcb, status);
  RETDLU(lu, status);
  return result;
}

void report_heading() {
  std::printf("%-9s %9s %10s %9s %7s %10s %10s %11s\n", "layout", "file MB", "records",
              "data MB", "s", "file MB/s", "data MB/s", "records/s");
}

void report(const char* layout, size_t file_bytes, size_t generated, const Result& r) {
  const double file_mb = static_cast<double>(file_bytes) / static_cast<double>(kMegabyte);
  const double data_mb = static_cast<double>(r.bytes) / static_cast<double>(kMegabyte);
  std::printf("%-9s %9.1f %10zu %9.1f %7.3f %10.1f %10.1f %11.0f%s\n", layout, file_mb,
              r.records, data_mb, r.seconds, file_mb / r.seconds, data_mb / r.seconds,
              static_cast<double>(r.records) / r.seconds,
              r.records == generated ? "" : "  (RECORD COUNT DIFFERS)");
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 500;
  int32_t status = 0;
  wellio::start_signalling(status);
  wellio::MMINI(wellio::library_pool(), wellio::kLibraryPoolWords, status);
  if (wellio::is_failure(status)) {
    std::fprintf(stderr, "the library did not start\n");
    return 1;
  }
  platform::PrivateTempDir folder;
  if (!folder.create("bench-records").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  std::printf("about %zu MB and %zu MB per layout\n", megabytes / 4, megabytes);
  report_heading();
  struct Layout {
    const char* name;
    size_t (*add_chunk)(testsupport::dlis::DlisFile&, size_t);
  };
  for (const Layout& layout : {Layout{"packed", add_packed}, Layout{"one-each", add_one_each}}) {
    for (const size_t size : {megabytes / 4, megabytes}) {
      const std::string path =
          platform::join_path(folder.path(), std::string(layout.name) + ".dlis");
      size_t generated = 0;
      size_t file_bytes = 0;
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
