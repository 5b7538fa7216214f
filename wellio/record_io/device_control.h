#pragma once
// The two blocks behind an open device.
//
// Device control block: 33 words, one per logical unit, kept in the memory
// pool and made by GETDLU. The device routines receive the address of its
// first word (int32_t*). Its words:
//
//    0      the block's own object handle
//    1      device flags (below)
//    2      block size: largest physical record in bytes (0 or less: 1024)
//    3      tape density (0 or less: 1600; a tape open leaves 0 here)
//    4, 5   record limit and second limit of the open parameters
//    6      1 when the open device is a disk file, 0 for a tape
//    7, 8   not used by the device layer
//    9      handle of the file control block (0: closed)
//   10      disk format code after open, 0 after close
//   11      user word of the open parameters
//   12-31   ten routine slots of two words: the handle of an installed
//           device routine (0: the standard routine) and its data word, a
//           pointer value handed to the routine unchanged; slot k serves
//           event 2^k (open, close, read, write, write end of file, rewind,
//           find tape mark, find by record address, flush, pre-open)
//   32      logical-unit number
//
// File control block: one per open device, made by DCOPEN and freed by
// DCCLOS. Device word 9 holds its handle; it points back at its device
// control block.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/file.h"
#include "platform/tape/tape_device.h"
#include "wellio/record_io/disk_read_buffer.h"
#include "wellio/record_io/gathered_writes.h"

namespace wellio {

namespace device_words {
inline constexpr int32_t kOwnHandle = 0;
inline constexpr int32_t kFlags = 1;
inline constexpr int32_t kBlockSize = 2;
inline constexpr int32_t kDensity = 3;
inline constexpr int32_t kRecordLimit = 4;
inline constexpr int32_t kSecondLimit = 5;
inline constexpr int32_t kDisk = 6;
inline constexpr int32_t kFileControl = 9;
inline constexpr int32_t kDiskFormat = 10;
inline constexpr int32_t kUserWord = 11;
inline constexpr int32_t kFirstSlot = 12;
inline constexpr int32_t kLuNumber = 32;
inline constexpr int32_t kSize = 33;
}  // namespace device_words

namespace device_flags {
inline constexpr int32_t kOutput = 0x1;          // the file control block is made for writing
inline constexpr int32_t kCloseOption = 0x2;     // handed to the close routine
inline constexpr int32_t kOpenOption = 0x4;      // handed to the open routine
inline constexpr int32_t kRewindAtOpen = 0x8;    // tapes
inline constexpr int32_t kUnloadAtClose = 0x80;  // tapes
// The last read, end-of-file write or tape-mark search ended at a mark; a
// second end of file read while it is set is the end of the tape.
inline constexpr int32_t kAtTapeMark = 0x200;
inline constexpr int32_t kRewindAtClose = 0x1000;  // tapes
// Set by GETDLU from open-mode bits 0x40 (outputs), 0x80 and 0x400 for the
// layers above; the device layer does not read them.
inline constexpr int32_t kFromMode40 = 0x20;
inline constexpr int32_t kFromMode80 = 0x40;
inline constexpr int32_t kFromMode400 = 0x800;
}  // namespace device_flags

// Device events; each value also selects a routine slot.
namespace device_events {
inline constexpr int32_t kOpen = 1;
inline constexpr int32_t kClose = 2;
inline constexpr int32_t kRead = 4;
inline constexpr int32_t kWrite = 8;
inline constexpr int32_t kWriteEndOfFile = 16;
inline constexpr int32_t kRewind = 32;
inline constexpr int32_t kFindTapeMark = 64;
inline constexpr int32_t kFindByAddress = 128;
inline constexpr int32_t kFlush = 256;
inline constexpr int32_t kPreOpen = 512;
}  // namespace device_events

// The device word of an event's routine handle (its data word follows), or
// -1 for a value that is no event.
int32_t routine_slot(int32_t event);

// How a disk file frames its records.
namespace disk_formats {
inline constexpr uint8_t kUnclassified = 0;
inline constexpr uint8_t kTif = 1;                 // 12-byte header before every record
inline constexpr uint8_t kUnencapsulatedDlis = 2;  // the DLIS bytes as they are
inline constexpr uint8_t kUnencapsulatedLis = 3;   // the LIS physical records as they are
inline constexpr uint8_t kVms = 4;                 // 2-byte length before every record
inline constexpr uint8_t kTape = 5;
}  // namespace disk_formats

inline constexpr int32_t kDefaultBlockSize = 1024;
inline constexpr int32_t kDefaultDensity = 1600;
inline constexpr size_t kMaxDeviceName = 1024;

struct FileControlBlock {
  platform::File stream;  // disk files
  // Input disks read through it; the readers' reading place is its place,
  // not the stream's offset.
  DiskReadBuffer readBuffer;
  // Output disks: the block a copy's writes are gathered in (gathered_writes.h).
  WriteGathering gathering;
  std::unique_ptr<platform::TapeDevice> tapeHandle;  // tapes
  uint32_t tapeMarkType = 0;  // kind of mark an output tape writes (1: file marks)
  int32_t fileNumber = 0;     // the stream's descriptor
  // Disk positions: where the next record starts, where the last one read or
  // written started, and the records passed since open or rewind. They are
  // 64-bit so that no file length can make them wrap; record addresses carry
  // them as 32-bit words.
  int64_t position = 0;
  int64_t previousPosition = 0;
  int32_t recordCount = 0;
  int32_t blockSize = 0;  // device word 2: the most a read delivers
  int32_t density = 0;
  uint8_t unitNumber = 0;
  uint8_t isDisk = 0;
  uint8_t isInput = 0;
  uint8_t diskFormat = disk_formats::kUnclassified;
  uint8_t isOpen = 0;
  uint8_t lastWasTapeMark = 0;  // a mark was written or spaced over last
  std::string path;             // the device name, at most 1024 characters
  int32_t* deviceControl = nullptr;
};

// A new, empty file control block and its handle.
int32_t new_file_control_block();
// The block behind a handle; nullptr for 0 or a freed handle.
FileControlBlock* file_control_block(int32_t handle);
// The block named by a device control block's word 9; nullptr when closed.
FileControlBlock* file_control_block_of(const int32_t* device_control);
// Frees a block (its file or tape closes with it); unknown handles are ignored.
void free_file_control_block(int32_t handle);

}  // namespace wellio
