#include "wellio/convert/lis_frame_writing.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "wellio/convert/channel_buffers.h"
#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/reader_error_watch.h"
#include "wellio/convert/frame_alignment.h"
#include "wellio/convert/frame_selection.h"
#include "wellio/convert/static_tables.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/number_text.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/frames/frame_writing.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/record_addresses.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_clearing.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace flags = frame_type_flags;

// The DLIS record type of MESSAGE and COMMENT sets.
constexpr int32_t kScriptRecordType = 6;
// Failures in a row a pass puts up with: the eleventh ends it.
constexpr int32_t kMostFailuresInARow = 10;

std::string integer_text(int32_t value) {
  TextBuffer<12> text;
  int32_t ignored = 0;
  ITOC(text.text_arg(), value, ignored);
  return std::string(text.trimmed());
}

std::string double_text(double value) {
  TextBuffer<32> text;
  int32_t ignored = 0;
  DTOC(text.text_arg(), value, ignored);
  return std::string(text.trimmed());
}

std::string right_justified(int32_t value, int width) {
  char text[24];
  std::snprintf(text, sizeof text, "%*d", width, value);
  return text;
}

// A line of the pass's log: one blank, then the text.
void pass_log(const std::string& text) { log_line(" " + text); }

// What one call of the reading step came to.
enum class Read { kOn, kPassEnds };

// The state of one pass.
class FramePass {
 public:
  FramePass(ConverterState& state, int32_t& status)
      : state_(state),
        pass_(state.pass),
        sets_(state.inputContext, status),
        scripts_(state.inputContext, status) {
    status = 0;
  }

  int32_t run();

 private:
  FrameTypeEntry& entry(int32_t f) { return state_.frameTypes[f - 1]; }
  int32_t count() const { return std::clamp(pass_.count, 0, codes::kMostFrameTypes); }
  template <class Visit>
  void for_each_frame_type(Visit visit) {
    for (int32_t k = 0; k < count(); ++k) {
      const int32_t f = pass_.entries[k];
      if (f >= 1 && f <= codes::kMostFrameTypes) visit(f);
    }
  }

  void start();
  // One output step; false when every frame type is finished.
  bool take_samples();
  void take_samples_of(int32_t f);
  void next_frame_of(int32_t f, int32_t ratio);
  bool write_frame();
  Read read_record();
  void set_met();
  void end_of_data_met();
  void everything_ends();
  void finish(int32_t f);
  void end();

  ConverterState& state_;
  PassPlan& pass_;
  ScratchBlock sets_;
  ScratchBlock scripts_;
  int32_t primary_ = 0;
  bool final_ = true;
  bool endOfStorageSet_ = false;
  bool firstLisFrame_ = true;
  int32_t queueFailures_ = 0;
  int32_t readFailures_ = 0;
  int32_t steps_ = 0;
  int32_t ending_ = 0;  // the status that ends the pass (-2, -7, -18, or DLSCAN's)
  double currentIndex_ = 0.0;
  std::string units_;
  std::array<int32_t, codes::kMostFrameTypes + 1> pending_{};
};

void FramePass::start() {
  pass_.entries[0] = std::abs(pass_.entries[0]);
  primary_ = pass_.entries[0];
  final_ = !(state_.repeatPassesRefused != 0 || state_.frameTypeCount > pass_.count);
  currentIndex_ = state_.outputIndex - pass_.spacing;
  const FrameTypeEntry& primary = entry(primary_);
  const std::string_view units = primary.indexUnits.trimmed();
  units_ = units == texts::kAsStored ? std::string() : std::string(units);
  for_each_frame_type([&](int32_t f) {
    int32_t ignored = 0;
    if (pass_.count > 1) FDFILT(state_.inputLu, entry(f).ftid, 1, ignored);
    entry(f).endOfData = 0;
    pending_[static_cast<std::size_t>(f)] = 0;
  });
  const std::string start = primary.indexTypeCode != 0 ? double_text(state_.outputIndex)
                                                       : integer_text(primary.readFrameNumber);
  pass_log(std::string(texts::kStartingIndex) + start + " (" + units_ + ")");
  console_line(texts::kWritingFrames);
}

int32_t FramePass::run() {
  if (pass_.count < 1) return 0;
  const int32_t primary = std::abs(pass_.entries[0]);
  if (primary < 1 || primary > codes::kMostFrameTypes) return 0;
  start();
  while (ending_ == 0) {
    ++steps_;
    // A pass of one frame type has its first frame loaded already.
    if (!(steps_ == 1 && pass_.singleFrameType != 0)) {
      if (!take_samples()) break;
      if (ending_ != 0) break;
    }
    if (!write_frame()) break;
  }
  end();
  return ending_ != 0 ? ending_ : 0;
}

