/*
 * Appends the enabled channels of an input frame type to an output frame type and copies their
 * values frame by frame. SCPYFM fills the destination's CHANNELS, has its map built and calls
 * CFRBLD, which groups neighbouring channels into runs, kept as copy records in a chain on the
 * destination descriptor. SFMCPY and SFMLCP walk that chain and move the bytes between the two
 * current records. When a descriptor or a map goes away, forget_copy_source and copy_runs_lose_map
 * mark the records concerned, and the next copy refuses or rebuilds them.
 */
#include "wellio/frames/frame_copying.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/frames/copy_record_walks.h"
#include "wellio/frames/dlis_frame_descriptors.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/readwrite/wildcard_settings.h"
#include "wellio/record_io/lu_context.h"
#include "wellio/record_io/lu_records.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_bytes.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The mode that asks SCPYFM for a new frame type. Any other value appends to an existing one, as
// CPYFRA does with 1.
constexpr int32_t kNewFrameType = 0;
// CHANNELS subfields: origin, copy number, identifier.
constexpr int32_t kOriginSubfield = 1;
constexpr int32_t kCopySubfield = 2;
constexpr int32_t kIdentifierSubfield = 3;

int32_t lu_of_descriptor(int32_t descriptor) {
  return frame_lu_number(frame_word(descriptor, fd_words::kOwner));
}

// The text of a string item without its trailing blanks.
std::string item_text(int32_t item) {
  if (item == 0) return {};
  TextBuffer<255> text;
  int32_t count = 0;
  int32_t ignored = 0;
  MMGSVL(text.text_arg(), library_pool(), item, count, ignored);
  return std::string(text.trimmed());
}

// An origin of the source context's file as the destination context's file
// numbers it. One the destination cannot translate keeps its number, as the
// store's copies keep it (the translation's failure value -1 would match
// any origin in a search).
int32_t translated_origin(int32_t source_context, int32_t destination_context, int32_t origin) {
  int32_t ignored = 0;
  const int32_t translated = IGTTOR(source_context, destination_context, origin, ignored);
  return translated < 0 ? origin : translated;
}

// CFRBLD gives such a channel a run of its own, because its byte count is settled only at the
// frame and SFMCPV has to copy it.
bool has_variable_subfield(int32_t entry) {
  return (frame_word(entry, fm_words::kFlags) &
          (fm_flags::kOneVariable | fm_flags::kSeveralVariable)) != 0;
}

// The first subfield alone decides: with a variable item ahead of it, the position in the map does
// not fix where the channel starts, and copy_run has FMSVCP find the place.
bool follows_variable_item(int32_t entry) {
  return (frame_word(entry + fm_words::kFirstSubfield, sf_words::kFlags) &
          sf_flags::kAfterVariable) != 0;
}

// Bounded by the entry's subfield count as well as by a zero link. A count of 3 means two steps,
// from the first subfield to the third.
int32_t last_subfield_of(int32_t entry) {
  int32_t subfield = entry + fm_words::kFirstSubfield;
  for (int32_t s = 1; s < frame_word(entry, fm_words::kSubfieldCount) &&
                      frame_word(subfield, sf_words::kNext) != 0;
       ++s) {
    subfield = frame_word(subfield, sf_words::kNext);
  }
  return subfield;
}

// A run being built: slots rather than entries, since finding a later
// source channel may extend (and move) the source map.
struct Run {
  int32_t flags = 0;
  int32_t source_slot = 0;
  int32_t first_slot = 0;
  int32_t channels = 0;
  int32_t bytes = 0;
  // Set only for the run of a variable channel, as an index into the destination's map; SFMCPV
  // hands it on to FMSHFV.
  int32_t last_subfield = 0;
  // Both positions are those of the run's first channel. On the DLIS path copy_run passes over
  // them where the run varies.
  int32_t source_position = 0;
  int32_t destination_position = 0;
};

// The last slot is inclusive: a run with first slot 4 and 3 channels ends at slot 6.
int32_t run_last_slot(int32_t copy) {
  return frame_word(copy, fc_words::kFirstSlot) + frame_word(copy, fc_words::kChannels) - 1;
}

// Unlinks and frees the destination's runs that lie wholly inside
// first..last.
bool drop_runs_inside(int32_t destination, int32_t first, int32_t last, int32_t& status) {
  int32_t previous = 0;
  int32_t steps = 0;
  for (int32_t copy = frame_word(destination, fd_words::kCopyRecords); copy != 0;) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportError, "CFRBLD", texts::kWildLoop200);
      return false;
    }
    // Read before CFDECO gives the record back, as its words cannot be relied on afterwards.
    const int32_t next = frame_word(copy, fc_words::kNext);
    // CFRBLD has already refused a range that cuts through a run, so a run that fails this test
    // lies wholly outside the range.
    if (frame_word(copy, fc_words::kFirstSlot) >= first && run_last_slot(copy) <= last) {
      if (previous == 0) {
        descriptor_state<fd_words::kCopyRecords>(destination) = next;
      } else {
        frame_word(previous, fc_words::kNext) = next;
      }
      CFDECO(copy, status);
      if (is_failure(status)) return false;
    } else {
      // Moves on only past runs that stay, so that it never names a freed record.
      previous = copy;
    }
    copy = next;
  }
  return true;
}

