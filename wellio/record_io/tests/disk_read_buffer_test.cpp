#include "wellio/record_io/disk_read_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace disk_read_buffer_test {

namespace dlis = testsupport::dlis;
namespace lis = testsupport::lis;
using testsupport::Block;
using testsupport::Bytes;
using test::append;
namespace codes = record_io_codes;

constexpr size_t kCapacity = DiskReadBuffer::kCapacity;

Bytes buffer_pattern(size_t size, uint32_t seed) {
  Bytes bytes(size);
  for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(seed * 131 + k * 7 + k / 251);
  return bytes;
}

Bytes slice(const Bytes& bytes, size_t from, size_t count) {
  return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
               bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

Bytes joined(Bytes first, const Bytes& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

class DiskReadBufferTest : public ::testing::Test {
 protected:
  // The file opened for reading with these bytes.
  void open(const Bytes& bytes) {
    data = folder.write("data.bin", bytes);
    ASSERT_TRUE(file.open(data.string(), platform::OpenMode::read).ok());
  }

  // `count` bytes read; fewer when the file ends.
  Bytes read(size_t count) {
    Bytes piece(count);
    size_t done = 0;
    EXPECT_TRUE(buffer.read(file, piece.data(), count, done).ok());
    piece.resize(done);
    return piece;
  }

  int64_t place() {
    int64_t offset = -1;
    EXPECT_TRUE(buffer.tell(file, offset).ok());
    return offset;
  }

  testsupport::TempFolder folder;
  std::filesystem::path data;
  platform::File file;
  DiskReadBuffer buffer;
};

TEST_F(DiskReadBufferTest, PiecesOfEverySizeReadAsTheFileHoldsThem) {
  const Bytes bytes = buffer_pattern(3 * kCapacity + 1234, 5);
  open(bytes);
  // Pieces smaller than the buffer, as large, larger, and the buffer's edges
  // falling anywhere inside them.
  const size_t sizes[] = {4, 1, 200, kCapacity - 1, 3, kCapacity, 12, kCapacity + 5, 2 * kCapacity};
  Bytes got;
  for (size_t k = 0;; ++k) {
    const size_t wanted = sizes[k % std::size(sizes)];
    const Bytes piece = read(wanted);
    got.insert(got.end(), piece.begin(), piece.end());
    EXPECT_EQ(place(), static_cast<int64_t>(got.size()));
    if (piece.size() < wanted) break;
  }
  EXPECT_EQ(got, bytes);
  EXPECT_TRUE(read(10).empty());
}

TEST_F(DiskReadBufferTest, SeeksAndSkipsLandOnTheirByte) {
  const Bytes bytes = buffer_pattern(3 * kCapacity, 6);
  open(bytes);
  const int64_t size = static_cast<int64_t>(bytes.size());
  const int64_t cap = static_cast<int64_t>(kCapacity);
  struct Move {
    const char* what;
    bool seek;  // else a skip
    int64_t amount;
    int64_t expected;  // the place it leads to
  };
  // Each move starts where the one before left the place (after 4 bytes
  // read there).
  const Move moves[] = {
      {"a seek inside the buffered bytes", true, 100, 100},
      {"a seek back inside them", true, 3, 3},
      {"a skip inside them", false, 1000, 1007},
      {"a seek beyond them", true, cap + 17, cap + 17},
      {"a seek behind them", true, 8, 8},
      {"a skip beyond them", false, 2 * cap, 2 * cap + 12},
      {"a skip of nothing", false, 0, 2 * cap + 16},
      {"a seek to the last byte, buffered", true, size - 1, size - 1},
      {"a seek to the end of the buffered bytes", true, size, size},
      {"a seek to the start", true, 0, 0},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    ASSERT_TRUE((m.seek ? buffer.seek(file, m.amount) : buffer.skip(file, m.amount)).ok());
    EXPECT_EQ(place(), m.expected);
    const size_t count = static_cast<size_t>(std::min<int64_t>(4, size - m.expected));
    EXPECT_EQ(read(4), slice(bytes, static_cast<size_t>(m.expected), count));
    EXPECT_EQ(place(), m.expected + static_cast<int64_t>(count));
  }
}

TEST_F(DiskReadBufferTest, BytesAddedAfterTheBufferFilledAreRead) {
  // The reader stands at the file's end, or short of it with the last bytes
  // still buffered, when the writer adds to the file.
  for (const size_t unread : {size_t{0}, size_t{50}, size_t{1}}) {
    SCOPED_TRACE(unread);
    const Bytes first = buffer_pattern(kCapacity + 100, 7);
    const Bytes added = buffer_pattern(kCapacity + 300, 8);
    file = platform::File();
    buffer = DiskReadBuffer();
    open(first);
    EXPECT_EQ(read(first.size() - unread), slice(first, 0, first.size() - unread));
    if (unread == 0) {
      EXPECT_TRUE(read(4).empty());
    }
    append(data, added);
    EXPECT_EQ(read(unread + 20),
              joined(slice(first, first.size() - unread, unread), slice(added, 0, 20)));
    EXPECT_EQ(read(added.size()), slice(added, 20, added.size() - 20));
    EXPECT_EQ(place(), static_cast<int64_t>(first.size() + added.size()));
  }
}

TEST_F(DiskReadBufferTest, ReloadReadsWhatTheFileHoldsNow) {
  const Bytes bytes = buffer_pattern(1000, 9);
  open(bytes);
  EXPECT_EQ(read(10), slice(bytes, 0, 10));
  platform::File writer;
  ASSERT_TRUE(writer.open(data.string(), platform::OpenMode::read_write).ok());
  const Bytes changed = {1, 2, 3, 4};
  ASSERT_TRUE(writer.write(changed.data(), changed.size()).ok());
  ASSERT_TRUE(buffer.reload_from(file, 0).ok());
  EXPECT_EQ(read(6), joined(changed, slice(bytes, 4, 2)));
}

TEST_F(DiskReadBufferTest, RefusedSeekLeavesThePlace) {
  const Bytes bytes = buffer_pattern(1000, 10);
  open(bytes);
  EXPECT_EQ(read(10), slice(bytes, 0, 10));
  EXPECT_FALSE(buffer.seek(file, -5).ok());
  EXPECT_FALSE(buffer.reload_from(file, -5).ok());
  EXPECT_FALSE(buffer.skip(file, -20).ok());
  EXPECT_EQ(place(), 10);
  EXPECT_EQ(read(4), slice(bytes, 10, 4));
}

TEST_F(DiskReadBufferTest, ForgettingTakesTheFilesOwnOffset) {
  const Bytes bytes = buffer_pattern(1000, 11);
  open(bytes);
  EXPECT_EQ(read(10), slice(bytes, 0, 10));
  ASSERT_TRUE(file.seek(500).ok());
  buffer.forget();
  EXPECT_EQ(place(), 500);
  EXPECT_EQ(read(4), slice(bytes, 500, 4));
}

// Records of the four disk framings read through the device layer from files
// several buffers long: every record, its address and the position fields
// are those the framing's bytes give, read in order and after a return to
// its address.

// Visible records of 20 to 8,192 bytes (a label first), or LIS physical
// records of up to 1,024 bytes: buffer edges fall into framing headers,
// record headers and bodies alike.
std::vector<Block> long_unit(bool lis_unit) {
  std::mt19937 random(14);
  std::uniform_int_distribution<size_t> size(1, 6000);
  if (lis_unit) {
    lis::LisFile file({.max_physical_record_length = 1024});
    file.record(lis::kFileHeaderType, lis::file_header_body({.name = "LONG  .001"}));
    for (uint32_t k = 0; k < 400; ++k) file.record(lis::kNormalDataType, buffer_pattern(size(random), k));
    return file.blocks();
  }
  dlis::DlisFile file({.max_visible_record_length = 8192});
  file.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "LONG"));
  for (uint32_t k = 0; k < 400; ++k) file.iflr(0, buffer_pattern(size(random), k));
  return file.blocks();
}

