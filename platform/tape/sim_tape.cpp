/*
 * Plays a tape drive on an image file, moving position_ through the blocks and file marks between
 * the header and image_end_. Operations on the open drive begin with start, directly or through
 * start_writing, which checks the drive, spends an injected fault and looks for a tape. Reading
 * and spacing then parse the neighbouring record with item_after or item_before, which move
 * nothing, and step over it according to its kind. Writing cuts the image at the position first,
 * so a new record is always the last one. The file and block numbers are kept alongside, with -1
 * for unknown.
 */
#include "platform/tape/sim_tape.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {

namespace {

constexpr char magic[8] = {'V', 'E', 'L', 'T', 'A', 'P', 'E', '1'};
// Eight bytes each for the magic, the capacity and the early-warning zone. It is also the offset
// of the beginning of the tape, so position_ never goes below it while the drive is open.
constexpr std::uint64_t header_size = 24;
constexpr std::uint8_t file_mark_bytes[4] = {0, 0, 0, 0};

// Writes the lowest byte first: 300 in 4 bytes becomes 2C 01 00 00. Bits above the given width are
// dropped.
void put_le(std::uint8_t* out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Starts at the last byte, the highest one, so each shift makes room for the next lower: 2C 01 00
// 00 gives 1, then 0x12C, which is 300.
std::uint64_t get_le(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | in[i];
  return value;
}

std::string at_byte(std::string_view what, std::uint64_t offset) {
  return std::string(what) + " at byte " + std::to_string(offset);
}

}  // namespace

SimTape::SimTape(std::string image_path, SimTapeOptions options)
    : path_(std::move(image_path)), options_(options) {}

SimTape::~SimTape() { close(); }

// The lock is taken before the size is read, so a header that another drive is still writing is
// not seen half done. fd_ is set only after the checks, so a failed open leaves the drive closed.
TapeResult SimTape::open(TapeMode mode) {
  if (fd_ >= 0) return tape_failure(TapeCode::invalid_argument, "already open");
  // Reading does not create the file, so a missing image shows up as ENOENT and is answered as an
  // absent tape.
  int flags = O_CLOEXEC | (mode == TapeMode::read ? O_RDONLY : O_RDWR | O_CREAT);
  int fd = ::open(path_.c_str(), flags, 0666);
  if (fd < 0) {
    int error = errno;
    if (error == ENOENT && mode == TapeMode::read) {
      return tape_failure(TapeCode::no_medium, "no tape image " + path_);
    }
    return system_failure(error, "opening tape image " + path_);
  }
  auto fail = [fd](TapeResult result) {
    ::close(fd);
    return result;
  };
  // A drive serves one user at a time; so does an image.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return fail(system_failure(errno, "locking " + path_));
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(system_failure(errno, "examining " + path_));
  if (!S_ISREG(info.st_mode))
    return fail(tape_failure(TapeCode::not_a_tape, path_ + " is not a file"));

  std::uint8_t header[header_size];
  auto size = static_cast<std::uint64_t>(info.st_size);
  // In read mode an empty file stays empty: it only takes its capacity and zone from the options
  // and gets no header.
  if (size == 0) {
    capacity_ = options_.capacity;
    early_warning_zone_ = options_.early_warning_zone;
    if (mode == TapeMode::read_write) {
      std::memcpy(header, magic, sizeof magic);
      put_le(header + 8, capacity_, 8);
      put_le(header + 16, early_warning_zone_, 8);
      ssize_t written = ::pwrite(fd, header, header_size, 0);
      if (written != static_cast<ssize_t>(header_size)) {
        // A short write sets no errno, so ENOSPC stands in. Cutting back to 0 bytes keeps the file
        // a blank tape; a partial header would be refused as damaged next time.
        int error = written < 0 ? errno : ENOSPC;
        (void)::ftruncate(fd, 0);
        return fail(system_failure(error, "writing the header of " + path_));
      }
    }
  } else {
    if (size < header_size)
      return fail(tape_failure(TapeCode::damaged_image, "header cut off in " + path_));
    if (::pread(fd, header, header_size, 0) != static_cast<ssize_t>(header_size)) {
      return fail(system_failure(errno, "reading the header of " + path_));
    }
    if (std::memcmp(header, magic, sizeof magic) != 0) {
      return fail(tape_failure(TapeCode::not_a_tape, path_ + " is not a tape image"));
    }
    capacity_ = get_le(header + 8, 8);
    early_warning_zone_ = get_le(header + 16, 8);
  }
  fd_ = fd;
  mode_ = mode;
  loaded_ = true;
  // An empty file opened for reading has size 0, while the position starts at 24. Raising the end
  // to 24 makes the two meet, so the first read answers end_of_data.
  image_end_ = std::max(size, header_size);
  move_to_start();
  return {};
}

TapeResult SimTape::close() {
  if (fd_ < 0) return {};
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) return system_failure(errno, "closing " + path_);
  return {};
}

