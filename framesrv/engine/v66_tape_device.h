#pragma once
// The TAPE driver: a storage unit on a tape drive or a tape image, named as
// platform::is_tape_name takes it ("\\.\Tape0", "/dev/nst0", "sim:/path").
// Every write is one block; reads go through a block buffer. File marks
// separate the tape's files and two in a row end its data; the end of the
// recorded data (a tape whose writing met the end of the medium) ends it too.
//
// A new unit is written as: for RP66 V1 a mark, the 80-byte label block and a
// mark; for V2 the 128-byte label block (for a FIXREC unit zero-filled to the
// maximum record length) and a mark. Logical files are framed by
// BeginLogicalFile and EndLogicalFile, which writes a mark; closing a written
// unit adds one more.
//
// Access modes 0 and 1 read, 2 and 3 write a new unit (once PutSUL gave it a
// label); the others are refused.
//
// Positions are {file number, block number, bytes of the block delivered}:
// the file counts the marks passed since the start of the tape, the block
// the blocks read in that file. SetPosition reaches any position on the
// tape: in a later file by spacing forward over marks, in the same or an
// earlier one by spacing back over one mark more than the files and forward
// over that mark, then by reading blocks.

#include <cstdint>
#include <memory>

#include "framesrv/engine/export.h"
#include "framesrv/engine/v66_device.h"
#include "platform/tape/tape_device.h"

namespace framesrv {

class v66_TapeDevice final : public v66_VirtualDevice {
 public:
  explicit v66_TapeDevice(e66_Root* parent);
  ~v66_TapeDevice() override;

  int32_t ClassId() const override;
  void SetAccess(const v66_DeviceAccess* access) override;
  void GetAccess(v66_DeviceAccess* out) const override;
  void ClearAccess() override;
  void InitBehavior() override;
  int32_t Open() override;
  // A written unit gets a closing mark (WriteError when it cannot be
  // written); then the tape is unloaded or rewound as the access record asks.
  void Close() override;
  uint32_t Read(void* buffer, uint32_t count) override;
  // One block. At the end of the medium nothing is written, end of data is
  // set and the answer is 0.
  uint32_t Write(const void* buffer, uint32_t count) override;
  uint32_t WriteRaw(const void* buffer, uint32_t count) override;
  int32_t RewindToStart() override;
  void SkipLabel() override;
  void SkipRestOfRecord() override;
  // Moves count files forward or back, to the start of the file reached;
  // *skipped tells how many files it moved. 1 when it moved them all.
  int32_t SkipFiles(int32_t count, int32_t* skipped) override;
  void SkipToEndOfData() override;
  void BeginLogicalFile() override;
  // Writes a mark (WriteError when it cannot be written).
  void EndLogicalFile() override;
  void SetLogicalFileOpen(int32_t flag) override;
  int32_t GetPosition(int64_t out[3]) override;
  int32_t SetPosition(const int64_t position[3]) override;
  // Forward only (reading and dropping); backward answers 0.
  int32_t Skip(int32_t direction, uint64_t count, uint64_t* moved) override;
  void Flush() override;

  // Delivers bytes of the current block, or of the next one read; 0 at a
  // mark (the next file begins) or at the end of the data.
  virtual uint32_t ReadBlock(void* buffer, uint32_t count);
  virtual const char* DriverName() const;
  // 1 when a mark was written.
  virtual int32_t WriteTapeMark();

 private:
  // Opens, loads and readies the drive; OpenFailed when it cannot be used.
  void open_drive(platform::TapeMode mode);
  void read_existing_unit();
  void write_new_unit();
  // Reads the next block into the block buffer: its length, or 0 at a mark
  // or the end of the data. A failed read raises ReadError.
  uint32_t read_next_block();
  // Moves to the start of file `target`: true when it got there. Failing,
  // the file number counts the marks passed.
  bool go_to_file_start(int64_t target);
  // Closes the drive after a failed open; nothing is written.
  void close_quietly();
  void use_buffer_of(uint32_t size);
  void forget_block();

  std::unique_ptr<platform::TapeDevice> tape_;
  int64_t file_number_;
  int64_t block_number_;
  uint32_t block_offset_;
  bool file_mark_flag_;
  bool logical_file_open_;
  std::unique_ptr<uint8_t[]> block_;
  uint32_t buffer_size_;
  uint32_t block_length_;
};

// 1 when the drive tells its parameters (asked again while it reports a
// changed medium or a bus reset, at most 100 times more) and takes
// variable-size blocks.
int32_t v66_TapeDriveReady(platform::TapeDevice& tape);
// 1 when the drive took block size 0 (variable blocks).
int32_t v66_TapeSetVariableBlocks(platform::TapeDevice& tape);

// The registry's factory: a TAPE device with that parent, null when memory
// runs out.
FRAMESRV_API v66_VirtualDevice* CreateTapeDeviceDriver(e66_Root* parent);

}  // namespace framesrv
