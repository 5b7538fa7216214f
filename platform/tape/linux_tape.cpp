/*
 * Works a tape drive through its device node with read, write and two ioctls, and turns the
 * driver's errno values and status bits into TapeResult codes. Movement, file marks, loading and
 * the block size go through command, with space choosing the direction first; query fetches the
 * driver's status. When a transfer or a command fails, failure_after asks for that status to find
 * the tape condition behind the error. Only the descriptor and the mode change here: the position
 * on the tape is the driver's, so nothing is counted along.
 */
#include "platform/tape/linux_tape.h"

#include <fcntl.h>
#include <linux/mtio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace platform {

LinuxTape::LinuxTape(std::string device_path) : path_(std::move(device_path)) {}

// The result of this close is lost, so a caller that must know whether closing failed has to call
// close itself first; the second call then does nothing.
LinuxTape::~LinuxTape() { close(); }

TapeResult LinuxTape::open(TapeMode mode) {
  if (fd_ >= 0) return tape_failure(TapeCode::invalid_argument, "already open");
  // O_NONBLOCK lets a drive without a tape open, so that its status can say
  // so; it is cleared at once, so reads and writes wait for the drive.
  int fd =
      ::open(path_.c_str(), (mode == TapeMode::read ? O_RDONLY : O_RDWR) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return system_failure(errno, "opening " + path_);
  // The argument is built before the lambda runs, so errno is read before ::close can change it.
  // Until fd_ is set at the end, a failed open leaves the object closed.
  auto fail = [fd](TapeResult result) {
    ::close(fd);
    return result;
  };
  mtget state{};
  if (::ioctl(fd, MTIOCGET, &state) != 0) {
    // Kept in a variable because errno is needed for the test and again for the message.
    int error = errno;
    if (error == ENOTTY || error == EINVAL) {
      return fail(tape_failure(TapeCode::not_a_tape, path_ + " is not a tape drive"));
    }
    return fail(system_failure(error, "asking the status of " + path_));
  }
  // F_SETFL replaces the status flags, so the present ones are read first and only O_NONBLOCK is
  // taken out.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return fail(system_failure(errno, "setting up " + path_));
  }
  fd_ = fd;
  mode_ = mode;
  return {};
}

TapeResult LinuxTape::close() {
  if (fd_ < 0) return {};
  int fd = fd_;
  // Forgotten before the call, since Linux gives the descriptor up even when close reports an
  // error; a second try could close a number already in use elsewhere.
  fd_ = -1;
  if (::close(fd) != 0) return system_failure(errno, "closing " + path_);
  return {};
}

TapeResult LinuxTape::query(mtget& state) {
  if (fd_ < 0) return tape_failure(TapeCode::not_open, path_);
  if (::ioctl(fd_, MTIOCGET, &state) != 0)
    return system_failure(errno, "asking the status of " + path_);
  return {};
}

// The caller passes errno by value because the ioctl here may overwrite it. An EIO without a known
// status bit, or whose status cannot be read, ends as a plain system failure.
TapeResult LinuxTape::failure_after(int error, std::string_view action) {
  // The driver answers EIO for most conditions met on the tape; its status
  // tells which one it was.
  mtget state{};
  if (error == EIO && ::ioctl(fd_, MTIOCGET, &state) == 0) {
    // The first bit that matches wins: a status with both the end-of-data and the file-mark bit
    // answers end_of_data.
    if (GMT_EOD(state.mt_gstat)) return tape_failure(TapeCode::end_of_data);
    if (GMT_EOT(state.mt_gstat)) return tape_failure(TapeCode::end_of_medium);
    if (GMT_EOF(state.mt_gstat)) return tape_failure(TapeCode::file_mark);
    if (GMT_BOT(state.mt_gstat)) return tape_failure(TapeCode::beginning_of_medium);
  }
  if (error == EACCES) return tape_failure(TapeCode::write_protected, path_);
  return system_failure(error, std::string(action) + " on " + path_);
}

TapeResult LinuxTape::command(short operation, std::int64_t count, std::string_view action) {
  if (fd_ < 0) return tape_failure(TapeCode::not_open, path_);
  // mt_count is an int, so a larger count has to be refused here before the cast would change it.
  if (count < 0 || count > INT_MAX)
    return tape_failure(TapeCode::invalid_argument, "count out of range");
  mtop request{};
  request.mt_op = operation;
  request.mt_count = static_cast<int>(count);
  if (::ioctl(fd_, MTIOCTOP, &request) != 0) return failure_after(errno, action);
  return {TapeCode::ok, static_cast<std::size_t>(count), {}};
}

TapeResult LinuxTape::space(short forward, short backward, std::int64_t count,
                            std::string_view action) {
  // A count of 0 moves nothing but still goes to the driver, so a closed drive answers not_open
  // here as well.
  if (count == 0) return command(MTNOP, 1, action);
  if (count > 0) return command(forward, count, action);
  // INT64_MIN has no positive counterpart, so it must be caught before the negation. Any other
  // negative count turns into a backward one: -5 becomes 5 with the backward operation.
  if (count == INT64_MIN) return tape_failure(TapeCode::invalid_argument, "count out of range");
  return command(backward, -count, action);
}