// A copy record made from a run and queued.
bool queue_run(int32_t source, int32_t destination, const Run& run, int32_t& status) {
  int32_t handle = 0;
  const int32_t copy = make_frame_record(fc_words::kWords, 0, handle, status);
  if (copy == 0) return false;
  // The record carries its own handle, which CFDECO needs to free it.
  frame_word(copy, fc_words::kHandle) = handle;
  frame_word(copy, fc_words::kFlags) = run.flags;
  frame_word(copy, fc_words::kSource) = source;
  frame_word(copy, fc_words::kSourcePosition) = run.source_position;
  frame_word(copy, fc_words::kDestinationPosition) = run.destination_position;
  frame_word(copy, fc_words::kBytes) = run.bytes;
  // Slots become entries only here, after CFRBLD has looked up the last source channel, so no
  // later lookup of that range can move the source map under them.
  frame_word(copy, fc_words::kSourceEntry) = frame_map_entry(source, run.source_slot);
  frame_word(copy, fc_words::kDestinationEntry) = frame_map_entry(destination, run.first_slot);
  frame_word(copy, fc_words::kChannels) = run.channels;
  frame_word(copy, fc_words::kDestination) = destination;
  frame_word(copy, fc_words::kLastSubfield) = run.last_subfield;
  // Unit and frame type number are stored besides the source descriptor, so that copy_runs can
  // still name them in its report once forget_copy_source has cleared the link.
  frame_word(copy, fc_words::kSourceLu) = lu_of_descriptor(source);
  frame_word(copy, fc_words::kSourceFtid) = frame_word(source, fd_words::kFtid);
  frame_word(copy, fc_words::kFirstSlot) = run.first_slot;
  CFQUCF(destination, copy, status);
  return !is_failure(status);
}

// A context searched without wildcards: a name from a file is never a
// pattern.
void find_object_literally(int32_t context, std::string_view identifier, int32_t copy_number,
                           int32_t origin, int32_t& status) {
  const CallersWildcards callers;
  put_in_force(kNoWildcards);
  SFNOBJ(context, identifier, copy_number, origin, 1, 2, status);
}

// Puts the context on the first set of a type in its file, any name.
void first_set_of_type(int32_t context, std::string_view type, int32_t& status) {
  const StarWildcard star;
  SFNSET(context, store_texts::kAnyText, type, 2, status);
}

// Step 9 of SCPYFM: the source's enabled channels appended to the
// destination FRAME object's CHANNELS from element n + 1 on; n the last
// element written.
bool append_source_channels(int32_t frame, int32_t channels, int32_t destination, bool lis,
                            int32_t source_lu, int32_t source_ftid, int32_t& n,
                            int32_t& status) {
  const int32_t count = SIGTCT(frame, texts::kChannels, status);
  if (is_failure(status)) return false;
  status = 0;
  for (int32_t i = 1; i <= count; ++i) {
    // Element reads report here and not in status, so that running out of values ends the loop
    // without leaving a warning behind.
    int32_t read = 0;
    const std::string identifier =
        frame_attribute_text(frame, texts::kChannels, 255, read, i, kIdentifierSubfield);
    // The end of the values, as the map's build takes it.
    if (read == store_codes::kBadElement || read == store_codes::kDefaultValue ||
        read == store_codes::kNullValue) {
      break;
    }
    // Identifier, origin and copy number are read in turn, each only if the one before was
    // delivered. The first status that brought no value therefore survives and is what the caller
    // gets.
    int32_t origin = 0;
    int32_t copy_number = 0;
    if (frame_value_delivered(read)) {
      origin = SIGTVL(frame, texts::kChannels, kOriginSubfield, store_texts::kAsStoredUnits, i, read);
    }
    if (frame_value_delivered(read)) {
      copy_number =
          SIGTVL(frame, texts::kChannels, kCopySubfield, store_texts::kAsStoredUnits, i, read);
    }
    if (!frame_value_delivered(read)) {
      status = read;
      return false;
    }
    if (!find_channel_object(channels, identifier, copy_number, origin, status)) {
      status = SIGNLCIII(GETEDT(), codes::kChannelObjectMissing, "SCPYFM", "CIII ", identifier, i,
                         source_lu, source_ftid);
      return false;
    }
    // ENBLDO answers false both for a disabled channel and for a failure. The separate status
    // tells them apart: a disabled channel is skipped, a failure ends the append.
    int32_t asked = 0;
    if (!ENBLDO(channels, asked)) {
      if (is_failure(asked)) {
        status = asked;
        return false;
      }
      continue;
    }
    // A LIS index made up by the reader is no channel of the frames.
    if (lis && SLGTVL(channels, texts::kArtificial, 0, 1, read) != 0 && frame_value_delivered(read)) {
      continue;
    }
    // Counts only channels that are written, so the destination's elements have no gaps. With n at
    // 4 and source channels A, B and C of which B is disabled, A goes to element 5 and C to
    // element 6.
    ++n;
    // The destination gets the origin in its own numbering, whereas the object search above needed
    // the source's number.
    const int32_t own_origin = translated_origin(channels, destination, origin);
    SSTIVL(destination, own_origin, texts::kChannels, kOriginSubfield, n,
           store_texts::kAsStoredUnits, status);
    if (!is_failure(status)) {
      SSTIVL(destination, copy_number, texts::kChannels, kCopySubfield, n,
             store_texts::kAsStoredUnits, status);
    }
    if (!is_failure(status)) {
      SSTCVL(destination, identifier, -1, texts::kChannels, kIdentifierSubfield, n,
             store_texts::kAsStoredUnits, status);
    }
    if (is_failure(status)) return false;
    // Drops a warning of the setters, which would otherwise come back as the status of the whole
    // append.
    status = 0;
  }
  return true;
}

