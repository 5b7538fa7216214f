/*
 * Turns the attributes of LIS frame types and their channels into the descriptor and map words
 * that frame reading and writing use, and writes frame specifications to an LU. SFDLCR comes
 * first: it settles the index, flags and input sizes and links the descriptor to the LU. SFELCR
 * then fills one map entry per channel, and those steps depend on the flags SFDLCR stored. The two
 * directions differ throughout: an input frame takes its size and channel offsets from attributes,
 * while an output frame's size is the running sum of its channels. WRTFRM stands apart and walks
 * the store's objects itself.
 */
#include "wellio/frames/lis_frame_definitions.h"

#include <algorithm>
#include <string>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/frames/descriptor_making.h"
#include "wellio/frames/frame_attributes.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_map_making.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/readwrite/lis_writer_routines.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/record_io/device_control.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_layer_codes.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kLisUnits = 1;
constexpr int32_t kDlisUnits = 2;
// The widths in which INDEX-STYLE, INDEX-TYPE and INDEX-UNITS are read,
// and a LIS channel's name.
constexpr int32_t kStyleWidth = 15;
constexpr int32_t kUnitsWidth = 11;
constexpr int32_t kLisNameWidth = 16;
// A record length the device leaves open.
constexpr int32_t kDefaultRecordLength = 1024;
// What a LIS data record takes besides its frames: its header, 8 bytes
// with LIS record numbers, and 2 bytes each for file numbers and checksums.
constexpr int32_t kDataRecordBase = 6;
constexpr int32_t kDataRecordBaseNumbered = 8;
constexpr int32_t kDataRecordField = 2;

// An attribute's value as an integer as stored; a status that delivered no
// value becomes a failure ("ABSENT VALUE INDICATED FOR ATTRIBUTE" for an
// attribute without one).
bool lis_integer(int32_t context, std::string_view label, int32_t& value, int32_t& status) {
  // SIGTVL's result is stored before the status is judged, so value is overwritten even when false
  // is returned. A caller with a default must set it again.
  value = SIGTVL(context, label, 0, store_texts::kAsStoredUnits, 1, status);
  if (frame_value_delivered(status)) return true;
  if (!is_failure(status)) status = store_codes::kAbsentValue;
  return false;
}

// The unit index of a LIS units text: the LIS units first, then the DLIS
// units, 0 when neither knows it.
int32_t lis_units_of(std::string_view text) {
  // A result of 0 or a failed lookup among the LIS units both lead to the DLIS lookup, which
  // reuses the same status variable; only the second failure decides the answer.
  int32_t looked = 0;
  const int32_t lis = UNCTOI(text, kLisUnits, looked);
  if (lis != 0 && !is_failure(looked)) return lis;
  const int32_t dlis = UNCTOI(text, kDlisUnits, looked);
  return is_failure(looked) ? 0 : dlis;
}

