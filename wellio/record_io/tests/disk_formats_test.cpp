/*
 * Checks how the device layer recognises, reads and writes disk files framed as TIF, as VMS
 * records or not at all, with DLIS and LIS content. For reading, the fixtures build a file's
 * bytes, a DeviceBlock opens them, and the records, statuses, file position and console messages
 * are compared with what those bytes call for. For writing, the path runs the other way and the
 * finished file is compared with the fixtures' bytes. The format is found from the first bytes at
 * open unless a pre-open routine chooses it, so such a routine has to be installed before the
 * open. The last two tests call the TIF writer and the record classifier directly, without a
 * device.
 */
#include "wellio/record_io/disk_formats.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "testsupport/fixtures.h"
#include "wellio/record_io/record_io_texts.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace disk_formats_test {

using testsupport::Block;
using testsupport::Bytes;
using testsupport::data_block;
using testsupport::file_mark;
namespace codes = record_io_codes;
namespace texts = record_io_texts;

// Steps of 7 modulo 256 pass through all 256 byte values before repeating, so a lost or shifted
// byte shows up. For example, seed 1 gives 1, 8, 15.
Bytes pattern(size_t size, uint8_t seed) {
  Bytes bytes(size);
  for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<uint8_t>(seed + k * 7);
  return bytes;
}

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

bool contains(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Two logical files with a mark between them, with or without the label in front. The 300-byte
// body is longer than the largest visible record, 256 bytes, so it has to be spread over more than
// one.
testsupport::dlis::DlisFile dlis_file(bool label) {
  namespace dlis = testsupport::dlis;
  dlis::DlisFile file({.max_visible_record_length = 256});
  if (label) file.label();
  file.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .iflr(0, pattern(300, 1))
      .mark()
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(2, "NEXT"));
  return file;
}

// The 301 data bytes do not fit a physical record of 128 bytes, so the unit contains a logical
// record that continues over several. It ends with LIS's own end-of-file record followed by a
// mark.
testsupport::lis::LisFile lis_file() {
  namespace lis = testsupport::lis;
  lis::LisFile file({.max_physical_record_length = 128});
  file.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}))
      .record(lis::kNormalDataType, pattern(301, 9))
      .block(lis::software_end_of_file())
      .mark();
  return file;
}

class DiskFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { test::start_record_io(); }

  // The name is fixed, so a later call replaces the file of an earlier one; open the path before
  // asking for the next.
  std::filesystem::path file(const Bytes& bytes) { return folder.write("unit.dat", bytes); }

  testsupport::TempFolder folder;
  test::ConsoleCapture console;
};

