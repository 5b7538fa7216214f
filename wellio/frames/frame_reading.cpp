#include "wellio/frames/frame_reading.h"

#include <array>
#include <optional>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/dlis_frame_decoding.h"
#include "wellio/frames/dlis_frame_type_names.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_filters.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_decoding.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kFileHeaderSet = 0;
constexpr int32_t kUpdateSet = 7;
constexpr int32_t kFrameData = 0;
constexpr int32_t kNoFormat = 1;
constexpr int32_t kEndOfDataRecord = 127;
// The longest encoded name: a 4-byte origin, the copy number, the length
// byte and 255 characters.
constexpr int32_t kLongestFrameName = 261;

// After a failed read: the type of the record left current, when there is
// one.
void type_of_current_record(int32_t ld, int32_t& ftid) {
  const int32_t record = at(ld, lu_words::kCurrentRecord);
  if (record != 0) ftid = at(record, lr_words::kType);
}

// Appends a frame record to its descriptor's queue and takes it off the LU.
void queue_frame_record(int32_t ld, int32_t descriptor, int32_t record) {
  at(ld, lu_words::kCurrentRecord) = 0;
  at(record, lr_words::kLink) = 0;
  const int32_t tail = frame_word(descriptor, fd_words::kBufferedRecordsTail);
  if (tail != 0) {
    at(tail, lr_words::kLink) = record;
  } else {
    descriptor_state<fd_words::kBufferedRecords>(descriptor) = record;
  }
  descriptor_state<fd_words::kBufferedRecordsTail>(descriptor) = record;
}

// The encoded frame-object name the record's cursor stands on, where it
// lies in the record, the cursor moved past it as FMGOBN moves it; nullptr
// (the cursor where it was) when the cursor's extent does not hold it all.
const uint8_t* name_in_place(CursorExtent& cursor_extent, int32_t& length) {
  const int32_t ld = cursor_extent.lu_descriptor();
  const int32_t record = cursor_extent.record();
  const ExtentBytes extent = cursor_extent.bytes();
  const int32_t available = extent.after_cursor();
  if (available < 1) return nullptr;
  const uint8_t* name = extent.at_cursor();
  // The origin's UVARI takes 1, 2 or 4 bytes; the copy number and the
  // identifier's length follow it.
  const int32_t head = packed_uvari_size(name[0]) + 2;
  if (available < head || available < head + name[head - 1]) return nullptr;
  length = head + name[head - 1];
  leave_cursor_in_extent(ld, record, extent.cursor + length);
  return name;
}

// The descriptor of the frame record current on the LU; 0 with the status
// when it has none (signalled) or its name cannot be read. The extent the
// name was read in is `found`'s, for the frame's decoding to go on in.
int32_t frame_type_of_record(int32_t ld, int32_t record, std::optional<CursorExtent>& found,
                             int32_t& status) {
  int32_t length = 0;
  // Filled only when the name is not read in place.
  std::array<uint8_t, kLongestFrameName> copied;
  found.emplace(ld, record);
  const uint8_t* name = name_in_place(*found, length);
  if (name == nullptr) {
    copied.fill(0);
    const int32_t storage = register_pointer_value(copied.data(), copied.size());
    FMGOBN(ld, record, storage, length, status);
    release_pointer_value(storage);
    if (is_failure(status)) return 0;
    name = copied.data();
  }
  if (const int32_t head = head_frame_type_named(ld, name, length); head != 0) {
    status = 0;
    return head;
  }
  int32_t descriptor = 0;
  FDPDDP(ld, record, descriptor, name, length, status);
  if (descriptor != 0) return descriptor;
  int32_t origin = 0;
  int32_t copy_number = 0;
  TextBuffer<255> identifier;
  int32_t decoded = 0;
  SFMDON(name, length, origin, copy_number, identifier.text_arg(), decoded);
  status = SIGNLIIIC(GETEDT(), codes::kUnidentifiedFrameRecord, "FMREAD", "IIIC",
                     frame_lu_number(ld), origin, copy_number, identifier.trimmed());
  if (is_failure(status)) return 0;
  // A handler let the record pass: one more look.
  FDPDDP(ld, record, descriptor, name, length, status);
  return descriptor;
}

}  // namespace

int32_t next_record_for_frames(int32_t lu_descriptor, bool pass_software_ends, int32_t& status) {
  for (int32_t rounds = 1;; ++rounds) {
    if (rounds > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMREAD", texts::kWildLoop200);
      return 0;
    }
    int32_t type = 0;
    SLUREA(lu_descriptor, type, status);
    if (status == record_io_codes::kEndOfFile) continue;
    if (pass_software_ends && status == record_layer_codes::kSoftwareEndOfFile) continue;
    if (is_failure(status)) return 0;
    status = 0;
    const int32_t record = at(lu_descriptor, lu_words::kCurrentRecord);
    if (record == 0) status = record_io_codes::kEndOfStorageSet;
    return record;
  }
}

