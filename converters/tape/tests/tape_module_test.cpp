/*
 * Tests the tape module on simulated tapes and on plain byte blocks. The fixture records blocks
 * and file marks into image files in a temporary folder, and the tests open those images as drives
 * to probe, rewind and unload them. The block tests and the blank compaction run without a drive.
 * FixedBlockDrive wraps a simulated tape to play a drive that refuses variable blocks, and
 * injected answers play one that is slow to settle.
 */
#include "converters/tape/tape_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/temp_files.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"
#include "testsupport/bytes.h"
#include "testsupport/dlis_label.h"

namespace {

using converters::TapeFormat;
using platform::SimTape;
using platform::TapeCode;
using testsupport::Bytes;

// One item recorded on a test tape: a block, or a file mark (no bytes).
using TapeItem = std::optional<Bytes>;
// An item without a value makes image() write a file mark; any item with a value, even one of no
// bytes, goes to write_block.
const TapeItem kMark = std::nullopt;

Bytes filled(size_t size, uint8_t byte = 'x') { return Bytes(size, byte); }

// Works on its own copy of the block and does not grow it: `offset` plus the text's length must
// stay within the block.
Bytes with_text_at(Bytes block, size_t offset, std::string_view text) {
  std::memcpy(block.data() + offset, text.data(), text.size());
  return block;
}

// Puts the size field at 124 and the time field at 136 in a block of NULs, so a text shorter than
// 12 characters is ended by NULs: "1750" leaves eight of them. A longer size text would run into
// the time field and be overwritten there.
Bytes tar_header(std::string_view size_field, std::string_view time_field, size_t length = 1024) {
  return with_text_at(with_text_at(filled(length, 0), 124, size_field), 136, time_field);
}

Bytes text_block(std::string_view text, size_t length) { return with_text_at(filled(length, ' '), 0, text); }

class TapeModuleTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test works without its folder.
  void SetUp() override { ASSERT_TRUE(folder_.create("tape-module").ok()); }

  // A tape image holding the items, in a file of its own.
  std::string image(const std::vector<TapeItem>& items) {
    // The counter gives each image of a test its own file, so one test can hold several at once.
    const std::string path = folder_.path() + "/tape" + std::to_string(images_++) + ".tap";
    // This writing drive is gone when the function returns; the tests open the path again with a
    // drive of their own.
    SimTape tape(path);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const TapeItem& item : items) {
      EXPECT_TRUE(item ? tape.write_block(*item).ok() : tape.write_file_marks(1).ok());
    }
    return path;
  }

  // Records the items on a fresh image and probes it through a second drive opened only for
  // reading.
  TapeFormat probe(const std::vector<TapeItem>& items) {
    SimTape tape(image(items));
    EXPECT_TRUE(tape.open(platform::TapeMode::read).ok());
    return converters::ProbeTapeFormat(tape);
  }

  platform::PrivateTempDir folder_;
  int images_ = 0;
};

// `first_block_size` is what GetProbeBlockSize must answer after the probe: 0 where the first item
// is a mark, is missing or cannot be read.
struct ProbeCase {
  const char* what;
  std::vector<TapeItem> items;
  TapeFormat format;
  int first_block_size;
};

