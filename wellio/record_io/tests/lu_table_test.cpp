/*
 * Exercises the table that maps LU numbers to their blocks, from allocation to release. GETDLU
 * fills a row and sets up an LU descriptor and a device control block in the library pool; the
 * tests then look at those words directly, and LUDELU frees them for the next allocation. Disk
 * files and a simulated tape are opened on the device block with DCOPEN where a routine depends on
 * an open unit. Refusals are checked by status and, in several tests, by the console text.
 */
#include "wellio/record_io/lu_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tape/sim_tape.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/tests/record_io_setup.h"

namespace wellio {
namespace lu_table_test {

namespace codes = record_io_codes;

class LuTableTest : public ::testing::Test {
 protected:
  // Tests below count on an empty table, for instance when the first allocation must give LU 1.
  void SetUp() override { test::start_record_io(); }

  // Allocates an LU; fails the test when that does not work.
  int32_t allocate(int32_t mode, int32_t lu = 0) {
    // Starts at -1 so that a routine that leaves its status unset cannot pass for a success. The
    // same habit is kept throughout these tests.
    int32_t status = -1;
    GETDLU(lu, mode, status);
    EXPECT_EQ(status, codes::kLuAllocated);
    return lu;
  }

  // The row holds an index in pool words, not a pointer. Use both helpers on an allocated LU only:
  // a released row holds 0, which would lead to the start of the pool.
  int32_t* descriptor(int32_t lu) { return library_pool() + lu_row(lu)->descriptor; }
  int32_t* device(int32_t lu) { return device_control_of(lu_row(lu)->descriptor); }

  // A new input LU with a disk file open on it.
  int32_t input_on_disk() {
    // The caller has to close the device itself before opening another unit on this LU.
    const int32_t lu = allocate(0);
    int32_t status = -1;
    DCOPEN(disk.string(), "", device(lu), status);
    EXPECT_EQ(status, 0);
    return lu;
  }