// Places a record's cursor at a 1-based position when it stands elsewhere
// (DLIS or LIS positioning).
void place_record_cursor(int32_t ld, int32_t record, int64_t position, bool lis,
                         int32_t& status) {
  // The LIS callers compute the position as frame number times frame size, which may pass 32 bits,
  // so the range is tested before the value is narrowed.
  if (position < 1 || position > INT32_MAX) {
    status = codes::kFrameSizeError;
    return;
  }
  const auto p = static_cast<int32_t>(position);
  int32_t at_position = 0;
  if (lis) {
    // The LIS cursor word is compared 0-based: position 13 needs no move when the word reads 12.
    // The DLIS word is compared with the position as it is.
    if (p - 1 != at(record, lr_words::kCursorPosition)) LRCPOS(ld, record, p, at_position, status);
  } else if (p != at(record, lr_words::kCursorPosition)) {
    LR2POS(ld, record, p, at_position, status);
  }
}

// Copies `count` bytes between the cursors; a source that runs out is the
// end of its record, also when the record layer stops short without saying
// so.
void copy_record_bytes(int32_t source_ld, int32_t destination_ld, int32_t source_record,
                       int32_t destination_record, int32_t count, int32_t& status) {
  // Kept to measure how far the source really moved. If 40 bytes are asked for and the cursor goes
  // from 100 to 130, only 30 came and the status becomes the end of the record.
  const int32_t before = at(source_record, lr_words::kCursorPosition);
  SLRCPB(source_ld, destination_ld, source_record, destination_record, count, status);
  if (!is_failure(status) && at(source_record, lr_words::kCursorPosition) - before < count) {
    status = record_layer_codes::kEndOfRecord;
  }
}

// One run copied into the open destination frame.
void copy_run(int32_t ld, int32_t d, int32_t destination_record, int32_t copy, int32_t source,
              int32_t source_record, bool lis, int32_t& status) {
  // Places both cursors at the start of the run and then moves its bytes. LIS positions are worked
  // out from the frame's number in the record; DLIS takes them from the copy record or, where
  // variable items are involved, from FMSVCP.
  const int32_t sld = frame_word(source, fd_words::kOwner);
  const int32_t flags = frame_word(copy, fc_words::kFlags);
  const int32_t source_entry = frame_word(copy, fc_words::kSourceEntry);
  const int32_t destination_entry = frame_word(copy, fc_words::kDestinationEntry);
  if (lis) {
    // A sample count below 1 is taken as 1, so the division below is defined.
    const int64_t samples = std::max(int32_t{frame_word(source, fd_words::kSamples)}, 1);
    // The source's frame number counts samples, several of which share a physical frame. With 4
    // samples, number 6 gives (6 - 1) / 4 = 1, the second physical frame; with frame size 20 and
    // source position 3 the cursor goes to 23.
    const int64_t physical = (frame_word(source, fd_words::kFrameInRecord) - 1) / samples;
    place_record_cursor(sld, source_record,
                        physical * frame_word(source, fd_words::kFrameSize) +
                            frame_word(copy, fc_words::kSourcePosition),
                        true, status);
    if (is_failure(status)) return;
    // The destination's frame number is used undivided: frame 3 of size 20 with position 5 gives 2
    // * 20 + 5 = 45.
    place_record_cursor(ld, destination_record,
                        int64_t{frame_word(d, fd_words::kFrameInRecord) - 1} *
                                frame_word(d, fd_words::kFrameSize) +
                            frame_word(copy, fc_words::kDestinationPosition),
                        true, status);
    if (is_failure(status)) return;
    copy_record_bytes(sld, ld, source_record, destination_record,
                      frame_word(copy, fc_words::kBytes), status);
    return;
  }
  // A variable channel goes this way even when nothing variable lies before it, since SFMCPV
  // expects the cursors at the channel's first element.
  if ((flags & (fc_flags::kSourceVaries | fc_flags::kVariableChannel)) != 0) {
    FMSVCP(sld, source_record, source, source_entry, source_entry + fm_words::kFirstSubfield, 1, 0,
           status);
  } else {
    place_record_cursor(sld, source_record, frame_word(copy, fc_words::kSourcePosition), false,
                        status);
  }
  if (is_failure(status)) return;
  if ((flags & (fc_flags::kDestinationVaries | fc_flags::kVariableChannel)) != 0) {
    FMSVCP(ld, destination_record, d, destination_entry,
           destination_entry + fm_words::kFirstSubfield, 1, 0, status);
  } else {
    place_record_cursor(ld, destination_record, frame_word(copy, fc_words::kDestinationPosition),
                        false, status);
  }
  if (is_failure(status)) return;
  // A warning from the positioning must not pass for the outcome of the copy.
  status = 0;
  if ((flags & fc_flags::kVariableChannel) != 0) {
    SFMCPV(copy, sld, source_record, source, source_entry, ld, destination_record, d,
           destination_entry, status);
  } else {
    copy_record_bytes(sld, ld, source_record, destination_record,
                      frame_word(copy, fc_words::kBytes), status);
  }
}