bool FramePass::take_samples() {
  bool any = false;
  for_each_frame_type([&](int32_t f) {
    if (ending_ != 0 || (entry(f).flags & flags::kFinished) != 0) return;
    take_samples_of(f);
    if ((entry(f).flags & flags::kFinished) == 0) any = true;
  });
  return any || ending_ != 0;
}

// The frame type's samples for this output step: the ratio R of them, one
// for a slower frame type (read every R steps).
void FramePass::take_samples_of(int32_t f) {
  FrameTypeEntry& e = entry(f);
  int32_t& pending = pending_[static_cast<std::size_t>(f)];
  if (e.endOfData != 0 && pending == 0 && e.phase == 0) {
    finish(f);
    return;
  }
  if (steps_ < e.leadFrame) return;
  int32_t ratio = std::max(e.sampleCount, 1);
  if ((e.flags & flags::kCoarser) != 0) {
    e.leadFrame = steps_ + ratio;
    ratio = 1;
  }
  int32_t ignored = 0;
  while (e.phase < ratio && ending_ == 0) {
    if (e.endOfData != 0 && pending == 0 && e.phase == 0) {
      finish(f);
      return;
    }
    if (e.placedFrameNumber < e.readFrameNumber) {
      // Frames missing in the input take the values of the frame after
      // the gap.
      ++e.placedFrameNumber;
      ++e.phase;
      if (ratio > 1) {
        DLBFWD(f, ignored);
        DLBADV(f, ignored);
      }
    } else if (pending > 0) {
      next_frame_of(f, ratio);
    } else if (e.endOfData != 0) {
      ++e.placedFrameNumber;
      ++e.phase;
      e.readFrameNumber = e.placedFrameNumber;
      if (ratio > 1) DLBADV(f, ignored);
      DLBCLR(f, 0, ignored);
    } else {
      while (pending == 0 && e.endOfData == 0 && ending_ == 0) {
        if (read_record() == Read::kPassEnds) return;
      }
    }
  }
  if (e.phase >= ratio) e.phase = 0;
}

// Takes the next queued frame of the frame type into its current sample.
void FramePass::next_frame_of(int32_t f, int32_t ratio) {
  FrameTypeEntry& e = entry(f);
  int32_t ignored = 0;
  // A frame older than expected overwrites the current sample uncounted.
  if (e.placedFrameNumber <= e.readFrameNumber) {
    ++e.placedFrameNumber;
    ++e.phase;
    if (ratio > 1) DLBADV(f, ignored);
  }
  int32_t number = 0;
  int32_t status = 0;
  FMNEXT(state_.inputLu, e.ftid, number, status);
  --pending_[static_cast<std::size_t>(f)];
  if (is_failure(status)) {
    // The record is skipped: a frame it could not hold whole (a record
    // too short for its frame) has moved some of its values, and the
    // sample would mix them with the last frame's. It reads absent.
    DLBCLR(f, 0, ignored);
    ++e.readFrameNumber;
    log_frame_queue_error(e.ftid, status);
    if (++queueFailures_ > kMostFailuresInARow) ending_ = codes::kErrorReadingFrameQueue;
    return;
  }
  DLBCPY(f, ignored);
  queueFailures_ = 0;
  e.readFrameNumber = number;
  // A frame older than the one expected (numbers that run back, as when a
  // damaged file header lets the next logical file's frames read as more
  // of this one) replaces a sample already taken: the run lost a frame.
  if (number < e.placedFrameNumber) ++state_.dlisFrameReadErrors;
  if (number != e.placedFrameNumber) {
    pass_log(std::string(texts::kFoundFrame) + integer_text(e.ftid) + std::string(texts::kFoundPart) +
             integer_text(number) + std::string(texts::kExpectingPart) +
             integer_text(e.placedFrameNumber));
  }
}

bool FramePass::write_frame() {
  FrameTypeEntry& primary = entry(primary_);
  if (primary.spacingClass != spacing_classes::kNone) {
    currentIndex_ += pass_.spacing;
    primary.indexValue = currentIndex_;
  }
  int32_t status = 0;
  if (pass_.regularIndex != 0 && firstLisFrame_) {
    FMPDPI(state_.outputLu, pass_.outputFtid, units_, primary.indexValue, status);
  }
  FMWRIT(state_.outputLu, pass_.outputFtid, status);
  if (is_failure(status)) {
    pass_log(std::string(texts::kFrameWriteError) + right_justified(status, 12));
    ending_ = codes::kErrorWritingLisFrame;
    return false;
  }
  firstLisFrame_ = false;
  ++state_.lisFramesWritten;
  return true;
}

