/*
 * Exercises the simulated tape through real image files in a temporary folder. Many cases record a
 * short layout of blocks and marks, move about, and compare what the following reads meet, written
 * as words such as "b10 M E". Others write the image bytes by hand to see how damaged contents are
 * answered. An image admits one open device at a time, so a case must close or destroy one device
 * before it opens the next on the same file.
 */
#include "platform/tape/sim_tape.h"

#include "platform/tape/tests/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::SimTape;
using platform::SimTapeOptions;
using platform::TapeCode;
using platform::TapeDevice;
using platform::TapeMode;
using platform::TapeResult;
using platform::TapeStatus;

// Byte i is seed + 7 * i, cut to eight bits: size 3 and seed 9 give 9, 16, 23. Neighbouring bytes
// differ, so shifted data shows up in a comparison.
std::vector<std::uint8_t> pattern(std::size_t size, unsigned seed) {
  std::vector<std::uint8_t> bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// Writes a layout such as "b3 M b5 M M": blocks of the given lengths and
// file marks.
void record(TapeDevice& tape, const std::string& layout) {
  // A word other than "M" loses its first letter and the rest is the length: "b17" writes 17
  // bytes. The assertion leaves only this helper, so the calling test runs on after a failure. An
  // early warning passes, since the block was written.
  std::istringstream words(layout);
  std::string word;
  while (words >> word) {
    TapeResult result = word == "M" ? tape.write_file_marks(1)
                                    : tape.write_block(pattern(std::stoul(word.substr(1)), 1));
    ASSERT_TRUE(result.ok()) << word << ": " << result.text;
  }
}

// The opening bracket is what read_rest looks for to recognise a failure.
std::string failure_word(TapeCode code) {
  return std::string("[").append(platform::tape_code_name(code)).append("]");
}

// What the next read meets: "b<length>", "M" (file mark), "E" (end of data)
// or the code's name in brackets.
std::string read_next(TapeDevice& tape) {
  // Holds 65536 bytes; a longer block would come back as "[block too large]", so cases with such
  // blocks read with a buffer of their own.
  std::vector<std::uint8_t> buffer(1 << 16);
  TapeResult result = tape.read_block(buffer);
  switch (result.code) {
    case TapeCode::ok:
      return std::string("b").append(std::to_string(result.count));
    case TapeCode::file_mark:
      return "M";
    case TapeCode::end_of_data:
      return "E";
    default:
      return failure_word(result.code);
  }
}

// Everything from the current position up to and including the first end of
// data or failure.
std::string read_rest(TapeDevice& tape) {
  std::string out;
  // The limit turns a device that never reaches its end into a failed comparison instead of a test
  // that hangs.
  for (int reads = 0; reads < 10000; ++reads) {
    std::string next = read_next(tape);
    if (!out.empty()) out += ' ';
    out += next;
    if (next == "E" || next.front() == '[') return out;
  }
  return out + " (never ends)";
}

// Gives each test its own folder and one image path in it. The image does not exist until a test
// opens it for writing or writes its bytes.
class SimTapeTest : public ::testing::Test {
 protected:
  std::unique_ptr<SimTape> open_tape(TapeMode mode, SimTapeOptions options = {}) {
    auto tape = std::make_unique<SimTape>(image_, options);
    TapeResult result = tape->open(mode);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns one. After a failed open the caller still gets the device,
    // closed.
    EXPECT_TRUE(result.ok()) << result.text;
    return tape;
  }

  // The image's bytes after its 24-byte header.
  void write_image_body(const std::vector<std::uint8_t>& body) {
    // Truncating drops any earlier image. Eight letters and sixteen zero bytes make up the 24-byte
    // header, so the body begins at offset 24.
    std::ofstream out(image_, std::ios::binary | std::ios::trunc);
    out.write("VELTAPE1", 8);
    out.write(std::string(16, '\0').data(), 16);
    out.write(reinterpret_cast<const char*>(body.data()),
              static_cast<std::streamsize>(body.size()));
  }

  std::vector<std::uint8_t> image_bytes() const {
    std::ifstream in(image_, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Must stay ahead of image_, whose initializer calls it; members are initialized in the order
  // they are declared.
  platform::testing::TempFolder folder_;
  std::string image_ = folder_.file("tape.img");
};

// The sizes run from a single byte up to the largest block. 70000 and the maximum are read here
// directly, with a buffer of full size, since the one in read_next holds only 65536 bytes.
TEST_F(SimTapeTest, BlocksOfDifferentSizesRoundTrip) {
  const std::size_t sizes[] = {1, 2, 3, 80, 1024, 8192, 32768, 70000, SimTape::max_block_size};
  {
    // The inner scope destroys the writing device, so that the image is free when it is opened
    // again for reading.
    auto tape = open_tape(TapeMode::read_write);
    for (std::size_t size : sizes) {
      TapeResult result = tape->write_block(pattern(size, static_cast<unsigned>(size)));
      ASSERT_EQ(result.code, TapeCode::ok) << result.text;
      EXPECT_EQ(result.count, size);
    }
    ASSERT_TRUE(tape->write_file_marks(2).ok());
  }
  auto tape = open_tape(TapeMode::read);
  std::vector<std::uint8_t> buffer(SimTape::max_block_size);
  for (std::size_t size : sizes) {
    TapeResult result = tape->read_block(buffer);
    ASSERT_EQ(result.code, TapeCode::ok) << size << ": " << result.text;
    ASSERT_EQ(result.count, size);
    // Shrinks the buffer to the block so that the vectors compare in length and content, then
    // grows it back so that the next, larger block fits.
    buffer.resize(size);
    EXPECT_EQ(buffer, pattern(size, static_cast<unsigned>(size))) << size;
    buffer.resize(SimTape::max_block_size);
  }
  EXPECT_EQ(read_rest(*tape), "M M E");
}

// Two marks in a row get no special treatment from the device: both are delivered, and the end of
// data comes only after them.
TEST_F(SimTapeTest, FileMarksReadAsMarksAndTwoMarksEndTheData) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b10 M b20 b30 M M");
  ASSERT_TRUE(tape->rewind().ok());
  EXPECT_EQ(read_rest(*tape), "b10 M b20 b30 M M E");
  // Reading on past the end of the data keeps answering end of data.
  EXPECT_EQ(read_next(*tape), "E");
  EXPECT_EQ(read_next(*tape), "E");
}

TEST_F(SimTapeTest, RewindReturnsToTheFirstBlock) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b4 M b5");
  TapeStatus status;
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_FALSE(status.at_beginning);
  EXPECT_TRUE(status.at_end_of_data);
  // One mark has been passed and one block, b5, since then. Both numbers count from 0, so file 1
  // is the second file.
  EXPECT_EQ(status.file_number, 1);
  EXPECT_EQ(status.block_number, 1);

  ASSERT_TRUE(tape->rewind().ok());
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.at_beginning);
  EXPECT_FALSE(status.at_end_of_data);
  EXPECT_EQ(status.file_number, 0);
  EXPECT_EQ(status.block_number, 0);
  EXPECT_EQ(read_next(*tape), "b4");
  EXPECT_EQ(read_next(*tape), "M");
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.after_file_mark);
}