TEST_F(TapeModuleTest, TheFirstTwoBlocksTellWhatTheTapeHolds) {
  const Bytes label = testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 8192);
  const Bytes short_label = testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024);
  // Both marks stand in the second block of the VMS case; the first is plain filling, because
  // classify tests only the second.
  const Bytes vms = with_text_at(with_text_at(filled(80, ' '), 0, "SAVESET.BCK"), 40, "VMSBACKUP");
  // Most formats appear with a near miss of the same sizes, which shows that the bytes are tested
  // too. In the tar cases "    1750" passes as blanks, digits and NULs, the x in "0000000175x "
  // fails, and a field of nothing but NULs fails for want of a digit or blank. The last block is
  // one byte longer than the probe's 16384-byte buffer, so its read fails and the size is 0.
  const ProbeCase cases[] = {
      {"DLIS, a mark first", {kMark, label, filled(8192)}, TapeFormat::dlis, 0},
      {"DLIS, the label first", {short_label, kMark}, TapeFormat::dlis, 80},
      {"DLIS label of another length", {kMark, testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 2048)},
       TapeFormat::unknown, 0},
      {"two marks", {kMark, kMark}, TapeFormat::empty, 0},
      {"blank tape", {}, TapeFormat::empty, 0},
      {"tar with digits", {tar_header("00000001750 ", "14232354021 "), filled(1024)}, TapeFormat::tar, 1024},
      {"tar with blanks and NUL ends",
       {tar_header("    1750", std::string_view("14232354021\0", 12)), filled(1024)},
       TapeFormat::tar,
       1024},
      {"tar in 10240-byte blocks", {tar_header("1750", "1423", 10240), filled(10240)}, TapeFormat::tar, 10240},
      {"tar size that is not a number", {tar_header("0000000175x ", "14232354021 "), filled(1024)},
       TapeFormat::unknown, 1024},
      {"tar fields all NUL", {filled(1024, 0), filled(1024, 0)}, TapeFormat::unknown, 1024},
      {"LIS 132", {filled(132), filled(132)}, TapeFormat::lis, 132},
      {"LIS 136", {filled(136), filled(136)}, TapeFormat::lis, 136},
      {"NT backup", {text_block("TAPE HEADER", 512), filled(512)}, TapeFormat::nt_backup, 512},
      {"NT backup in one large block", {text_block("TAPE", 16384), kMark}, TapeFormat::nt_backup, 16384},
      {"512-byte blocks of something else", {text_block("TAPX", 512), filled(512)}, TapeFormat::unknown, 512},
      {"VMS backup", {filled(80), vms}, TapeFormat::vms_backup, 80},
      {"80 and 80 of something else", {filled(80), filled(80)}, TapeFormat::unknown, 80},
      {"other sizes", {filled(100), filled(100)}, TapeFormat::unknown, 100},
      {"a block longer than the probe reads", {filled(16385), filled(80)}, TapeFormat::unknown, 0},
  };
  for (const ProbeCase& c : cases) {
    EXPECT_EQ(probe(c.items), c.format) << c.what;
    // Holds the size of the latest probe only, so it must be asked before the next case runs.
    EXPECT_EQ(converters::GetProbeBlockSize(), c.first_block_size) << c.what;
  }
}

TEST_F(TapeModuleTest, TheProbeLeavesTheTapeRewound) {
  // The first block is filled with 'a' and the second with 'x', so that the byte read at the end
  // tells which of them it came from.
  SimTape tape(image({filled(132, 'a'), filled(132), kMark}));
  ASSERT_TRUE(tape.open(platform::TapeMode::read).ok());
  std::vector<uint8_t> block(200);
  // Moves the tape on by one block. Without the rewind at its start the probe would see 132 bytes
  // and a mark, which is unknown instead of LIS.
  ASSERT_TRUE(tape.read_block(block).ok());
  EXPECT_EQ(converters::ProbeTapeFormat(tape), TapeFormat::lis);
  // Without the rewind after the probe this read would meet the file mark behind the second block.
  platform::TapeResult first = tape.read_block(block);
  EXPECT_TRUE(first.ok());
  EXPECT_EQ(first.count, 132u);
  EXPECT_EQ(block[0], 'a');
}

TEST_F(TapeModuleTest, DamagedImagesProbeAsUnknown) {
  // A LIS pair whose second block's trailing length is broken, and one cut
  // off inside the first block.
  const std::string broken = image({filled(132), filled(132)});
  {
    // The inner scope closes the stream, so the changed byte is in the file before the image is
    // opened.
    std::fstream bytes(broken, std::ios::in | std::ios::out | std::ios::binary);
    bytes.seekp(-1, std::ios::end);
    bytes.put('\x7f');
  }
  const std::string cut = image({filled(132), filled(132)});
  // Here the first read fails, while in the broken image the first block is whole and the second
  // read fails. Either way the matching LIS sizes must not be reported.
  std::filesystem::resize_file(cut, 24 + 50);
  for (const std::string& path : {broken, cut}) {
    SimTape tape(path);
    ASSERT_TRUE(tape.open(platform::TapeMode::read).ok()) << path;
    EXPECT_EQ(converters::ProbeTapeFormat(tape), TapeFormat::unknown) << path;
  }
}

struct BlockTestCase {
  const char* what;
  Bytes block;
  bool dlis;
};

