#include "wellio/frames/frame_creation.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/dlis_frame_decoding.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_put_plans.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/record_io/single_segment_writes.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kFrameDataType = 0;
constexpr int32_t kUvariCode = 18;
constexpr int32_t kLargestUvari = 0x3FFFFFFF;
constexpr int32_t kLongestEncodedName = 4 + 1 + 1 + 255;

int32_t ftid_of_descriptor(int32_t d) { return frame_word(d, fd_words::kFtid); }

// "FRAME NOT CREATED LU %I1 FT %I2" after a refusal or failure; its own
// code is dropped.
void report_not_created(int32_t ld, int32_t d, std::string_view routine) {
  SIGNLII(GETEDT(), codes::kFrameNotCreated, routine, "II ", frame_lu_number(ld),
          ftid_of_descriptor(d));
}

// Drops a frame record: marked, and handed to the writer of its format,
// which writes nothing of it. A LIS record goes through the LIS writer
// all the same, so that the records made after it are not kept waiting for
// its number; a unit no longer open writes nothing, so the record is
// released.
void drop_frame_record(int32_t ld, int32_t record) {
  at(record, lr_words::kFlags) |= lr_flags::kDrop;
  int32_t ignored = 0;
  if (!has(ld, lu_words::kFlags, lu_flags::kUnitOpen)) {
    LRDECO(ld, record, ignored);
  } else if (is_lis_lu(ld)) {
    LRWRIT(ld, record, ignored);
  } else {
    LRDECW(ld, record, ignored);
  }
}

// Gives back the record of a creation that failed.
void discard_new_record(int32_t ld, int32_t d, int32_t record) {
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kCurrentFrame;
  descriptor_state<fd_words::kCurrentRecord>(d) = 0;
  drop_frame_record(ld, record);
}

// The encoded frame-object name at the record's cursor.
// The length of the frame type's encoded name, 0 when it has none that a
// record can take.
int32_t encoded_name_length(int32_t d) {
  const int32_t length = frame_word(d, fd_words::kEncodedNameLength);
  const int32_t block = frame_word(d, fd_words::kEncodedName);
  return length < 1 || length > kLongestEncodedName || block == 0 ? 0 : length;
}

// The encoded name's bytes, packed from the low byte of its block's first
// word.
void copy_encoded_name(int32_t d, int32_t length, uint8_t* to) {
  const int32_t block = frame_word(d, fd_words::kEncodedName);
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(to, library_pool() + block, static_cast<std::size_t>(length));
    return;
  }
  for (int32_t k = 0; k < length; ++k) {
    to[k] = static_cast<uint8_t>(frame_word(block, k / 4) >> (8 * (k % 4)));
  }
}

void put_encoded_name(int32_t ld, int32_t d, int32_t record, int32_t& status) {
  const int32_t length = encoded_name_length(d);
  if (length == 0) {
    status = codes::kUnexpectedFrameError;
    return;
  }
  // Where the record has room for it, the name goes there as its put puts it.
  if (uint8_t* to = room_at_cursor(ld, record, length)) {
    copy_encoded_name(d, length, to);
    return;
  }
  std::array<uint8_t, kLongestEncodedName> bytes;
  copy_encoded_name(d, length, bytes.data());
  LRPPBL(ld, record, length, bytes.data(), 0, status);
}

// The length of a frame number as a UVARI, 0 for a number no UVARI holds.
int32_t frame_number_length(int32_t number) {
  if (number < 0 || number > kLargestUvari) return 0;
  return number <= 0x7F ? 1 : number <= 0x3FFF ? 2 : 4;
}

// The frame number's UVARI bytes of that length at `to`, as RPE18 makes
// them (two bytes: 0x80 and the high bits, then the low byte; four: the
// number big-endian with 0xC0 in the first byte's top bits), without a
// call: every frame written takes one.
void encode_frame_number(int32_t number, int32_t length, uint8_t* to) {
  const auto v = static_cast<uint32_t>(number);
  if (length == 1) {
    to[0] = static_cast<uint8_t>(v);
  } else if (length == 2) {
    to[0] = static_cast<uint8_t>(0x80 | (v >> 8));
    to[1] = static_cast<uint8_t>(v);
  } else {
    const uint32_t word = 0xC0000000u | v;
    for (int32_t k = 0; k < 4; ++k) to[k] = static_cast<uint8_t>(word >> (24 - 8 * k));
  }
}