// Each case starts from the beginning of the same tape, makes its moves and then reads once to
// learn where it stands. The count leaves out a mark that stopped block spacing: three blocks
// forward pass b1 and b2, meet the mark, and answer file_mark with 2. Backward moves stop before
// the last mark passed, so from the end two marks back stand before the second mark and the next
// read is "M".
TEST_F(SimTapeTest, SpacesOverFileMarksAndBlocks) {
  struct Move {
    bool marks;
    std::int64_t count;
  };
  struct Case {
    const char* what;
    std::vector<Move> moves;
    TapeCode code;      // of the last move
    std::size_t count;  // of the last move
    const char* next;   // what a read meets afterwards
  };
  const Case cases[] = {
      {"nothing", {{true, 0}}, TapeCode::ok, 0, "b1"},
      {"one mark", {{true, 1}}, TapeCode::ok, 1, "b3"},
      {"two marks", {{true, 2}}, TapeCode::ok, 2, "M"},
      {"all three marks", {{true, 3}}, TapeCode::ok, 3, "E"},
      {"past the end of data", {{true, 4}}, TapeCode::end_of_data, 3, "E"},
      {"one block", {{false, 1}}, TapeCode::ok, 1, "b2"},
      {"blocks up to a mark", {{false, 3}}, TapeCode::file_mark, 2, "b3"},
      {"blocks in the second file", {{true, 1}, {false, 2}}, TapeCode::ok, 2, "b5"},
      {"back over a mark", {{true, 1}, {true, -1}}, TapeCode::ok, 1, "M"},
      {"back over two marks", {{true, 3}, {true, -2}}, TapeCode::ok, 2, "M"},
      {"back past the beginning", {{true, 1}, {true, -2}}, TapeCode::beginning_of_medium, 1, "b1"},
      {"back one block", {{true, 1}, {false, 2}, {false, -1}}, TapeCode::ok, 1, "b4"},
      {"back a block into a mark", {{true, 1}, {false, -1}}, TapeCode::file_mark, 0, "M"},
      {"back a block at the beginning", {{false, -1}}, TapeCode::beginning_of_medium, 0, "b1"},
  };
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b1 b2 M b3 b4 b5 M M");
  for (const Case& c : cases) {
    ASSERT_TRUE(tape->rewind().ok());
    TapeResult result;
    for (const Move& move : c.moves) {
      // Each move replaces the result, so only the last one is checked. A wrong earlier move shows
      // up in the final position.
      result = move.marks ? tape->space_file_marks(move.count) : tape->space_blocks(move.count);
    }
    EXPECT_EQ(result.code, c.code) << c.what << ": " << result.text;
    EXPECT_EQ(result.count, c.count) << c.what;
    EXPECT_EQ(read_next(*tape), c.next) << c.what;
  }
}