TEST(TapeBlockTests, ADlisLabelNeedsVersionStructureAndAMaximumLengthOf1024Or8192) {
  // The second unit fails because its label does not hold "1V1.00". The two labels written out
  // byte by byte have RECORD at offset 6 and would need 17 bytes; they have 13 and 16, so the
  // length must not be read from them.
  const BlockTestCase cases[] = {
      {"8192", testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 8192), true},
      {"1024", testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 1024), true},
      {"4096", testsupport::dlis::storage_unit_label(1, "V1.00", "RECORD", 4096), false},
      {"second unit", testsupport::dlis::storage_unit_label(2, "V1.00", "RECORD", 8192), false},
      {"version 2", testsupport::dlis::storage_unit_label_v2(), false},
      {"RECORD at the end", testsupport::Bytes{'1', 'V', '1', '.', '0', '0', 'R', 'E', 'C', 'O', 'R', 'D', ' '},
       false},
      {"cut inside the length", testsupport::Bytes{'1', 'V', '1', '.', '0', '0', 'R', 'E', 'C', 'O', 'R', 'D',
                                                   ' ', '8', '1', '9'},
       false},
      {"empty", {}, false},
  };
  for (const BlockTestCase& c : cases) EXPECT_EQ(converters::IsDlisTapeLabel(c.block), c.dlis) << c.what;
}

TEST(TapeBlockTests, TheOtherHeadersAreKnownByTheirMarks) {
  // Takes the characters without a closing NUL, so the block is exactly as long as the text.
  auto bytes = [](std::string_view text) { return Bytes(text.begin(), text.end()); };
  EXPECT_TRUE(converters::IsNtBackupHeader(bytes("TAPE")));
  EXPECT_FALSE(converters::IsNtBackupHeader(bytes("TAP")));
  // The mark counts only at the very start of the block, while the VMS marks below may stand
  // anywhere and in either order.
  EXPECT_FALSE(converters::IsNtBackupHeader(bytes(" TAPE")));
  EXPECT_TRUE(converters::IsVmsBackupLabel(bytes("X.FLD VMSBACKUP")));
  EXPECT_TRUE(converters::IsVmsBackupLabel(bytes("VMSBACKUP X.BCK")));
  EXPECT_FALSE(converters::IsVmsBackupLabel(bytes("X.BCK VMS BACKUP")));
  EXPECT_FALSE(converters::IsVmsBackupLabel(bytes("VMSBACKUP X.DAT")));
  // Blanks alone are valid in both fields, so only the length decides: the time field ends at byte
  // 148.
  EXPECT_FALSE(converters::IsTarHeader(filled(147, ' ')));
  EXPECT_TRUE(converters::IsTarHeader(filled(148, ' ')));
}

struct CompactCase {
  const char* source;
  size_t size;
  const char* copy;
};

TEST(CopyCompactBlanks, LeadingSpaceGoesAndEachRunBecomesOneBlank) {
  // "AB    CD" in 4 bytes shows that the blank of a run counts as a character: A, B and the blank
  // fill the three places before the NUL. In 1 byte only the NUL fits.
  const CompactCase cases[] = {
      {"  HP      C1537A          L708", 256, "HP C1537A L708"},
      {"\tA \r\n B  ", 256, "A B "},
      {"ABCDEF", 4, "ABC"},
      {"AB    CD", 4, "AB "},
      {"AB", 1, ""},
      {"   ", 256, ""},
      {"", 256, ""},
  };
  for (const CompactCase& c : cases) {
    // One byte more than the size handed over; its '#' must survive, or the copy has run past its
    // end.
    std::vector<char> destination(c.size + 1, '#');
    converters::CopyCompactBlanks(destination.data(), c.source, c.size);
    EXPECT_STREQ(destination.data(), c.copy) << c.source << " in " << c.size;
    EXPECT_EQ(destination[c.size], '#') << "written beyond the size: " << c.source;
  }
  // With size 0 not even the NUL may be written.
  char untouched = '#';
  converters::CopyCompactBlanks(&untouched, "A", 0);
  EXPECT_EQ(untouched, '#');
}