void SimTape::inject(TapeCode answer, int times) {
  fault_ = answer;
  // Injecting ok, or a count of 0 or less, clears a fault still pending.
  fault_count_ = answer == TapeCode::ok ? 0 : std::max(times, 0);
}

// The order matters: a closed drive does not use up a fault, and a fault is answered even with no
// tape loaded. As each call spends one, an operation must call this only once.
TapeResult SimTape::start(bool needs_medium) {
  if (fd_ < 0) return tape_failure(TapeCode::not_open, path_);
  if (fault_count_ > 0) {
    --fault_count_;
    return tape_failure(fault_);
  }
  if (needs_medium && !loaded_) return tape_failure(TapeCode::no_medium);
  return {};
}

TapeResult SimTape::start_writing() {
  TapeResult result = start(true);
  if (!result.ok()) return result;
  if (mode_ == TapeMode::read) return tape_failure(TapeCode::read_only, path_);
  if (write_protected_) return tape_failure(TapeCode::write_protected, path_);
  return {};
}

void SimTape::move_to_start() {
  position_ = header_size;
  file_number_ = 0;
  block_number_ = 0;
}

// On failure, error tells the two causes apart: an errno when the read failed, 0 when the file
// ended too early, which callers treat as damage.
bool SimTape::read_word(std::uint64_t offset, std::uint32_t& word, int& error) {
  std::uint8_t bytes[4];
  ssize_t got = ::pread(fd_, bytes, sizeof bytes, static_cast<off_t>(offset));
  if (got != static_cast<ssize_t>(sizeof bytes)) {
    error = got < 0 ? errno : 0;
    return false;
  }
  word = static_cast<std::uint32_t>(get_le(bytes, 4));
  return true;
}

// Describes the record that starts at the position; at the end of the image the kind stays none.
SimTape::Item SimTape::item_after(std::uint64_t position) {
  Item item;
  if (position >= image_end_) return item;
  // Damaged is assumed until the record has passed its checks, so the early returns need only add
  // the problem.
  item.kind = Item::Kind::damaged;
  std::uint32_t length = 0;
  if (image_end_ - position < 4 || !read_word(position, length, item.error)) {
    if (item.error != 0) item.kind = Item::Kind::io_error;
    item.problem = at_byte("length cut off", position);
    return item;
  }
  item.begin = position;
  if (length == 0) {
    item.kind = Item::Kind::file_mark;
    item.end = position + 4;
    return item;
  }
  // Compares with the bytes left, so nothing past the end is read. With 76 bytes left, a length of
  // 68 just fits, as 8 + 68 is 76, and 69 is damage.
  if (length > max_block_size || image_end_ - position < 8 + std::uint64_t{length}) {
    item.problem =
        at_byte("block of " + std::to_string(length) + " bytes runs past the image", position);
    return item;
  }
  std::uint32_t trailer = 0;
  if (!read_word(position + 4 + length, trailer, item.error)) {
    if (item.error != 0) item.kind = Item::Kind::io_error;
    item.problem = at_byte("trailer cut off", position);
    return item;
  }
  if (trailer != length) {
    item.problem = at_byte("block length and trailer differ", position);
    return item;
  }
  item.kind = Item::Kind::block;
  item.length = length;
  // A block of 5 bytes at 24 has its data at 28, its trailer at 33 and its end at 37.
  item.end = position + 8 + length;
  return item;
}

