#pragma once
// Test helpers of the record input and output: the library started as far as
// the record layers need it, device control blocks and read buffers of a
// test's own, and reading a device record by record.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/tests/library_setup.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/device_layer.h"
#include "wellio/record_io/device_routines.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio::test {

namespace codes = record_io_codes;

// Signalling started and the library's pool laid out, as the start-up does.
inline void start_record_io() {
  start_library_signalling();
  int32_t status = -1;
  MMINI(library_pool(), kLibraryPoolWords, status);
  ASSERT_EQ(status, 0);
}

// A device control block outside the pool, for the device layer alone.
class DeviceBlock {
 public:
  explicit DeviceBlock(int32_t flags = 0, int32_t lu = 7) {
    words_[device_words::kFlags] = flags;
    words_[device_words::kLuNumber] = lu;
  }
  DeviceBlock(const DeviceBlock&) = delete;
  DeviceBlock& operator=(const DeviceBlock&) = delete;
  ~DeviceBlock() { free_file_control_block(words_[device_words::kFileControl]); }

  int32_t* dcb() { return words_.data(); }
  int32_t& operator[](int32_t word) { return words_[static_cast<size_t>(word)]; }
  FileControlBlock& fcb() { return *file_control_block_of(words_.data()); }

  // Installs a routine in the event's slot, as LUSDIF does.
  void install(int32_t event, DeviceRoutine routine, int32_t data = 0) {
    int32_t slot = routine_slot(event);
    words_[static_cast<size_t>(slot)] = device_routine_handle(routine);
    words_[static_cast<size_t>(slot) + 1] = data;
  }

  int32_t open(const std::filesystem::path& path) { return open(path.string()); }
  int32_t open(const std::string& name) {
    int32_t status = -1;
    DCOPEN(name, "", dcb(), status);
    return status;
  }
  int32_t close() {
    int32_t status = -1;
    DCCLOS(dcb(), status);
    return status;
  }

 private:
  std::array<int32_t, device_words::kSize> words_{};
};

// A buffer of bytes that the device layer reaches through its pointer value.
class RecordBuffer {
 public:
  explicit RecordBuffer(size_t size)
      : bytes_(size), word_(register_pointer_value(bytes_.data(), size)) {}
  RecordBuffer(const RecordBuffer&) = delete;
  RecordBuffer& operator=(const RecordBuffer&) = delete;
  ~RecordBuffer() { release_pointer_value(word_); }

  const int32_t& word() const { return word_; }
  testsupport::Bytes first(int32_t count) const {
    return testsupport::Bytes(bytes_.begin(), bytes_.begin() + count);
  }

 private:
  std::vector<uint8_t> bytes_;
  int32_t word_;
};

// Pre-open routines that choose a disk format, as the converters' TIF
// pre-open does for their outputs (on an input it skips the recognition).
template <uint8_t Format>
int32_t choose_format(int32_t, FileControlBlock* fcb, int32_t) {
  fcb->diskFormat = Format;
  return 0;
}

// Writes the blocks through an open output device (marks with DCWEOF).
inline void write_blocks(DeviceBlock& device, const std::vector<testsupport::Block>& blocks) {
  for (const testsupport::Block& b : blocks) {
    int32_t status = -1;
    if (b.mark) {
      DCWEOF(device.dcb(), status);
    } else {
      std::vector<uint8_t> data(b.data);
      int32_t word = register_pointer_value(data.data(), data.size());
      DCWRIT(word, static_cast<int32_t>(data.size()), device.dcb(), status);
      release_pointer_value(word);
    }
    ASSERT_EQ(status, 0);
  }
}

// One DCREAD: its status, the bytes and the record address.
struct ReadResult {
  int32_t status = 0;
  testsupport::Bytes bytes;
  std::array<int32_t, 2> address{};
};

inline ReadResult read_record(int32_t* dcb, const RecordBuffer& buffer) {
  ReadResult result;
  int32_t count = -1;
  DCREAD(buffer.word(), dcb, count, result.address.data(), result.status);
  result.bytes = buffer.first(count);
  return result;
}

// The records and marks read until the end of the unit (or a limit), as
// blocks; statuses other than 0 and the end of file are collected apart.
struct ReadAll {
  std::vector<testsupport::Block> blocks;
  std::vector<int32_t> other_statuses;
  bool reached_end = false;
};

inline ReadAll read_all(int32_t* dcb, size_t buffer_size = 65536, int limit = 10000) {
  RecordBuffer buffer(buffer_size);
  ReadAll all;
  for (int k = 0; k < limit; ++k) {
    ReadResult r = read_record(dcb, buffer);
    if (r.status == codes::kEndOfTape) {
      all.reached_end = true;
      break;
    }
    if (r.status == codes::kEndOfFile) {
      all.blocks.push_back(testsupport::file_mark());
    } else {
      if (r.status != 0) all.other_statuses.push_back(r.status);
      all.blocks.push_back(testsupport::data_block(r.bytes));
    }
  }
  return all;
}

// Blocks without their marks (the framings that have none).
inline std::vector<testsupport::Block> without_marks(
    const std::vector<testsupport::Block>& blocks) {
  std::vector<testsupport::Block> data;
  for (const testsupport::Block& b : blocks) {
    if (!b.mark) data.push_back(b);
  }
  return data;
}

// What a reader meets in a VMS-encapsulated file: each block padded to an
// even length with a zero byte, which the reader delivers with it.
inline std::vector<testsupport::Block> padded_to_even(std::vector<testsupport::Block> blocks) {
  for (testsupport::Block& b : blocks) {
    if (b.data.size() % 2 != 0) b.data.push_back(0);
  }
  return blocks;
}

// What a reader meets in a TIF file or on a tape written from the blocks
// and closed: the blocks and the closing marks, up to the second of two
// marks in a row, where the unit ends.
inline std::vector<testsupport::Block> up_to_second_mark(std::vector<testsupport::Block> blocks) {
  blocks.push_back(testsupport::file_mark());
  blocks.push_back(testsupport::file_mark());
  for (size_t k = 1; k < blocks.size(); ++k) {
    if (blocks[k].mark && blocks[k - 1].mark) {
      blocks.resize(k);
      break;
    }
  }
  return blocks;
}

// Blocks as texts ("mark", or the bytes in hex), for comparisons that show
// what differs.
inline std::vector<std::string> shown(const std::vector<testsupport::Block>& blocks) {
  std::vector<std::string> texts;
  for (const testsupport::Block& b : blocks)
    texts.push_back(b.mark ? "mark" : testsupport::to_hex(b.data));
  return texts;
}

// Appends the bytes to the end of the file, as a writer that has not
// finished yet adds them.
inline void append(const std::filesystem::path& path, const testsupport::Bytes& bytes) {
  platform::File file;
  ASSERT_TRUE(file.open(path.string(), platform::OpenMode::append).ok());
  ASSERT_TRUE(file.write(bytes.data(), bytes.size()).ok());
}

}  // namespace wellio::test