TEST_F(DiskFormatTest, RecognisesTheFormatFromTheFirstEightBytes) {
  struct Case {
    const char* what;
    Bytes start;
    // 0 is unknown, 1 TIF, 2 DLIS, 3 LIS and 4 records behind a VMS length.
    int32_t format;
  };
  // A label has its number in the first four bytes, blanks or zeros in front, and V in the fifth:
  // "   1V" passes, while " 1 2V" has a blank after a digit and "0000V" has no digit from 1 to 9.
  // Behind a VMS length everything sits two bytes later; 0x50 0x00 is the length 80, low byte
  // first.
  const std::vector<Case> cases = {
      {"label behind blanks", testsupport::text_bytes("   1V   "), 2},
      {"blank after a digit", testsupport::text_bytes(" 1 2V   "), 0},
      {"no digit 1 to 9", testsupport::text_bytes("0000V   "), 0},
      {"label behind a VMS length", joined({{0x50, 0x00}, testsupport::text_bytes("0001V ")}), 4},
      {"TIF", testsupport::tif({data_block(pattern(40, 3))}), 1},
      {"visible record without a label", dlis_file(false).bytes(), 2},
      {"DLIS with its label", dlis_file(true).bytes(), 2},
      {"LIS reel header", lis_file().bytes(), 3},
      {"LIS reel header behind a VMS length", testsupport::vms(lis_file().blocks()), 4},
      {"LIS end of file", joined({{0xFF, 0xFF, 0xFF, 0xFF}, Bytes(8, 0)}), 3},
      {"VMS end of file", joined({{0x04, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}, Bytes(8, 0)}), 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DeviceBlock device;
    int32_t status = device.open(file(c.start));
    // An unknown format makes the open return 2, yet the device words are still filled in, as the
    // next two checks show.
    EXPECT_EQ(status, c.format == 0 ? 2 : 0);
    EXPECT_EQ(device[device_words::kDiskFormat], c.format);
    EXPECT_EQ(device[device_words::kDisk], 1);
    // Recognising leaves the file at its start.
    EXPECT_EQ(device.fcb().position, 0);
    EXPECT_EQ(device.fcb().recordCount, 0);
  }
}

TEST_F(DiskFormatTest, FileShorterThanEightBytesIsAnUnknownFormat) {
  // An empty file and one a single byte short of the eight needed.
  for (size_t size : {0, 7}) {
    test::DeviceBlock device;
    EXPECT_EQ(device.open(file(pattern(size, 1))), 2);
    EXPECT_EQ(device[device_words::kDiskFormat], 0);
  }
  const std::string text = console.text();
  EXPECT_TRUE(contains(text, texts::kCannotReadFormatBytes)) << text;
  EXPECT_TRUE(contains(text, texts::kUnknownDiskFormat)) << text;
}

TEST_F(DiskFormatTest, TifMarkGivesEndOfFileAndTheEndGivesEndOfTape) {
  const Bytes a = pattern(40, 5);
  test::DeviceBlock device;
  ASSERT_EQ(device.open(file(testsupport::tif({data_block(a)}, {.closing_marks = 1}))), 0);
  test::RecordBuffer buffer(1024);

  test::ReadResult first = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.bytes, a);
  EXPECT_EQ(first.address, (std::array<int32_t, 2>{0, 0}));
  test::ReadResult mark = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(mark.status, codes::kEndOfFile);
  // The first number is where this record's header starts, 12 header bytes + 40 data bytes = 52;
  // the second is where the record before it started.
  EXPECT_EQ(mark.address, (std::array<int32_t, 2>{52, 0}));
  // A mark is a header without data, so the position moves on by 12, from 52 to 64.
  EXPECT_EQ(device.fcb().position, 64);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).status, codes::kEndOfTape);
}

TEST_F(DiskFormatTest, TifRecordLongerThanTheBlockIsCutAndReadingGoesOn) {
  const Bytes big = pattern(70000, 2);
  const Bytes next = pattern(30, 8);
  test::DeviceBlock device;
  ASSERT_EQ(device.open(file(testsupport::tif({data_block(big), data_block(next)}))), 0);
  // The cut below comes from this default block size, since the buffer of 4096 bytes has room for
  // more.
  ASSERT_EQ(device[device_words::kBlockSize], 1024);
  test::RecordBuffer buffer(4096);

  test::ReadResult cut = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(cut.status, 3);
  EXPECT_EQ(cut.bytes, Bytes(big.begin(), big.begin() + 1024));
  EXPECT_TRUE(contains(console.text(), "70000 BYTE RECORD TOO LARGE FOR 1024 BYTE BUFFER"));
  // Reading resumes at the next header and not at the first byte that was cut off, so one
  // oversized record does not spoil those behind it.
  test::ReadResult after = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(after.status, 0);
  EXPECT_EQ(after.bytes, next);
}

TEST_F(DiskFormatTest, ReadNeverGoesBeyondTheCallersBuffer) {
  // The block size allows 4096 bytes, the buffer holds 100.
  const Bytes record = pattern(500, 4);
  test::DeviceBlock device;
  device[device_words::kBlockSize] = 4096;
  // The records are plain pattern bytes with no label or header to recognise, so the format is
  // chosen before the open.
  device.install(device_events::kPreOpen, ControlRoutine{test::choose_format<disk_formats::kVms>});
  ASSERT_EQ(device.open(file(testsupport::vms({data_block(record), data_block(record)}))), 0);
  test::RecordBuffer buffer(100);
  test::ReadResult cut = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(cut.status, 3);
  EXPECT_EQ(cut.bytes, Bytes(record.begin(), record.begin() + 100));
  EXPECT_TRUE(contains(console.text(), "500 BYTE RECORD TOO LARGE FOR 100 BYTE BUFFER"));
  // Status 3 again means that the second record was found in its place: the first read passed over
  // all 500 bytes, not just the 100 delivered. VMS framing has no marks, so the read after it
  // meets the end of the tape at once.
  EXPECT_EQ(test::read_record(device.dcb(), buffer).status, 3);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).status, codes::kEndOfTape);
}

