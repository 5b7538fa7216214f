/*
 * Answers questions about the channels of one frame type from the word records of its descriptor
 * and its frame map, where each slot from 1 on has an entry. The public routines first turn the LU
 * and FTID into a descriptor and stop with the status already set when that gives 0. Searches by
 * name then walk the entries in slot order, while lookups by slot check the range and copy words
 * out of a single entry. Names and units are held in entries as numbers and become text only on
 * the way out. The routines keep no state of their own between calls.
 */
#include "wellio/frames/channel_lookup.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"

namespace wellio {
namespace {

namespace codes = frame_codes;

// The text of a channel's string item, cut or blank-padded.
void channel_name_text(FixedText result, int32_t item) {
  int32_t count = 0;
  int32_t ignored = 0;
  // Item 0 stands for no name and gives a blank result without going to the pool. The length and
  // status of the fetch are dropped, so a caller learns nothing of a failed one.
  if (item == 0) {
    result.fill();
    return;
  }
  MMGSVL(result, library_pool(), item, count, ignored);
}

// The units of a unit index, cut or blank-padded; blank and false for none.
bool channel_units_text(FixedText result, int32_t unit_index) {
  result.fill();
  if (unit_index == 0) return false;
  int32_t ignored = 0;
  UNITOC(result, unit_index, ignored);
  return true;
}

// The entry of a slot of the descriptor, or 0 after "ILLEGAL CHANNEL NUMBER
// %I3 LU %I1 FT %I2" under the routine's name.
int32_t entry_of_slot(int32_t descriptor, int32_t lu, int32_t ftid, int32_t slot,
                      std::string_view routine, int32_t& status) {
  // The range must be tested before frame_map_entry is asked for the slot. With 12 channels, slots
  // 0 and 13 are signalled and give 0, which callers take as the end of their work.
  if (slot < 1 || slot > frame_word(descriptor, fd_words::kChannelCount)) {
    status = SIGNLIII(GETEDT(), codes::kIllegalSlot, routine, "III ", lu, ftid, slot);
    return 0;
  }
  return frame_map_entry(descriptor, slot);
}

}  // namespace

namespace {

// The first slot in slot order whose copy number and origin fit (-1: any)
// and whose name item passes the test; -1 when none.
template <class SameName>
int32_t slot_where(int32_t descriptor, int32_t origin, int32_t copy_number, SameName same_name) {
  const int32_t count = frame_word(descriptor, fd_words::kChannelCount);
  for (int32_t slot = 1; slot <= count; ++slot) {
    const int32_t entry = frame_map_entry(descriptor, slot);
    // The two cheap integer tests come first, so same_name, which may have to fetch and raise a
    // text, runs only for entries that already fit. With origin -1 and copy number 2, an entry of
    // any origin passes if its copy number is 2.
    if ((copy_number == -1 || frame_word(entry, fm_words::kCopyNumber) == copy_number) &&
        (origin == -1 || frame_word(entry, fm_words::kOrigin) == origin) &&
        same_name(frame_word(entry, fm_words::kName))) {
      return slot;
    }
  }
  return -1;
}

}  // namespace

// Turns the name into a string item of the frame's file first, so that the walk compares integers
// and not texts. A name lookup that leaves any status but 0 ends the search, whereas the file
// lookup before it ends it only on a failure.
int32_t SFMGCN(const int32_t& descriptor, const int32_t& origin, const int32_t& copy_number,
               std::string_view channel_name, int32_t& status) {
  status = 0;
  int32_t fid = -1;
  GTIUFN(frame_word(descriptor, fd_words::kContext), fid, status);
  if (is_failure(status)) return -1;
  const int32_t name = MMGSH(library_pool(), channel_name, 1, -1, fid, status);
  if (status != 0) return -1;
  const int32_t slot =
      slot_where(descriptor, origin, copy_number, [name](int32_t si) { return si == name; });
  if (slot == -1) status = codes::kChannelNotFound;
  return slot;
}

// Two passes: the exact item of the raised name wins over a looser match in an earlier slot. With
// "Gr" in slot 2 and "GR" in slot 5, a caller's "gr  " becomes "GR" and gives slot 5; without slot
// 5 the second pass gives slot 2.
int32_t slot_of_raised_name(int32_t descriptor, int32_t origin, int32_t copy_number,
                            std::string_view channel_name, int32_t& status) {
  const std::string key = raised_text(without_trailing_blanks(channel_name));
  int32_t slot = SFMGCN(descriptor, origin, copy_number, key, status);
  if (slot != -1) return slot;
  slot = slot_where(descriptor, origin, copy_number,
                    [&key](int32_t si) { return si > 0 && raised_text(stored_text(si)) == key; });
  // The first pass left its not-found or lookup status behind, which must be cleared once the
  // second pass succeeds.
  if (slot != -1) status = 0;
  return slot;
}

int32_t FMGCHN(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
               const int32_t& copy_number, std::string_view channel_name, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_with_map(lu, ftid, lu_descriptor, status);
  if (d == 0) return -1;
  const int32_t slot = SFMGCN(d, origin, copy_number, channel_name, status);
  if (slot != -1) return slot;
  // Whatever ended the search, the caller gets the signalled status in place of the one SFMGCN
  // returned.
  status = SIGNLIICI(GETEDT(), codes::kChannelNotFound, "SFMGCN", "IICI ", lu, ftid, channel_name,
                     copy_number);
  return -1;
}

void FMGCHI(const int32_t& lu, const int32_t& ftid, const int32_t& slot, int32_t& origin,
            int32_t& copy_number, FixedText channel_name, int32_t& code, FixedText units,
            int32_t& dimension_count, int32_t& elements, int32_t& element_limit_count,
            int32_t& maximum_elements, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_with_map(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  const int32_t entry = entry_of_slot(d, lu, ftid, slot, "FMGCHI", status);
  if (entry == 0) return;
  origin = frame_word(entry, fm_words::kOrigin);
  copy_number = frame_word(entry, fm_words::kCopyNumber);
  channel_name_text(channel_name, frame_word(entry, fm_words::kName));
  code = frame_word(entry, fm_words::kCode);
  dimension_count = frame_word(entry, fm_words::kDimensionCount);
  elements = frame_word(entry, fm_words::kElements);
  element_limit_count = frame_word(entry, fm_words::kElementLimitCount);
  maximum_elements = frame_word(entry, fm_words::kMaximumElements);
  // Units come last so that every other output is already filled when the notice becomes the
  // status. A caller that sees this notice can still use the definition.
  if (!channel_units_text(units, frame_word(entry, fm_words::kUnits))) {
    status = SIGNLIII(GETEDT(), codes::kNoUnits, "FMGCHI", "III ", lu, ftid, slot);
  }
}

void FMGNCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            int32_t& dimension_count, int32_t& elements, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_with_map(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  const int32_t entry = entry_of_slot(d, lu, ftid, slot, "FMGNCH", status);
  if (entry == 0) return;
  dimension_count = frame_word(entry, fm_words::kDimensionCount);
  elements = frame_word(entry, fm_words::kElements);
}

void FMGFI(const int32_t& lu, const int32_t& ftid, int32_t& channel_count, int32_t& index_type,
           int32_t& direction, double& spacing, int32_t& encrypted, int32_t& index_origin,
           int32_t& index_copy_number, FixedText index_name, int32_t& index_code,
           FixedText index_units, int32_t& status) {
  status = 0;
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_with_map(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  channel_count = frame_word(d, fd_words::kChannelCount);
  index_type = frame_word(d, fd_words::kIndexType);
  direction = frame_word(d, fd_words::kDirection);
  encrypted = descriptor_flagged(d, fd_flags::kEncrypted) ? 1 : 0;
  spacing = 0.0;
  const bool indexed = descriptor_flagged(d, fd_flags::kIndexChannel | fd_flags::kLis);
  // The channel count is tested as well because everything below reads the entry of slot 1. This
  // exit leaves the spacing at 0.0 and the status at 0, with no notice about units.
  if (!indexed || channel_count < 1) {
    index_origin = -1;
    index_copy_number = -1;
    index_code = -1;
    index_name.fill();
    index_units.fill();
    return;
  }
  const int32_t first = frame_map_entry(d, 1);
  index_code = frame_word(first, fm_words::kCode);
  index_origin = frame_word(first, fm_words::kOrigin);
  index_copy_number = frame_word(first, fm_words::kCopyNumber);
  channel_name_text(index_name, frame_word(first, fm_words::kName));
  // Held apart from status, which the unit conversion below overwrites and then clears.
  int32_t notice = 0;
  const int32_t first_units = frame_word(first, fm_words::kUnits);
  if (!channel_units_text(index_units, first_units)) {
    notice = SIGNLIII(GETEDT(), codes::kNoUnits, "FMGFI", "III ", lu, ftid, 1);
  }
  if (!descriptor_flagged(d, fd_flags::kNoSpacing)) {
    spacing = frame_double(d, fd_words::kSpacing);
    const int32_t index_unit_index = frame_word(d, fd_words::kIndexUnits);
    // Units that are not known on both sides have nothing to convert.
    if (index_unit_index != first_units && index_unit_index != 0 && first_units != 0) {
      double factor = 1.0;
      double offset = 0.0;
      // A failure here returns with the index fields filled, the spacing still as stored and the
      // missing-units notice not reported.
      UNICVT(first_units, index_unit_index, factor, offset, status);
      if (is_failure(status)) return;
      // With factor 0.3048 and offset 0, a stored spacing of 0.5 becomes 0.1524. If the status
      // asks for the reciprocal, a result of 4 becomes 0.25 and a 0 stays 0. That status must be
      // read before it is reset, since it is how UNICVT tells the two cases apart.
      spacing = factor * spacing + offset;
      if (status == unit_codes::kReciprocal && spacing != 0.0) spacing = 1.0 / spacing;
      status = 0;
    }
  }
  if (severity_of(notice) > severity_of(status)) status = notice;
}

// Goes to SFECRE on every call that finds the descriptor, whether or not a map exists, which is
// what lets an existing map be extended.
void FMBFMP(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  const int32_t lu_descriptor = lu_check(lu, "FMBFMP", status);
  if (lu_descriptor == 0) return;
  int32_t d = 0;
  FMFDP(lu_descriptor, ftid, d, status);
  if (d == 0) return;
  SFECRE(lu_descriptor, d, status);
}

}  // namespace wellio
