#include "wellio/frames/dlis_frame_decoding.h"

#include <cmath>

#include "wellio/foundation/dlis_representation_codes.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_in_extent.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/frame_value_moves.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/single_segment_records.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

using namespace dlis_codes;
constexpr int32_t kIncreasing = 255;
constexpr int32_t kDecreasing = 1;

// The frame number at the cursor read as RPGVL reads a UVARI (into the
// value cell, the cursor moved past it), from the bytes where they lie;
// false, with nothing read, when the cursor's extent does not hold it all.
bool frame_number_in_place(CursorExtent& cursor_extent) {
  const ExtentBytes extent = cursor_extent.bytes();
  const int32_t available = extent.after_cursor();
  if (available < 1) return false;
  const uint8_t* bytes = extent.at_cursor();
  const int32_t size = packed_uvari_size(bytes[0]);
  if (available < size) return false;
  const int32_t value = decode_packed_uvari(bytes, size);
  ValueCell& cell = value_cell();
  cell.code = kUvari;
  cell.set_integer(value);
  cell.length = size;
  leave_cursor_in_extent(cursor_extent.lu_descriptor(), cursor_extent.record(),
                         extent.cursor + size);
  return true;
}

// Whether the frame type's first channel carries its index in a form the
// check can read.
int32_t index_entry(int32_t d) {
  if (!descriptor_flagged(d, fd_flags::kIndexChannel)) return 0;
  if (frame_word(d, fd_words::kChannelCount) < 1) return 0;
  const int32_t entry = frame_map_entry(d, 1);
  if (frame_word(entry, fm_words::kElements) < 1) return 0;
  if (frame_word(entry, fm_words::kSubfieldCount) != 1) return 0;
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  if (internal < kInternalInteger || internal > kInternalDouble) return 0;
  return entry;
}

// Reads the index value of the frame, checks its progression and keeps it.
// Warnings come back as the status; a read failure as the failure.
void index_step(CursorExtent& extent, int32_t d, int32_t& status) {
  const int32_t ld = extent.lu_descriptor();
  const int32_t record = extent.record();
  const int32_t entry = index_entry(d);
  if (entry == 0) return;
  const int32_t position = frame_word(entry + fm_words::kFirstSubfield, sf_words::kPosition);
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  const int32_t code = frame_word(d, fd_words::kIndexCode);
  double value = 0.0;
  if (!read_index_in_extent(extent, code, position, value)) {
    int32_t at_position = 0;
    LR2POS(ld, record, position, at_position, status);
    if (is_failure(status)) return;
    int32_t bytes = 0;
    RPGVL(ld, record, code, 0, bytes, status);
    if (is_failure(status)) return;
    status = 0;
    RPCNVD(kInternalDouble, status);
    if (is_failure(status)) return;
    status = 0;
    value = value_cell().double_value();
  }
  status = 0;
  if (internal == kInternalInteger) value = static_cast<double>(std::lround(value));
  if (internal == kInternalReal) value = static_cast<double>(static_cast<float>(value));
  const bool usable_spacing = !descriptor_flagged(d, fd_flags::kNoSpacing);
  const int32_t direction = frame_word(d, fd_words::kDirection);
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  if (usable_spacing || direction != 0) {
    const double previous = frame_double(d, fd_words::kIndex);
    int32_t advanced = 0;
    SFMNPI(d, 1, advanced);
    const double expected = frame_double(d, fd_words::kIndex);
    const bool known = descriptor_flagged(d, fd_flags::kFirstIndexKnown);
    if (known && usable_spacing) {
      if (const int32_t irregular = irregular_index(ld, d, value, expected); irregular != 0) {
        status = irregular;
      }
    } else if (known) {
      // Without a spacing the expected value is the last frame's index.
      const double against = frame_double(d, fd_words::kSpacing) == 0.0 ? previous : expected;
      if ((direction == kDecreasing && value >= against) ||
          (direction == kIncreasing && value <= against)) {
        status = SIGNLII(GETEDT(), codes::kNotMonotonic, "FMNEXT", "II ", lu, ftid);
      }
    }
  }
  set_current_index_value(d, internal, value);
  set_frame_double(d, fd_words::kIndex, value);
  if (!descriptor_flagged(d, fd_flags::kFirstIndexKnown)) {
    set_frame_double(d, fd_words::kFirstIndex, value);
    descriptor_state<fd_words::kFlags>(d) |= fd_flags::kFirstIndexKnown;
  }
}