// What SFMCPY and SFMLCP share: every run of the destination in list order,
// a run marked for rebuilding built again first.
void copy_runs(int32_t ld, int32_t d, bool lis, std::string_view routine, int32_t& status) {
  status = 0;
  const int32_t destination_record = frame_word(d, fd_words::kCurrentRecord);
  // The source whose current frame was last found open. For DLIS, consecutive runs from the same
  // source are checked once; for LIS the check is made at every run.
  int32_t checked_source = 0;
  int32_t source_record = 0;
  int32_t previous = 0;
  int32_t steps = 0;
  for (int32_t copy = frame_word(d, fd_words::kCopyRecords); copy != 0;) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportError, routine, texts::kWildLoop100);
      return;
    }
    // The freed mark has to be tested before the source is used, because forget_copy_source sets
    // that word to 0. It also comes before the rebuild mark, since a run without a source cannot
    // be rebuilt.
    const int32_t flags = frame_word(copy, fc_words::kFlags);
    if ((flags & fc_flags::kSourceFreed) != 0) {
      // The source's descriptor is gone (its file cleared, its LU released
      // or reopened): it has no frame to give.
      status = SIGNLII(GETEDT(), codes::kFrameNotOpen, routine, "II ",
                       frame_word(copy, fc_words::kSourceLu), frame_word(copy, fc_words::kSourceFtid));
      return;
    }
    const int32_t source = frame_word(copy, fc_words::kSource);
    if (lis || source != checked_source) {
      source_record = frame_word(source, fd_words::kCurrentRecord);
      if (!descriptor_flagged(source, fd_flags::kCurrentFrame) || source_record == 0) {
        status = SIGNLII(GETEDT(), codes::kFrameNotOpen, routine, "II ", lu_of_descriptor(source),
                         frame_word(source, fd_words::kFtid));
        return;
      }
      checked_source = source;
    }
    if ((flags & fc_flags::kRebuild) != 0) {
      // Taken out before the call, since CFRBLD frees this very record and puts new ones in its
      // place.
      const int32_t first = frame_word(copy, fc_words::kFirstSlot);
      CFRBLD(source, d, first, run_last_slot(copy), status);
      if (is_failure(status)) return;
      status = 0;
      // The rebuilt runs stand where this one stood.
      copy = previous == 0 ? frame_word(d, fd_words::kCopyRecords)
                           : frame_word(previous, fc_words::kNext);
      // The chain is not advanced: the run now in this place carries no rebuild mark and is copied
      // on the next pass. Where one run stood there may now be several, which later passes reach
      // through their links.
      continue;
    }
    copy_run(ld, d, destination_record, copy, source, source_record, lis, status);
    // The source record ended before the run was complete, which callers are told as a frame size
    // error naming the source.
    if (status == record_layer_codes::kEndOfRecord) {
      status = SIGNLII(GETEDT(), codes::kFrameSizeError, routine, "II ", lu_of_descriptor(source),
                       frame_word(source, fd_words::kFtid));
      return;
    }
    if (is_failure(status)) return;
    status = 0;
    // A run becomes the previous one only after it was copied, so a rebuild further on finds its
    // new runs behind a record that CFRBLD left alone.
    previous = copy;
    copy = frame_word(copy, fc_words::kNext);
  }
}

}  // namespace

void CPYFRM(const int32_t& source_lu, const int32_t& source_ftid, const int32_t& destination_lu,
            int32_t& destination_ftid, int32_t& status) {
  SCPYFM(source_lu, source_ftid, destination_lu, kNewFrameType, destination_ftid, status);
}

void CPYFRA(const int32_t& source_lu, const int32_t& source_ftid, const int32_t& destination_lu,
            const int32_t& destination_ftid, int32_t& status) {
  // SCPYFM takes the number by writable reference. When appending it only reads it, so the local
  // copy can be dropped.
  int32_t ftid = destination_ftid;
  SCPYFM(source_lu, source_ftid, destination_lu, 1, ftid, status);
}

