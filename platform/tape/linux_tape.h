#pragma once
// A real tape drive through Linux's SCSI tape driver: the non-rewinding
// device nodes /dev/nstN (a /dev/stN node works too, but rewinds on close).
//
// Every operation is one read, write or MTIOCTOP call; the driver's answers
// are read back with MTIOCGET. Capacity, remaining space, the largest block
// and the early-warning zone are not told by the driver and are reported as
// 0 (unknown); so is the count of a spacing that failed.

#include "platform/tape/tape_device.h"

#include <string>

struct mtget;

namespace platform {

class LinuxTape final : public TapeDevice {
 public:
  explicit LinuxTape(std::string device_path);
  ~LinuxTape() override;
  LinuxTape(const LinuxTape&) = delete;
  LinuxTape& operator=(const LinuxTape&) = delete;

  TapeResult open(TapeMode mode) override;
  TapeResult close() override;
  bool is_open() const override { return fd_ >= 0; }
  const std::string& path() const override { return path_; }

  TapeResult read_block(std::span<std::uint8_t> buffer) override;
  TapeResult write_block(std::span<const std::uint8_t> block) override;
  TapeResult write_file_marks(std::uint32_t count) override;
  TapeResult rewind() override;
  TapeResult space_file_marks(std::int64_t count) override;
  TapeResult space_blocks(std::int64_t count) override;
  TapeResult prepare(TapePreparation preparation) override;
  TapeResult get_status(TapeStatus& status) override;
  TapeResult get_drive_parameters(DriveParameters& parameters) override;
  TapeResult get_media_parameters(MediaParameters& parameters) override;
  TapeResult set_block_size(std::uint32_t block_size) override;

 private:
  TapeResult query(mtget& state);
  TapeResult command(short operation, std::int64_t count, std::string_view action);
  TapeResult space(short forward, short backward, std::int64_t count, std::string_view action);
  TapeResult failure_after(int error, std::string_view action);

  std::string path_;
  int fd_ = -1;
  TapeMode mode_ = TapeMode::read;
};

}  // namespace platform