// A drive like the image but without variable-length blocks.
class FixedBlockDrive : public platform::TapeDevice {
 public:
  // Takes only the path; the wrapped tape is opened later, when OpenTapeDrive calls open().
  explicit FixedBlockDrive(std::string path) : tape_(std::move(path)) {}
  platform::TapeResult open(platform::TapeMode mode) override { return tape_.open(mode); }
  platform::TapeResult close() override { return tape_.close(); }
  bool is_open() const override { return tape_.is_open(); }
  const std::string& path() const override { return tape_.path(); }
  platform::TapeResult read_block(std::span<uint8_t> buffer) override { return tape_.read_block(buffer); }
  platform::TapeResult write_block(std::span<const uint8_t> block) override { return tape_.write_block(block); }
  platform::TapeResult write_file_marks(uint32_t count) override { return tape_.write_file_marks(count); }
  platform::TapeResult rewind() override { return tape_.rewind(); }
  platform::TapeResult space_file_marks(int64_t count) override { return tape_.space_file_marks(count); }
  platform::TapeResult space_blocks(int64_t count) override { return tape_.space_blocks(count); }
  platform::TapeResult prepare(platform::TapePreparation preparation) override { return tape_.prepare(preparation); }
  platform::TapeResult get_status(platform::TapeStatus& status) override { return tape_.get_status(status); }
  // The one answer that differs from the wrapped tape's: the parameters are read as usual, then
  // the variable-block support is taken out. All other calls pass straight through, so a refusal
  // to open can only come from here.
  platform::TapeResult get_drive_parameters(platform::DriveParameters& parameters) override {
    platform::TapeResult result = tape_.get_drive_parameters(parameters);
    parameters.variable_blocks = false;
    return result;
  }
  platform::TapeResult get_media_parameters(platform::MediaParameters& parameters) override {
    return tape_.get_media_parameters(parameters);
  }
  platform::TapeResult set_block_size(uint32_t block_size) override { return tape_.set_block_size(block_size); }

 private:
  SimTape tape_;
};

TEST_F(TapeModuleTest, ADriveThatKeepsReportingAChangedMediumOpensAfterAHundredStatusCalls) {
  // The load takes one answer, the status calls a hundred at most: what is
  // left reaches the caller's next operation.
  for (int answers : {100, 101, 102, 1000}) {
    auto tape = std::make_unique<SimTape>(image({filled(132), filled(132)}));
    // Injected before the opening, so that the load is the first call to use up an answer. With
    // 101 the load takes one and the status calls the other hundred, and the rewind below
    // succeeds; with 102 one is left over and the rewind gets it.
    tape->inject(TapeCode::media_changed, answers);
    std::unique_ptr<platform::TapeDevice> drive = converters::OpenTapeDrive(std::move(tape), false);
    ASSERT_NE(drive, nullptr) << answers;
    EXPECT_EQ(converters::RewindTape(*drive).code, answers <= 101 ? TapeCode::ok : TapeCode::media_changed)
        << answers;
  }
}

TEST_F(TapeModuleTest, VariableBlocksAreRequiredOnlyWhenAsked) {
  const std::string path = image({filled(132), filled(132)});
  // Each drive returned here is destroyed at the end of its statement, so the next one can open
  // the same image.
  EXPECT_NE(converters::OpenTapeDrive(std::make_unique<SimTape>(path), true), nullptr);
  EXPECT_NE(converters::OpenTapeDrive(std::make_unique<FixedBlockDrive>(path), false), nullptr);
  EXPECT_EQ(converters::OpenTapeDrive(std::make_unique<FixedBlockDrive>(path), true), nullptr);
}

TEST_F(TapeModuleTest, DrivesOpenByTheirNamesOnceAndNotWithoutATape) {
  const std::string path = image({filled(132), filled(132)});
  // The environment variables tie the drive names to images for the length of this test: Tape0 to
  // a recorded one, Tape1 to a file that does not exist.
  platform::test_support::ScopedEnvironment drive0("VELTRANE_TAPE0", "sim:" + path);
  platform::test_support::ScopedEnvironment drive1("VELTRANE_TAPE1", "sim:" + folder_.path() + "/none.tap");
  std::unique_ptr<platform::TapeDevice> drive = converters::OpenTapeDrive("\\\\.\\Tape0", true);
  ASSERT_NE(drive, nullptr);
  EXPECT_EQ(converters::ProbeTapeFormat(*drive), TapeFormat::lis);
  // `drive` is still open on the same image, and that is why this second opening must fail.
  EXPECT_EQ(converters::OpenTapeDrive("\\\\.\\Tape0", false), nullptr) << "opened twice";
  // Unloading takes the tape out but leaves the drive object usable: the rewind that follows
  // reaches it and reports the missing medium.
  EXPECT_TRUE(converters::UnloadTape(*drive).ok());
  EXPECT_EQ(converters::RewindTape(*drive).code, TapeCode::no_medium);
  EXPECT_EQ(converters::OpenTapeDrive("\\\\.\\Tape1", false), nullptr) << "no image";
  EXPECT_EQ(converters::OpenTapeDrive("/data/file.tap", false), nullptr) << "no tape name";
}

}  // namespace