// Reads one record of the input and notes what it brings.
Read FramePass::read_record() {
  int32_t ftid = 0;
  int32_t s = 0;
  {
    const ReadingInput reading;
    FMREAD(state_.inputLu, ftid, s);
  }
  if (state_.dlisStopRequest.load(std::memory_order_relaxed) != 0) s = record_io_codes::kEndOfStorageSet;
  if (!is_failure(s)) {
    readFailures_ = 0;
    int32_t ignored = 0;
    const int32_t f = DLFTIX(ftid, ignored);
    if (f > 0) ++pending_[static_cast<std::size_t>(f)];
    return Read::kOn;
  }
  if (s == frame_codes::kEndOfFile || s == record_io_codes::kEndOfStorageSet) {
    everything_ends();
    final_ = false;
    if (s == record_io_codes::kEndOfStorageSet) endOfStorageSet_ = true;
    return Read::kOn;
  }
  if (s == memory_codes::kInsufficientMemory) {
    everything_ends();
    // -7, which the programs name "Excess Frame Types".
    ending_ = codes::kExcessFrameTypes;
    return Read::kPassEnds;
  }
  const bool known = s == record_layer_codes::kCannotDecryptRecord ||
                     s == frame_codes::kNonFrameIflr || s == frame_codes::kEflrMet ||
                     s == frame_codes::kEndOfData || s == frame_codes::kUnidentifiedFrameRecord ||
                     s == frame_codes::kUpdateMet;
  if (!known) {
    // Mended: a failing read the pass does not expect (a record whose
    // rest is missing) was passed over unsaid; it is logged and fails the
    // run. Repeating at one place, it kept the design reading for ever; it
    // ends the pass as a failing frame queue does.
    pass_log(std::string(texts::kFrameRecordReadError) + integer_text(s));
    ++state_.dlisFrameReadErrors;
    if (++readFailures_ > kMostFailuresInARow) {
      ending_ = codes::kErrorReadingFrameQueue;
      return Read::kPassEnds;
    }
    return Read::kOn;
  }
  readFailures_ = 0;
  int32_t ignored = 0;
  if (s == frame_codes::kEflrMet) {
    set_met();
  } else if (s == frame_codes::kEndOfData) {
    end_of_data_met();
  } else if (s == frame_codes::kUnidentifiedFrameRecord) {
    if (final_) {
      final_ = false;
      if (state_.repeatPassesRefused == 0) state_.furtherPassNeeded = 1;
      GETLRA(state_.inputLu, state_.firstFrameAddress, ignored);
    }
  } else if (s == frame_codes::kUpdateMet) {
    CPYCXT(state_.inputContext, sets_.block(), ignored);
    {
      const ReadingInput reading;
      RDGDB(sets_.block(), state_.inputLu, ignored);
    }
  }
  return Read::kOn;
}

// A set among the frames: into the store in the final pass; MESSAGE and
// COMMENT sets become LIS comments in every pass, and leave the store again
// when the pass is not the final one over these records.
void FramePass::set_met() {
  int32_t ignored = 0;
  int32_t type = 0;
  int32_t explicit_flag = 0;
  LUGLRT(state_.inputLu, type, explicit_flag, ignored);
  const bool script = explicit_flag != 0 && type == kScriptRecordType;
  if (!final_ && !script) return;
  const int32_t block = script ? scripts_.block() : sets_.block();
  CPYCXT(state_.inputContext, block, ignored);
  int32_t read = 0;
  {
    const ReadingInput reading;
    RDGDB(block, state_.inputLu, read);
  }
  // A set the store did not take leaves the block on another set, which
  // must be neither written nor removed.
  if (!script || is_failure(read)) return;
  DLTRN1(block, ignored);
  if (!final_) CLRSET(block, ignored);
}

// An end-of-data record of frame data ends its frame type's frames.
void FramePass::end_of_data_met() {
  const int32_t f = frame_type_ended_here();
  if (f > 0) entry(f).endOfData = 1;
}

void FramePass::everything_ends() {
  for_each_frame_type([&](int32_t f) { entry(f).endOfData = 1; });
}

void FramePass::finish(int32_t f) {
  int32_t ignored = 0;
  DLBCLR(f, 1, ignored);
  entry(f).flags |= flags::kFinished;
}

void FramePass::end() {
  if (ending_ == 0 && final_) {
    // On to the next pass's start: -19 at the end of the storage set (and
    // -5 when the unit keeps failing).
    int32_t scanned = 0;
    DLSCAN(scanned);
    if (scanned < 0) ending_ = scanned;
  }
  pass_log(std::string(texts::kEndingIndex) + double_text(entry(primary_).indexValue) + " (" +
           units_ + ")");
  if (ending_ == 0) pass_log(std::string(texts::kFramePassDone));
  if (endOfStorageSet_) ending_ = codes::kEndOfStorageSet;
}

}  // namespace

void log_frame_queue_error(int32_t ftid, int32_t status) {
  ++converter_state().dlisFrameReadErrors;
  pass_log(std::string(texts::kFrameQueueError) + right_justified(ftid, 3) +
           right_justified(status, 12));
}

void DLWRIT(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  FramePass pass(state, status);
  status = pass.run();
}

}  // namespace wellio