// Mirrors item_after from the other side, reading the trailer first. From 37, the word at 33 says
// 5, so the block begins at 37 - 8 - 5 = 24.
SimTape::Item SimTape::item_before(std::uint64_t position) {
  Item item;
  if (position <= header_size) return item;
  item.kind = Item::Kind::damaged;
  std::uint32_t trailer = 0;
  if (position - header_size < 4 || !read_word(position - 4, trailer, item.error)) {
    if (item.error != 0) item.kind = Item::Kind::io_error;
    item.problem = at_byte("trailer cut off before", position);
    return item;
  }
  item.end = position;
  if (trailer == 0) {
    item.kind = Item::Kind::file_mark;
    item.begin = position - 4;
    return item;
  }
  // This check also keeps the unsigned subtraction below from wrapping or landing inside the
  // header.
  if (trailer > max_block_size || position - header_size < 8 + std::uint64_t{trailer}) {
    item.problem = at_byte("block runs before the start of the tape, ending", position);
    return item;
  }
  std::uint64_t begin = position - 8 - trailer;
  std::uint32_t length = 0;
  if (!read_word(begin, length, item.error) || length != trailer) {
    if (item.error != 0) item.kind = Item::Kind::io_error;
    item.problem = at_byte("block length and trailer differ", begin);
    return item;
  }
  item.kind = Item::Kind::block;
  item.begin = begin;
  item.length = length;
  return item;
}

// After an I/O error the position stays, so the operation can be tried again. Damage met going
// forward skips to the end of the image, and as the records skipped cannot be counted, both
// numbers become unknown. Damage met going backward leaves the tape where the walk had got to.
TapeResult SimTape::item_failure(const Item& item, std::size_t count, bool forward) {
  if (item.kind == Item::Kind::io_error) {
    TapeResult result = system_failure(item.error, "reading " + path_);
    result.count = count;
    return result;
  }
  if (forward) {
    position_ = image_end_;
    file_number_ = -1;
    block_number_ = -1;
  }
  return tape_failure(TapeCode::damaged_image, item.problem, count);
}

TapeResult SimTape::read_block(std::span<std::uint8_t> buffer) {
  TapeResult result = start(true);
  if (!result.ok()) return result;
  Item item = item_after(position_);
  switch (item.kind) {
    case Item::Kind::none:
      return tape_failure(TapeCode::end_of_data);
    case Item::Kind::damaged:
    case Item::Kind::io_error:
      return item_failure(item, 0, true);
    case Item::Kind::file_mark:
      // The mark is passed although the answer is not ok, so the next read starts in the following
      // file.
      position_ = item.end;
      if (file_number_ >= 0) ++file_number_;
      block_number_ = 0;
      return tape_failure(TapeCode::file_mark);
    case Item::Kind::block:
      break;
  }
  if (item.length <= buffer.size()) {
    // The data begins after the 4-byte length. The position moves only once the read has
    // succeeded, so an I/O error leaves the block to be read again.
    ssize_t got = ::pread(fd_, buffer.data(), item.length, static_cast<off_t>(item.begin + 4));
    if (got != static_cast<ssize_t>(item.length)) {
      item.error = got < 0 ? errno : 0;
      item.kind = got < 0 ? Item::Kind::io_error : Item::Kind::damaged;
      item.problem = at_byte("block cut off", item.begin);
      return item_failure(item, 0, true);
    }
  }
  position_ = item.end;
  if (block_number_ >= 0) ++block_number_;
  // A block too long for the buffer is passed over without copying any of it; the next read gets
  // the block after it.
  if (item.length > buffer.size()) {
    return tape_failure(TapeCode::block_too_large, "a block of " + std::to_string(item.length) +
                                                       " bytes for a buffer of " +
                                                       std::to_string(buffer.size()));
  }
  return {TapeCode::ok, item.length, {}};
}

// The size must include the length words. With a capacity of 100 and 88 used, a file mark of 4
// fits, but a block of 5 bytes takes 13 and does not.
bool SimTape::fits(std::uint64_t bytes) const {
  return capacity_ == 0 || position_ - header_size + bytes <= capacity_;
}

bool SimTape::in_warning_zone() const {
  if (capacity_ == 0) return false;
  // A zone as large as the capacity or larger puts the point at 0, so the first record warns. With
  // capacity 1000 and zone 200 the point is 800: 800 bytes used do not warn, 801 do.
  std::uint64_t warning_point =
      capacity_ > early_warning_zone_ ? capacity_ - early_warning_zone_ : 0;
  return position_ - header_size > warning_point;
}

// As on a real tape, writing in the middle gives up everything recorded after that point.
TapeResult SimTape::cut_at_position() {
  if (image_end_ != position_ && ::ftruncate(fd_, static_cast<off_t>(position_)) != 0) {
    return system_failure(errno, "cutting " + path_);
  }
  image_end_ = position_;
  return {};
}