// The index style, type and units, the index code and the spacing of a new
// LIS descriptor (steps after its start); false when the creation fails.
bool read_lis_index(int32_t descriptor, const std::string& name, int32_t lu, int32_t& status) {
  const int32_t d = descriptor;
  const int32_t context = frame_word(d, fd_words::kContext);
  FrameWord flags = frame_word(d, fd_words::kFlags);
  // An index channel is the starting assumption. Only the external style replaces it; an absent
  // style keeps it silently, an unknown one after a message, and the creation goes on in both
  // cases.
  flags |= fd_flags::kIndexChannel;
  int32_t read = 0;
  const std::string style = frame_attribute_upper(context, texts::kIndexStyle, kStyleWidth, read);
  if (frame_value_delivered(read)) {
    if (style == texts::kExternalIndex) {
      flags = (flags & ~fd_flags::kIndexChannel) | fd_flags::kExternalIndex;
    } else if (style != texts::kIndexChannel) {
      SIGNLCCI(GETEDT(), codes::kBadIndexStyle, "SFDLCR", "CCI ", style, name, lu);
    }
  }
  const bool external = (flags & fd_flags::kExternalIndex) != 0;

  // The type stays 7 when INDEX-TYPE is absent or its text matches neither of the two names tried
  // below; no message is given.
  int32_t type = 7;
  const std::string type_text = frame_attribute_upper(context, texts::kIndexType, kStyleWidth, read);
  if (frame_value_delivered(read)) {
    for (std::size_t k : {texts::kBoreholeDepth, texts::kTime}) {
      if (type_text == texts::kIndexTypes[k].name) type = texts::kIndexTypes[k].code;
    }
  }
  descriptor_state<fd_words::kIndexType>(d) = type;

  const std::string units = frame_attribute_upper(context, texts::kIndexUnits, kUnitsWidth, read);
  if (frame_value_delivered(read) && !units.empty()) {
    // Units that neither system knows are stored as 0, which the spacing step below takes as a
    // reason not to convert.
    descriptor_state<fd_words::kIndexUnits>(d) = lis_units_of(units);
  }

  // Both words hold -1 until a code has been read and accepted, so an index channel whose frame
  // type gives no INDEX-CODE ends with -1 in both.
  descriptor_state<fd_words::kIndexCode>(d) = -1;
  descriptor_state<fd_words::kIndexInternalCode>(d) = -1;
  int32_t given = 0;
  // A code that is given but cannot be mapped fails the creation for either style. One that is
  // absent fails it only for an external index, whose size in the record is worked out from the
  // code further down.
  if (lis_integer(context, texts::kIndexCode, given, status)) {
    const int32_t code = RPMAP(given, status);
    if (is_failure(status)) return false;
    const int32_t internal = RPGIRP(code, 0, status);
    if (is_failure(status)) return false;
    descriptor_state<fd_words::kIndexCode>(d) = code;
    descriptor_state<fd_words::kIndexInternalCode>(d) = internal;
  } else if (external) {
    return false;
  }
  // For an index channel the failure left by an absent INDEX-CODE is no error, so it is cleared
  // here.
  status = 0;

  const bool spacing = read_direction_and_spacing("SFDLCR", d, name, lu);
  const int32_t index_units = frame_word(d, fd_words::kIndexUnits);
  // Conversion is tried only for a nonzero spacing with known index units. If it fails, the frame
  // type is still created, but marked as having no spacing; the report uses its own status
  // variable, so the caller's status is not touched.
  if (spacing && frame_double(d, fd_words::kSpacing) != 0.0 && index_units != 0 &&
      !spacing_into_index_units(d)) {
    int32_t reported = 0;
    SIGTXT0(reported, codes::kReportError, "SFDLCR", texts::kUnitsMismatch);
    flags |= fd_flags::kNoSpacing;
  }

  if (external) {
    // An external index puts one value ahead of the frames in a record, so the size of its code
    // becomes the header bytes. A size below 1 is refused, since the start of the first frame
    // could not be found from it.
    const int32_t size = RPS(frame_word(d, fd_words::kIndexCode), status);
    if (is_failure(status)) return false;
    if (size < 1) {
      status = kStatusIllegalRepCode;
      return false;
    }
    descriptor_state<fd_words::kHeaderBytes>(d) = size;
  }
  return true;
}

// ORIGINAL-NUMBER-OF-SAMPLES and FRAME-SIZE of an input descriptor.
bool read_lis_input_sizes(int32_t descriptor, int32_t lu, int32_t& status) {
  const int32_t d = descriptor;
  const int32_t context = frame_word(d, fd_words::kContext);
  int32_t samples = 1;
  int32_t ignored = 0;
  if (lis_integer(context, texts::kSamples, samples, ignored)) {
    // Below 1 is no number of samples: one sample per frame.
    samples = std::max(samples, 1);
  } else {
    // lis_integer may have overwritten the initial 1, so the default is set again.
    samples = 1;
  }
  descriptor_state<fd_words::kSamples>(d) = samples;
  // Samples after the first get their index from the spacing, so several samples without one are
  // reported, though not refused. The test relies on read_lis_index having set the no-spacing flag
  // already.
  if (!descriptor_flagged(d, fd_flags::kLisFrameMode) &&
      descriptor_flagged(d, fd_flags::kNoSpacing) && samples > 1) {
    SIGNLII(GETEDT(), codes::kSpacingNotSpecified, "SFDLCR", "II ", lu,
            frame_word(d, fd_words::kFtid));
  }
  int32_t frame_size = 0;
  // FRAME-SIZE has no default: an input descriptor without it is not created. Its value is not
  // checked here; SFELCR refuses one below 1.
  if (!lis_integer(context, texts::kFrameSize, frame_size, status)) return false;
  status = 0;
  descriptor_state<fd_words::kFrameSize>(d) = frame_size;
  return true;
}