TEST_F(DiskFormatTest, TifHeaderFaultsAreReportedAndTheRecordDelivered) {
  const Bytes a = pattern(20, 1);
  // Each record takes 12 + 20 = 32 bytes, which puts the headers at 0, 32 and 64. A header holds
  // the type in its first four bytes, then the back pointer, then the place of the next header.
  // The next pointers are left intact, so the reader can still find its way.
  Bytes image = testsupport::tif({data_block(a), data_block(a), data_block(a)});
  image[32 + 4] = 9;  // second header: back pointer 9 instead of 0
  image[64] = 7;      // third header: type 7
  test::DeviceBlock device;
  ASSERT_EQ(device.open(file(image)), 0);
  test::RecordBuffer buffer(1024);
  EXPECT_EQ(test::read_record(device.dcb(), buffer).status, 0);
  test::ReadResult back = test::read_record(device.dcb(), buffer);
  // A wrong back pointer is the milder fault, status 2, and a wrong type is status 3; the data
  // arrives whole in both cases.
  EXPECT_EQ(back.status, 2);
  EXPECT_EQ(back.bytes, a);
  test::ReadResult type = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(type.status, 3);
  EXPECT_EQ(type.bytes, a);
  const std::string text = console.text();
  EXPECT_TRUE(contains(text, "Invalid TIF Back Pointer, TIF Record 2")) << text;
  EXPECT_TRUE(contains(text, "Invalid TIF Block Type 7 TIF Record 3")) << text;
}

// A refused record must still move the reader on, or the next read would meet the same record
// again. The TIF case goes on after its header and data, 12 + 2 = 14. The LIS case claims 3 bytes,
// less than its own 4-byte header, and goes on behind that header, at 4.
TEST_F(DiskFormatTest, TooSmallRecordsAreReportedAndPassedOver) {
  struct Case {
    const char* what;
    Bytes image;
    ControlRoutine format;
    int64_t length;
    int64_t next;  // where the next record is read: after the one refused
  };
  const std::vector<Case> cases = {
      {"TIF record of 2 bytes", testsupport::tif({data_block({1, 2})}),
       test::choose_format<disk_formats::kTif>, 2, 14},
      {"LIS record claiming 3 bytes", joined({{0x00, 0x03, 0x00, 0x00, 132, 0}, pattern(10, 1)}),
       test::choose_format<disk_formats::kUnencapsulatedLis>, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::DeviceBlock device;
    device.install(device_events::kPreOpen, c.format);
    ASSERT_EQ(device.open(file(c.image)), 0);
    test::RecordBuffer buffer(1024);
    EXPECT_EQ(test::read_record(device.dcb(), buffer).status, 3);
    EXPECT_EQ(device.fcb().position, c.next);
    // The refused record's own start is kept as the previous position.
    EXPECT_EQ(device.fcb().previousPosition, 0);
    // Both cases share one console, and the length in the message keeps them apart.
    EXPECT_TRUE(
        contains(console.text(), std::to_string(c.length) + " BYTE RECORD TOO SMALL TO BE VALID"));
  }
}

TEST_F(DiskFormatTest, VmsOddRecordComesBackWithItsPadByte) {
  test::DeviceBlock device;
  device.install(device_events::kPreOpen, ControlRoutine{test::choose_format<disk_formats::kVms>});
  ASSERT_EQ(
      device.open(file(testsupport::vms({data_block(testsupport::text_bytes("   1V"))}, 0x5A))), 0);
  test::RecordBuffer buffer(1024);
  test::ReadResult r = test::read_record(device.dcb(), buffer);
  EXPECT_EQ(r.status, 0);
  // The text has 5 bytes and VMS records take up an even number, so the pad 0x5A, the letter Z,
  // comes back as a sixth byte. The caller has to expect it.
  EXPECT_EQ(r.bytes, testsupport::text_bytes("   1VZ"));
  // 2 length bytes + 5 text bytes + 1 pad byte = 8.
  EXPECT_EQ(device.fcb().position, 8);
}

TEST_F(DiskFormatTest, FixtureFilesReadBackBlockForBlock) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;
  };
  const std::vector<Case> cases = {
      {"DLIS", dlis_file(true).blocks()},
      {"DLIS without a label", dlis_file(false).blocks()},
      {"LIS", lis_file().blocks()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What survives depends on the framing. TIF keeps the marks, and reading stops at the second
    // in a row; VMS loses the marks and pads odd records; the bare file loses the marks and keeps
    // the lengths.
    const std::vector<std::pair<Bytes, std::vector<Block>>> framings = {
        {testsupport::tif(c.blocks), test::up_to_second_mark(c.blocks)},
        {testsupport::vms(c.blocks), test::padded_to_even(test::without_marks(c.blocks))},
        {testsupport::unencapsulated(c.blocks), test::without_marks(c.blocks)},
    };
    for (const auto& [image, expected] : framings) {
      test::DeviceBlock device;
      // No pre-open routine here: each of the nine files has to be recognised from its own first
      // bytes.
      ASSERT_EQ(device.open(file(image)), 0);
      test::ReadAll all = test::read_all(device.dcb());
      EXPECT_TRUE(all.reached_end);
      // A record that was cut or reported on the way would leave its status here, even if the
      // blocks matched.
      EXPECT_TRUE(all.other_statuses.empty());
      EXPECT_EQ(test::shown(all.blocks), test::shown(expected));
    }
  }
}

