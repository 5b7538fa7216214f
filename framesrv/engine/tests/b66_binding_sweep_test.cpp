// Files the binding did not write: every DLIS file of the shared reader
// suite, and damaged units from a fixed seed. Each is read record by record
// to its end or to a thrown id, and the binding stays usable.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framesrv/engine/b66_binding.h"
#include "framesrv/engine/e66_message_ids.h"
#include "framesrv/engine/tests/binding_test_support.h"
#include "framesrv/engine/tests/reader_suite_support.h"
#include "platform/random/random_source.h"

namespace framesrv {
namespace {

namespace dlis = testsupport::dlis;
namespace fs = std::filesystem;
using test::counted_body;
using test::thrown_id;
using testsupport::Bytes;

// Every id a read of a damaged unit may end in: the binding's and the
// device's.
bool is_engine_status(uint32_t id) {
  return message_facility(id) == kFacilityB66 || message_facility(id) == kFacilityV66;
}

struct SweepOutcome {
  uint32_t id = 0;
  std::size_t records = 0;
};

// Opens the unit and reads every record, then skips to the end; the first
// id thrown ends a pass. A unit that opened is read a second time from its
// start, to the same end: a failure leaves the binding usable.
SweepOutcome read_unit(b66_Binding& binding, const std::string& path, int32_t checksum) {
  SweepOutcome outcome;
  outcome.id = thrown_id([&] {
    v66_StorageUnitLabel label{};
    v66_DeviceAccess access = test::access_record(path, "FILE", kReadShared);
    binding.OpenStorageUnit(&label, &access);
  });
  if (outcome.id != 0) return outcome;
  for (int pass = 0; pass < 2; ++pass) {
    SweepOutcome read;
    read.id = thrown_id([&] {
      if (pass == 1) binding.Rewind();
      read.records = test::read_records(binding, 1000, checksum).size();
      b66_SkipResult result;
      binding.Rewind();
      binding.SkipToEnd(&result);
    });
    if (pass == 0) {
      outcome = read;
    } else {
      EXPECT_EQ(read.id, outcome.id) << path;
      EXPECT_EQ(read.records, outcome.records) << path;
    }
  }
  binding.CloseStorageUnit();
  return outcome;
}

class BindingSweep : public test::BindingTest {};

TEST_F(BindingSweep, EveryDlisFileOfTheReaderSuiteReadsToItsEndOrAnId) {
  if (test::reader_suite_missing()) GTEST_SKIP() << "VELTRANE_TESTDATA not set";
  const std::vector<fs::path> files = test::reader_suite_files({".dlis", ".DLIS"});
  ASSERT_FALSE(files.empty());
  int read_through = 0;
  std::size_t records = 0;
  for (const fs::path& file : files) {
    std::unique_ptr<b66_Binding> binding = make_binding();
    const SweepOutcome outcome = read_unit(*binding, file.string(), 0);
    if (outcome.id == 0) {
      ++read_through;
      records += outcome.records;
    } else {
      EXPECT_TRUE(is_engine_status(outcome.id)) << file << std::hex << outcome.id;
    }
  }
  // Nearly all are sound enough to be read to their end, thousands of
  // records among them.
  EXPECT_GT(read_through, static_cast<int>(files.size()) * 3 / 4);
  EXPECT_GT(records, 1000u);
}

TEST_F(BindingSweep, DamagedUnitsEndEveryReadInAStatus) {
  struct Layout {
    const char* what;
    dlis::DlisLayout layout;
  };
  const Layout layouts[] = {
      {"V1", {.max_visible_record_length = 200, .checksums = true, .segment_align = 2}},
      {"V2", {.max_visible_record_length = 160, .trailing_lengths = true, .version = 2}},
      {"V2 FIXREC",
       {.max_visible_record_length = 96, .checksums = true, .version = 2, .fixrec = true}},
  };
  platform::SeededRandom random(4343);
  for (const Layout& l : layouts) {
    dlis::DlisFile file(l.layout);
    file.label().logical_file(1);
    for (int i = 0; i < 25; ++i) file.iflr(0, counted_body(static_cast<std::size_t>(i * 29 % 300)));
    file.logical_file(2).eflr(0, counted_body(30));
    const Bytes whole = file.bytes();
    int ended = 0;
    int refused = 0;
    for (int round = 0; round < 80; ++round) {
      Bytes bytes = whole;
      if (round % 2 == 0) {
        bytes.resize(random.below(bytes.size()));
      } else {
        for (int flip = 0; flip < 4; ++flip) {
          bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
        }
      }
      std::unique_ptr<b66_Binding> binding = make_binding();
      const SweepOutcome outcome =
          read_unit(*binding, write_unit("damaged.dlis", bytes), round % 4 == 1 ? 1 : 0);
      if (outcome.id == 0) {
        ++ended;
      } else {
        ++refused;
        EXPECT_TRUE(is_engine_status(outcome.id))
            << l.what << " round " << round << std::hex << " id " << outcome.id;
      }
    }
    EXPECT_GT(ended, 0) << l.what;
    EXPECT_GT(refused, 0) << l.what;
  }
}

}  // namespace
}  // namespace framesrv