// Expects the image to end at position_, so that undoing a failed write removes only the new
// bytes. Position and end move once the whole record is down.
TapeResult SimTape::write_bytes(const std::uint8_t* data, std::size_t size,
                                std::string_view action) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(position_ + done));
    if (put <= 0) {
      // A write of 0 bytes counts as a full disk; otherwise the loop might never end. The errno is
      // saved before ftruncate can change it.
      int error = put < 0 ? errno : ENOSPC;
      // Keep the image whole: what was half written goes again.
      (void)::ftruncate(fd_, static_cast<off_t>(position_));
      return system_failure(error, std::string(action) + " on " + path_);
    }
    done += static_cast<std::size_t>(put);
  }
  position_ += size;
  image_end_ = position_;
  return {};
}

TapeResult SimTape::write_block(std::span<const std::uint8_t> block) {
  TapeResult result = start_writing();
  if (!result.ok()) return result;
  if (block.empty())
    return tape_failure(TapeCode::invalid_argument, "a block holds at least one byte");
  if (block.size() > max_block_size) {
    return tape_failure(TapeCode::block_too_large, std::to_string(block.size()) + " bytes");
  }
  const std::uint64_t record_size = block.size() + 8;
  // Tested before the cut, so a block that is refused for lack of room erases nothing.
  if (!fits(record_size)) {
    return tape_failure(TapeCode::end_of_medium,
                        "no room for a block of " + std::to_string(block.size()) + " bytes");
  }
  result = cut_at_position();
  if (!result.ok()) return result;
  // Built in one buffer so that length, data and trailer go out together. For 300 data bytes the
  // record has 308, with the trailer at offset 304.
  std::vector<std::uint8_t> record(record_size);
  put_le(record.data(), block.size(), 4);
  std::copy(block.begin(), block.end(), record.begin() + 4);
  put_le(record.data() + 4 + block.size(), block.size(), 4);
  result = write_bytes(record.data(), record.size(), "writing a block");
  if (!result.ok()) return result;
  if (block_number_ >= 0) ++block_number_;
  result.count = block.size();
  if (in_warning_zone()) result.code = TapeCode::early_warning;
  return result;
}

TapeResult SimTape::write_file_marks(std::uint32_t count) {
  TapeResult result = start_writing();
  // A count of 0 still passes the checks but returns before the cut, so nothing behind the
  // position is lost.
  if (!result.ok() || count == 0) return result;
  result = cut_at_position();
  if (!result.ok()) return result;
  for (std::uint32_t written = 0; written < count; ++written) {
    if (!fits(sizeof file_mark_bytes)) {
      // The count tells how many marks did get written: with 10 bytes of room and 3 marks asked
      // for, two are written and the answer is end_of_medium with 2.
      return tape_failure(TapeCode::end_of_medium, "no room for a file mark", written);
    }
    result = write_bytes(file_mark_bytes, sizeof file_mark_bytes, "writing a file mark");
    if (!result.ok()) {
      result.count = written;
      return result;
    }
    if (file_number_ >= 0) ++file_number_;
    block_number_ = 0;
  }
  result.count = count;
  if (in_warning_zone()) result.code = TapeCode::early_warning;
  return result;
}

TapeResult SimTape::rewind() {
  TapeResult result = start(true);
  if (result.ok()) move_to_start();
  return result;
}

// Going over marks, blocks are crossed uncounted. Going over blocks, a mark ends the walk with the
// tape just behind it: on block, block, mark, block, asking for 3 blocks answers file_mark with a
// count of 2.
TapeResult SimTape::space_forward(std::uint64_t count, bool over_marks) {
  std::uint64_t passed = 0;
  while (passed < count) {
    Item item = item_after(position_);
    switch (item.kind) {
      case Item::Kind::none:
        return tape_failure(TapeCode::end_of_data, {}, passed);
      case Item::Kind::damaged:
      case Item::Kind::io_error:
        return item_failure(item, passed, true);
      case Item::Kind::file_mark:
        position_ = item.end;
        if (file_number_ >= 0) ++file_number_;
        block_number_ = 0;
        if (!over_marks) return tape_failure(TapeCode::file_mark, {}, passed);
        ++passed;
        break;
      case Item::Kind::block:
        position_ = item.end;
        if (block_number_ >= 0) ++block_number_;
        if (!over_marks) ++passed;
        break;
    }
  }
  return {TapeCode::ok, passed, {}};
}