// Fills the LIS entry of slot k from the CHANNEL object at the work's
// channel context; false when the channel or the map failed.
bool fill_lis_entry(FrameMapWork& work, int32_t descriptor, int32_t k, int32_t& status) {
  const int32_t d = descriptor;
  const int32_t entry = frame_map_entry(d, k);
  const int32_t channel = work.channel();
  const bool output = descriptor_flagged(d, fd_flags::kOutput);
  work.name_entry(entry, k);

  int32_t read = 0;
  int32_t dimension_count = SIGTCT(channel, texts::kDimension, read);
  if (is_failure(read)) {
    status = read;
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  // On input the last DIMENSION value is the samples per frame, unless the
  // LU reads every sample as a frame of its own (LIS frame mode).
  if (!output && !descriptor_flagged(d, fd_flags::kLisFrameMode)) dimension_count -= 1;
  // On input a channel with no DIMENSION values would otherwise reach -1. With the values 4 and 3
  // the count goes from 2 to 1: 4 elements per sample, 3 samples per frame.
  dimension_count = std::max(dimension_count, 0);
  int64_t elements = 1;
  // The product is formed in 64 bits, so one too large for a map word is refused instead of being
  // cut short.
  if (!frame_attribute_product(channel, texts::kDimension, dimension_count, elements, status) ||
      !fits_frame_word(elements)) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  // Zero elements do not stop the map. On input the warning is kept and becomes SFELCR's final
  // status; on output it is only signalled, and a frame made up entirely of such channels fails
  // later on its size of 0.
  if (elements == 0) {
    if (output) {
      SIGNLIII(GETEDT(), codes::kOutputZeroElements, work.routine(), "III ", work.lu(),
               work.ftid(), k);
    } else {
      work.keep_warning(SIGNLIII(GETEDT(), codes::kInputZeroElements, work.routine(), "III ",
                                 work.lu(), work.ftid(), k));
    }
  }
  frame_word(entry, fm_words::kElements) = static_cast<int32_t>(elements);
  frame_word(entry, fm_words::kDimensionCount) = dimension_count;
  frame_word(entry, fm_words::kMaximumElements) = static_cast<int32_t>(elements);
  frame_word(entry, fm_words::kElementLimitCount) = dimension_count;

  const std::string units = frame_attribute_text(channel, texts::kUnits, 255, read);
  if (frame_value_delivered(read) && !units.empty()) {
    int32_t looked = 0;
    // Only the LIS units are searched here, unlike for the index units. A failed lookup is
    // signalled and the channel is kept.
    frame_word(entry, fm_words::kUnits) = UNCTOI(units, kLisUnits, looked);
    if (is_failure(looked)) {
      SIGNLIIII(GETEDT(), codes::kErrorInChannel, work.routine(), "IIII ", work.lu(), work.ftid(),
                k, 0);
    }
  }

  if (!output) {
    int32_t offset = 0;
    // An input channel must say where it lies in the frame, as its place is not derived from the
    // channels before it.
    if (!lis_integer(channel, texts::kOffsetInFrame, offset, status)) {
      work.channel_failed(k, texts::kChannelType, status);
      return false;
    }
    frame_word(entry, fm_words::kOffsetInFrame) = offset;
  }
  // Only the first channel, the one the index is taken from, can be marked artificial.
  if (k == 1 && SLGTVL(channel, texts::kArtificial, 0, 1, read) != 0 &&
      frame_value_delivered(read)) {
    frame_word(entry, fm_words::kFlags) |= fm_flags::kArtificial;
  }

  int32_t given = 0;
  if (!lis_integer(channel, texts::kRepresentationCode, given, status)) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  const int32_t code = RPMAP(given, status);
  if (is_failure(status)) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  status = 0;
  int32_t looked = 0;
  // Only codes for which IGNOSF answers 1 pass, in keeping with the single subfield filled below.
  // Any other code discards the whole map, not just this channel.
  if (IGNOSF(code, looked) != 1) {
    status = SIGNLIII(GETEDT(), codes::kIllegalChannelCode, work.routine(), "III ", work.lu(),
                      work.ftid(), code);
    work.discard_map();
    return false;
  }
  frame_word(entry, fm_words::kCode) = code;
  frame_word(entry, fm_words::kSubfieldCount) = 1;
  SFESUB(d, entry, entry + fm_words::kFirstSubfield, 1, code, status);
  if (is_failure(status)) {
    SIGNLIIII(GETEDT(), codes::kErrorInChannel, work.routine(), "IIII ", work.lu(), work.ftid(),
              k, 1);
    work.discard_map();
    return false;
  }

  // The element size is read only after SFESUB has run, because nothing else in this function
  // stores it.
  const int64_t size = elements * frame_word(entry, fm_words::kElementSize);
  // On output the channel is added to the size so far: 10 elements of 4 bytes after 12 bytes give
  // 12 + 40 = 52. Input passes 0, so this check cannot fail and FRAME-SIZE stays as read.
  const int64_t frame_size = output ? size + frame_word(d, fd_words::kFrameSize) : 0;
  if (!fits_frame_word(size) || !fits_frame_word(frame_size)) {
    work.channel_failed(k, texts::kChannelType, status);
    return false;
  }
  frame_word(entry, fm_words::kChannelSize) = static_cast<int32_t>(size);
  if (output) descriptor_state<fd_words::kFrameSize>(d) = static_cast<int32_t>(frame_size);
  // The count is set to k, not increased, so slots must be filled in order from 1. It moves only
  // once the entry is complete.
  descriptor_state<fd_words::kChannelCount>(d) = k;
  if (k == 1) work.take_index_from(entry);
  return true;
}

// How many frames of the descriptor's size one data record of the output LU
// holds (at least 1).
int32_t frames_in_a_record(int32_t lu_descriptor, int32_t descriptor) {
  // With no block size, no flags and no external index, frames of 40 bytes give (1024 - 6) / 40 =
  // 25. Record numbers, file numbers, checksums and a 4-byte index take 8 + 2 + 2 + 4 = 16 bytes,
  // again leaving room for 25.
  const int32_t block = device_control_of(lu_descriptor)[device_words::kBlockSize];
  const int64_t length = block > 0 ? block : kDefaultRecordLength;
  const int32_t flags = at(lu_descriptor, lu_words::kFlags);
  int64_t taken = (flags & lu_flags::kLisRecordNumbers) != 0 ? kDataRecordBaseNumbered
                                                               : kDataRecordBase;
  if ((flags & lu_flags::kLisFileNumbers) != 0) taken += kDataRecordField;
  if ((flags & lu_flags::kChecksums) != 0) taken += kDataRecordField;
  if (descriptor_flagged(descriptor, fd_flags::kExternalIndex)) {
    taken += frame_word(descriptor, fd_words::kHeaderBytes);
  }
  // The frame size must be at least 1, which SFELCR checks before calling. A frame longer than the
  // record gives 0, or less when the overhead exceeds the length, and the clamp raises either to
  // 1.
  const int64_t frames = (length - taken) / frame_word(descriptor, fd_words::kFrameSize);
  return static_cast<int32_t>(std::clamp<int64_t>(frames, 1, INT32_MAX));
}

}  // namespace