// The name and the number (a UVARI) where the record has room for both,
// as their puts put them one after the other; false, nothing changed,
// otherwise.
bool put_name_and_number_directly(int32_t ld, int32_t d, int32_t record, int32_t number) {
  const int32_t name_length = encoded_name_length(d);
  if (name_length == 0) return false;
  const int32_t length = frame_number_length(number);
  if (length < 1) return false;
  uint8_t* to = room_at_cursor(ld, record, name_length + length);
  if (to == nullptr) return false;
  copy_encoded_name(d, name_length, to);
  encode_frame_number(number, length, to + name_length);
  return true;
}

// Whether the frame type's first channel update, or its first pending
// modification, is due at frame `number`.
bool update_due(int32_t d, int32_t number) {
  const int32_t update = frame_word(d, fd_words::kChannelUpdates);
  return update != 0 && frame_word(update, cu_words::kFrameNumber) <= number;
}
bool modification_due(int32_t d, int32_t number) {
  const int32_t modification = frame_word(d, fd_words::kPendingModifications);
  return modification != 0 && frame_word(modification, mod_words::kFrameNumber) <= number;
}

// The name, the number and every value of the frame in one room, when
// nothing of the creation's later steps and of the puts before the values
// has work to do (no shift of the positions, no variable-size item, no
// update or modification due, no copy, the transfer on and list A made)
// and the frame type's put plan holds and puts all of list A as one run
// from just after the number: the bytes, the record's cursor, extent and
// length and the value cell end as the creation and the puts one after the
// other leave them. False, nothing changed, otherwise.
bool put_whole_frame_directly(int32_t ld, int32_t d, int32_t record, int32_t number) {
  if (descriptor_flagged(d, fd_flags::kVariableSize | fd_flags::kCopyDestination |
                                fd_flags::kNoTransfer) ||
      frame_word(d, fd_words::kTransferListA) < 0 || update_due(d, number) ||
      modification_due(d, number)) {
    return false;
  }
  const int32_t name_length = encoded_name_length(d);
  const int32_t number_length = frame_number_length(number);
  if (name_length == 0 || number_length == 0) return false;
  const int32_t values_at = at(record, lr_words::kCursorPosition) + name_length + number_length;
  if (values_at - 1 != frame_word(d, fd_words::kHeaderBytes)) return false;
  const FramePutPlan* plan = held_frame_put_plan(d, false);
  const PlannedRun* run = plan != nullptr ? plan->whole_list_run() : nullptr;
  if (run == nullptr || run->position != values_at ||
      int64_t{name_length} + number_length + run->bytes > INT32_MAX) {
    return false;
  }
  uint8_t* to = room_at_cursor(ld, record, name_length + number_length + run->bytes);
  if (to == nullptr) return false;
  copy_encoded_name(d, name_length, to);
  encode_frame_number(number, number_length, to + name_length);
  plan->fill_run(*run, to + name_length + number_length);
  return true;
}

// Steps 5 to 10 of a DLIS creation on the new record: name, number, the
// shift of the positions, the variable-size items, the due updates. With
// `values_put`, the values too where put_whole_frame_directly puts them
// (then true).
void start_dlis_frame(int32_t ld, int32_t d, int32_t record, bool* values_put, int32_t& status) {
  const int32_t number = frame_word(d, fd_words::kLastFrameNumber) + 1;
  if (values_put != nullptr && put_whole_frame_directly(ld, d, record, number)) {
    descriptor_state<fd_words::kLastFrameNumber>(d) = number;
    descriptor_state<fd_words::kFlags>(d) |= fd_flags::kNoUpdateApplied;
    status = 0;
    *values_put = true;
    return;
  }
  if (put_name_and_number_directly(ld, d, record, number)) {
    descriptor_state<fd_words::kLastFrameNumber>(d) = number;
  } else {
    put_encoded_name(ld, d, record, status);
    if (is_failure(status)) return;
    ++descriptor_state<fd_words::kLastFrameNumber>(d);
    // A number the UVARI holds goes where the record has room for it, as its
    // put puts it.
    const int32_t length = frame_number_length(number);
    uint8_t* to = length > 0 ? room_at_cursor(ld, record, length) : nullptr;
    if (to != nullptr) {
      encode_frame_number(number, length, to);
    } else {
      RPPIV1(ld, record, kUvariCode, 0, number, status);
      if (is_failure(status)) return;
    }
  }
  status = 0;
  const int32_t header = at(record, lr_words::kCursorPosition) - 1;
  const int32_t old_header = frame_word(d, fd_words::kHeaderBytes);
  if (header != old_header) {
    descriptor_state<fd_words::kHeaderBytes>(d) = header;
    SFMADJ(d, header - old_header, status);
    if (is_failure(status)) return;
  }
  const bool variable = descriptor_flagged(d, fd_flags::kVariableSize);
  if (variable) {
    FMRSVP(d, status);
    if (is_failure(status)) return;
  }
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kNoUpdateApplied;
  if (update_due(d, number)) {
    frame_data_routines().FMAFUP(ld, d, status);
    if (is_failure(status)) return;
  }
  if (modification_due(d, number)) {
    frame_data_routines().FMACVM(d, status);
    if (is_failure(status)) return;
  }
  if (variable) FMFSTV(d, status);
}

