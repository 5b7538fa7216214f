#include "wellio/frames/frame_writing.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_creation.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_putting.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/logical_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Where a put failed: the channel's slot and the subfield's number.
struct FailedChannel {
  int32_t slot = 1;
  int32_t subfield = 1;
};

FailedChannel channel_of_binding(int32_t binding) {
  const int32_t subfield = frame_word(binding, cv_words::kSubfield);
  return {frame_word(frame_word(subfield, sf_words::kEntry), fm_words::kSlot),
          frame_word(subfield, sf_words::kNumber)};
}

// "ERROR PROCESSING CHANNEL ..." under the routine's name (its own code
// dropped), then the frame dropped by a flush of its frame type, which
// finds it open. The caller's status keeps the failure.
void drop_failed_frame(int32_t ld, int32_t d, std::string_view routine,
                       const FailedChannel* channel) {
  if (channel != nullptr) {
    SIGNLIIII(GETEDT(), codes::kErrorInChannel, routine, "IIII", frame_lu_number(ld),
              frame_word(d, fd_words::kFtid), channel->slot, channel->subfield);
  }
  int32_t ignored = 0;
  SFMFFT(ld, d, ignored);
}

// Puts the values of list A into the open frame. `lis` selects the LIS
// positions (frame in record) and rules. False after a failure, with the
// channel that failed.
bool put_fixed_bindings(int32_t ld, int32_t d, int32_t record, bool lis, int32_t& status,
                        FailedChannel& failed) {
  const int32_t frame_start =
      lis ? frame_word(d, fd_words::kFrameSize) * (frame_word(d, fd_words::kFrameInRecord) - 1) : 0;
  int32_t binding = frame_word(d, fd_words::kTransferListA);
  for (int32_t k = 0; binding != 0 && k < frame_word(d, fd_words::kTransferListACount); ++k) {
    const int32_t next = frame_word(binding, cv_words::kNextInList);
    if (frame_word(binding, cv_words::kPerFrame) < 1) {
      binding = next;
      continue;
    }
    int32_t st = 0;
    int32_t at_position = 0;
    if (lis) {
      const int32_t subfield = frame_word(binding, cv_words::kSubfield);
      const int32_t position = frame_start + frame_word(subfield, sf_words::kPosition) +
                               frame_word(binding, cv_words::kChannelOffset);
      if (position - 1 != at(record, lr_words::kCursorPosition)) {
        LRCPOS(ld, record, position, at_position, st);
      }
    } else {
      const int32_t position = frame_word(binding, cv_words::kFirstPosition);
      if (position != at(record, lr_words::kCursorPosition)) {
        LR2POS(ld, record, position, at_position, st);
      }
    }
    if (!is_failure(st) && !put_binding_directly(ld, record, binding, lis)) {
      put_channel_variable(ld, record, d, binding, lis, st);
    }
    if (is_failure(st)) {
      status = st;
      failed = channel_of_binding(binding);
      return false;
    }
    binding = next;
  }
  return true;
}

// What FMWRIT and SFMLWR do in the open frame: the copy runs of a copy
// destination, then the values of the bound variables (DLIS: list B
// first). False after a failure: the frame is dropped, except when the
// transfer lists could not be built (the frame stays open).
bool fill_open_frame(int32_t ld, int32_t d, int32_t record, bool lis, std::string_view routine,
                     int32_t& status) {
  if (descriptor_flagged(d, fd_flags::kCopyDestination)) {
    const FrameDataRoutines& routines = frame_data_routines();
    (lis ? routines.SFMLCP : routines.SFMCPY)(ld, d, status);
    if (is_failure(status)) {
      drop_failed_frame(ld, d, routine, nullptr);
      return false;
    }
  }
  status = 0;
  if (descriptor_flagged(d, fd_flags::kNoTransfer)) return true;
  if (frame_word(d, fd_words::kTransferListA) < 0) {
    SFMCVL(d, status);
    if (is_failure(status)) return false;
  }
  FailedChannel failed;
  int32_t st = 0;
  if (!lis && descriptor_flagged(d, fd_flags::kVariableSize)) {
    SFMWRV(ld, d, record, st);
    if (is_failure(st)) {
      // Any slot of the frame type will do: the loading cursor's.
      failed = {frame_word(d, fd_words::kLoadingSlot), frame_word(d, fd_words::kLoadingSubfield)};
    }
  }
  if (is_failure(st) || !put_fixed_bindings(ld, d, record, lis, st, failed)) {
    status = st;
    drop_failed_frame(ld, d, routine, &failed);
    return false;
  }
  return true;
}

}  // namespace