// Source and destination must be an input and an output unit of the same format. The checks on
// units, frame type and set come before the first change to the destination's CHANNELS, so a
// refusal by them leaves that attribute as it was. A caller that appends passes the frame type
// number in; for a new type it is handed back.
void SCPYFM(const int32_t& source_lu, const int32_t& source_ftid, const int32_t& destination_lu,
            const int32_t& mode, int32_t& destination_ftid, int32_t& status) {
  constexpr std::string_view kRoutine = "SCPYFM";
  const bool fresh = mode == kNewFrameType;
  // Stays -1 until the new descriptor exists. A failure after that, in the map or the runs, leaves
  // the new number in place.
  if (fresh) destination_ftid = -1;
  status = 0;
  const int32_t sld = lu_check(source_lu, "SLULDP", status);
  if (sld == 0) return;
  if (is_output_lu(sld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnOutput, kRoutine, "I ", source_lu);
    return;
  }
  const bool lis = is_lis_lu(sld);
  if (lis && !has(sld, lu_words::kFlags, lu_flags::kModeBit800)) {
    status = SIGNLI(GETEDT(), codes::kNotLisFrameMode, kRoutine, "I ", source_lu);
    return;
  }
  int32_t source = 0;
  FMFDP(sld, source_ftid, source, status);
  if (source == 0) return;
  // A: the source FRAME object; B: the source file's CHANNEL objects.
  const ScratchBlock frame(frame_word(source, fd_words::kContext), status);
  if (!frame.made()) return;
  // Two contexts are needed side by side: append_source_channels reads CHANNELS from the first
  // while it moves the second among the CHANNEL objects.
  const ScratchBlock channels(frame.block(), status);
  if (!channels.made()) return;
  first_set_of_type(channels.block(), texts::kChannelType, status);
  if (is_failure(status)) return;

  const int32_t dld = lu_check(destination_lu, "SLULDP", status);
  if (dld == 0) return;
  if (!is_output_lu(dld)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, kRoutine, "I ", destination_lu);
    return;
  }
  // Runs are moved as raw bytes, with no conversion between the two record formats, so both units
  // must have the same one.
  if (lu_row(source_lu)->format != lu_row(destination_lu)->format) {
    status = SIGNLCCICI(GETEDT(), kStatusCannotCopy, kRoutine, "CCICI ", "CPYFRM",
                        lis ? texts::kLis : texts::kDlis, source_lu,
                        is_lis_lu(dld) ? texts::kLis : texts::kDlis, destination_lu);
    return;
  }

  // C: the destination FRAME object. An appended frame type's own object is
  // known; a new one's is the destination file's FRAME object of the
  // source frame's name, copy number and origin.
  int32_t destination = 0;
  if (!fresh) {
    FMFDP(dld, destination_ftid, destination, status);
    if (destination == 0) return;
  }
  // A new frame type has no descriptor yet to take a context from, so the block is made with -1
  // and LUTOCX below sets it for the destination unit.
  const ScratchBlock target(fresh ? -1 : frame_word(destination, fd_words::kContext), status);
  if (!target.made()) return;
  const int32_t c = target.block();
  TextBuffer<255> identifier;
  if (fresh) {
    LUTOCX(dld, c, status);
    if (is_failure(status)) return;
    first_set_of_type(c, texts::kFrameType, status);
    if (is_failure(status)) return;
    CGTOID(identifier.text_arg(), frame.block(), status);
    if (is_failure(status)) return;
    const int32_t copy_number = IGTOCN(frame.block(), status);
    if (is_failure(status)) return;
    const int32_t origin = translated_origin(frame.block(), c, frame_word(source, fd_words::kOrigin));
    find_object_literally(c, identifier.trimmed(), copy_number, origin, status);
    if (is_failure(status)) return;
  } else {
    CGTOID(identifier.text_arg(), c, status);
    if (is_failure(status)) return;
  }
  status = 0;
  // A false answer from SETMKL can also come from a failure, so its status is kept apart and
  // tested once the true case is dealt with.
  int32_t asked = 0;
  if (SETMKL(c, destination_lu, asked)) {
    TextBuffer<255> set_name;
    CGTSNM(set_name.text_arg(), c, asked);
    status = SIGNLCCI(GETEDT(), readwrite_codes::kAlreadyWritten, kRoutine, "CCI ",
                      set_name.trimmed(), texts::kFrameType, destination_lu);
    return;
  }
  if (is_failure(asked)) {
    status = asked;
    return;
  }
  if (fresh) {
    int32_t existing = 0;
    SFMFDE(c, dld, existing, status);
    if (is_failure(status)) return;
    // A descriptor without a map is no obstacle. One with a map was laid out from the CHANNELS
    // that are about to be reset, so the copy stops.
    if (existing != 0 && frame_word(existing, fd_words::kMapHandle) != 0) {
      status = SIGNLIC(GETEDT(), codes::kDescriptorBuilt, kRoutine, "IC ", destination_lu,
                       identifier.trimmed());
      return;
    }
    // A new frame type starts from no channels, so the append below begins at element 1; an
    // appended one keeps those it has.
    SSTCT(c, texts::kChannels, 0, status);
    if (is_failure(status)) return;
  }
  status = 0;
  int32_t n = SIGTCT(c, texts::kChannels, status);
  if (is_failure(status)) return;
  // With 5 channels already there, first is 6. If three more are appended, n ends at 8 and CFRBLD
  // is asked for slots 6 to 8.
  const int32_t first = n + 1;
  if (!append_source_channels(frame.block(), channels.block(), c, lis, source_lu, source_ftid, n,
                              status)) {
    return;
  }
  // n has not moved, so every source channel met was disabled or, in LIS, an artificial index.
  if (n < first) {
    status = SIGNLII(GETEDT(), codes::kNoChannelsEnabled, kRoutine, "II ", source_lu, source_ftid);
    return;
  }
  if (fresh) {
    // Made only after CHANNELS is filled, so that the map built next covers the appended channels.
    SFDCRE(c, dld, destination, status);
    if (destination == 0) return;
    destination_ftid = frame_word(destination, fd_words::kFtid);
  }
  // Needed when appending too: the new slots must be in the map before CFRBLD runs, which refuses
  // a last slot above the channel count.
  SFECRE(dld, destination, status);
  if (is_failure(status)) return;
  // CFRBLD resets the status, so a warning from the map is kept here and handed back at the end.
  const int32_t map_warning = status;
  CFRBLD(source, destination, first, n, status);
  if (is_failure(status)) return;
  // forget_copy_source and copy_runs_lose_map look for copy records only on descriptors with these
  // flags. Without them, records would keep pointing into a map or descriptor that is gone.
  descriptor_state<fd_words::kFlags>(destination) |= fd_flags::kCopyDestination;
  descriptor_state<fd_words::kFlags>(source) |= fd_flags::kCopySource;
  status = map_warning;
}

