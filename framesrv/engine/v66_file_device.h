#pragma once
// The FILE driver: a storage unit in a disk file. Besides plain visible
// records it reads two older framings of a unit on disk:
//
//   RMS records   each record behind its length, a little-endian 16-bit word
//   TIF records   each record behind a 12-byte header of three little-endian
//                 32-bit words: type (0 data, 1 tape mark), the file offset of
//                 the previous header, the file offset of the next header;
//                 two marks in a row end the data
//
// Reading delivers only the records' bytes. A unit is written plain.
//
// Access modes: 0 reads an existing file, 2 writes a new one, 4 reads and
// writes a new one, 6 reads and writes an existing one; 1 is taken but
// refused at open; 3, 5 and 7 (locked) are refused. A new unit is opened only
// once PutSUL gave it a label.
//
// Positions are three words: the byte offset in the file, the data bytes
// passed (framing headers left out) and the bytes left in the current RMS or
// TIF record. All are 64-bit.
//
// The file goes through the stream operations below, which RWW_FILE
// (v66_rww_file_device.h) replaces to follow files still being written.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framesrv/engine/e66_placed_block.h"
#include "framesrv/engine/export.h"
#include "framesrv/engine/v66_device.h"
#include "platform/files/file.h"
#include "platform/files/file_status.h"

namespace framesrv {

class v66_FileDevice : public v66_VirtualDevice {
 public:
  explicit v66_FileDevice(e66_Root* parent);
  // The reader of bytes in place is told before the block goes.
  ~v66_FileDevice() override;

  int32_t ClassId() const override;
  // The driver type must be this driver's name exactly and the name not
  // blank; modes as above; writing an RMS or TIF structure is refused.
  void SetAccess(const v66_DeviceAccess* access) override;
  void GetAccess(v66_DeviceAccess* out) const override;
  int32_t Open() override;
  // Closes the file. Closing a file that was written raises WriteError when
  // the system reports a failure (what was written may be lost).
  void Close() override;
  uint32_t Read(void* buffer, uint32_t count) override;
  // Writes all bytes or raises WriteError.
  uint32_t Write(const void* buffer, uint32_t count) override;
  uint32_t WriteRaw(const void* buffer, uint32_t count) override;
  // Back to the data start: 1, or 0 without a file or when the seek fails.
  int32_t RewindToStart() override;
  void SkipLabel() override;
  void SkipRestOfRecord() override;
  void ClearAccess() override;
  void InitBehavior() override;
  // A disk file has no file marks: *skipped = count, and 0.
  int32_t SkipFiles(int32_t count, int32_t* skipped) override;
  void SkipToEndOfData() override;
  void BeginLogicalFile() override;
  void EndLogicalFile() override;
  void SetLogicalFileOpen(int32_t flag) override;
  int32_t GetPosition(int64_t out[3]) override;
  // A byte offset beyond the end of the file is refused (0).
  int32_t SetPosition(const int64_t position[3]) override;
  // Forward skips stop at the end of the file. A backward skip past the end
  // of the label rewinds to it; *moved tells how far the position moved.
  int32_t Skip(int32_t direction, uint64_t count, uint64_t* moved) override;
  void Flush() override;
  // From the block read ahead of an unframed unit open only for reading.
  uint8_t* ReadInPlace(uint32_t count, uint32_t before, v66_InPlaceReader* reader) override;
  // Of an unframed unit open only for reading, in a regular file.
  const std::shared_ptr<v66_RereadableFile>* RereadableFile() override;
  // Of a unit open in a regular file.
  std::optional<v66_UnitIdentity> UnitIdentity() override;

  // Reads through RMS or TIF framing: only records' bytes are delivered.
  virtual uint32_t RecordRead(void* buffer, uint32_t count);
  // Skips forward through records by data bytes.
  virtual void RecordSkip(uint64_t count, uint64_t* moved);
  // Reads bytes as they stand; the end of the file sets end of data, a
  // failure raises ReadError.
  virtual uint32_t RawRead(void* buffer, uint32_t count);
  // Takes the next RMS or TIF record header (a TIF mark is passed over; two
  // in a row end the data).
  virtual void NextRecordHeader();
  // The length of the next RMS record; 0 at the end. A length of 0 raises
  // ReadBadRMSRecord.
  virtual uint32_t ReadRMSHeader();
  // The data bytes of the next TIF record; 0 for a mark or at the end. A
  // header pointing back before its own end raises ReadError.
  virtual uint32_t ReadTIFHeader();
  virtual const char* DriverName() const;

  // The stream: the file and its operations. Failures leave their text for
  // stream_error_text.
  virtual bool OpenStream(const char* path, const char* mode);
  virtual bool CloseStream();
  virtual bool SeekStream(int64_t offset, platform::Whence whence);
  virtual size_t ReadBytes(void* buffer, size_t count);
  virtual size_t WriteBytes(const void* buffer, size_t count);
  // Whether the last read stopped at the end of the file (not at a failure).
  virtual int32_t AtEndOfFile() const;
  virtual platform::File& stream();
  virtual std::string stream_error_text() const;

 protected:
  bool has_stream() { return stream().is_open(); }
  bool is_framed() const;
  // The end of the file as far as known: what was read or written, and the
  // file's size now (a file still being written grows).
  int64_t known_file_end();
  // Closes after a failed open, without raising.
  void close_quietly();
  // Bytes read ahead and not yet taken: a reader (not a writer) takes the
  // file in blocks rather than visible record by visible record. Moves of
  // the stream drop them; the positions above count only what was taken.
  uint32_t take_ahead(uint8_t* out, uint32_t count);
  // Reads on: a small request of a reader through a block read ahead.
  size_t read_more(uint8_t* out, uint32_t count);
  // Tells the reader of bytes in place, if any, that the block read ahead
  // is about to be overwritten or freed.
  void hand_back_in_place();

  platform::File file_;
  platform::FileStatus last_status_;
  bool at_end_of_file_;
  int64_t physical_position_;
  int64_t logical_position_;
  int64_t record_remaining_;
  int64_t file_end_;
  uint32_t raw_count_;
  e66_PlacedBlock ahead_;
  uint32_t ahead_used_ = 0;
  uint32_t ahead_filled_ = 0;
  // How much the next block read ahead asks for: longer as the file is
  // read through, short again after a move of the stream.
  uint32_t ahead_length_;
  // Who holds bytes of the block read ahead where they stand.
  v66_InPlaceReader* in_place_reader_ = nullptr;
  // The file read again by offset, once asked for; whether it was asked
  // (a unit that offers none is not asked of the system again).
  std::shared_ptr<v66_RereadableFile> rereadable_;
  bool rereadable_asked_ = false;
};

// The registry's factory: a FILE device with that parent, null when memory
// runs out.
FRAMESRV_API v66_VirtualDevice* CreateFileDeviceDriver(e66_Root* parent);

}  // namespace framesrv
