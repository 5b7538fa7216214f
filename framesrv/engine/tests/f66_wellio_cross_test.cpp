// The storage set and the access library's record layer read each other's
// units: records written by either come back from the other with the same
// types, explicit flags and bodies, and every DLIS file of the shared reader
// suite that both read without a failure gives both the same records.
//
// Reading without a failure: the engine throws nothing and reports nothing;
// the library signals nothing of warning severity or above but the end of
// the unit. Encrypted records are no failure; the library passes over them
// and the engine delivers them without a body, so they are left out of the
// comparison.
//
// The only test of the engine that reaches the access library; it is a
// test program of its own, so that the engine's other tests stay without
// it.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/f66_storage_set.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/engine/tests/storage_set_test_support.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/storage_unit_label.h"
#include "wellio/record_io/tests/storage_unit_setup.h"

namespace framesrv {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;

// One record as a reader delivered it.
struct DeliveredRecord {
  bool explicitly_formatted = false;
  int32_t type = 0;
  Bytes body{};

  bool operator==(const DeliveredRecord&) const = default;
};

void PrintTo(const DeliveredRecord& r, std::ostream* out) {
  *out << (r.explicitly_formatted ? "EFLR " : "IFLR ") << r.type << " of " << r.body.size()
       << " bytes";
}

// What a whole unit gave: its records, and whether a failure ended it.
struct Delivery {
  std::vector<DeliveredRecord> records;
  bool failed = false;
};

// The suite's files are read to their end: no file holds more records.
constexpr int kMostRecords = 1000000;

class CrossReading : public wellio::test::StorageUnitTest {
 protected:
  void SetUp() override {
    StorageUnitTest::SetUp();
    register_message_tables();
    v66_RegisterDeviceDriver(kFileDriverName, CreateFileDeviceDriver, kFileDriverDescription);
  }

  // Every record of a unit through a storage set of the engine.
  Delivery engine_records(const std::string& path) {
    Delivery d;
    parent_.clear();
    f66_StorageSet ss(&parent_);
    try {
      const int32_t index = ss.AddStorageSet();
      v66_StorageUnitLabel label{};
      v66_DeviceAccess access = test::access_record(path, kFileDriverName, kReadShared);
      ss.OpenStorageSet(&label, &access, index);
      for (int k = 0; k < kMostRecords; ++k) {
        b66_RecordDescriptor descriptor;
        if (ss.ReadLogicalRecordHeader(&descriptor) == 0) break;
        if (descriptor.encrypted != 0) continue;
        DeliveredRecord r{descriptor.explicitly_formatted != 0, descriptor.type, {}};
        r.body.resize(ss.GetLogicalRecordLength());
        r.body.resize(
            ss.GetLogicalRecordBytes(r.body.data(), static_cast<uint32_t>(r.body.size())));
        d.records.push_back(std::move(r));
      }
    } catch (const e66_Exception&) {
      d.failed = true;
    }
    if (!parent_.messages().empty()) d.failed = true;
    return d;
  }

  // Every record of a unit through the access library's LU routines.
  Delivery library_records(const std::string& path) {
    namespace codes = wellio::record_io_codes;
    Delivery d;
    wellio::test::signalled.clear();
    int32_t lu = 0;
    int32_t status = 0;
    if (open_input(path, lu, status) == 0 || wellio::is_failure(status)) {
      d.failed = true;
    } else {
      for (int k = 0; k < kMostRecords; ++k) {
        DeliveredRecord r;
        int32_t explicit_flag = 0;
        int32_t encrypted = 0;
        wellio::LUREAD(lu, r.type, explicit_flag, encrypted, status);
        if (status == codes::kEndOfStorageSet) break;
        // A mark between logical files, or an encrypted record passed over.
        if (status == codes::kEndOfFile ||
            status == wellio::record_layer_codes::kCannotDecryptRecord) {
          continue;
        }
        if (wellio::is_failure(status)) {
          d.failed = true;
          break;
        }
        r.explicitly_formatted = explicit_flag != 0;
        int32_t length = 0;
        wellio::LUGSLR(lu, length, status);
        r.body.resize(static_cast<std::size_t>(std::max(length, 0)));
        int32_t got = 0;
        wellio::LUGPBL(lu, length, 0, got, r.body.data(), status);
        r.body.resize(static_cast<std::size_t>(std::max(got, 0)));
        d.records.push_back(std::move(r));
      }
    }
    wellio::CLSSU(lu, 0, status);
    wellio::RETDLU(lu, status);
    for (const wellio::test::Signalled& s : wellio::test::signalled) {
      const bool usual = s.code == codes::kEndOfTape ||
                         s.code == wellio::record_layer_codes::kStorageUnitEnded ||
                         s.code == wellio::record_layer_codes::kCannotDecryptRecord;
      if (wellio::severity_of(s.code) >= 2 && !usual) d.failed = true;
    }
    return d;
  }

