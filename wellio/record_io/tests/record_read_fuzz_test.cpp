// Damaged files through the record read loop: every read ends in a status
// of the message catalogue, never a crash, a read outside a buffer or a
// sanitizer report; read again from its start, the unit gives its first
// record as before; and the LU gives back every pool word it took.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/record_io/tests/library_holdings.h"
#include "wellio/record_io/tests/record_layer_setup.h"

namespace wellio {
namespace record_read_fuzz_test {

namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Bytes;

// Consecutive failed reads after which a unit counts as unreadable.
constexpr int kFailuresInARow = 200;

// The first physical record decides: a DLIS label is dropped, LIS data are
// read as LIS. True for LIS data.
bool start_reading(test::TestLu& lu) {
  int32_t pr = 0;
  int32_t status = 0;
  PRREAD(lu.ld(), pr, status);
  const int32_t head = lu.word(lu_record_words::kReadAheadHead);
  if (head != 0) {
    const std::span<const uint8_t> buffer = record_buffer(head);
    if (at(head, pr_words::kDelivered) > 4 && buffer[4] == 'V')
      free_physical_record(take_read_ahead(lu.ld()));
  }
  const bool lis_data = lu_row(lu.lu())->format == 1;
  if (lis_data) lu.word(lu_words::kFlags) |= lu_flags::kLis;
  return lis_data;
}

// Back to the start of the unit, as a rewind of the storage unit puts it:
// what the layers hold dropped, the device rewound, the counts from 0.
void rewind(test::TestLu& lu) {
  int32_t& flags = lu.word(lu_words::kFlags);
  flags &= ~(lu_flags::kAtEndOfUnit | lu_flags::kEndOfUnitHandled);
  int32_t status = 0;
  SLUFLU(lu.ld(), status);
  DCREW(lu.dcb(), status);
  lu.word(lu_words::kPhysicalRecordNumber) = 0;
  lu.word(lu_words::kLogicalRecordNumber) = 0;
}

// Reads a unit to its end through the record layers, as a reader that goes
// on after every failure does, then its first record again. Gives the number
// of records delivered.
int read_unit(const std::string& path, int32_t mode) {
  SCOPED_TRACE(path);
  const test::Holdings before = test::holdings();
  int delivered = 0;
  {
    test::TestLu lu(mode, path, 65535);
    if (is_failure(lu.open_status())) return 0;
    bool lis_data = start_reading(lu);
    const test::ReadRecord first = test::read_record(lu, lis_data);
    EXPECT_TRUE(test::in_catalogue(first.status)) << first.status;
    if (first.type >= 0) ++delivered;
    int failures = 0;
    for (int k = 0; k < 1000000 && failures < kFailuresInARow; ++k) {
      const test::ReadRecord r = test::read_record(lu, lis_data);
      EXPECT_TRUE(test::in_catalogue(r.status)) << r.status;
      if (r.status == record_io_codes::kEndOfStorageSet || r.status == record_io_codes::kEndOfTape)
        break;
      if (r.type >= 0) {
        ++delivered;
        failures = 0;
      } else {
        ++failures;
      }
    }
    // The unit is still usable: read from its start, it begins as before.
    rewind(lu);
    lis_data = start_reading(lu);
    const test::ReadRecord again = test::read_record(lu, lis_data);
    EXPECT_EQ(again.status, first.status);
    EXPECT_EQ(again.type, first.type);
    EXPECT_EQ(again.bytes, first.bytes);
  }
  EXPECT_EQ(test::holdings().free_words, before.free_words);
  return delivered;
}

Bytes sample_dlis() {
  dlis::DlisFile file(
      {.max_visible_record_length = 300, .checksums = true, .trailing_lengths = true});
  file.label().eflr(0, test::counting_bytes(120)).iflr(0, test::counting_bytes(700, 1));
  file.block(dlis::visible_record(
      {dlis::segment(dlis::kEncryptionPacket, 0, {0, 8, 0, 1, 9, 9, 9, 9, 5, 5})}));
  file.iflr(1, {1, 2, 3}).eflr(3, test::counting_bytes(40, 2));
  return file.bytes();
}

Bytes sample_lis() {
  lis::LisFile file({.max_physical_record_length = 80,
                     .record_numbers = true,
                     .file_numbers = true,
                     .checksums = true});
  file.record(lis::kReelHeaderType, test::counting_bytes(126))
      .record(lis::kFileHeaderType, test::counting_bytes(56))
      .record(lis::kDataFormatSpecificationType, test::counting_bytes(30))
      .record(0, test::counting_bytes(300, 4))
      .record(lis::kFileTrailerType, test::counting_bytes(56));
  return file.bytes();
}

Bytes damaged(const Bytes& sound, platform::RandomSource& random) {
  Bytes bytes = sound;
  switch (random.below(3)) {
    case 0:
      bytes.resize(random.below(bytes.size()));
      break;
    case 1:
      for (uint64_t flips = 1 + random.below(8); flips > 0; --flips) {
        bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
      }
      break;
    default: {
      // A length, attribute or type field replaced by any value.
      const size_t at_byte = random.below(bytes.size() - 1);
      bytes[at_byte] = static_cast<uint8_t>(random.below(256));
      bytes[at_byte + 1] = static_cast<uint8_t>(random.below(256));
    }
  }
  return bytes;
}

class RecordReadFuzzTest : public test::RecordLayerTest {
 protected:
  void SetUp() override {
    test::RecordLayerTest::SetUp();
    test::keep_what_the_library_keeps();
  }
};

TEST_F(RecordReadFuzzTest, SoundSamplesReadWhole) {
  EXPECT_EQ(read_unit(folder.write("a.dlis", sample_dlis()).string(), test::kInputMode), 5);
  EXPECT_EQ(read_unit(folder.write("a.lis", sample_lis()).string(), test::kInputMode), 5);
}

TEST_F(RecordReadFuzzTest, TruncatedAndBitFlippedFilesEndInAStatus) {
  platform::SeededRandom random(66711);
  const std::vector<Bytes> samples = {sample_dlis(), sample_lis()};
  for (int round = 0; round < 300; ++round) {
    for (const Bytes& sample : samples) {
      const Bytes bytes = damaged(sample, random);
      const bool tif = random.below(2) == 0;
      const Bytes file = tif ? testsupport::tif({testsupport::data_block(bytes)}) : bytes;
      const auto path = folder.write("fuzz.bin", file);
      for (const int32_t mode : {test::kInputMode, open_modes::kChecksums}) {
        read_unit(path.string(), mode);
      }
    }
  }
}

TEST_F(RecordReadFuzzTest, ReaderSuiteFilesEndInAStatus) {
  const char* root = std::getenv("VELTRANE_TESTDATA");
  const std::filesystem::path suite = root == nullptr
                                          ? std::filesystem::path{}
                                          : std::filesystem::path(root) / "dlis-lis-reader-suite";
  if (root == nullptr || !std::filesystem::is_directory(suite)) GTEST_SKIP() << "no test data";
  int files = 0;
  for (const char* folder_name : {"chap2", "lis", "tif"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(suite / folder_name)) {
      if (!entry.is_regular_file() || entry.path().extension() == ".rst") continue;
      SCOPED_TRACE(entry.path().string());
      read_unit(entry.path().string(), test::kInputMode);
      ++files;
    }
  }
  EXPECT_GT(files, 0);
}

}  // namespace record_read_fuzz_test
}  // namespace wellio