// Works in two stages: the runs for slots first..last are first collected in a vector, and only
// then do they replace the old ones in the chain. A channel that is missing or does not match thus
// leaves the existing runs untouched. SCPYFM calls it for new channels, copy_runs for a run marked
// for rebuilding.
void CFRBLD(const int32_t& source, const int32_t& destination, const int32_t& first,
            const int32_t& last, int32_t& status) {
  status = 0;
  const int32_t s = source;
  const int32_t d = destination;
  const int32_t lu = lu_of_descriptor(d);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  const auto refuse_range = [&] {
    status = SIGNLIIII(GETEDT(), codes::kInvalidCopyRange, "CFRBLD", "IIII ", lu, ftid, first, last);
  };
  if (first < 1 || last < first || last > frame_word(d, fd_words::kChannelCount)) {
    refuse_range();
    return;
  }
  int32_t steps = 0;
  for (int32_t copy = frame_word(d, fd_words::kCopyRecords); copy != 0;
       copy = frame_word(copy, fc_words::kNext)) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportError, "CFRBLD", texts::kWildLoop100);
      return;
    }
    const int32_t run_first = frame_word(copy, fc_words::kFirstSlot);
    const int32_t run_last = run_last_slot(copy);
    // The range may replace whole runs but not cut one. A run of slots 4 to 6 is refused for range
    // 5 to 8 and for range 2 to 5, while range 4 to 6 or 1 to 9 replaces it.
    if ((run_first < first && first <= run_last) || (run_first <= last && last < run_last)) {
      refuse_range();
      return;
    }
  }

  std::vector<Run> runs;
  Run run;
  bool open = false;
  int32_t previous_source_slot = 0;
  for (int32_t slot = first; slot <= last; ++slot) {
    const int32_t entry = frame_map_entry(d, slot);
    int32_t source_entry = 0;
    CFSFEP(d, entry, s, source_entry, status);
    if (is_failure(status)) return;
    status = 0;
    const int32_t source_slot = frame_word(source_entry, fm_words::kSlot);
    const bool variable = has_variable_subfield(entry);
    // A run continues only while the source slots follow one another as the destination's do.
    // Destination slots 1, 2 and 3 fed from source slots 4, 5 and 9 make two runs, one of two
    // channels and one of a single channel.
    if (open && (variable || source_slot != previous_source_slot + 1)) {
      runs.push_back(run);
      open = false;
    }
    const int32_t elements = frame_word(entry, fm_words::kElements);
    const int32_t source_elements = frame_word(source_entry, fm_words::kElements);
    // The source may hold more elements than the destination takes, but not fewer. Code and units
    // must be equal because the bytes are copied unconverted.
    if (source_elements < elements ||
        frame_word(source_entry, fm_words::kCode) != frame_word(entry, fm_words::kCode) ||
        frame_word(source_entry, fm_words::kUnits) != frame_word(entry, fm_words::kUnits)) {
      status = SIGNLIII(GETEDT(), codes::kDestinationDiffers, "CFRBLD", "III ", lu, ftid, slot);
      return;
    }
    if (!open) {
      run = Run{};
      open = true;
      run.first_slot = slot;
      run.source_slot = source_slot;
      // Judging the first channel is enough for the whole run: a variable channel closes its run,
      // so nothing variable can come up in the middle of one.
      if (follows_variable_item(source_entry)) run.flags |= fc_flags::kSourceVaries;
      if (follows_variable_item(entry)) run.flags |= fc_flags::kDestinationVaries;
      if (variable) {
        run.flags |= fc_flags::kVariableChannel;
        run.last_subfield = last_subfield_of(entry);
      }
      run.source_position = frame_word(source_entry + fm_words::kFirstSubfield, sf_words::kPosition);
      run.destination_position = frame_word(entry + fm_words::kFirstSubfield, sf_words::kPosition);
    }
    run.channels += 1;
    // Three channels of 4, 4 and 8 bytes make one move of 16. For a variable channel this sum is
    // not used; SFMCPV works out the count at the frame.
    run.bytes += frame_word(entry, fm_words::kChannelSize);
    previous_source_slot = source_slot;
    // If the destination takes 6 of the source's 10 elements, the other 4 lie between this channel
    // and the next in the source, so one block move could not span both.
    if (variable || elements < source_elements) {
      runs.push_back(run);
      open = false;
    }
  }
  if (open) runs.push_back(run);

  // Every run could be built: the range's old runs give way to them.
  if (!drop_runs_inside(d, first, last, status)) return;
  for (const Run& r : runs) {
    if (!queue_run(s, d, r, status)) return;
  }
  status = 0;
}

