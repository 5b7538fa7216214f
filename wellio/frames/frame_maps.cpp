/*
 * Lays out a DLIS frame type channel by channel and subfield by subfield, so that each subfield
 * descriptor knows its byte position in a frame record. SFECRE sends LIS units to SFELCR; for the
 * rest FrameMapWork walks the channels and calls fill_dlis_entry for each missing slot, which
 * calls SFESUB once per subfield. Slots and subfields must come in ascending order, because
 * positions are taken from running totals: the entry's element size grows with each subfield, the
 * descriptor's frame size only when a channel is complete. SFEFIX stands apart and mends
 * back-pointers after entries have moved.
 */
#include "wellio/frames/frame_maps.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_data_routines.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/lis_frame_definitions.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kDtimeCode = 21;
constexpr int32_t kDtimeMonth = 3;
// DLIS unit tables.
constexpr int32_t kDlisUnits = 2;

// Fills the DLIS entry of slot k from the CHANNEL object at the work's
// channel context; false when the channel or the map failed (the map then
// discarded, the status the failure's).
bool fill_dlis_entry(FrameMapWork& work, int32_t descriptor, int32_t k, int32_t& status) {
  const int32_t entry = frame_map_entry(descriptor, k);
  const int32_t channel = work.channel();
  work.name_entry(entry, k);

  const int32_t dimension_count = frame_attribute_value_count(channel, texts::kDimension);
  int64_t elements = 0;
  // Without dimensions elements stays 0 and the channel takes no bytes in the frame; DIMENSION 4
  // by 3 gives 12.
  if (dimension_count > 0 &&
      (!frame_attribute_product(channel, texts::kDimension, dimension_count, elements, status) ||
       !fits_frame_word(elements))) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }

  const std::string& name = work.identifier();
  const int32_t limits = frame_attribute_value_count(channel, texts::kElementLimit);
  int64_t maximum = 0;
  int32_t limit_count = 0;
  // With DIMENSION 4 by 3 and a single limit the maximum is set to 1, which is below 12, so the
  // comparison after this block signals a second time.
  if (limits > 0 && limits < dimension_count) {
    work.keep_warning(SIGNLCII(GETEDT(), codes::kBadElementLimit, work.routine(), "CII ", name,
                               work.lu(), work.ftid()));
    limit_count = 1;
    maximum = 1;
  } else if (limits > 0) {
    limit_count = limits;
    int32_t read = 0;
    // The status goes into a local: a limit that cannot be read is a warning, and the build goes
    // on unless the product is past 32 bits.
    if (!frame_attribute_product(channel, texts::kElementLimit, limits, maximum, read)) {
      work.keep_warning(SIGNLCII(GETEDT(), codes::kBadElementLimit, work.routine(), "CII ", name,
                                 work.lu(), work.ftid()));
    }
    if (!fits_frame_word(maximum)) {
      work.channel_failed(k, texts::kChannelType, status);
      return false;
    }
  }
  // A channel without ELEMENT-LIMIT still has maximum 0 here, so it warns too as soon as it has
  // elements.
  if (maximum < elements) {
    work.keep_warning(SIGNLCII(GETEDT(), codes::kBadElementLimit, work.routine(), "CII ", name,
                               work.lu(), work.ftid()));
  }

  int32_t read = 0;
  const std::string units = frame_attribute_text(channel, texts::kUnits, 255, read);
  int32_t unit_index = 0;
  if (frame_value_delivered(read) && !units.empty()) {
    int32_t ignored = 0;
    unit_index = UNCTOI(units, kDlisUnits, ignored);
  }

  const int32_t code =
      SIGTVL(channel, texts::kRepresentationCode, 0, store_texts::kAsStoredUnits, 1, read);
  int32_t subfields = 0;
  if (frame_value_delivered(read)) subfields = IGNOSF(code, read);
  // IGNOSF reuses the status of the code's read, so this one test covers a missing code, a code
  // IGNOSF rejects and a code without subfields.
  if (!frame_value_delivered(read) || subfields < 1) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }

  // The attribute checks are behind, and both products passed fits_frame_word or are 0 or 1, so
  // the narrowing casts lose nothing.
  frame_word(entry, fm_words::kElements) = static_cast<int32_t>(elements);
  frame_word(entry, fm_words::kDimensionCount) = dimension_count;
  frame_word(entry, fm_words::kMaximumElements) = static_cast<int32_t>(maximum);
  frame_word(entry, fm_words::kElementLimitCount) = limit_count;
  frame_word(entry, fm_words::kUnits) = unit_index;
  frame_word(entry, fm_words::kCode) = code;
  frame_word(entry, fm_words::kSubfieldCount) = subfields;

  int32_t previous = 0;
  for (int32_t s = 1; s <= subfields; ++s) {
    // The first subfield descriptor lies inside the entry and the others are records of their own,
    // linked from the one before: a code of three subfields makes two records.
    int32_t subfield = entry + fm_words::kFirstSubfield;
    if (s > 1) {
      int32_t handle = 0;
      subfield = make_frame_record(sf_words::kWords, 0, handle, status);
      if (subfield == 0) {
        work.discard_map();
        return false;
      }
      frame_word(subfield, sf_words::kHandle) = handle;
      frame_word(previous, sf_words::kNext) = subfield;
    }
    previous = subfield;
    const int32_t subfield_code = IGSFRC(code, s, status);
    if (is_failure(status) || subfield_code < 0) {
      if (!is_failure(status)) status = codes::kErrorInChannel;
      work.discard_map();
      return false;
    }
    SFESUB(descriptor, entry, subfield, s, subfield_code, status);
    if (is_failure(status)) {
      SIGNLIIII(GETEDT(), codes::kErrorInChannel, work.routine(), "IIII ", work.lu(), work.ftid(),
                k, s);
      work.discard_map();
      return false;
    }
  }

  // The element size is now the sum of the subfields. 12 elements of 4 bytes make 48, and a frame
  // of 100 bytes so far grows to 148.
  const int64_t size = elements * frame_word(entry, fm_words::kElementSize);
  const int64_t frame_size = size + frame_word(descriptor, fd_words::kFrameSize);
  if (!fits_frame_word(size) || !fits_frame_word(frame_size)) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  frame_word(entry, fm_words::kChannelSize) = static_cast<int32_t>(size);
  // Moved only after the last subfield, since SFESUB reads the frame size as the bytes before this
  // channel; advanced earlier it would shift the positions of the subfields still to come.
  descriptor_state<fd_words::kFrameSize>(descriptor) = static_cast<int32_t>(frame_size);
  descriptor_state<fd_words::kChannelCount>(descriptor) = k;
  if (k == 1) work.take_index_from(entry);
  return true;
}

}  // namespace