TapeResult LinuxTape::read_block(std::span<std::uint8_t> buffer) {
  if (fd_ < 0) return tape_failure(TapeCode::not_open, path_);
  // A read of 0 bytes would look like a file mark.
  if (buffer.empty()) return tape_failure(TapeCode::invalid_argument, "no room for a block");
  ssize_t got = ::read(fd_, buffer.data(), buffer.size());
  if (got > 0) return {TapeCode::ok, static_cast<std::size_t>(got), {}};
  if (got == 0) {
    // A file mark and the end of the recorded data both read as 0 bytes.
    mtget state{};
    TapeResult result = query(state);
    if (!result.ok()) return result;
    // Both answers are failures by code, though neither is an I/O error; without the end-of-data
    // bit the empty read counts as a file mark.
    return tape_failure(GMT_EOD(state.mt_gstat) ? TapeCode::end_of_data : TapeCode::file_mark);
  }
  int error = errno;
  if (error == ENOMEM) {
    // In variable-block mode the driver skips a block longer than the read.
    return tape_failure(TapeCode::block_too_large, "a block longer than the buffer of " +
                                                       std::to_string(buffer.size()) + " bytes");
  }
  return failure_after(error, "reading");
}

TapeResult LinuxTape::write_block(std::span<const std::uint8_t> block) {
  if (fd_ < 0) return tape_failure(TapeCode::not_open, path_);
  if (mode_ == TapeMode::read) return tape_failure(TapeCode::read_only, path_);
  if (block.empty())
    return tape_failure(TapeCode::invalid_argument, "a block holds at least one byte");
  ssize_t put = ::write(fd_, block.data(), block.size());
  if (put < 0) return failure_after(errno, "writing a block");
  // A short write means the tape ran out inside the block. With 32768 of 65536 bytes taken, the
  // answer is end_of_medium with a count of 32768.
  if (static_cast<std::size_t>(put) < block.size()) {
    return tape_failure(
        TapeCode::end_of_medium,
        std::to_string(put) + " of " + std::to_string(block.size()) + " bytes written",
        static_cast<std::size_t>(put));
  }
  // The driver finishes the write that reaches the early-warning point and
  // only flags it in its status.
  mtget state{};
  TapeResult result = query(state);
  // The block is already written, so the count is set even when the status query failed.
  // early_warning also means written: the caller must not send the block again.
  result.count = block.size();
  if (result.ok() && GMT_EOT(state.mt_gstat)) result.code = TapeCode::early_warning;
  return result;
}

TapeResult LinuxTape::write_file_marks(std::uint32_t count) {
  // mode_ keeps its value after a close, so it counts only while open; a closed drive goes on to
  // command, which answers not_open.
  if (fd_ >= 0 && mode_ == TapeMode::read) return tape_failure(TapeCode::read_only, path_);
  if (count == 0) return command(MTNOP, 1, "writing file marks");
  return command(MTWEOF, count, "writing file marks");
}

TapeResult LinuxTape::rewind() { return command(MTREW, 1, "rewinding"); }

TapeResult LinuxTape::space_file_marks(std::int64_t count) {
  return space(MTFSF, MTBSF, count, "spacing over file marks");
}

TapeResult LinuxTape::space_blocks(std::int64_t count) {
  return space(MTFSR, MTBSR, count, "spacing over blocks");
}

TapeResult LinuxTape::prepare(TapePreparation preparation) {
  if (preparation == TapePreparation::load) return command(MTLOAD, 1, "loading");
  return command(MTUNLOAD, 1, "unloading");
}

TapeResult LinuxTape::get_status(TapeStatus& status) {
  // Cleared first, so that a failed query leaves defaults and not the values of an earlier call.
  status = TapeStatus{};
  mtget state{};
  TapeResult result = query(state);
  if (!result.ok()) return result;
  const long flags = state.mt_gstat;
  status.online = GMT_ONLINE(flags) != 0;
  status.at_beginning = GMT_BOT(flags) != 0;
  status.after_file_mark = GMT_EOF(flags) != 0;
  status.at_end_of_data = GMT_EOD(flags) != 0;
  status.in_early_warning_zone = GMT_EOT(flags) != 0;
  status.write_protected = GMT_WR_PROT(flags) != 0;
  status.file_number = state.mt_fileno;
  status.block_number = state.mt_blkno;
  // An open door is tested before the online flag, so a missing tape answers no_medium and not the
  // vaguer not_ready. In both cases the fields above are already filled in.
  if (GMT_DR_OPEN(flags)) return tape_failure(TapeCode::no_medium, path_);
  if (!status.online) return tape_failure(TapeCode::not_ready, path_);
  return result;
}

TapeResult LinuxTape::get_drive_parameters(DriveParameters& parameters) {
  mtget state{};
  TapeResult result = query(state);
  if (!result.ok()) return result;
  // The st driver runs every drive in variable-block mode on request; a drive
  // that cannot do it refuses set_block_size(0).
  parameters = DriveParameters{};
  parameters.variable_blocks = true;
  return result;
}

TapeResult LinuxTape::get_media_parameters(MediaParameters& parameters) {
  mtget state{};
  TapeResult result = query(state);
  if (!result.ok()) return result;
  parameters = MediaParameters{};
  // The register holds the density code beside the block size, so the size is masked out:
  // 0x47000200 gives 0x200, a block of 512 bytes. A size of 0 stands for variable blocks.
  parameters.block_size =
      static_cast<std::uint32_t>((state.mt_dsreg & MT_ST_BLKSIZE_MASK) >> MT_ST_BLKSIZE_SHIFT);
  parameters.write_protected = GMT_WR_PROT(state.mt_gstat) != 0;
  return result;
}

// A size of 0 asks for variable-block mode; one above INT_MAX is refused by command.
TapeResult LinuxTape::set_block_size(std::uint32_t block_size) {
  return command(MTSETBLK, block_size, "setting the block size");
}

}  // namespace platform