TEST_F(SimTapeTest, TracksFileAndBlockNumbersWhileSpacing) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b1 b2 M b3 b4 b5 M M");
  ASSERT_TRUE(tape->rewind().ok());
  ASSERT_TRUE(tape->space_file_marks(1).ok());
  ASSERT_TRUE(tape->space_blocks(2).ok());
  TapeStatus status;
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_EQ(status.file_number, 1);
  EXPECT_EQ(status.block_number, 2);
  // Back over a mark the blocks of the file before it are not counted.
  ASSERT_TRUE(tape->space_file_marks(-1).ok());
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_EQ(status.file_number, 0);
  // The position is now just before the mark, behind b2. The block number is unknown there, as it
  // would have to be counted from the start of that file.
  EXPECT_EQ(status.block_number, -1);
  // Only b2 and b1 lie before this point, so five blocks back run into the beginning, where the
  // block number is known again.
  ASSERT_EQ(tape->space_blocks(-5).code, TapeCode::beginning_of_medium);
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.at_beginning);
  EXPECT_EQ(status.block_number, 0);
}

TEST_F(SimTapeTest, WritingInTheMiddleLosesWhatFollowed) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b1 M b2 M b3 M M");
  ASSERT_TRUE(tape->rewind().ok());
  ASSERT_TRUE(tape->space_file_marks(1).ok());
  // The write lands just after the first mark and cuts off b2, b3 and the marks behind them.
  ASSERT_TRUE(tape->write_block(pattern(9, 9)).ok());
  ASSERT_TRUE(tape->rewind().ok());
  EXPECT_EQ(read_rest(*tape), "b1 M b9 E");

  ASSERT_TRUE(tape->rewind().ok());
  ASSERT_TRUE(tape->space_blocks(1).ok());
  ASSERT_TRUE(tape->write_file_marks(2).ok());
  // The close must come before the assignment: the new device is opened before the old one is
  // destroyed, and would find the image busy. Reopening also shows that the cut reached the file.
  tape->close();
  tape = open_tape(TapeMode::read);
  EXPECT_EQ(read_rest(*tape), "b1 M M E");
}

