#pragma once
// A tape drive simulated on a file: the tape image.
//
// Image layout (all numbers little-endian):
//
//   bytes 0-7    "VELTAPE1"
//   bytes 8-15   capacity: bytes of tape after the header; 0 = unlimited
//   bytes 16-23  early-warning zone: bytes before the capacity from which
//                writes answer early_warning
//   byte 24 on   the recorded tape, a sequence of
//                  block:      length n (4 bytes, 1 .. 0x00FFFFFF),
//                              n data bytes, the same length n again
//                  file mark:  4 zero bytes
//                and nothing after the last one: the end of the file is the
//                end of the recorded data.
//
// The length behind a block lets the tape be spaced backward; a zero word can
// never be a block's trailer, so stepping back is unambiguous. A block costs
// its length + 8 bytes of capacity, a file mark 4.
//
// The image remembers its capacity: the options given at construction are
// used only when the image is created (or is an empty file). Opening an image that does not exist
// for reading answers no_medium (no tape in the drive); for writing it creates
// a blank tape. An empty file is a blank tape too.
//
// Bytes that break the layout (a length running past the end of the file, a
// trailer that differs from its header, a cut-off word) answer damaged_image.
// A read or a forward spacing that meets damage leaves the tape at the end of
// the image, so a reader that goes on after errors reaches end_of_data
// instead of meeting the same damage forever.
//
// For tests the drive can be made to answer a chosen code to its next
// operations (the one-time "media changed" and "bus reset" answers of a real
// drive) and can be write-protected.

#include "platform/tape/tape_device.h"

#include <cstdint>
#include <string>

namespace platform {

struct SimTapeOptions {
  std::uint64_t capacity = 0;
  std::uint64_t early_warning_zone = 0;
};

class SimTape final : public TapeDevice {
 public:
  static constexpr std::uint32_t max_block_size = 0x00FFFFFF;

  explicit SimTape(std::string image_path, SimTapeOptions options = {});
  ~SimTape() override;
  SimTape(const SimTape&) = delete;
  SimTape& operator=(const SimTape&) = delete;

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

  // The next `times` operations on the open drive answer `answer` and do
  // nothing else. Closing and opening do not count.
  void inject(TapeCode answer, int times = 1);
  void set_write_protected(bool protect) { write_protected_ = protect; }

 private:
  // One record of the image next to a position.
  struct Item {
    enum class Kind { none, block, file_mark, damaged, io_error } kind = Kind::none;
    std::uint64_t begin = 0;   // offset of its first byte
    std::uint64_t end = 0;     // offset just past it
    std::uint32_t length = 0;  // data bytes of a block
    int error = 0;             // errno of an io_error
    std::string problem;       // what is wrong with a damaged one
  };

  TapeResult start(bool needs_medium);
  TapeResult start_writing();
  Item item_after(std::uint64_t position);
  Item item_before(std::uint64_t position);
  TapeResult item_failure(const Item& item, std::size_t count, bool forward);
  bool read_word(std::uint64_t offset, std::uint32_t& word, int& error);
  TapeResult write_bytes(const std::uint8_t* data, std::size_t size, std::string_view action);
  TapeResult cut_at_position();
  bool fits(std::uint64_t bytes) const;
  bool in_warning_zone() const;
  void move_to_start();
  TapeResult space(std::int64_t count, bool over_marks);
  TapeResult space_forward(std::uint64_t count, bool over_marks);
  TapeResult space_backward(std::uint64_t count, bool over_marks);

  std::string path_;
  SimTapeOptions options_;
  int fd_ = -1;
  TapeMode mode_ = TapeMode::read;
  bool loaded_ = true;
  bool write_protected_ = false;
  TapeCode fault_ = TapeCode::ok;
  int fault_count_ = 0;
  std::uint64_t capacity_ = 0;
  std::uint64_t early_warning_zone_ = 0;
  std::uint64_t image_end_ = 0;
  std::uint64_t position_ = 0;
  std::int64_t file_number_ = 0;
  std::int64_t block_number_ = 0;
};

}  // namespace platform