// Creates the descriptor of a LIS frame type in three stages: begin it, fill it from the
// attributes, link it to the LU. A failure while filling gives the descriptor up before it is
// linked, so the LU's list does not receive a half-filled one.
void SFDLCR(const int32_t& context, const int32_t& lu_descriptor, int32_t& descriptor,
            int32_t& status) {
  status = 0;
  descriptor = 0;
  if (refuse_dlis_frame_lu(lu_descriptor, "SFDLCR", status)) return;
  const bool output = is_output_lu(lu_descriptor);
  int32_t flags = fd_flags::kLis;
  if (output) flags |= fd_flags::kOutput;
  // Set for input LUs only. In this mode each sample counts as a frame of its own, so
  // fill_lis_entry keeps the last DIMENSION value as part of the channel.
  if (!output && has(lu_descriptor, lu_words::kFlags, lu_flags::kModeBit800)) {
    flags |= fd_flags::kLisFrameMode;
  }
  const int32_t lu = frame_lu_number(lu_descriptor);
  std::string name;
  const int32_t d =
      begin_frame_descriptor("SFDLCR", context, lu_descriptor, flags, name, descriptor, status);
  if (d == 0) return;
  // The index must be read first, because the sizes step tests the spacing flag it may set. Output
  // skips the sizes, as its frame size grows channel by channel in the map.
  if (!read_lis_index(d, name, lu, status) || (!output && !read_lis_input_sizes(d, lu, status))) {
    give_up_frame_descriptor("SFDLCR", lu_descriptor, d, name);
    return;
  }
  frame_word(d, fd_words::kTransferListA) = -1;
  link_frame_descriptor(lu_descriptor, d);
  descriptor = d;
  status = 0;
}

