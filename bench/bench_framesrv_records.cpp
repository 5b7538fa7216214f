// Reads every logical record of two generated DLIS files through framesrv's
// binding and prints, for each, the file's MB/s, the records' data MB/s and
// records/s (the layouts: bench/generated_dlis.h). Each body is taken with
// one sequential read into a buffer, as the storage sets fetch them.
//
//   bench_framesrv_records [megabytes]     (default 500)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/generated_dlis.h"
#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_exception.h"
#include "framesrv/engine/e66_executive.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/message_tables.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_registry.h"

namespace {

using namespace framesrv;

bench::ReadResult read_all(const std::string& path) {
  bench::ReadResult result;
  try {
    b66_Binding binding(e66_GetExecutive());
    v66_StorageUnitLabel label{};
    v66_DeviceAccess access{};
    std::snprintf(access.name, sizeof access.name, "%s", path.c_str());
    std::snprintf(access.driverType, sizeof access.driverType, "%s", kFileDriverName);
    access.accessMode = kReadShared;
    access.structure = kStructureUnknown;
    binding.OpenStorageUnit(&label, &access);
    std::vector<uint8_t> buffer(65536);
    const auto start = std::chrono::steady_clock::now();
    b66_RecordDescriptor d;
    while (binding.NextLogicalRecord(&d) == 1) {
      int32_t end = 0;
      uint32_t left = 0;
      while (end == 0) {
        result.bytes += binding.ReadLogicalRecordBytes(
            buffer.data(), static_cast<uint32_t>(buffer.size()), 1, &left, &end);
      }
      ++result.records;
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    binding.CloseStorageUnit();
  } catch (const e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_framesrv_records [megabytes]     (default 500)\n", 1);
  const size_t megabytes = arguments.number(0, 500);
  register_message_tables();
  v66_RegisterDeviceDriver(kFileDriverName, CreateFileDeviceDriver, kFileDriverDescription);
  return bench::run_layouts(megabytes, "bench-framesrv-records", read_all);
}