// Finds the source map's entry for the channel of a destination entry, matching copy number, name
// and origin as the destination numbers it. It may build or extend the source's map on the way, so
// source entries fetched before a call have to be fetched again from their slots afterwards.
void CFSFEP(const int32_t& destination, const int32_t& destination_entry, const int32_t& source,
            int32_t& source_entry, int32_t& status) {
  status = 0;
  source_entry = 0;
  const int32_t s = source;
  const int32_t sld = frame_word(s, fd_words::kOwner);
  // A map built in this very call already reflects the current CHANNELS, so a failed search does
  // not extend it again.
  bool fresh = false;
  if (frame_word(s, fd_words::kMapHandle) == 0) {
    SFECRE(sld, s, status);
    if (is_failure(status)) return;
    fresh = true;
  }
  status = 0;
  const std::string name = item_text(frame_word(destination_entry, fm_words::kName));
  const int32_t copy_number = frame_word(destination_entry, fm_words::kCopyNumber);
  const int32_t origin = frame_word(destination_entry, fm_words::kOrigin);
  const int32_t source_context = frame_word(s, fd_words::kContext);
  const int32_t destination_context = frame_word(destination, fd_words::kContext);
  // At most two passes: one over the map as it stands and, unless it was just built, one after
  // extending it.
  for (bool extended = false;; extended = true) {
    for (int32_t slot = 1; slot <= frame_word(s, fd_words::kChannelCount); ++slot) {
      const int32_t entry = frame_map_entry(s, slot);
      if (frame_word(entry, fm_words::kCopyNumber) == copy_number &&
          item_text(frame_word(entry, fm_words::kName)) == name &&
          translated_origin(source_context, destination_context,
                            frame_word(entry, fm_words::kOrigin)) == origin) {
        source_entry = entry;
        return;
      }
    }
    if (fresh || extended) break;
    // CHANNELS of the source may have grown since its map was built.
    SFECRE(sld, s, status);
    if (is_failure(status)) return;
    status = 0;
  }
  SIGTXTIIC(status, codes::kReportError, "CFSFEP", texts::kSourceChannelMissing,
            lu_of_descriptor(s), frame_word(s, fd_words::kFtid), name);
}

// Keeps the destination's chain in rising order of first slot, so that runs are copied in the
// order of the destination's channels. A run with first slot 5 put into a chain of 1, 3 and 8
// passes 1 and 3, links to 8 and becomes the successor of 3.
void CFQUCF(const int32_t& destination, const int32_t& copy, int32_t& status) {
  status = 0;
  const int32_t own = frame_word(copy, fc_words::kFirstSlot);
  int32_t previous = 0;
  int32_t next = frame_word(destination, fd_words::kCopyRecords);
  int32_t steps = 0;
  while (next != 0 && frame_word(next, fc_words::kFirstSlot) <= own) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportError, "CFQUCF", texts::kWildLoop100);
      return;
    }
    previous = next;
    next = frame_word(next, fc_words::kNext);
  }
  frame_word(copy, fc_words::kNext) = next;
  // Nothing was passed, so the new run becomes the head, which is kept on the descriptor and not
  // in a record.
  if (previous == 0) {
    descriptor_state<fd_words::kCopyRecords>(destination) = copy;
  } else {
    frame_word(previous, fc_words::kNext) = copy;
  }
}

