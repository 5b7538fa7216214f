// Reads every logical record of two generated DLIS files through wellio's
// record layers and prints, for each, the file's MB/s, the records' data
// MB/s and records/s (the layouts: bench/generated_dlis.h).
//
//   bench_read_records [megabytes]     (default 500)

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/generated_dlis.h"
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

// Opens the file on an LU as the storage-unit routines will, drops the
// label and reads every logical record, taking each one's bytes.
bench::ReadResult read_all(const std::string& path) {
  using namespace wellio;
  bench::ReadResult result;
  int32_t lu = 0;
  int32_t status = 0;
  GETDLU(lu, 0, status);
  const int32_t ld = lu_row(lu)->descriptor;
  int32_t* dcb = device_control_of(ld);
  dcb[device_words::kBlockSize] = 8192;
  DCOPEN(path, "", dcb, status);
  if (is_failure(status)) return result;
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
  DCCLOS(dcb, status);
  RETDLU(lu, status);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_read_records [megabytes]     (default 500)\n", 1);
  const size_t megabytes = arguments.number(0, 500);
  int32_t status = 0;
  wellio::start_signalling(status);
  wellio::MMINI(wellio::library_pool(), wellio::kLibraryPoolWords, status);
  if (wellio::is_failure(status)) {
    std::fprintf(stderr, "the library did not start\n");
    return 1;
  }
  return bench::run_layouts(megabytes, "bench-records", read_all);
}