  // Has to stay declared before disk, whose initializer writes into this folder; members are
  // initialized in the order of their declaration.
  testsupport::TempFolder folder;
  const std::filesystem::path disk = folder.write("in.dat", testsupport::Bytes(16, 0xFF));
  test::ConsoleCapture console;
};

// Each case gives an open mode with the format and both flag words it must lead to. Mode 0x200,
// for example, gives format 2, LU flags 0x53 and device flag 0x1. Some bits count only with
// others: 0x20 adds LU flag 0x80 to mode 0 but nothing to 0x200, and 0x40 adds device flag 0x20 to
// 0x200 but nothing to mode 0.
TEST_F(LuTableTest, OpenModeGivesFormatAndFlags) {
  struct Case {
    int32_t mode;
    int32_t format;
    int32_t lu_flags;
    int32_t device_flags;
  };
  const std::vector<Case> cases = {
      {0x200, 2, 0x40 | 0x10 | 0x2 | 0x1, 0x1},
      {0x100, 1, 0x40 | 0x30 | 0x2 | 0x1, 0x1},
      {0x000, 0, 0x40 | 0x2 | 0x1, 0x0},
      {0x00C, 0, 0x40, 0x0},
      {0x020, 0, 0x40 | 0x80 | 0x2 | 0x1, 0x0},
      {0x220, 2, 0x40 | 0x10 | 0x2 | 0x1, 0x1},
      {0x210, 2, 0x40 | 0x200 | 0x10 | 0x2 | 0x1, 0x1},
      {0x110, 1, 0x40 | 0x30 | 0x2 | 0x1, 0x1},
      {0x240, 2, 0x40 | 0x10 | 0x2 | 0x1, 0x21},
      {0x040, 0, 0x40 | 0x2 | 0x1, 0x0},
      {0x083, 0, 0x40 | 0x100 | 0x4 | 0x2 | 0x1, 0x40},
      {0xC00, 0, 0x8000 | 0x2000 | 0x40 | 0x2 | 0x1, 0x800},
  };
  // Releasing the LU at the end of each pass lets the next case take over its blocks, so flag bits
  // left from the case before would show up as a mismatch.
  for (const Case& c : cases) {
    // Prints the mode in decimal: a failure in case 0x200 is reported as 512.
    SCOPED_TRACE(c.mode);
    const int32_t lu = allocate(c.mode);
    EXPECT_EQ(lu_row(lu)->format, c.format);
    EXPECT_EQ(lu_row(lu)->openMode, c.mode);
    EXPECT_EQ(descriptor(lu)[lu_words::kFlags], c.lu_flags);
    EXPECT_EQ(device(lu)[device_words::kFlags], c.device_flags);
    int32_t status = -1;
    LUDELU(lu, status);
    EXPECT_EQ(status, 0);
  }
}

// Both blocks store their own pool handle. Looking the handle up with MMGMMP must lead back to the
// same block and give its size, which ties the row, the handle and the block together.
TEST_F(LuTableTest, NewLuHasItsBlocksLaidOut) {
  const int32_t lu = allocate(0x200, 4);
  ASSERT_EQ(lu, 4);
  int32_t* pool = library_pool();
  const int32_t* lu_words_of = descriptor(lu);
  const int32_t* dcb = device(lu);
  int32_t size = 0;
  int32_t status = -1;
  EXPECT_EQ(MMGMMP(pool, lu_words_of[lu_words::kOwnHandle], 0, size, status),
            lu_row(lu)->descriptor);
  EXPECT_EQ(size, lu_words::kSize);
  // MMGMMP answers with an index into the pool, while dcb is a pointer, hence the added base.
  EXPECT_EQ(pool + MMGMMP(pool, dcb[device_words::kOwnHandle], 0, size, status), dcb);
  EXPECT_EQ(size, device_words::kSize);
  EXPECT_EQ(lu_words_of[lu_words::kLuNumber], 4);
  EXPECT_EQ(lu_words_of[lu_words::kLuCursor], -1);
  EXPECT_EQ(lu_words_of[lu_words::kFileCursor], -1);
  EXPECT_EQ(lu_words_of[lu_words::kFileHeaderWritten], -1);
  EXPECT_EQ(lu_words_of[lu_words::kAllocationAnswer], 0);
  EXPECT_EQ(dcb[device_words::kLuNumber], 4);
  // The file-header position table: 10 empty entries of 7 words.
  const int32_t table = MMGMMP(pool, lu_words_of[lu_words::kHeaderTable], 0, size, status);
  EXPECT_EQ(size, 70);
  // Only the first word of each entry is looked at; it holds the mark of an empty entry. The cast
  // is needed because the literal does not fit a signed 32-bit integer.
  for (int32_t e = 0; e < 10; ++e) EXPECT_EQ(pool[table + 7 * e], static_cast<int32_t>(0x80000001));
  // Built with an explicit length of 60, so the comparison does not depend on a terminator after
  // the field.
  EXPECT_EQ(std::string(lu_row(lu)->setIdentifier, 60), std::string(60, ' '));
}

// The calls build on each other: 0 gives 1, the lowest free number; 40 is out of range and gives
// 2; 5 is free and is granted; 5 again is taken and falls back to 3; -1 gives 4.
TEST_F(LuTableTest, TakesTheAskedLuOrTheLowestFreeOne) {
  EXPECT_EQ(allocate(0, 0), 1);
  EXPECT_EQ(allocate(0, 40), 2);
  EXPECT_EQ(allocate(0, 5), 5);
  EXPECT_EQ(allocate(0, 5), 3);
  EXPECT_EQ(allocate(0, -1), 4);
}

// After the last free number is gone, GETDLU answers with LU 33, which LUDELU refuses as a bad
// number, so a caller that ignores the status cannot reach another LU's row.
TEST_F(LuTableTest, AllLusTakenIsSignalled) {
  for (int32_t k = 1; k <= kLuCount; ++k) allocate(0);
  int32_t lu = 0;
  int32_t status = -1;
  GETDLU(lu, 0, status);
  EXPECT_EQ(status, codes::kAllLusInUse);
  EXPECT_EQ(lu, 33);
  EXPECT_NE(console.text().find("ALL LU NUMBERS IN USE"), std::string::npos);
}

TEST_F(LuTableTest, ReleasedDescriptorAndDeviceBlockAreUsedAgain) {
  const int32_t lu = allocate(0x200);
  const int32_t old_descriptor = lu_row(lu)->descriptor;
  const int32_t* old_device = device(lu);
  // A value left on purpose in the old block. It must read 0 after the next allocation, which
  // shows that a block is cleared when it is used again.
  device(lu)[device_words::kFirstSlot] = 99;
  int32_t status = -1;
  LUDELU(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(lu_row(lu)->descriptor, 0);
  EXPECT_EQ(lu_row(lu)->openMode, 0);

  // Asks for a different number than before: the freed blocks go to whichever LU comes next and
  // are not tied to the old one.
  const int32_t again = allocate(0, 9);
  EXPECT_EQ(lu_row(again)->descriptor, old_descriptor);
  EXPECT_EQ(device(again), old_device);
  EXPECT_EQ(device(again)[device_words::kFirstSlot], 0);
  EXPECT_EQ(device(again)[device_words::kLuNumber], 9);
  EXPECT_EQ(lu_row(again)->format, 0);
}

// Two refusals are told apart: -1 and 33 are no LU numbers at all, while 9 is a valid number that
// nobody has allocated. The messages name the routine that was called.
TEST_F(LuTableTest, LuCheckRefusesBadAndFreeLus) {
  int32_t descriptor = -1;
  int32_t status = -1;
  SLULDP(-1, descriptor, status);
  EXPECT_EQ(status, codes::kBadLuNumber);
  EXPECT_EQ(status & 7, 4);
  // The output is set to 0 on refusal; it does not keep the caller's -1.
  EXPECT_EQ(descriptor, 0);
  SLULDP(9, descriptor, status);
  EXPECT_EQ(status, codes::kLuNotOpen);
  LUDELU(33, status);
  EXPECT_EQ(status, codes::kBadLuNumber);
  const std::string text = console.text();
  EXPECT_NE(text.find("-SLULDP, BAD LU NUMBER -1"), std::string::npos) << text;
  EXPECT_NE(text.find("-SLULDP, LU 9 NOT OPEN"), std::string::npos) << text;
  EXPECT_NE(text.find("-LUDELU, BAD LU NUMBER 33"), std::string::npos) << text;
}

// The bodies of these two routines do not matter; the test compares only the handles made from
// them.
int32_t some_read(int32_t, FileControlBlock*, int32_t, int32_t*, std::span<uint8_t>, int32_t*) {
  return 0;
}
int32_t some_control(int32_t, FileControlBlock*, int32_t) { return 0; }

// Events are single bits, and the direction of the LU decides which may be set: 4 is for inputs, 8
// and 16 for outputs, and 512 is accepted here on an input. 3 combines two bits and is refused, as
// are 32 and 1024.
TEST_F(LuTableTest, InstallingDeviceRoutines) {
  const int32_t input = allocate(0);
  const int32_t output = allocate(0x200);
  const int32_t read = device_routine_handle(ReadRoutine{some_read});
  const int32_t control = device_routine_handle(ControlRoutine{some_control});
  struct Case {
    int32_t lu;
    int32_t event;
    int32_t routine;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {input, 4, read, 0},
      {input, 512, control, 0},
      {output, 16, control, 0},
      {output, 4, read, codes::kNotOnOutput},
      {input, 8, 0, codes::kNotOnInput},
      {input, 16, control, codes::kNotOnInput},
      {input, 3, read, codes::kInvalidDeviceEvent},
      {input, 1024, 0, codes::kInvalidDeviceEvent},
      {input, 32, read, codes::kInvalidDeviceEvent},
      {-1, 4, read, codes::kBadLuNumber},
      {20, 4, read, codes::kLuNotOpen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lu) + " event " + std::to_string(c.event));
    int32_t status = -1;
    LUSDIF(c.lu, c.event, c.routine, 1234, status);
    EXPECT_EQ(status, c.status);
  }
  // A slot is two words, the routine handle followed by the parameter given to LUSDIF, here 1234.
  EXPECT_EQ(device(input)[routine_slot(4)], read);
  EXPECT_EQ(device(input)[routine_slot(4) + 1], 1234);
  EXPECT_EQ(device(input)[routine_slot(512)], control);
  EXPECT_EQ(device(output)[routine_slot(16)], control);
  // The refused call for event 32 must not have written anything.
  EXPECT_EQ(device(input)[routine_slot(32)], 0);
  EXPECT_NE(console.text().find("INVALID DEVICE OPERATION CODE 3"), std::string::npos);

  int32_t status = -1;
  // Routine 0 is accepted for a permitted event and takes the installed routine out again.
  LUSDIF(input, 4, 0, 0, status);
  EXPECT_EQ(device(input)[routine_slot(4)], 0);
  // LUSDRW stores its parameter in the slot of event 8, the one refused on an input above.
  LUSDRW(output, 0, 77, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(device(output)[routine_slot(8) + 1], 77);
}

// The input has no open unit either, yet the answer is kNotOnInput, so the direction is checked
// before the open state. The output then passes from not open to a successful flush.
TEST_F(LuTableTest, FlushIsForOpenOutputs) {
  const int32_t input = allocate(0);
  const int32_t output = allocate(0x200);
  int32_t status = -1;
  SFLUSH(input, status);
  EXPECT_EQ(status, codes::kNotOnInput);
  SFLUSH(output, status);
  EXPECT_EQ(status, codes::kUnitNotOpen);
  DCOPEN((folder.path() / "out.dlis").string(), "", device(output), status);
  ASSERT_EQ(status, 0);
  SFLUSH(output, status);
  EXPECT_EQ(status, 0);
  DCCLOS(device(output), status);
}

// A disk answers kEndOfStorageSet at once. On a tape the LU must first be marked as standing at
// the end; a successful LUSKEM takes both marks away so that reading can go on.
TEST_F(LuTableTest, EndOfMediumCanBePassedOnTapesOnly) {
  const int32_t lu = input_on_disk();
  int32_t status = -1;
  LUSKEM(lu, status);
  EXPECT_EQ(status, codes::kEndOfStorageSet);
  DCCLOS(device(lu), status);

  // A tape at the end of its medium goes on.
  const std::string image = (folder.path() / "tape.tap").string();
  {
    // The inner block ends the life of this tape object before DCOPEN opens the same image.
    platform::SimTape tape(image);
    ASSERT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    ASSERT_TRUE(tape.write_file_marks(2).ok());
  }
  DCOPEN("sim:" + image, "", device(lu), status);
  ASSERT_EQ(status, 0);
  LUSKEM(lu, status);
  EXPECT_EQ(status, codes::kNotAtEndOfMedium);
  // The end state is set by hand in both the LU and the device flags, in place of reading up to
  // it.
  descriptor(lu)[lu_words::kFlags] |= lu_flags::kAtEndOfUnit;
  device(lu)[device_words::kFlags] |= device_flags::kAtTapeMark;
  LUSKEM(lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(descriptor(lu)[lu_words::kFlags] & lu_flags::kAtEndOfUnit, 0);
  EXPECT_EQ(device(lu)[device_words::kFlags] & device_flags::kAtTapeMark, 0);
  EXPECT_EQ(descriptor(lu)[lu_words::kFilesMet], 2);
  // Both refusals above are reported through the status alone, without a console message.
  EXPECT_EQ(console.text(), "");
}

// The flags are set by hand in place of opening a unit that has these features. Only two are set,
// so the middle answer must stay 0.
TEST_F(LuTableTest, OpenFindingsOfAnInput) {
  const int32_t input = allocate(0);
  const int32_t output = allocate(0x100);
  descriptor(input)[lu_words::kFlags] |= lu_flags::kMarkBeforeData | lu_flags::kLabelFirst;
  int32_t before = -1, after = -1, label = -1, status = -1;
  LUGINF(input, before, after, label, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(label, 1);
  LUGINF(output, before, after, label, status);
  EXPECT_EQ(status, codes::kNotOnOutput);
}

// The name is padded with blanks to the caller's full length, and a failed call blanks it
// completely, so an old name cannot be mistaken for the answer.
TEST_F(LuTableTest, DeviceNameOfAnLu) {
  const int32_t lu = input_on_disk();
  // The filler makes any character that LUDNAM leaves untouched visible in the comparison.
  std::string name(300, '#');
  int32_t status = -1;
  LUDNAM(FixedText(name), lu, status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(name, disk.string() + std::string(300 - disk.string().size(), ' '));
  LUDNAM(FixedText(name), 31, status);
  EXPECT_EQ(status, codes::kLuNotOpen);
  EXPECT_EQ(name, std::string(300, ' '));
}

}  // namespace lu_table_test
}  // namespace wellio
