#pragma once
// The RWW_FILE driver: the FILE driver over the read-while-write stream
// (v66_rww_stream.h). A reader at the end of a file that another process is
// still writing waits for more data; a writer keeps a marker beside its file
// from its open to its close.
//
// Reading ends at the end of the data only when the writer finished; a writer
// that reported a failure, or that added nothing for the stream's time-out,
// makes the read raise ReadError. A writer whose write fails, or that is
// destroyed while open, closes its file and leaves its marker saying the write
// failed.
//
// While writes are gathered (GatherWrites), what is written is held in a
// block of kGatheredWriteBytes and goes to the file when the block is full,
// and at Flush, a read, a move of the stream, the end of gathering and the
// close; a reader then follows the file block by block. A block that cannot
// be written fails as a write does, where it goes out: WriteError, the file
// closed and the marker saying the write failed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framesrv/engine/export.h"
#include "framesrv/engine/v66_file_device.h"
#include "framesrv/engine/v66_rww_stream.h"

namespace framesrv {

class v66_RwwFileDevice final : public v66_FileDevice {
 public:
  explicit v66_RwwFileDevice(e66_Root* parent);
  ~v66_RwwFileDevice() override;

  int32_t ClassId() const override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  void Flush() override;
  void GatherWrites(bool on) override;
  const char* DriverName() const override;
  bool OpenStream(const char* path, const char* mode) override;
  bool CloseStream() override;
  bool SeekStream(int64_t offset, platform::Whence whence) override;
  size_t ReadBytes(void* buffer, size_t count) override;
  size_t WriteBytes(const void* buffer, size_t count) override;
  // The end of the file counts as the end only when the writer finished.
  int32_t AtEndOfFile() const override;
  platform::File& stream() override;
  std::string stream_error_text() const override;

  // The stream, whose wait settings (poll interval, time-out, wait callback)
  // may be changed before the device opens.
  v66_RwwStream& rww_stream() { return rww_; }

 private:
  // Closes the file, marking the write failed, and frees the marker. Bytes
  // still gathered are written first when the file takes them.
  void abandon_stream();
  // Writes the bytes gathered: true, or false with the reason in the
  // stream's last status.
  bool write_gathered();
  // write_gathered, or the stream abandoned and WriteError raised.
  void hand_on_gathered();

  v66_RwwStream rww_;
  int32_t end_reason_;
  bool gathering_ = false;
  std::unique_ptr<uint8_t[]> gathered_;
  size_t gathered_count_ = 0;
};

// The block in which gathered writes are held.
inline constexpr size_t kGatheredWriteBytes = size_t{1} << 20;

// The registry's factory: a RWW_FILE device with that parent, null when
// memory runs out.
FRAMESRV_API v66_VirtualDevice* CreateRwwFileDeviceDriver(e66_Root* parent);

}  // namespace framesrv