struct Framing {
  const char* what;
  Bytes (*frame)(const std::vector<Block>&);
  int64_t header;  // bytes before each record
  bool even;       // records padded to an even length
};

Bytes tif_framed(const std::vector<Block>& blocks) { return testsupport::tif(blocks); }
Bytes vms_framed(const std::vector<Block>& blocks) { return testsupport::vms(blocks); }

// Where each record's framing starts in the file.
std::vector<int64_t> places_of(const std::vector<Block>& blocks, const Framing& framing) {
  std::vector<int64_t> places;
  int64_t offset = 0;
  for (const Block& b : blocks) {
    places.push_back(offset);
    const auto size = static_cast<int64_t>(b.data.size());
    offset += framing.header + (framing.even ? (size + 1) / 2 * 2 : size);
  }
  return places;
}

struct Seen {
  Bytes bytes;
  std::array<int32_t, 2> address{};
  int64_t position = 0;
  int64_t previous = 0;
  bool operator==(const Seen&) const = default;
};

class DiskReadBufferDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override { test::start_record_io(); }

  Seen read_one(test::DeviceBlock& device) {
    const test::ReadResult r = test::read_record(device.dcb(), record);
    EXPECT_EQ(r.status, 0);
    return {r.bytes, r.address, device.fcb().position, device.fcb().previousPosition};
  }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
  test::RecordBuffer record{16384};
};