void SFMREA(const int32_t& lu_descriptor, int32_t& descriptor, int32_t& status) {
  std::optional<CursorExtent> found;
  read_dlis_frame_record(lu_descriptor, descriptor, found, status);
}

void read_dlis_frame_record(int32_t lu_descriptor, int32_t& descriptor,
                            std::optional<CursorExtent>& found, int32_t& status) {
  const int32_t ld = lu_descriptor;
  descriptor = 0;
  status = 0;
  const int32_t lu = frame_lu_number(ld);
  for (int32_t rounds = 1;; ++rounds) {
    if (rounds > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "FMREAD", texts::kWildLoop100);
      return;
    }
    const int32_t record = next_record_for_frames(ld, false, status);
    if (record == 0) return;
    const int32_t type = at(record, lr_words::kType);
    if (at(record, lr_words::kExplicit) == 0) {
      if (type == kFrameData) {
        const int32_t d = frame_type_of_record(ld, record, found, status);
        if (d == 0) return;
        // A frame type switched off: the next read releases the record.
        if (descriptor_flagged(d, fd_flags::kFilteredOut)) continue;
        queue_frame_record(ld, d, record);
        descriptor = d;
        status = 0;
        return;
      }
      if (type == kEndOfDataRecord) {
        status = SIGNLI(GETEDT(), codes::kEndOfData, "FMREAD", "I  ", lu);
        return;
      }
      const std::string named =
          type == kNoFormat ? std::string(texts::kNoFormat) : std::to_string(type + 1000).substr(1);
      status = SIGNLCI(GETEDT(), codes::kNonFrameIflr, "FMREAD", "CI ", named, lu);
      return;
    }
    if (type == kFileHeaderSet) {
      int32_t pushed = 0;
      SLURET(ld, pushed);
      status = SIGNLI(GETEDT(), codes::kEndOfFile, "FMREAD", "I  ", lu);
      return;
    }
    if (type == kUpdateSet) {
      status = SIGNLI(GETEDT(), codes::kUpdateMet, "FMREAD", "I  ", lu);
      return;
    }
    status = SIGNLII(GETEDT(), codes::kEflrMet, "FMREAD", "II ", lu, type);
    return;
  }
}

void NXTFRM(const int32_t& lu, int32_t& ftid, int32_t& frame_number, int32_t& status) {
  const int32_t checked = lu_check(lu, "SLULDP", status);
  if (checked == 0) return;
  if (is_lis_lu(checked)) {
    NXTLFR(lu, ftid, frame_number, status);
    return;
  }
  const int32_t ld = checked;
  if (refuse_output_frame_lu(lu, ld, "NXTFRM", status)) return;
  int32_t descriptor = 0;
  // The frame is decoded in the extent its record's name was read in.
  std::optional<CursorExtent> found;
  read_dlis_frame_record(ld, descriptor, found, status);
  if (descriptor == 0) {
    type_of_current_record(ld, ftid);
    return;
  }
  decode_next_dlis_frame(ld, descriptor, found ? &*found : nullptr, frame_number, status);
  ftid = frame_word(descriptor, fd_words::kFtid);
}

void FMREAD(const int32_t& lu, int32_t& ftid, int32_t& status) {
  const int32_t ld = input_frame_lu(lu, "FMREAD", status);
  if (ld == 0) return;
  int32_t descriptor = 0;
  if (is_lis_lu(ld)) {
    SFMLRE(ld, descriptor, status);
  } else {
    SFMREA(ld, descriptor, status);
  }
  if (descriptor == 0) {
    type_of_current_record(ld, ftid);
    return;
  }
  ftid = frame_word(descriptor, fd_words::kFtid);
}

void FMNEXT(const int32_t& lu, const int32_t& ftid, int32_t& frame_number, int32_t& status) {
  const int32_t ld = input_frame_lu(lu, "FMNEXT", status);
  if (ld == 0) return;
  int32_t descriptor = 0;
  FMFDP(ld, ftid, descriptor, status);
  if (descriptor == 0) return;
  if (is_lis_lu(ld)) {
    SFMLNX(ld, descriptor, frame_number, status);
  } else {
    SFMNEX(ld, descriptor, frame_number, status);
  }
}

}  // namespace wellio