// The current index value at the record's cursor in the index's own code.
void put_record_index(int32_t ld, int32_t d, int32_t record, int32_t& status) {
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  const double value = current_index_value(d, internal);
  ValueCell& cell = value_cell();
  cell.code = internal;
  if (internal == kInternalInteger) {
    cell.set_integer(static_cast<int32_t>(std::lround(value)));
  } else if (internal == kInternalReal) {
    cell.set_real(static_cast<float>(value));
  } else {
    cell.code = kInternalDouble;
    cell.set_double(value);
  }
  RPPVL(ld, record, frame_word(d, fd_words::kIndexCode), 0, status);
}

// Drops the open frame of a LIS record. The complete frames before it stay
// and go out; a record with none, or whose cut lies in bytes written out
// already, is dropped whole.
void drop_open_lis_frame(int32_t ld, int32_t d, int32_t record) {
  const int32_t frames_kept = frame_word(d, fd_words::kFrameInRecord) - 1;
  const int32_t header =
      descriptor_flagged(d, fd_flags::kExternalIndex) ? frame_word(d, fd_words::kHeaderBytes) : 0;
  const int64_t kept = header + int64_t{frames_kept} * frame_word(d, fd_words::kFrameSize);
  if (frames_kept > 0 && kept <= INT32_MAX &&
      shorten_lis_output_record(ld, record, static_cast<int32_t>(kept))) {
    int32_t ignored = 0;
    LRWRIT(ld, record, ignored);
    return;
  }
  drop_frame_record(ld, record);
}

}  // namespace