TEST_F(DiskReadBufferDeviceTest, RecordsAndAddressesAreExactReadInOrderAndAfterReturns) {
  const Framing framings[] = {
      {"TIF", tif_framed, 12, false},
      {"VMS", vms_framed, 2, true},
      {"unencapsulated", testsupport::unencapsulated, 0, false},
  };
  for (const bool lis_unit : {false, true}) {
    const std::vector<Block> blocks = long_unit(lis_unit);
    for (const Framing& framing : framings) {
      SCOPED_TRACE(std::string(lis_unit ? "LIS " : "DLIS ") + framing.what);
      const Bytes image = framing.frame(blocks);
      ASSERT_GT(image.size(), 3 * kCapacity);
      const std::vector<int64_t> places = places_of(blocks, framing);
      test::DeviceBlock device;
      device[device_words::kBlockSize] = 16384;
      ASSERT_EQ(device.open(folder.write("long.dat", image)), 0);

      std::vector<Seen> seen;
      for (size_t k = 0; k < blocks.size(); ++k) {
        seen.push_back(read_one(device));
        const Bytes expected = framing.even && blocks[k].data.size() % 2 != 0
                                   ? joined(blocks[k].data, Bytes{0})
                                   : blocks[k].data;
        ASSERT_EQ(seen[k].bytes, expected) << k;
        const int64_t before = k == 0 ? 0 : places[k - 1];
        ASSERT_EQ(seen[k].address, (std::array<int32_t, 2>{static_cast<int32_t>(places[k]),
                                                           static_cast<int32_t>(before)}))
            << k;
        ASSERT_EQ(seen[k].previous, places[k]) << k;
      }
      EXPECT_EQ(test::read_record(device.dcb(), record).status,
                std::string(framing.what) == "TIF" ? codes::kEndOfFile : codes::kEndOfTape);

      // Back to records near and far, ahead and behind, in a fixed order;
      // the label of an unencapsulated DLIS file is known only as the first
      // record read, so returns begin after it.
      std::vector<size_t> order(blocks.size() - 1);
      for (size_t k = 0; k < order.size(); ++k) order[k] = k + 1;
      std::shuffle(order.begin(), order.end(), std::mt19937(1414));
      for (size_t k : order) {
        int32_t status = -1;
        DCFRFA(device.dcb(), seen[k].address.data(), status);
        ASSERT_EQ(status, 0);
        ASSERT_EQ(read_one(device), seen[k]) << k;
        if (k + 1 < seen.size()) {
          ASSERT_EQ(read_one(device), seen[k + 1]) << k;
        }
      }
      EXPECT_EQ(device.close(), 0);
    }
  }
}

TEST_F(DiskReadBufferDeviceTest, RecordsWrittenAfterTheEndWasMetAreRead) {
  // The standard read at the end of a file that another writer still adds
  // to: the end of the unit now, the records added afterwards next.
  const std::vector<Block> blocks = long_unit(false);
  const size_t first_part = blocks.size() / 2;
  const std::vector<Block> before(blocks.begin(), blocks.begin() + first_part);
  const std::vector<Block> after(blocks.begin() + first_part, blocks.end());
  const Framing unencapsulated{"unencapsulated", testsupport::unencapsulated, 0, false};
  const std::vector<int64_t> places = places_of(blocks, unencapsulated);
  ASSERT_GT(places[first_part], static_cast<int64_t>(kCapacity));
  const std::filesystem::path path = folder.write("growing.dat", testsupport::unencapsulated(before));
  test::DeviceBlock device;
  device[device_words::kBlockSize] = 16384;
  ASSERT_EQ(device.open(path), 0);
  for (size_t k = 0; k < first_part; ++k) read_one(device);
  EXPECT_EQ(test::read_record(device.dcb(), record).status, codes::kEndOfTape);

  append(path, testsupport::unencapsulated(after));
  for (size_t k = first_part; k < blocks.size(); ++k) {
    const Seen s = read_one(device);
    ASSERT_EQ(s.bytes, blocks[k].data) << k;
    ASSERT_EQ(s.address[0], places[k]) << k;
    ASSERT_EQ(s.address[1], places[k - 1]) << k;
  }
  EXPECT_EQ(test::read_record(device.dcb(), record).status, codes::kEndOfTape);
}

}  // namespace disk_read_buffer_test
}  // namespace wellio