// A frame record holds one frame. Bytes behind it (more frames a writer
// put into the record, or bytes no frame accounts for) are not read, so
// the first such record of a frame type is reported with their count,
// where they start and the record's number: "SKIPPING %I1 BYTES LU %I2 LRN
// %I3 LR POSITION %I4". The warning becomes the status of a frame that has
// none of its own. A frame type with variable-size items is looked at in
// the frames whose items the read located (its last channel bound or
// read): locating them only for this would undo their lazy location.
void report_bytes_left_over(int32_t ld, int32_t d, int32_t record, int32_t& status) {
  if (descriptor_flagged(d, fd_flags::kBytesLeftOverReported)) return;
  int64_t frame_end = frame_word(d, fd_words::kHeaderBytes);
  if (descriptor_flagged(d, fd_flags::kVariableSize)) {
    if (!descriptor_flagged(d, fd_flags::kItemsLocated)) return;
    for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
      frame_end += frame_word(frame_map_entry(d, slot), fm_words::kChannelSize);
    }
  } else {
    frame_end += frame_word(d, fd_words::kFrameSize);
  }
  // The record's length as LRGSLR gives it (the frame's record and LU are
  // never 0 here, so it cannot fail).
  const int32_t length = at(record, lr_words::kLength);
  if (length <= frame_end) return;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kBytesLeftOverReported;
  const auto left = static_cast<int32_t>(length - frame_end);
  const auto first_left = static_cast<int32_t>(frame_end + 1);
  const int32_t warning =
      SIGNLIIII(GETEDT(), readwrite_codes::kBytesSkipped, "FMNEXT", "IIII", left,
                frame_lu_number(ld), at(record, lr_words::kNumber), first_left);
  if (status == 0) status = warning;
}

// RPEPS of an index code, asked at every frame of a frame type with a
// spacing: the answer for the last valid code asked is kept (an invalid
// code is asked, and signalled, every time as before).
double index_epsilon(int32_t code) {
  static int32_t kept_code = 0;
  static double kept = 0.0;
  if (code == kept_code && code != 0) return kept;
  int32_t status = 0;
  const double eps = RPEPS(code, status);
  if (RPISVL(code)) {
    kept_code = code;
    kept = eps;
  }
  return eps;
}

}  // namespace

int32_t irregular_index(int32_t lu_descriptor, int32_t descriptor, double value, double expected) {
  const int32_t d = descriptor;
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  const int32_t lu = frame_lu_number(lu_descriptor);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  if (internal == kInternalInteger) {
    const auto got = static_cast<int32_t>(value);
    const auto wanted = static_cast<int32_t>(std::lround(expected));
    if (got == wanted) return 0;
    return SIGNLIIII(GETEDT(), codes::kIrregularInteger, "FMNEXT", "IIII", lu, ftid, got, wanted);
  }
  const double eps = index_epsilon(frame_word(d, fd_words::kIndexCode));
  if (std::fabs(value - expected) <= std::fabs(eps * 2.0 * value)) return 0;
  if (internal == kInternalReal) {
    return SIGNLIIRR(GETEDT(), codes::kIrregularReal, "FMNEXT", "IIRR", lu, ftid,
                     static_cast<float>(value), static_cast<float>(expected));
  }
  return SIGNLIIDD(GETEDT(), codes::kIrregularDouble, "FMNEXT", "IIDD", lu, ftid, value, expected);
}

void SFMNPI(const int32_t& descriptor, const int32_t& spacings, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const double index =
      spacings * frame_double(d, fd_words::kSpacing) + frame_double(d, fd_words::kIndex);
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  if (internal < kInternalInteger || internal > kInternalDouble) {
    SIGTXT0(status, codes::kReportError, "FMNEXT", texts::kIllegalIndexType);
    return;
  }
  set_frame_double(d, fd_words::kIndex, index);
  set_current_index_value(d, internal, index);
}

void SFMNEX(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& frame_number,
            int32_t& status) {
  decode_next_dlis_frame(lu_descriptor, descriptor, nullptr, frame_number, status);
}