void FMCREA(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  status = 0;
  if (!is_output_lu(ld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMCREA", "I ", lu);
    return;
  }
  int32_t d = 0;
  FMFDP(ld, ftid, d, status);
  if (d == 0) return;
  if (is_lis_lu(ld)) {
    SFMLCR(ld, d, status);
    return;
  }
  SFMCRE(ld, d, status);
  if (!is_failure(status) && !descriptor_flagged(d, fd_flags::kNoUpdateApplied)) {
    status = SIGNLIII(GETEDT(), codes::kUpdatesApplied, "FMCREA", "III ", lu, ftid,
                      frame_word(d, fd_words::kLastFrameNumber));
  }
}

namespace {

// SFMCRE, and with `values_put` the values where they go in one room with
// the name and number.
void create_dlis_frame(int32_t ld, int32_t d, bool* values_put, int32_t& status) {
  status = 0;
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = ftid_of_descriptor(d);
  if (frame_word(d, fd_words::kFid) != at(ld, lu_words::kFileHeaderWritten)) {
    status = SIGNLII(GETEDT(), codes::kNotCurrentOutputFile, "SFMCRE", "II ", lu, ftid);
    report_not_created(ld, d, "SFMCRE");
    return;
  }
  if (frame_word(d, fd_words::kCurrentRecord) != 0) {
    status = SIGNLII(GETEDT(), codes::kFrameAlreadyOpen, "SFMCRE", "II ", lu, ftid);
    report_not_created(ld, d, "SFMCRE");
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFECRE(ld, d, status);
    if (is_failure(status)) {
      report_not_created(ld, d, "SFMCRE");
      return;
    }
  }
  const int32_t encrypted = descriptor_flagged(d, fd_flags::kEncrypted) ? 1 : 0;
  // A frame record behind the one written last, in the same visible record,
  // is made in place; LR2CRE makes the rest.
  int32_t record = create_single_segment_record(ld, kFrameDataType, 0, encrypted);
  if (record != 0) {
    status = 0;
  } else {
    LR2CRE(ld, kFrameDataType, 0, encrypted, record, status);
  }
  if (record == 0 || is_failure(status)) {
    if (!is_failure(status)) status = codes::kUnexpectedFrameError;
    report_not_created(ld, d, "SFMCRE");
    return;
  }
  status = 0;
  descriptor_state<fd_words::kCurrentRecord>(d) = record;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kCurrentFrame;
  start_dlis_frame(ld, d, record, values_put, status);
  if (is_failure(status)) {
    discard_new_record(ld, d, record);
    report_not_created(ld, d, "SFMCRE");
  }
}

}  // namespace

void SFMCRE(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  create_dlis_frame(lu_descriptor, descriptor, nullptr, status);
}

void create_dlis_frame_with_values(int32_t lu_descriptor, int32_t descriptor, bool& values_put,
                                   int32_t& status) {
  values_put = false;
  create_dlis_frame(lu_descriptor, descriptor, &values_put, status);
}

void SFMLCR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  if (!is_lis_lu(ld)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, "SFMLCR", "CC ", "SFMLCR",
                     texts::kLis);
    report_not_created(ld, d, "SFMLCR");
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFELCR(ld, d, status);
    if (is_failure(status)) {
      report_not_created(ld, d, "SFMLCR");
      return;
    }
    status = 0;
  }
  if (const int32_t held = frame_word(d, fd_words::kCurrentRecord); held != 0) {
    if (descriptor_flagged(d, fd_flags::kCurrentFrame)) {
      status = SIGNLII(GETEDT(), codes::kFrameAlreadyOpen, "SFMLCR", "II ", frame_lu_number(ld),
                       ftid_of_descriptor(d));
      report_not_created(ld, d, "SFMLCR");
      return;
    }
    if (at(held, lr_words::kNumber) != at(ld, lu_record_words::kRecordsCreated) ||
        frame_word(d, fd_words::kFrameInRecord) >= frame_word(d, fd_words::kFramesPerRecord)) {
      descriptor_state<fd_words::kCurrentRecord>(d) = 0;
      LRWRIT(ld, held, status);
      if (is_failure(status)) {
        report_not_created(ld, d, "SFMLCR");
        return;
      }
      status = 0;
    }
  }
  const bool external = descriptor_flagged(d, fd_flags::kExternalIndex);
  if (external) {
    SFMNPI(d, 1, status);
    if (is_failure(status)) {
      report_not_created(ld, d, "SFMLCR");
      return;
    }
  }
  if (frame_word(d, fd_words::kCurrentRecord) == 0) {
    int32_t record = 0;
    LRCREA(ld, kFrameDataType, record, status);
    if (record == 0 || is_failure(status)) {
      if (!is_failure(status)) status = codes::kUnexpectedFrameError;
      report_not_created(ld, d, "SFMLCR");
      return;
    }
    status = 0;
    descriptor_state<fd_words::kCurrentRecord>(d) = record;
    descriptor_state<fd_words::kFrameInRecord>(d) = 0;
    if (external) {
      put_record_index(ld, d, record, status);
      if (is_failure(status)) {
        discard_new_record(ld, d, record);
        report_not_created(ld, d, "SFMLCR");
        return;
      }
    }
  }
  descriptor_state<fd_words::kFrameInRecord>(d) += 1;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kCurrentFrame | fd_flags::kFirstIndexKnown;
}

void SFEINI(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  if (frame_word(d, fd_words::kMapHandle) == 0) return;
  for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
    int32_t steps = 0;
    for (int32_t subfield = frame_map_entry(d, slot) + fm_words::kFirstSubfield; subfield != 0;
         subfield = frame_word(subfield, sf_words::kNext)) {
      if (++steps > kFrameWalkLimit) {
        SIGTXT0(status, codes::kReportFault, "SFEINI", texts::kWildLoop100);
        return;
      }
      frame_word(subfield, sf_words::kFlags) &= ~0x2;
    }
  }
}

void flush_output_frame_record(int32_t lu_descriptor, int32_t descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  const bool open_frame = descriptor_flagged(d, fd_flags::kCurrentFrame);
  descriptor_state<fd_words::kCurrentRecord>(d) = 0;
  descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kCurrentFrame;
  if (record == 0) return;
  const bool unit_open = has(ld, lu_words::kFlags, lu_flags::kUnitOpen);
  const bool lis = is_lis_lu(ld);
  if (unit_open && lis && !open_frame) {
    LRWRIT(ld, record, status);
    return;
  }
  if (unit_open && lis) {
    drop_open_lis_frame(ld, d, record);
  } else {
    drop_frame_record(ld, record);
  }
  status = SIGNLII(GETEDT(), codes::kDiscardingOpenFrame, "SFMFFT", "II ", frame_lu_number(ld),
                   ftid_of_descriptor(d));
}

}  // namespace wellio
