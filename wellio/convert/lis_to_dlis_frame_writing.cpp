#include "wellio/convert/lis_to_dlis_frame_writing.h"

#include <filesystem>
#include <limits>
#include <string>
#include <system_error>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/lis_to_dlis_frames.h"
#include "wellio/convert/lis_transients.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_writing.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;

constexpr int32_t kMostErrorsInARow = 1000;
constexpr int32_t kMostErrors = 20000;
// A condition handler's answer that lets the signal go on to the next one.
constexpr int32_t kPassSignalOn = 7;

// The first frame type's index value as the log shows it.
std::string index_line(std::string_view lead) {
  const LisToDlisFrames& frames = lis_to_dlis_frames();
  const double index = frames.types.empty() ? 0.0 : frames.types.front().index;
  TextBuffer<20> text;
  int32_t ignored = 0;
  DTOC(text.text_arg(), index, ignored);
  return std::string(lead) + std::string(text.trimmed()) + " " +
         std::string(frames.indexUnits.trimmed());
}

// The DLIS frames of one LIS frame, in every output frame type; false when
// one could not be written.
bool write_dlis_frames(int64_t& written) {
  LisToDlisFrames& frames = lis_to_dlis_frames();
  const int32_t output = converter_state().outputLu;
  bool all = true;
  for (LisToDlisFrameType& type : frames.types) {
    const double last = type.index;
    for (int32_t j = 1; j <= type.multiplier; ++j) {
      type.index = last - (type.multiplier - j) * type.spacing;
      int32_t status = 0;
      FMWRIT(output, type.ftid, status);
      if (is_failure(status)) all = false;
      if (type.multiplier > 1) LDADVB(type.firstSlot, type.lastSlot, type.multiplier);
      ++written;
    }
  }
  return all;
}

// The bytes the input holds: a disk file's size; a tape's are not known.
int64_t input_bytes() {
  const std::string name(converter_state().inputName.trimmed());
  std::error_code error;
  if (!std::filesystem::is_regular_file(name, error)) return std::numeric_limits<int64_t>::max();
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  return error ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(size);
}

// The handler of FRAME SIZE ERROR while LDWRIT reads: the reader signals
// it for a record that ends inside a frame and still delivers the record's
// whole frames, so the read itself succeeds. Noted, then passed on.
int32_t note_frame_size_error(const PackedArgs&, int32_t&, std::string_view, std::string_view,
                              const ArgWords&) {
  ++converter_state().lisFrameSizeErrors;
  return kPassSignalOn;
}

// A frame-data read that failed or left bytes unread: logged and counted
// for the run.
void log_read_error(int32_t code) {
  log_line(std::string(texts::kErrorReadingRecord) + std::to_string(code));
  ++converter_state().lisFrameReadErrors;
}

// Notes the frame size errors while it lives.
class FrameSizeErrorWatch {
 public:
  FrameSizeErrorWatch() {
    int32_t ignored = 0;
    ADDHDW(frame_codes::kFrameSizeError, note_frame_size_error, 0, ignored);
  }
  ~FrameSizeErrorWatch() {
    int32_t ignored = 0;
    DELHDW(frame_codes::kFrameSizeError, note_frame_size_error, 0, ignored);
  }
  FrameSizeErrorWatch(const FrameSizeErrorWatch&) = delete;
  FrameSizeErrorWatch& operator=(const FrameSizeErrorWatch&) = delete;
};

}  // namespace

void LDWRIT(int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  console_line(texts::kWritingDlisFrames);
  status = provide_channel_buffers(input_bytes());
  if (status != 0) return;
  const FrameSizeErrorWatch watch;
  int64_t written = 0;
  int32_t errors_in_a_row = 0;
  int32_t errors = 0;
  bool write_failed = false;
  for (;;) {
    int32_t ftid = 0;
    int32_t frame_number = 0;
    int32_t read = 0;
    const int32_t size_errors = state.lisFrameSizeErrors;
    NXTFRM(state.inputLu, ftid, frame_number, read);
    if (state.lisStopRequest.load(std::memory_order_relaxed) == 1) {
      read = record_io_codes::kEndOfStorageSet;
    }
    if (!is_failure(read)) {
      if (state.lisFrameSizeErrors != size_errors) log_read_error(frame_codes::kFrameSizeError);
      if (frame_number == 1) log_line(index_line(texts::kStartingIndexValue));
      errors_in_a_row = 0;
      if (!write_dlis_frames(written)) write_failed = true;
      continue;
    }
    if (read == frame_codes::kEflrMet) {
      int32_t ignored = 0;
      LDTRFD(ignored);
      continue;
    }
    if (read == record_layer_codes::kCannotDecryptRecord || read == frame_codes::kNonFrameIflr) {
      continue;
    }
    if (read == record_io_codes::kEndOfStorageSet || read == frame_codes::kEndOfFile ||
        read == frame_codes::kFrameNotFound) {
      status = codes::kEndOfStorageSet;
      break;
    }
    log_read_error(read);
    ++errors_in_a_row;
    ++errors;
    if (errors_in_a_row > kMostErrorsInARow || errors > kMostErrors) {
      // Mended: giving up is a failure of the file's frames (the design
      // returned 0, which passed for a file converted).
      status = codes::kCannotReadFrames;
      break;
    }
  }
  log_line(index_line(texts::kEndingIndexValue));
  log_line(std::string(texts::kTotalFramesWritten) + std::to_string(written));
  for (const LisToDlisFrameType& type : lis_to_dlis_frames().types) {
    int32_t ended = 0;
    FMPEOD(state.outputLu, type.ftid, ended);
    if (is_failure(ended)) write_failed = true;
  }
  // Mended: a frame or end-of-data record that could not be written fails
  // the file (the design did not look at either status).
  if (write_failed) status = codes::kFrameWritingError;
}

}  // namespace wellio