  test::RecordingParent parent_;
};

std::vector<DeliveredRecord> as_delivered(const std::vector<test::LogicalRecord>& records) {
  std::vector<DeliveredRecord> out;
  for (const test::LogicalRecord& r : records) {
    out.push_back({r.explicitly_formatted, r.type, r.body});
  }
  return out;
}

// The storage sets' two logical files, and a frame-data record long enough
// to span visible records.
std::vector<test::RecordSpec> crossing_records() {
  std::vector<test::RecordSpec> records = test::two_logical_files(1);
  std::vector<double> samples(6000);
  for (std::size_t k = 0; k < samples.size(); ++k) samples[k] = static_cast<double>(k) / 4;
  records.push_back({.explicitly_formatted = false,
                     .type = 0,
                     .reference = {2, 0, "FRAME"},
                     .values = test::AttributeValues{FSINGL, samples, {}}});
  return records;
}

TEST_F(CrossReading, WhatTheStorageSetWritesTheLibraryReads) {
  const std::vector<test::RecordSpec> records = crossing_records();
  const std::string path = this->path("engine.dlis").string();
  {
    f66_StorageSet ss(&parent_);
    const int32_t index = ss.AddStorageSet();
    v66_StorageUnitLabel label = test::new_label(1, 1, kRecord, 8192);
    v66_DeviceAccess access = test::access_record(path, kFileDriverName, kWriteNewShared);
    ss.OpenStorageSet(&label, &access, index);
    test::write_steps(ss, test::steps_of(records));
  }
  const Delivery read = library_records(path);
  EXPECT_FALSE(read.failed);
  EXPECT_EQ(read.records, as_delivered(test::fixture_records(records, 1)));
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(CrossReading, WhatTheLibraryWritesTheStorageSetReads) {
  const std::vector<test::RecordSpec> records = crossing_records();
  const std::string path = this->path("library.dlis").string();
  const int32_t lu = new_lu(0x200);
  int32_t status = -1;
  wellio::INISUL(lu, 1, "TEST SET", status);
  std::array<int32_t, 6> parameters = {0, 8192, 0, 0, 0, 0};
  int32_t format = 0;
  wellio::OPENSU(lu, parameters.data(), path, "", format, status);
  ASSERT_EQ(status, 0);
  wellio::WRTSUL(lu, status);
  ASSERT_EQ(status, 0);
  for (const test::LogicalRecord& r : test::fixture_records(records, 1)) {
    wellio::LUCREA(lu, r.type, r.explicitly_formatted ? 1 : 0, 0, status);
    ASSERT_EQ(status, 0);
    wellio::LUPPBL(lu, static_cast<int32_t>(r.body.size()), r.body.data(), 0, status);
    ASSERT_EQ(status, 0);
    wellio::LUWRIT(lu, status);
    ASSERT_LE(wellio::severity_of(status), 2);
  }
  wellio::CLSSU(lu, 0, status);
  wellio::RETDLU(lu, status);

  const Delivery read = engine_records(path);
  EXPECT_FALSE(read.failed);
  EXPECT_EQ(read.records, as_delivered(test::fixture_records(records, 1)));
  // And component by component.
  f66_StorageSet ss(&parent_);
  const int32_t index = ss.AddStorageSet();
  v66_StorageUnitLabel label{};
  v66_DeviceAccess access = test::access_record(path, kFileDriverName, kReadShared);
  ss.OpenStorageSet(&label, &access, index);
  EXPECT_EQ(test::read_everything(ss, FSINGL), test::expected_reading(test::steps_of(records), 1));
  EXPECT_TRUE(parent_.messages().empty());
}

TEST_F(CrossReading, EveryDlisFileOfTheReaderSuiteGivesBothTheSameRecords) {
  if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const std::vector<fs::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int compared = 0;
  std::size_t records = 0;
  for (const fs::path& file : files) {
    const Delivery engine = engine_records(file.string());
    const Delivery library = library_records(file.string());
    if (engine.failed || library.failed) continue;
    ++compared;
    records += engine.records.size();
    EXPECT_EQ(engine.records, library.records) << file;
  }
  // Most of the suite is sound enough for both, thousands of records.
  EXPECT_GT(compared, static_cast<int>(files.size()) / 2);
  EXPECT_GT(records, 1000u);
}

}  // namespace
}  // namespace framesrv
