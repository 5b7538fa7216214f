#pragma once
// Helpers of the binding tests: the drivers registered, bindings on units
// written with the fixture builder, and every record of a unit read or
// written through a binding.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_texts.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "framesrv/engine/v66_connect_device.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_registry.h"
#include "framesrv/engine/v66_tape_device.h"

namespace framesrv::test {

// One logical record: as a test writes it, or as the binding read it.
struct LogicalRecord {
  bool explicitly_formatted = false;
  uint8_t type = 0;
  testsupport::Bytes body;
  bool encrypted = false;

  bool operator==(const LogicalRecord&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const LogicalRecord& r) {
  return out << (r.explicitly_formatted ? "EFLR " : "IFLR ") << int{r.type} << " of "
             << r.body.size() << " bytes" << (r.encrypted ? " encrypted" : "");
}

// A body of `size` bytes counting up from `seed`.
inline testsupport::Bytes counted_body(std::size_t size, uint8_t seed = 0) {
  testsupport::Bytes body(size);
  for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<uint8_t>(seed + i);
  return body;
}

// The records as a V2 unit gives them back: a V2 segment's type byte is not
// read.
inline std::vector<LogicalRecord> as_read_from_v2(std::vector<LogicalRecord> records) {
  for (LogicalRecord& r : records) r.type = 0;
  return records;
}

// The records added to a fixture unit.
inline void add_records(testsupport::dlis::DlisFile& file,
                        const std::vector<LogicalRecord>& records) {
  for (const LogicalRecord& r : records) {
    if (r.explicitly_formatted) {
      file.eflr(r.type, r.body);
    } else {
      file.iflr(r.type, r.body);
    }
  }
}

// Every record to the end of the data, each body read in reads of `step`
// bytes. `checksum` asks for the segments' checksums to be verified.
inline std::vector<LogicalRecord> read_records(b66_Binding& binding, uint32_t step = 4096,
                                               int32_t checksum = 0) {
  std::vector<LogicalRecord> records;
  testsupport::Bytes chunk(step);
  for (;;) {
    b66_RecordDescriptor d;
    d.checksum = checksum;
    if (binding.NextLogicalRecord(&d) == 0) return records;
    LogicalRecord r{d.explicitly_formatted != 0, d.type, {}, d.encrypted != 0};
    int32_t end = 0;
    while (end == 0) {
      uint32_t left = 0;
      const uint32_t got = binding.ReadLogicalRecordBytes(chunk.data(), step, 0, &left, &end);
      r.body.insert(r.body.end(), chunk.begin(), chunk.begin() + got);
    }
    records.push_back(std::move(r));
  }
}

// Writes each record whole (in pieces of `step` bytes), with checksums when
// asked.
inline void write_records(b66_Binding& binding, const std::vector<LogicalRecord>& records,
                          uint32_t step = 0xFFFFFFFF, int32_t checksum = 0) {
  for (const LogicalRecord& r : records) {
    b66_RecordDescriptor d;
    d.explicitly_formatted = r.explicitly_formatted ? 1 : 0;
    d.type = r.type;
    d.checksum = checksum;
    binding.OpenLogicalRecord(&d);
    for (std::size_t at = 0; at < r.body.size(); at += step) {
      const auto count = static_cast<uint32_t>(std::min<std::size_t>(step, r.body.size() - at));
      binding.WriteLogicalRecordBytes(r.body.data() + at, count);
    }
    binding.CloseLogicalRecord();
  }
}

// A label record for a new unit of the set "TEST SET".
inline v66_StorageUnitLabel new_label(int32_t major, int32_t sequence, int32_t format,
                                      uint32_t longest) {
  return label_record(major, sequence, 0, format, longest, "TEST SET");
}

// The fixture of the binding tests: the drivers registered, a parent that
// records messages, a private folder.
class BindingTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    v66_RegisterDeviceDriver(kFileDriverName, CreateFileDeviceDriver, kFileDriverDescription);
    v66_RegisterDeviceDriver(kTapeDriverName, CreateTapeDeviceDriver, kTapeDriverDescription);
    v66_RegisterDeviceDriver(kConnectDriverName, CreateCONNECTDeviceDriver,
                             kConnectDriverDescription);
  }

  std::unique_ptr<b66_Binding> make_binding() { return std::make_unique<b66_Binding>(&parent_); }

  std::string path_of(const char* name) const { return (folder_.path() / name).string(); }
  std::string write_unit(const char* name, const testsupport::Bytes& bytes) {
    return folder_.write(name, bytes).string();
  }
  testsupport::Bytes unit_bytes(const std::string& path) const {
    return testsupport::read_file(path);
  }

  // Opens an existing unit: the label the device read.
  static v66_StorageUnitLabel open_existing(b66_Binding& binding, const std::string& name,
                                            int32_t mode = kReadShared,
                                            const char* driver = "FILE") {
    v66_StorageUnitLabel label{};
    v66_DeviceAccess access = access_record(name, driver, mode);
    binding.OpenStorageUnit(&label, &access);
    return label;
  }

  static void open_new(b66_Binding& binding, const std::string& name, v66_StorageUnitLabel label,
                       int32_t mode = kWriteNewShared, const char* driver = "FILE") {
    v66_DeviceAccess access = access_record(name, driver, mode);
    binding.OpenStorageUnit(&label, &access);
  }

  // A binding reading the bytes as a FILE unit.
  std::unique_ptr<b66_Binding> reader_of(const testsupport::Bytes& bytes,
                                         const char* name = "unit.dlis") {
    std::unique_ptr<b66_Binding> binding = make_binding();
    open_existing(*binding, write_unit(name, bytes));
    return binding;
  }
};

// What the end-of-unit callback opens: the next unit of the set.
struct NextUnit {
  std::string name;
  const char* driver = "FILE";
  int32_t mode = kReadShared;
  v66_StorageUnitLabel label{};  // for a new unit
  int calls = 0;
};

inline int32_t open_next_unit(b66_Binding* binding, void* data) {
  auto* next = static_cast<NextUnit*>(data);
  // Only one unit follows.
  if (++next->calls > 1) return 0;
  binding->CloseStorageUnit();
  v66_StorageUnitLabel label = next->label;
  v66_DeviceAccess access = access_record(next->name, next->driver, next->mode);
  binding->OpenStorageUnit(&label, &access);
  return 1;
}

}  // namespace framesrv::test
