#pragma once
// One interface for a variable-block tape drive.
//
// The programs and libraries handle tapes the way a tape driver of the
// operating system they were first written for answers: open a drive, load
// it, ask its status until it stops reporting a changed medium or a bus reset,
// switch it to variable blocks, then move whole blocks, file marks and
// positions. Every call here answers with a plain TapeResult (a code, a count
// and a text); nothing throws across this interface.
//
// Two devices implement it: LinuxTape (a real drive through the st driver)
// and SimTape (a tape image in a file, for tests and for users without a
// drive). open_tape_device (tape_names.h) picks one by the tape's name.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

enum class TapeCode {
  ok,
  // Done, and the tape now stands inside its end-of-medium warning zone: the
  // writer should finish what it is writing (trailers, file marks) soon.
  early_warning,
  // A read, or a spacing over blocks, met a file mark and passed it.
  file_mark,
  // Nothing is recorded beyond this point (a blank tape, or after the last
  // record written).
  end_of_data,
  // The physical end of the tape: a write was refused because nothing more
  // fits, or a read ran off the end of the medium.
  end_of_medium,
  // Backward spacing reached the beginning of the tape.
  beginning_of_medium,
  // One-time answers of a drive whose medium was changed or whose bus was
  // reset; the caller asks again (see ask_until_settled).
  media_changed,
  bus_reset,
  no_medium,
  not_ready,
  // Another user holds the drive (drives are opened without sharing).
  busy,
  write_protected,
  // A write on a drive opened for reading only.
  read_only,
  // Reading: the block is longer than the caller's buffer; the block is
  // passed over and nothing is delivered. Writing: longer than the drive takes.
  block_too_large,
  invalid_argument,
  not_open,
  no_device,
  not_a_tape,
  // A tape image whose bytes do not follow its format; see sim_tape.h.
  damaged_image,
  device_error,
};

// A short lower-case name of the code, e.g. "media changed".
std::string_view tape_code_name(TapeCode code);

struct TapeResult {
  TapeCode code = TapeCode::ok;
  // Bytes read or written, file marks written, or blocks / file marks spaced
  // over. After a failed spacing: how many were passed when the device can
  // tell, else 0.
  std::size_t count = 0;
  // Empty for ok; otherwise what happened, for messages.
  std::string text;

  // True when the operation was done (ok or early_warning).
  bool ok() const { return code == TapeCode::ok || code == TapeCode::early_warning; }
};

// A failed result whose text is the code's name, followed by ": " and the
// detail when there is one.
TapeResult tape_failure(TapeCode code, std::string_view detail = {}, std::size_t count = 0);

// A failed result for a system call that set errno `error`: the code that the
// error number means for a tape (no space: end of medium; no medium; busy;
// read-only file system: write protected; no such device), else device_error.
// The text names the action and gives the system's text.
TapeResult system_failure(int error, std::string_view action);

enum class TapeMode { read, read_write };

enum class TapePreparation { load, unload };

struct TapeStatus {
  bool online = false;
  bool at_beginning = false;
  bool after_file_mark = false;
  bool at_end_of_data = false;
  bool in_early_warning_zone = false;
  bool write_protected = false;
  // File marks passed since the beginning of the tape, and blocks passed
  // since the last file mark; -1 when the drive does not know.
  std::int64_t file_number = -1;
  std::int64_t block_number = -1;
};

struct DriveParameters {
  bool variable_blocks = false;
  // Largest block the drive reads or writes; 0 when the drive does not say.
  std::uint32_t max_block_size = 0;
  // Bytes before the physical end at which writes start answering
  // early_warning; 0 when unknown or none.
  std::uint64_t early_warning_zone = 0;
};

struct MediaParameters {
  // 0 for variable blocks.
  std::uint32_t block_size = 0;
  // Bytes the medium holds and bytes left from the current position; 0 when
  // unknown (or, for a capacity, unlimited).
  std::uint64_t capacity = 0;
  std::uint64_t remaining = 0;
  bool write_protected = false;
};

class TapeDevice {
 public:
  virtual ~TapeDevice() = default;

  // Opens the drive without sharing. A drive without a tape opens; its status
  // then answers no_medium.
  virtual TapeResult open(TapeMode mode) = 0;
  // Closes; harmless when not open. The destructor closes too.
  virtual TapeResult close() = 0;
  virtual bool is_open() const = 0;
  // The device path or image path behind the device.
  virtual const std::string& path() const = 0;

  // Reads the next block: ok with count = its length, or file_mark,
  // end_of_data, end_of_medium, block_too_large or an error.
  virtual TapeResult read_block(std::span<std::uint8_t> buffer) = 0;
  // Writes one block (at least one byte). Everything that followed the
  // position on the tape is lost, as on a real tape. end_of_medium means the
  // block was not written; early_warning means it was.
  virtual TapeResult write_block(std::span<const std::uint8_t> block) = 0;
  // Writes `count` file marks; count = marks written.
  virtual TapeResult write_file_marks(std::uint32_t count) = 0;

  virtual TapeResult rewind() = 0;
  // Positive counts move forward and stop just past the last mark passed;
  // negative counts move backward and stop just before it (on the side
  // nearer the beginning). Forward spacing that reaches the end of the data
  // answers end_of_data, backward spacing that reaches the beginning answers
  // beginning_of_medium.
  virtual TapeResult space_file_marks(std::int64_t count) = 0;
  // Spaces over blocks, forward or backward; a file mark in the way is
  // passed and ends the spacing with file_mark.
  virtual TapeResult space_blocks(std::int64_t count) = 0;

  // Load positions the tape at its beginning; unload rewinds and takes the
  // tape out, after which the drive answers no_medium until the next load.
  virtual TapeResult prepare(TapePreparation preparation) = 0;

  virtual TapeResult get_status(TapeStatus& status) = 0;
  virtual TapeResult get_drive_parameters(DriveParameters& parameters) = 0;
  virtual TapeResult get_media_parameters(MediaParameters& parameters) = 0;
  // 0 selects variable blocks.
  virtual TapeResult set_block_size(std::uint32_t block_size) = 0;
};

inline bool is_attention(TapeCode code) {
  return code == TapeCode::media_changed || code == TapeCode::bus_reset;
}

// Asks `query` (a call answering a TapeResult) again while it answers media
// changed or bus reset, at most `max_calls` calls in all, and gives the last
// answer. A drive that never settles is thus given up on instead of waited for
// without end.
template <class Query>
TapeResult ask_until_settled(int max_calls, Query&& query) {
  TapeResult result = query();
  for (int calls = 1; calls < max_calls && is_attention(result.code); ++calls) {
    result = query();
  }
  return result;
}

}  // namespace platform
