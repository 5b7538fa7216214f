#pragma once
// The CONNECT driver: a storage unit read or written over a stream the caller
// opened (a pipe, a socket, a file). The caller puts its FILE* into the access
// record; the driver works on the stream's descriptor with unbuffered reads
// and writes, and closes the stream when it closes.
//
// A stream cannot be rewound, so the bytes read while the format is detected
// are kept and handed out again to the reads that follow; skipping reads and
// drops bytes. A unit without a name of its own is called
// "<Anonymous stream>".
//
// Access mode 0 reads (the stream must be readable), 2 writes a new unit once
// PutSUL gave it a label (the stream must be writable); 1 is taken but refused
// at open; every other mode is refused.

#include <cstdint>

#include "framesrv/engine/export.h"
#include "framesrv/engine/v66_device.h"

namespace framesrv {

class v66_ConnectDevice final : public v66_VirtualDevice {
 public:
  explicit v66_ConnectDevice(e66_Root* parent);

  void SetAccess(const v66_DeviceAccess* access) override;
  void GetAccess(v66_DeviceAccess* out) const override;
  void ClearAccess() override;
  void InitBehavior() override;
  int32_t Open() override;
  // Closes the caller's stream; a written one whose close fails raises
  // WriteError.
  void Close() override;
  // The end of the stream ends the data; a failed read raises ReadError.
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void* buffer, uint32_t count) override;
  uint32_t WriteRaw(const void* buffer, uint32_t count) override;
  // The stream stays where it is: the kept bytes are handed out again.
  int32_t RewindToStart() override;
  // A stream is not rewound: 0.
  int32_t Rewind() override;
  void SkipLabel() override;
  void SkipRestOfRecord() override;
  int32_t SkipFiles(int32_t count, int32_t* skipped) override;
  void SkipToEndOfData() override;
  void BeginLogicalFile() override;
  void EndLogicalFile() override;
  void SetLogicalFileOpen(int32_t flag) override;
  int32_t GetPosition(int64_t out[3]) override;
  int32_t SetPosition(const int64_t position[3]) override;
  // Forward on a unit of visible records only (DeviceAccessMode otherwise):
  // bytes are read and dropped; *moved tells how many.
  int32_t Skip(int32_t direction, uint64_t count, uint64_t* moved) override;
  void Flush() override;

 private:
  // Hands out kept bytes, then reads the descriptor: the bytes delivered.
  uint32_t deliver(uint8_t* buffer, uint32_t count);
  void read_descriptor(uint8_t* buffer, uint32_t count);

  // Detection reads 33 bytes before the first rewind; this is room to spare.
  static constexpr uint32_t kKeptRoom = 80;

  int64_t logical_position_;
  uint32_t call_count_;
  FILE* stream_;
  uint8_t kept_[kKeptRoom];
  bool replay_mode_;
  bool kept_pending_;
  uint32_t kept_length_;
};

// The registry's factory: a CONNECT device with that parent, null when memory
// runs out.
FRAMESRV_API v66_VirtualDevice* CreateCONNECTDeviceDriver(e66_Root* parent);

}  // namespace framesrv
