// Damaged files through the device layer: truncated, bit-flipped and with
// words overwritten, from a fixed seed. Every read must end in a status and
// deliver no more than the buffer holds, and reading must reach the end of
// the file; the sanitizers watch the rest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace damaged_files_test {

using testsupport::Block;
using testsupport::Bytes;
namespace codes = record_io_codes;

constexpr int kVariantsPerFile = 150;

std::vector<Block> dlis_blocks() {
  namespace dlis = testsupport::dlis;
  dlis::DlisFile file({.max_visible_record_length = 200});
  file.label()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .iflr(0, Bytes(500, 0x41))
      .mark()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(2, "NEXT"));
  return file.blocks();
}

std::vector<Block> lis_blocks() {
  namespace lis = testsupport::lis;
  lis::LisFile file({.max_physical_record_length = 150});
  file.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}))
      .record(lis::kNormalDataType, Bytes(333, 0x42))
      .block(lis::software_end_of_file())
      .mark()
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .002"}));
  return file.blocks();
}

Bytes damaged(const Bytes& good, platform::RandomSource& random) {
  Bytes bytes = good;
  switch (random.below(3)) {
    case 0:  // cut off anywhere
      bytes.resize(random.below(bytes.size() + 1));
      break;
    case 1:  // a few bits flipped
      for (uint64_t k = 1 + random.below(8); k > 0; --k) {
        bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
      }
      break;
    default:  // a word overwritten, headers included
      for (uint64_t at = random.below(bytes.size()), k = 0; k < 4 && at + k < bytes.size(); ++k) {
        bytes[at + k] = static_cast<uint8_t>(random.next());
      }
      break;
  }
  return bytes;
}

TEST(DamagedFiles, EveryReadEndsInAStatusAndReadingReachesTheEnd) {
  test::start_record_io();
  test::ConsoleCapture console;
  testsupport::TempFolder folder;
  platform::SeededRandom random(20240611);

  struct Source {
    const char* what;
    Bytes image;
    ControlRoutine format;  // nullptr: recognised from the bytes
  };
  const std::vector<Source> sources = {
      {"TIF", testsupport::tif(dlis_blocks()), test::choose_format<disk_formats::kTif>},
      {"TIF recognised", testsupport::tif(lis_blocks()), nullptr},
      {"VMS", testsupport::vms(lis_blocks()), test::choose_format<disk_formats::kVms>},
      {"VMS recognised", testsupport::vms(dlis_blocks()), nullptr},
      {"DLIS", testsupport::unencapsulated(dlis_blocks()),
       test::choose_format<disk_formats::kUnencapsulatedDlis>},
      {"LIS", testsupport::unencapsulated(lis_blocks()),
       test::choose_format<disk_formats::kUnencapsulatedLis>},
  };
  for (const Source& source : sources) {
    for (int variant = 0; variant < kVariantsPerFile; ++variant) {
      SCOPED_TRACE(std::string(source.what) + " variant " + std::to_string(variant));
      const Bytes image = damaged(source.image, random);
      const auto path = folder.write("damaged.dat", image);
      test::DeviceBlock device;
      device[device_words::kBlockSize] = static_cast<int32_t>(16 + random.below(1200));
      if (source.format != nullptr) device.install(device_events::kPreOpen, source.format);
      if (is_failure(device.open(path))) continue;
      // Sometimes a buffer smaller than the block size.
      const size_t size =
          random.below(2) == 0 ? device[device_words::kBlockSize] : 1 + random.below(200);
      test::RecordBuffer buffer(size);
      if (device[device_words::kDiskFormat] == disk_formats::kUnclassified) {
        // Not recognised: every read is refused.
        EXPECT_EQ(test::read_record(device.dcb(), buffer).status, 3);
        continue;
      }
      // Every read moves on by at least a 2-byte header, or ends the file.
      const size_t limit = image.size() + 8;
      bool ended = false;
      for (size_t k = 0; k < limit && !ended; ++k) {
        int32_t count = -1;
        std::array<int32_t, 2> address{};
        int32_t status = -1;
        DCREAD(buffer.word(), device.dcb(), count, address.data(), status);
        ASSERT_GE(count, 0);
        ASSERT_LE(static_cast<size_t>(count), size);
        ASSERT_NE(status, -1);
        ended = status == codes::kEndOfTape;
      }
      EXPECT_TRUE(ended);
    }
  }
}

}  // namespace damaged_files_test
}  // namespace wellio