TEST_F(SimTapeTest, WritesPastTheCapacityWarnThenEndTheMedium) {
  // Each 10-byte block takes 18 bytes of tape; warnings start after byte 70.
  auto tape = open_tape(TapeMode::read_write, {.capacity = 100, .early_warning_zone = 30});
  // The tape holds 18, 36 and 54 bytes after the first three blocks, then 72 and 90, both beyond
  // 70. A sixth block would need 108 of 100 bytes and is refused with a count of 0.
  const TapeCode expected[] = {TapeCode::ok,
                               TapeCode::ok,
                               TapeCode::ok,
                               TapeCode::early_warning,
                               TapeCode::early_warning,
                               TapeCode::end_of_medium};
  for (TapeCode code : expected) {
    TapeResult result = tape->write_block(pattern(10, 1));
    EXPECT_EQ(result.code, code) << result.text;
    EXPECT_EQ(result.count, code == TapeCode::end_of_medium ? 0u : 10u);
  }
  // File marks (4 bytes each) still fit into the last 10 bytes, two of them.
  TapeResult marks = tape->write_file_marks(2);
  EXPECT_EQ(marks.code, TapeCode::early_warning);
  EXPECT_EQ(marks.count, 2u);
  // Two marks brought the tape from 90 to 98 bytes. A third needs 4 and only 2 remain, so it is
  // refused, and those 2 bytes are what the media parameters report below.
  marks = tape->write_file_marks(1);
  EXPECT_EQ(marks.code, TapeCode::end_of_medium);
  EXPECT_EQ(marks.count, 0u);

  TapeStatus status;
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.in_early_warning_zone);
  platform::MediaParameters media;
  ASSERT_TRUE(tape->get_media_parameters(media).ok());
  EXPECT_EQ(media.capacity, 100u);
  EXPECT_EQ(media.remaining, 2u);

  // The image keeps its capacity; options given when opening it again do not
  // change it.
  tape->close();
  tape = open_tape(TapeMode::read_write, {.capacity = 1000000, .early_warning_zone = 0});
  EXPECT_EQ(read_rest(*tape), "b10 b10 b10 b10 b10 M M E");
  // Reading has left the tape at byte 98, where 18 more bytes do not fit the stored capacity of
  // 100. With the new option of 1000000 in force this write would succeed.
  EXPECT_EQ(tape->write_block(pattern(10, 1)).code, TapeCode::end_of_medium);
  ASSERT_TRUE(tape->rewind().ok());
  // From the beginning there is room again, because a write discards everything behind it.
  EXPECT_EQ(tape->write_block(pattern(10, 1)).code, TapeCode::ok);
}

// An injected answer replaces the next call's work instead of being added to it. Status, reading
// and drive parameters are each tried, and the repeated call must then do the real work.
TEST_F(SimTapeTest, InjectedChangeAndResetAnswersComeOnce) {
  for (TapeCode fault : {TapeCode::media_changed, TapeCode::bus_reset}) {
    auto tape = open_tape(TapeMode::read_write);
    // On the second pass the image still holds the first pass's data; writing from the beginning
    // replaces it.
    record(*tape, "b7 M");
    ASSERT_TRUE(tape->rewind().ok());

    tape->inject(fault);
    TapeStatus status;
    EXPECT_EQ(tape->get_status(status).code, fault);
    EXPECT_EQ(tape->get_status(status).code, TapeCode::ok);

    tape->inject(fault);
    EXPECT_EQ(read_next(*tape), failure_word(fault));
    EXPECT_EQ(read_next(*tape), "b7") << "the answered read moved nothing";

    tape->inject(fault);
    platform::DriveParameters drive;
    EXPECT_EQ(tape->get_drive_parameters(drive).code, fault);
    EXPECT_TRUE(tape->get_drive_parameters(drive).ok());

    // Three calls answer the fault and the fourth answers ok, well within the limit of 100.
    tape->inject(fault, 3);
    TapeResult settled = platform::ask_until_settled(100, [&] { return tape->get_status(status); });
    EXPECT_EQ(settled.code, TapeCode::ok);
    tape->close();
  }
}