// When going over blocks, a mark is crossed too and ends the walk, leaving the tape in front of
// it. The failures set in result end the loop, and the count is added at the end.
TapeResult SimTape::space_backward(std::uint64_t count, bool over_marks) {
  std::uint64_t passed = 0;
  TapeResult result;
  while (passed < count && result.ok()) {
    Item item = item_before(position_);
    switch (item.kind) {
      case Item::Kind::none:
        result = tape_failure(TapeCode::beginning_of_medium);
        break;
      case Item::Kind::damaged:
      case Item::Kind::io_error:
        return item_failure(item, passed, false);
      case Item::Kind::file_mark:
        position_ = item.begin;
        // The guard leaves both an unknown number, -1, and file 0 as they are.
        if (file_number_ > 0) --file_number_;
        // The blocks of the file now ending here are not counted.
        block_number_ = -1;
        if (over_marks) {
          ++passed;
        } else {
          result = tape_failure(TapeCode::file_mark);
        }
        break;
      case Item::Kind::block:
        position_ = item.begin;
        if (block_number_ > 0) --block_number_;
        if (!over_marks) ++passed;
        break;
    }
  }
  // At the beginning of the tape both numbers are known again, whatever was lost on the way.
  if (position_ == header_size) move_to_start();
  result.count = passed;
  return result;
}

TapeResult SimTape::space(std::int64_t count, bool over_marks) {
  TapeResult result = start(true);
  if (!result.ok() || count == 0) return result;
  if (count > 0) return space_forward(static_cast<std::uint64_t>(count), over_marks);
  // Negating as unsigned is defined even for INT64_MIN, whose size, 2 to the 63rd, does not fit an
  // int64_t. For -3 it gives 3.
  return space_backward(0 - static_cast<std::uint64_t>(count), over_marks);
}

TapeResult SimTape::space_file_marks(std::int64_t count) { return space(count, true); }

TapeResult SimTape::space_blocks(std::int64_t count) { return space(count, false); }

TapeResult SimTape::prepare(TapePreparation preparation) {
  // No tape is asked for here, or an unloaded drive could never be loaded again. Loading and
  // unloading both leave the position at the beginning.
  TapeResult result = start(false);
  if (!result.ok()) return result;
  loaded_ = preparation == TapePreparation::load;
  move_to_start();
  return result;
}

TapeResult SimTape::get_status(TapeStatus& status) {
  status = TapeStatus{};
  TapeResult result = start(true);
  if (!result.ok()) return result;
  status.online = true;
  status.at_beginning = position_ == header_size;
  // Found by looking at the image and not from the counters, so it also holds after backward
  // spacing. A damaged or unreadable record in front counts as no mark.
  status.after_file_mark = item_before(position_).kind == Item::Kind::file_mark;
  status.at_end_of_data = position_ >= image_end_;
  status.in_early_warning_zone = in_warning_zone();
  status.write_protected = write_protected_;
  status.file_number = file_number_;
  status.block_number = block_number_;
  return result;
}

TapeResult SimTape::get_drive_parameters(DriveParameters& parameters) {
  TapeResult result = start(false);
  if (!result.ok()) return result;
  parameters.variable_blocks = true;
  parameters.max_block_size = max_block_size;
  parameters.early_warning_zone = early_warning_zone_;
  return result;
}

TapeResult SimTape::get_media_parameters(MediaParameters& parameters) {
  TapeResult result = start(true);
  if (!result.ok()) return result;
  std::uint64_t used = position_ - header_size;
  parameters.block_size = 0;
  parameters.capacity = capacity_;
  // The use is limited to the capacity, so the unsigned subtraction cannot wrap. An unlimited tape
  // reports 0 for both values.
  parameters.remaining = capacity_ == 0 ? 0 : capacity_ - std::min(capacity_, used);
  parameters.write_protected = write_protected_;
  return result;
}

TapeResult SimTape::set_block_size(std::uint32_t block_size) {
  TapeResult result = start(true);
  // A size of 0 asks for variable blocks, which the image has anyway, so it is accepted with
  // nothing to change.
  if (!result.ok() || block_size == 0) return result;
  return tape_failure(TapeCode::invalid_argument, "a tape image holds variable blocks only");
}

}  // namespace platform