void decode_next_dlis_frame(int32_t lu_descriptor, int32_t descriptor, const CursorExtent* found,
                            int32_t& frame_number, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  // The descriptor's words through one pointer (the pool never moves): each
  // word's place is then a constant offset. They are written uncounted:
  // only the descriptor's state words (descriptor_state), which no plan is
  // made from.
  int32_t* const fd = library_pool() + d;
  status = 0;
  if (fd[fd_words::kMapHandle] == 0) {
    SFECRE(ld, d, status);
    if (is_failure(status)) return;
  }
  fd[fd_words::kFlags] &= ~fd_flags::kCurrentFrame;
  if (const int32_t previous = fd[fd_words::kCurrentRecord]; previous != 0) {
    fd[fd_words::kCurrentRecord] = 0;
    if (!give_back_single_segment_record(ld, previous)) {
      int32_t released = 0;
      LRDECO(ld, previous, released);
    }
  }
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = fd[fd_words::kFtid];
  const int32_t record = fd[fd_words::kBufferedRecords];
  if (record == 0) {
    status = SIGNLII(GETEDT(), codes::kFrameNotFound, "FMNEXT", "II ", lu, ftid);
    return;
  }
  const int32_t next = at(record, lr_words::kLink);
  fd[fd_words::kBufferedRecords] = next;
  if (next == 0) fd[fd_words::kBufferedRecordsTail] = 0;
  at(record, lr_words::kLink) = 0;
  fd[fd_words::kCurrentRecord] = record;

  // The cursor stands after the frame type's name, on the frame number.
  // The frame's number, index and values are read in one extent, mostly.
  CursorExtent extent =
      found != nullptr && found->record() == record ? *found : CursorExtent(ld, record);
  if (!frame_number_in_place(extent)) {
    int32_t bytes = 0;
    RPGVL(ld, record, kUvari, 0, bytes, status);
    if (is_failure(status)) return;
    status = 0;
  }
  const int32_t number = value_cell().integer();
  const int32_t expected = fd[fd_words::kLastFrameNumber] + 1;
  if (number != expected) {
    SIGNLIIII(GETEDT(), codes::kBadFrameNumber, "FMNEXT", "IIII", lu, ftid, number, expected);
  }
  fd[fd_words::kLastFrameNumber] = number;
  fd[fd_words::kFrameCount] += 1;
  fd[fd_words::kFlags] |= fd_flags::kCurrentFrame;

  const int32_t header = at(record, lr_words::kCursorPosition) - 1;
  const int32_t old_header = fd[fd_words::kHeaderBytes];
  if (header != old_header) {
    int32_t shifted = 0;
    SFMADJ(d, header - old_header, shifted);
    fd[fd_words::kHeaderBytes] = header;
  }

  if ((fd[fd_words::kFlags] & fd_flags::kVariableSize) != 0) {
    int32_t reset = 0;
    FMRSVP(d, reset);
  }
  fd[fd_words::kFlags] |= fd_flags::kNoUpdateApplied;
  if (const int32_t update = fd[fd_words::kChannelUpdates];
      update != 0 && frame_word(update, cu_words::kFrameNumber) <= number) {
    frame_data_routines().FMAFUP(ld, d, status);
    if (is_failure(status)) {
      const int32_t failure = status;
      SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
      status = failure;
      return;
    }
    status = 0;
  }
  index_step(extent, d, status);
  if (is_failure(status)) {
    const int32_t failure = status;
    SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
    const int32_t slot = 1;
    const int32_t subfield = 1;
    SIGNLIIII(GETEDT(), codes::kErrorInChannel, "FMNEXT", "IIII", lu, ftid, slot, subfield);
    status = failure;
    return;
  }
  if ((fd[fd_words::kFlags] & fd_flags::kNoTransfer) == 0) {
    if (fd[fd_words::kTransferListA] == -1) {
      int32_t built = 0;
      SFMCVL(d, built);
    }
    int32_t moved = 0;
    if ((fd[fd_words::kFlags] & fd_flags::kVariableSize) != 0) FMGVLV(ld, d, record, moved);
    if (!is_failure(moved)) move_fixed_bindings(extent, d, moved);
    if (is_failure(moved)) {
      SIGNLII(GETEDT(), codes::kUnexpectedFrameError, "FMNEXT", "II ", lu, ftid);
      status = moved;
      return;
    }
    if (moved != 0) status = moved;
  }
  report_bytes_left_over(ld, d, record, status);
  frame_number = number;
  if ((fd[fd_words::kFlags] & fd_flags::kNoUpdateApplied) == 0) {
    status = SIGNLIII(GETEDT(), codes::kUpdatesApplied, "FMNEXT", "III ", lu, ftid, number);
  }
}

}  // namespace wellio