TEST_F(DiskFormatTest, TifWrittenByTheDeviceLayerHasTheFormatsBytes) {
  const std::vector<Block> blocks = {data_block(pattern(100, 1)), data_block(pattern(33, 2)),
                                     file_mark(), data_block(pattern(64, 3))};
  const auto path = folder.path() / "out.tif";
  {
    test::DeviceBlock device(device_flags::kOutput);
    // An output file has no bytes to recognise yet, so TIF must be chosen; left alone, the device
    // writes without framing, as UnencapsulatedOutputHasNoMarks shows.
    device.install(device_events::kPreOpen,
                   ControlRoutine{test::choose_format<disk_formats::kTif>});
    ASSERT_EQ(device.open(path), 0);
    test::write_blocks(device, blocks);
    EXPECT_EQ(device.close(), 0);
  }
  const Bytes image = testsupport::read_file(path);
  EXPECT_EQ(testsupport::to_hex(image), testsupport::to_hex(testsupport::tif(blocks)));
  // The first header: data, no previous header, the next one behind the data.
  EXPECT_EQ(testsupport::to_hex(Bytes(image.begin(), image.begin() + 12)),
            "00 00 00 00 00 00 00 00 70 00 00 00");

  test::DeviceBlock reader;
  ASSERT_EQ(reader.open(path), 0);
  test::ReadAll all = test::read_all(reader.dcb());
  EXPECT_EQ(test::shown(all.blocks), test::shown(test::up_to_second_mark(blocks)));
}