// Builds the channel map of a descriptor made by SFDLCR, with fill_lis_entry called back for the
// channels. When the map is not built, the status from build_channels goes back unchanged.
void SFELCR(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  if (refuse_dlis_frame_lu(lu_descriptor, "SFELCR", status)) return;
  FrameMapWork work("SFELCR", lu_descriptor, descriptor);
  if (work.build_channels(kLisNameWidth, fill_lis_entry, status) !=
      FrameMapWork::Outcome::built) {
    return;
  }
  // Tests the FRAME-SIZE value on input and the sum of the channels on output. It must precede
  // frames_in_a_record, which divides by this size.
  if (frame_word(descriptor, fd_words::kFrameSize) < 1) {
    status = SIGNLII(GETEDT(), codes::kFrameSizeZero, "SFELCR", "II ", work.lu(), work.ftid());
    work.discard_map();
    return;
  }
  if (descriptor_flagged(descriptor, fd_flags::kOutput)) {
    descriptor_state<fd_words::kFramesPerRecord>(descriptor) =
        frames_in_a_record(lu_descriptor, descriptor);
  }
  // A finished map can still return a nonzero status: a warning kept along the way, such as an
  // input channel without elements.
  status = work.warning();
}

// Searches the store for objects of the frame type under any name and passes them one after
// another to the LIS writer's W764 routine. The scratch block holds the state of the search, so
// nothing can start without it.
void WRTFRM(const int32_t& context, const int32_t& lu, int32_t& status) {
  status = 0;
  const StarWildcard star;
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return;
  const int32_t lu_descriptor = lu_check(lu, "SLULDP", status);
  if (lu_descriptor == 0) return;
  if (refuse_dlis_frame_lu(lu_descriptor, "WRTFRM", status)) return;
  const int32_t n = scratch.block();
  SFNSET(n, store_texts::kAnyText, texts::kFrameType, 2, status);
  if (status != 0) return;
  SINOBJ(n, status);
  // Any nonzero status ends the call here, not just a failure, and the caller receives it as it
  // is.
  if (status != 0) return;
  const auto write_specification = lis_writer_routines().W764;
  int32_t walked = 0;
  // SINOBJ has already found the first object, so the loop writes before it advances. The status
  // that ends the walk stays in walked and is not reported; the caller sees the one from the last
  // write.
  for (; walked == 0; SNXOBJ(n, 0, walked)) {
    write_specification(n, lu, status);
    // A failed write stops the walk; specifications already written stay written and the remaining
    // objects are not tried.
    if (is_failure(status)) return;
  }
}

}  // namespace wellio
