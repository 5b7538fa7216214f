// Every DLIS and LIS file of the shared reader suite opened through the FILE
// driver and read to its end: each opens, or ends in a thrown id (a LIS file
// in OpenLISFormat); none crashes, none hangs.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/device_test_support.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "framesrv/engine/v66_file_device.h"

namespace framesrv {
namespace {

namespace fs = std::filesystem;

struct SuiteOutcome {
  uint32_t id = 0;         // thrown, or 0
  uint64_t bytes = 0;      // read after the label
  int32_t structure = -1;  // when opened
  bool opened = false;
};

SuiteOutcome read_through(const fs::path& file, test::RecordingParent& parent) {
  SuiteOutcome outcome;
  v66_FileDevice device(&parent);
  const v66_DeviceAccess access = test::access_record(file.string(), "FILE", kReadShared);
  device.SetAccess(&access);
  outcome.id = test::thrown_id([&] {
    device.Open();
    outcome.opened = true;
    v66_DeviceAccess opened;
    device.GetAccess(&opened);
    outcome.structure = opened.structure;
    uint8_t chunk[4096];
    for (;;) {
      const uint32_t got = device.Read(chunk, sizeof chunk);
      outcome.bytes += got;
      if (got < sizeof chunk) break;
    }
    device.Close();
  });
  return outcome;
}

class ReaderSuite : public test::DeviceTest {
 protected:
  void SetUp() override {
    if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
    DeviceTest::SetUp();
  }
};

TEST_F(ReaderSuite, EveryDlisFileOpensOrEndsInAnId) {
  int opened = 0;
  const std::vector<fs::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const SuiteOutcome outcome = read_through(file, parent_);
    if (outcome.id == 0) {
      ++opened;
      EXPECT_NE(outcome.structure, kStructureUnknown) << file;
    } else {
      EXPECT_EQ(message_facility(outcome.id), kFacilityV66) << file;
    }
    // TIF-framed files open as TIF.
    if (outcome.opened && file.parent_path().parent_path().filename() == "tif") {
      EXPECT_EQ(outcome.structure, kStructureTif) << file;
    }
  }
  // Nearly all are sound enough to open.
  EXPECT_GT(opened, static_cast<int>(files.size()) * 3 / 4);
}

TEST_F(ReaderSuite, EveryLisFileIsRefusedAsLis) {
  const std::vector<fs::path> files = test::reader_suite_files({".lis", ".LIS"});
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const SuiteOutcome outcome = read_through(file, parent_);
    // The suite's README says these two are no LIS files: a DLIS unit, and
    // one framed in TIF.
    const std::string name = file.filename().string();
    if (name == "wrong_01.lis" || name == "wrong_02.lis") {
      EXPECT_EQ(outcome.id, 0u) << file;
      EXPECT_GT(outcome.bytes, 0u) << file;
    } else {
      EXPECT_EQ(outcome.id, V66::OpenLISFormat) << file;
    }
  }
}

}  // namespace
}  // namespace framesrv