TEST_F(SimTapeTest, WriteProtectedTapeRefusesWritesButReads) {
  {
    auto tape = open_tape(TapeMode::read_write);
    record(*tape, "b5 M");
  }
  // Taken after the writer is gone, to compare with the file once the refused writes are over.
  // Opening for read_write must not change the file either.
  const auto before = image_bytes();
  auto tape = open_tape(TapeMode::read_write);
  tape->set_write_protected(true);
  EXPECT_EQ(tape->write_block(pattern(3, 3)).code, TapeCode::write_protected);
  EXPECT_EQ(tape->write_file_marks(1).code, TapeCode::write_protected);
  TapeStatus status;
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.write_protected);
  // Reading from the first block shows that the refused writes did not move the position.
  EXPECT_EQ(read_rest(*tape), "b5 M E");
  tape->close();
  EXPECT_EQ(image_bytes(), before);

  tape = open_tape(TapeMode::read);
  // The same refusals now come from the open mode and carry a different code, so that a caller can
  // tell a protected tape from a drive opened for reading.
  EXPECT_EQ(tape->write_block(pattern(3, 3)).code, TapeCode::read_only);
  EXPECT_EQ(tape->write_file_marks(1).code, TapeCode::read_only);
}

// Reading must not create an image, while opening for writing does. The new tape stands at its
// beginning and at the end of its data at once.
TEST_F(SimTapeTest, AMissingImageIsNoTapeForReadingAndABlankTapeForWriting) {
  SimTape reader(image_);
  EXPECT_EQ(reader.open(TapeMode::read).code, TapeCode::no_medium);
  EXPECT_FALSE(reader.is_open());

  auto tape = open_tape(TapeMode::read_write);
  TapeStatus status;
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.at_beginning);
  EXPECT_TRUE(status.at_end_of_data);
  EXPECT_EQ(read_next(*tape), "E");
  tape->close();
  // Only the header has been written: a blank tape has no body.
  EXPECT_EQ(image_bytes().size(), 24u);

  // An empty file is a blank tape too.
  ::close(::open(folder_.file("empty.img").c_str(), O_CREAT | O_WRONLY, 0644));
  // A file of 0 bytes is accepted even for reading, although a file that holds only part of a
  // header is refused as damaged.
  SimTape empty(folder_.file("empty.img"));
  ASSERT_TRUE(empty.open(TapeMode::read).ok());
  EXPECT_EQ(read_next(empty), "E");
}

TEST_F(SimTapeTest, UnloadedTapeAnswersNoMediumUntilLoaded) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b6");
  // Unloading leaves the device open, so later calls answer no_medium and not not_open.
  ASSERT_TRUE(tape->prepare(platform::TapePreparation::unload).ok());
  TapeStatus status;
  EXPECT_EQ(tape->get_status(status).code, TapeCode::no_medium);
  EXPECT_FALSE(status.online);
  EXPECT_EQ(read_next(*tape), "[no medium]");
  EXPECT_EQ(tape->write_block(pattern(1, 1)).code, TapeCode::no_medium);

  ASSERT_TRUE(tape->prepare(platform::TapePreparation::load).ok());
  ASSERT_TRUE(tape->get_status(status).ok());
  EXPECT_TRUE(status.online);
  EXPECT_TRUE(status.at_beginning);
  // Loading brings back the same image from its beginning, with the recorded block in place.
  EXPECT_EQ(read_rest(*tape), "b6 E");
}