void FMWRIT(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  const int32_t ld = lu_check(lu, "SLULDP", status);
  if (ld == 0) return;
  status = 0;
  if (!is_output_lu(ld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMWRIT", "I ", lu);
    return;
  }
  int32_t d = 0;
  FMFDP(ld, ftid, d, status);
  if (d == 0) return;
  if (is_lis_lu(ld)) {
    SFMLWR(ld, d, status);
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFECRE(ld, d, status);
    if (is_failure(status)) return;
  }
  if (!descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    SFMCRE(ld, d, status);
    if (is_failure(status)) return;
  }
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  if (!fill_open_frame(ld, d, record, false, "FMWRIT", status)) return;
  frame_word(d, fd_words::kFlags) &= ~fd_flags::kCurrentFrame;
  frame_word(d, fd_words::kCurrentRecord) = 0;
  frame_word(d, fd_words::kFrameCount) += 1;
  LR2WRT(ld, record, status);
  if (!descriptor_flagged(d, fd_flags::kNoUpdateApplied)) {
    const int32_t applied = SIGNLIII(GETEDT(), codes::kUpdatesApplied, "FMWRIT", "III ", lu, ftid,
                                     frame_word(d, fd_words::kLastFrameNumber));
    if (severity_of(applied) >= severity_of(status)) status = applied;
  }
}

void SFMLWR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  if (!is_lis_lu(ld)) {
    status = SIGNLCC(GETEDT(), record_layer_codes::kOnlyOnFormat, "SFMLWR", "CC ", "SFMLWR",
                     texts::kLis);
    return;
  }
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFELCR(ld, d, status);
    if (is_failure(status)) return;
  }
  if (!descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    SFMLCR(ld, d, status);
    if (is_failure(status)) return;
  }
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  if (!fill_open_frame(ld, d, record, true, "SFMLWR", status)) return;
  frame_word(d, fd_words::kFlags) &= ~fd_flags::kCurrentFrame;
  if (frame_word(d, fd_words::kFrameInRecord) >= frame_word(d, fd_words::kFramesPerRecord)) {
    frame_word(d, fd_words::kCurrentRecord) = 0;
    frame_word(d, fd_words::kFrameInRecord) = 0;
    LRWRIT(ld, record, status);
  }
  frame_word(d, fd_words::kFrameCount) += 1;
}

void SFMWRV(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& record,
            int32_t& status) {
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  status = 0;
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  int32_t binding = frame_word(d, fd_words::kTransferListB);
  for (int32_t k = 0; binding != 0 && k < frame_word(d, fd_words::kTransferListBCount); ++k) {
    const int32_t next = frame_word(binding, cv_words::kNextInList);
    const int32_t per_frame = frame_word(binding, cv_words::kPerFrame);
    if (per_frame < 1) {
      binding = next;
      continue;
    }
    const int32_t subfield = frame_word(binding, cv_words::kSubfield);
    const int32_t entry = frame_word(subfield, sf_words::kEntry);
    const int32_t first = frame_word(binding, cv_words::kFirstElement);
    if (!FMVRES(d, entry, subfield, first)) {
      status = SIGNLIIIII(GETEDT(), codes::kInvalidLoadingSequence, "SFMWRV", "IIIII ", lu, ftid,
                          frame_word(entry, fm_words::kSlot),
                          frame_word(subfield, sf_words::kNumber), first);
      return;
    }
    int32_t at_position = 0;
    if (frame_word(binding, cv_words::kFirstPosition) != at(record, lr_words::kCursorPosition)) {
      LR2POS(ld, record, frame_word(binding, cv_words::kFirstPosition), at_position, status);
      if (is_failure(status)) return;
    }
    const bool variable =
        (frame_word(binding, cv_words::kFlags) & cv_flags::kVariableSubfield) != 0;
    for (int32_t n = 1; n <= per_frame; ++n) {
      const int32_t element = first + n - 1;
      const int32_t before = at(record, lr_words::kCursorPosition);
      status = 0;
      SFMPVE(ld, record, subfield, binding, n, status);
      if (is_failure(status)) return;
      if (variable) {
        FMSHFV(d, entry, subfield, element, at(record, lr_words::kCursorPosition) - before, status);
        if (is_failure(status)) return;
      }
      if (n < per_frame) {
        FMSVCP(ld, record, d, entry, subfield, element + 1, 1, status);
        if (is_failure(status)) return;
      }
    }
    binding = next;
  }
  status = 0;
  if (!descriptor_flagged(d, fd_flags::kItemsLocated)) {
    status =
        SIGNLIIIII(GETEDT(), codes::kVaryingNotLoaded, "SFMWRV", "IIIII ", lu, ftid,
                   frame_word(d, fd_words::kLoadingSlot), frame_word(d, fd_words::kLoadingSubfield),
                   frame_word(d, fd_words::kLoadingElement));
  }
}

}  // namespace wellio