// Frees the record without unlinking it. The caller has to take it out of its chain first, as
// drop_runs_inside does.
void CFDECO(const int32_t& copy, int32_t& status) {
  // By value: the pool's release writes over the record.
  const int32_t handle = frame_word(copy, fc_words::kHandle);
  free_frame_record(handle, status);
}

void SFMCPY(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  if (is_lis_lu(lu_descriptor)) {
    SFMLCP(lu_descriptor, descriptor, status);
    return;
  }
  copy_runs(lu_descriptor, descriptor, false, "SFMCPY", status);
}

void SFMLCP(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  // SFMLCP can be entered directly as well as through SFMCPY, and the LIS position arithmetic of
  // copy_run does not fit a DLIS unit.
  if (refuse_dlis_frame_lu(lu_descriptor, "SFMLCP", status)) return;
  copy_runs(lu_descriptor, descriptor, true, "SFMLCP", status);
}

// Copies one variable channel. Both cursors must already stand at its first element, which
// copy_run sees to, and the source's entry must give its size in the current frame. The change in
// the destination's size is then passed to FMSHFV for the rest of the layout.
void SFMCPV(const int32_t& copy, const int32_t& source_lu_descriptor, const int32_t& source_record,
            const int32_t& source, const int32_t& source_entry,
            const int32_t& destination_lu_descriptor, const int32_t& destination_record,
            const int32_t& destination, const int32_t& destination_entry, int32_t& status) {
  status = 0;
  const int32_t sld = source_lu_descriptor;
  const int32_t elements = frame_word(destination_entry, fm_words::kElements);
  // Holds when both sides have the same number of elements; otherwise the bytes are measured
  // below.
  int32_t count = frame_word(source_entry, fm_words::kChannelSize);
  if (frame_word(source_entry, fm_words::kElements) != elements) {
    // As many of the source's elements as the destination takes: measured
    // from here to the source's next element.
    const int32_t start = at(source_record, lr_words::kCursorPosition);
    // With 6 elements wanted out of 10, the cursor is sent to element 7. If the channel starts at
    // 101 and element 7 at 149, the count is 48 bytes. That element exists, because CFRBLD accepts
    // no source with fewer elements than the destination.
    FMSVCP(sld, source_record, source, source_entry, source_entry + fm_words::kFirstSubfield,
           elements + 1, 0, status);
    if (is_failure(status)) return;
    count = at(source_record, lr_words::kCursorPosition) - start;
    int32_t at_position = 0;
    status = 0;
    // Measuring moved the cursor past the wanted elements, so it goes back to the channel's start
    // before the copy.
    LR2POS(sld, source_record, start, at_position, status);
    if (is_failure(status)) return;
  }
  status = 0;
  copy_record_bytes(sld, destination_lu_descriptor, source_record, destination_record, count,
                    status);
  if (is_failure(status)) return;
  status = 0;
  // The last argument is the change in size against the destination entry: 48 bytes copied where
  // the entry says 40 gives 8, and a shorter value gives a negative number.
  FMSHFV(destination, destination_entry, frame_word(copy, fc_words::kLastSubfield), elements,
         count - frame_word(destination_entry, fm_words::kChannelSize), status);
}

// Cuts the copy records loose from a source descriptor that is going away. They stay in their
// destinations' chains, and the next copy through one of them reports the source frame as not
// open.
void forget_copy_source(int32_t descriptor, int32_t& status) {
  status = 0;
  if (!descriptor_flagged(descriptor, fd_flags::kCopySource)) return;
  visit_copies_reading_from(
      descriptor, "SFDDEC", texts::kWildLoop300Closed, texts::kWildLoop200Closed,
      [](int32_t copy) {
        // Source and entry are indices of words that are about to be given up, so neither may stay
        // behind in the record.
        frame_word(copy, fc_words::kSource) = 0;
        frame_word(copy, fc_words::kSourceEntry) = 0;
        frame_word(copy, fc_words::kFlags) |= fc_flags::kSourceFreed;
      },
      status, true);
}

// Copy records hold entries of both maps, which are void once either map is given up. The runs are
// only marked here; copy_runs rebuilds them from their slots when the next frame is copied.
void copy_runs_lose_map(int32_t descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const auto mark = [](int32_t copy) { frame_word(copy, fc_words::kFlags) |= fc_flags::kRebuild; };
  // A descriptor can be destination and source at once, so both directions are marked. If the
  // first walk fails, the second is not made and its status is returned.
  if (descriptor_flagged(d, fd_flags::kCopyDestination) &&
      !visit_own_copies(d, "SFEDEC", texts::kWildLoop300, mark, status)) {
    return;
  }
  if (descriptor_flagged(d, fd_flags::kCopySource)) {
    visit_copies_reading_from(d, "SFEDEC", texts::kWildLoop300Closed, texts::kWildLoop200Closed,
                              mark, status, true);
  }
}

}  // namespace wellio