void SFECRE(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  if (is_lis_lu(lu_descriptor)) return SFELCR(lu_descriptor, descriptor, status);
  FrameMapWork work("SFECRE", lu_descriptor, descriptor);
  // Both other outcomes have set the status themselves, 0 when there was nothing to add.
  if (work.build_channels(255, fill_dlis_entry, status) != FrameMapWork::Outcome::built) return;
  if (frame_word(descriptor, fd_words::kChannelUpdates) != 0) {
    frame_data_routines().FMUASN(descriptor, status);
    if (is_failure(status)) {
      work.discard_map();
      return;
    }
  }
  status = work.warning();
}

void SFESUB(const int32_t& descriptor, const int32_t& entry, const int32_t& subfield,
            const int32_t& number, const int32_t& code, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t n = subfield;
  const bool month = frame_word(entry, fm_words::kCode) == kDtimeCode && number == kDtimeMonth;
  // Tested before this subfield can set the flag, so the first variable-size subfield is not
  // marked as following one.
  if (descriptor_flagged(d, fd_flags::kVariableSize)) {
    frame_word(n, sf_words::kFlags) |= sf_flags::kAfterVariable;
  }
  const int64_t element_size = frame_word(entry, fm_words::kElementSize);
  // With 2 header bytes, 20 bytes of earlier channels and 4 of this element, 26 bytes lie before
  // and the position, counted from 1, is 27.
  const int64_t before = element_size + frame_word(d, fd_words::kFrameSize) +
                         frame_word(d, fd_words::kHeaderBytes);
  const bool lis_input =
      descriptor_flagged(d, fd_flags::kLis) && !descriptor_flagged(d, fd_flags::kOutput);
  int64_t position = before + 1;
  if (lis_input) {
    position = int64_t{frame_word(entry, fm_words::kOffsetInFrame)} +
               frame_word(d, fd_words::kHeaderBytes) + 1;
  } else if (month) {
    // The month shares its byte with the time zone before it.
    position = before;
  }
  if (!fits_frame_word(position)) {
    status = codes::kErrorInChannel;
    return;
  }
  frame_word(n, sf_words::kPosition) = static_cast<int32_t>(position);
  if (!lis_input) frame_word(n, sf_words::kPositionCopy) = static_cast<int32_t>(position);
  int32_t ignored = 0;
  frame_word(n, sf_words::kCode) = code;
  frame_word(n, sf_words::kInternalCode) = RPGIRP(code, 0, ignored);
  frame_word(n, sf_words::kNumber) = number;
  frame_word(n, sf_words::kOffsetInElement) = static_cast<int32_t>(element_size);

  int32_t looked = 0;
  const int32_t size = RPS(code, looked);
  if (size < 1 || is_failure(looked)) {
    frame_word(n, sf_words::kSize) = 0;
    frame_word(n, sf_words::kFlags) |= sf_flags::kVariableSize;
    // Only the first variable-size subfield of the whole map is remembered; later ones find the
    // flag set.
    if (!descriptor_flagged(d, fd_flags::kVariableSize)) {
      descriptor_state<fd_words::kFirstVariableChannel>(d) = frame_word(entry, fm_words::kSlot);
      descriptor_state<fd_words::kFirstVariableSubfield>(d) = number;
      descriptor_state<fd_words::kFlags>(d) |= fd_flags::kVariableSize;
    }
    FrameWord flags = frame_word(entry, fm_words::kFlags);
    flags |= (flags & (fm_flags::kOneVariable | fm_flags::kSeveralVariable)) == 0
                 ? fm_flags::kOneVariable
                 : fm_flags::kSeveralVariable;
  } else {
    frame_word(n, sf_words::kSize) = size;
    // With one byte each for year and zone the element size is 2: the month is placed at byte 2 of
    // the element, adds nothing, and the day starts at byte 3.
    if (!month) frame_word(entry, fm_words::kElementSize) += size;
  }
  frame_word(n, sf_words::kEntry) = entry;
}

void SFEFIX(const int32_t& descriptor, const int32_t& first, const int32_t& last,
            int32_t& status) {
  status = 0;
  const int32_t from = std::max(first, 1);
  const int32_t to = std::min(last, int32_t{frame_word(descriptor, fd_words::kChannelCount)});
  for (int32_t slot = from; slot <= to; ++slot) {
    const int32_t entry = frame_map_entry(descriptor, slot);
    // The first subfield moves with its entry, so variables bound to it hold a stale address as
    // well, and the walk mends both levels. Count and link both bound it, so a chain that ends
    // early ends the loop.
    int32_t subfield = entry + fm_words::kFirstSubfield;
    for (int32_t s = 1; s <= frame_word(entry, fm_words::kSubfieldCount) && subfield != 0; ++s) {
      frame_word(subfield, sf_words::kEntry) = entry;
      int32_t record = frame_word(subfield, sf_words::kBindings);
      for (int32_t b = 1; b <= frame_word(subfield, sf_words::kBindingCount) && record != 0; ++b) {
        frame_word(record, cv_words::kSubfield) = subfield;
        record = frame_word(record, cv_words::kNext);
      }
      subfield = frame_word(subfield, sf_words::kNext);
    }
  }
}

}  // namespace wellio