// Closing adds whatever is missing from a pair of marks at the end: two after data or in an empty
// file, one after a single mark. DCWEOF called twice must not complete the pair itself.
TEST_F(DiskFormatTest, ClosingWritesMarksUpToAPair) {
  const Block a = data_block(pattern(10, 1));
  struct Case {
    const char* what;
    std::vector<Block> written;
    int marks_in_calls;  // DCWEOF calls after the data
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"no mark written", {a}, 0, testsupport::tif({a})},
      {"one mark written", {a}, 1, testsupport::tif({a, file_mark()}, {.closing_marks = 1})},
      // The second call finds the mark just written and adds none.
      {"two calls in a row", {a}, 2, testsupport::tif({a, file_mark()}, {.closing_marks = 1})},
      {"nothing written", {}, 0, testsupport::tif({})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto path = folder.path() / "marks.tif";
    test::DeviceBlock device(device_flags::kOutput);
    device.install(device_events::kPreOpen,
                   ControlRoutine{test::choose_format<disk_formats::kTif>});
    ASSERT_EQ(device.open(path), 0);
    test::write_blocks(device, c.written);
    for (int k = 0; k < c.marks_in_calls; ++k) {
      // Cleared before each call so that the check below proves the call set it, even when it
      // wrote nothing. It also means that the second call cannot learn of the earlier mark from
      // this flag.
      device[device_words::kFlags] &= ~device_flags::kAtTapeMark;
      int32_t status = -1;
      DCWEOF(device.dcb(), status);
      EXPECT_EQ(status, 0);
      EXPECT_NE(device[device_words::kFlags] & device_flags::kAtTapeMark, 0);
    }
    EXPECT_EQ(device.close(), 0);
    EXPECT_EQ(testsupport::to_hex(testsupport::read_file(path)), testsupport::to_hex(c.expected));
  }
}

TEST_F(DiskFormatTest, UnencapsulatedOutputHasNoMarks) {
  const Bytes a = pattern(20, 1);
  const Bytes b = pattern(30, 2);
  const auto path = folder.path() / "out.dlis";
  test::DeviceBlock device(device_flags::kOutput);
  ASSERT_EQ(device.open(path), 0);
  // With no routine installed, output takes format 2.
  EXPECT_EQ(device[device_words::kDiskFormat], 2);
  test::write_blocks(device, {data_block(a), file_mark(), data_block(b)});
  EXPECT_EQ(device.close(), 0);
  // 20 + 30 bytes and nothing between them: the mark is accepted but leaves no trace in the file.
  EXPECT_EQ(testsupport::read_file(path), joined({a, b}));
}

TEST_F(DiskFormatTest, TifStopsShortOfTwoGigabytes) {
  FileControlBlock fcb;
  fcb.path = (folder.path() / "big.tif").string();
  ASSERT_TRUE(fcb.stream.open(fcb.path, platform::OpenMode::write).ok());
  // Leaves room for one 12-byte header and 10 data bytes below 2147483647. Writing 11 bytes would
  // end one past that limit and is refused; writing 10 ends exactly on it and is accepted.
  fcb.position = 2147483647 - 12 - 10;
  const Bytes data = pattern(11, 1);
  EXPECT_EQ(dls_TIFWrite(fcb, data.data(), 11), codes::kEndOfMedium);
  EXPECT_TRUE(contains(console.text(), texts::kTifAtMaximum));
  EXPECT_EQ(dls_TIFWrite(fcb, data.data(), 10), 0);
  int64_t size = 0;
  ASSERT_TRUE(fcb.stream.size(size).ok());
  // The position was only set in the control block while the stream stayed at its start, so the
  // file holds just the accepted write, 12 + 10 = 22 bytes. The refused one put nothing in it, not
  // even a header.
  EXPECT_EQ(size, 22);
}

TEST(DiskFormats, ClassifiesOneWholeRecord) {
  const Bytes label = testsupport::dlis::storage_unit_label();
  const Bytes visible = dlis_file(false).blocks().front().data;
  // Without a label the first block is a visible record.
  const Bytes lis = testsupport::lis::physical_record(
      0, testsupport::lis::logical_record(testsupport::lis::kFileHeaderType, pattern(56, 1)));
  EXPECT_EQ(dls_ClassifyRecord(label), 2);
  EXPECT_EQ(dls_ClassifyRecord(visible), 2);
  EXPECT_EQ(dls_ClassifyRecord(lis), 3);
  EXPECT_EQ(dls_ClassifyRecord(pattern(40, 200)), 0);
  // The length field, high byte first, claims 6 bytes but the record has 4, so it is not taken for
  // LIS.
  EXPECT_EQ(dls_ClassifyRecord(Bytes{0, 6, 0, 0}), 0);
}

}  // namespace disk_formats_test
}  // namespace wellio