TEST_F(SimTapeTest, ASecondUserFindsTheImageBusy) {
  auto first = open_tape(TapeMode::read_write);
  SimTape second(image_);
  // Even a reader is turned away, as drives are not shared. The failed open does no lasting harm:
  // the same object opens once the first user has closed.
  EXPECT_EQ(second.open(TapeMode::read).code, TapeCode::busy);
  first->close();
  EXPECT_TRUE(second.open(TapeMode::read).ok());
}

TEST_F(SimTapeTest, ABlockLargerThanTheBufferIsPassedOver) {
  auto tape = open_tape(TapeMode::read_write);
  record(*tape, "b100 b20");
  ASSERT_TRUE(tape->rewind().ok());
  std::vector<std::uint8_t> small(50);
  TapeResult result = tape->read_block(small);
  // The 100-byte block does not fit into 50 bytes. Nothing is delivered, but the tape moves past
  // it, so a second try with a larger buffer would get b20 instead.
  EXPECT_EQ(result.code, TapeCode::block_too_large);
  EXPECT_EQ(result.count, 0u);
  EXPECT_EQ(read_next(*tape), "b20");
}

TEST_F(SimTapeTest, ReportsVariableBlocksOnly) {
  auto tape = open_tape(TapeMode::read_write, {.capacity = 4096, .early_warning_zone = 512});
  platform::DriveParameters drive;
  ASSERT_TRUE(tape->get_drive_parameters(drive).ok());
  EXPECT_TRUE(drive.variable_blocks);
  EXPECT_EQ(drive.max_block_size, SimTape::max_block_size);
  EXPECT_EQ(drive.early_warning_zone, 512u);
  EXPECT_TRUE(tape->set_block_size(0).ok());
  // Only 0, which selects variable blocks, is taken. An empty block is refused too; in the image a
  // length of 0 marks a file mark.
  EXPECT_EQ(tape->set_block_size(512).code, TapeCode::invalid_argument);
  EXPECT_EQ(tape->write_block({}).code, TapeCode::invalid_argument);
}

TEST_F(SimTapeTest, ADriveThatIsNotOpenSaysSo) {
  SimTape tape(image_);
  std::vector<std::uint8_t> buffer(10);
  TapeStatus status;
  EXPECT_EQ(tape.read_block(buffer).code, TapeCode::not_open);
  EXPECT_EQ(tape.write_block(buffer).code, TapeCode::not_open);
  EXPECT_EQ(tape.rewind().code, TapeCode::not_open);
  EXPECT_EQ(tape.get_status(status).code, TapeCode::not_open);
  // Closing a device that was never opened is no error, which lets cleanup code call it without
  // asking.
  EXPECT_TRUE(tape.close().ok());
}

// In the image a block is a four-byte length, lowest byte first, then its data and the same length
// again; four zero bytes are a file mark. In the last case 1,0,0,0 7 1,0,0,0 reads as b1, the next
// four zeros as M, and the lone 0x42 is too short for a length.
TEST_F(SimTapeTest, DamagedImagesReadAsErrorsThenEndOfData) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> body;
    const char* reads;
  };
  const Case cases[] = {
      {"length cut off", {0x05, 0x00}, "[damaged tape image] E"},
      {"block runs past the end", {10, 0, 0, 0, 1, 2, 3}, "[damaged tape image] E"},
      {"trailer differs", {2, 0, 0, 0, 9, 9, 3, 0, 0, 0}, "[damaged tape image] E"},
      {"trailer cut off", {2, 0, 0, 0, 9, 9, 2, 0}, "[damaged tape image] E"},
      {"length out of range", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, "[damaged tape image] E"},
      {"good block, then a stray byte",
       {1, 0, 0, 0, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0x42},
       "b1 M [damaged tape image] E"},
  };
  for (const Case& c : cases) {
    write_image_body(c.body);
    auto tape = open_tape(TapeMode::read);
    std::string reads = read_rest(*tape);
    reads += ' ';
    // read_rest stops at the first failure, so one more read is needed to see that the damage is
    // reported once and the data then counts as ended.
    reads += read_next(*tape);
    EXPECT_EQ(reads, c.reads) << c.what;
    ASSERT_TRUE(tape->rewind().ok());
    // None of the bodies holds five marks, so the spacing must stop with a failure, whether at the
    // damage or at the end.
    EXPECT_FALSE(tape->space_file_marks(5).ok()) << c.what;
  }
}

// The first file begins with the right eight letters but has 14 of the 24 header bytes, so it is a
// damaged image. The second begins with other bytes and is no tape at all.
TEST_F(SimTapeTest, AnImageWithoutItsHeaderDoesNotOpen) {
  {
    std::ofstream out(image_, std::ios::binary);
    out << "VELTAPE1 short";
  }
  SimTape cut(image_);
  EXPECT_EQ(cut.open(TapeMode::read).code, TapeCode::damaged_image);
  {
    std::ofstream out(image_, std::ios::binary | std::ios::trunc);
    out << std::string(64, 'x');
  }
  SimTape foreign(image_);
  EXPECT_EQ(foreign.open(TapeMode::read_write).code, TapeCode::not_a_tape);
  // Opening for read_write must not turn a file of another kind into a blank tape, so its bytes
  // are compared.
  EXPECT_EQ(image_bytes(), std::vector<std::uint8_t>(64, 'x'));
}

TEST_F(SimTapeTest, CutAndBitFlippedImagesNeverCrashOrHang) {
  {
    auto tape = open_tape(TapeMode::read_write);
    record(*tape, "b1 b17 M b300 b2 M b40 M M");
  }
  const std::vector<std::uint8_t> good = image_bytes();
  // Drops the header because write_image_body puts its own in front of every body.
  const std::vector<std::uint8_t> good_body(good.begin() + 24, good.end());
  // The fixed seed makes each run try the same bodies, so a failure can be repeated.
  std::mt19937 random(20240611);
  std::vector<std::vector<std::uint8_t>> bodies;
  // Cuts the body at every length from 0, a blank tape, to one byte short of the whole.
  for (std::size_t length = 0; length < good_body.size(); ++length) {
    bodies.emplace_back(good_body.begin(), good_body.begin() + static_cast<std::ptrdiff_t>(length));
  }
  for (int flips = 0; flips < 300; ++flips) {
    std::vector<std::uint8_t> body = good_body;
    // Flips one bit, then overwrites one byte at another random place, which may be the same one.
    body[random() % body.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    body[random() % body.size()] = static_cast<std::uint8_t>(random());
    bodies.push_back(std::move(body));
  }
  for (const auto& body : bodies) {
    write_image_body(body);
    auto tape = open_tape(TapeMode::read);
    // Every read moves on or gives up at the end, so the end comes within a
    // read per byte.
    std::string reads = read_rest(*tape);
    // A closing bracket means that reading stopped at damage, and the next read must answer the
    // end of data. A run that hit the limit of read_rest ends in ")" and fails the check below.
    if (reads.back() == ']') {
      reads += ' ';
      reads += read_next(*tape);
    }
    EXPECT_EQ(reads.back(), 'E') << reads;
    ASSERT_TRUE(tape->rewind().ok());
    // The answers are ignored on purpose, as they depend on the damage. What counts is that
    // spacing in both directions returns at all.
    tape->space_file_marks(10);
    tape->space_blocks(-10);
    tape->space_file_marks(-10);
    tape->space_blocks(10);
  }
}

}  // namespace
