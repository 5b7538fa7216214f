/*
 * Binds caller variables to the channels of a frame type and keeps the lists by which the bindings
 * are walked. The fronts check the data type code and hand over to DFCXVR, which finds the
 * channel's map entry and subfield, fills a binding record and, once its checks have passed, links
 * it into the subfield's chain. Linking marks the descriptor's transfer lists stale with -1, and
 * SFMCVL rebuilds them from the map, the subfields and their chains. SCVADJ reshapes a record from
 * the current element counts, and MODCVR queues changes of a binding's element range by frame
 * number. Caller addresses are held as pointer values, which channel_variable_bytes resolves
 * through a shared cache.
 */
#include "wellio/frames/channel_variables.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>

#include "wellio/foundation/code_equivalence.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/object_handles.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_storage_cache.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_records.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/packed_elements.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/store_access.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// Bytes of one element of a variable code (0: not a variable code).
int32_t variable_code_size(int32_t code) {
  // The three internal codes tested here have fixed sizes of their own; the remaining codes take
  // their size from the unpacked_size table.
  if (code == kInternalReal || code == kInternalLogical) return 4;
  if (code == kInternalDouble) return 8;
  return unpacked_size(code);
}

// One varying subfield or several make the whole element vary in size, so either flag is enough.
// Positions in such a channel cannot be had by multiplying an element size.
bool entry_has_variable_size(int32_t entry) {
  return (frame_word(entry, fm_words::kFlags) & (fm_flags::kOneVariable | fm_flags::kSeveralVariable)) != 0;
}

// The element limit a binding takes: ELEMENT-LIMIT's product, or for a
// channel without ELEMENT-LIMIT (0) its DIMENSION elements, the default RP66
// gives the limit.
int32_t binding_limit(int32_t entry) {
  // A binding may start or reach past the channel's current elements as long as it stays inside
  // this limit, because a later dimension change can bring those elements into the frame.
  const int32_t maximum = frame_word(entry, fm_words::kMaximumElements);
  return maximum != 0 ? maximum : frame_word(entry, fm_words::kElements);
}

// The subfield descriptor of a 1-based subfield number of an entry, 0 when
// the chain is shorter.
int32_t subfield_descriptor(int32_t entry, int32_t number) {
  // The first subfield descriptor lies inside the map entry itself, so number 1 takes no step and
  // the others are reached over kNext. The result is an offset into the map and goes stale when
  // the map moves.
  int32_t subfield = entry + fm_words::kFirstSubfield;
  for (int32_t k = 1; k < number && subfield != 0; ++k) subfield = frame_word(subfield, sf_words::kNext);
  return subfield;
}

// The range is inclusive: first element 3 with 4 per frame ends at 6. A count of 0 gives first -
// 1, an end before the start.
int32_t range_last(int32_t record) {
  return frame_word(record, cv_words::kFirstElement) + frame_word(record, cv_words::kPerFrame) - 1;
}

// Both ends are inclusive, so 1 to 4 and 4 to 6 overlap in element 4, while 1 to 3 and 4 to 6 do
// not.
bool ranges_overlap(int32_t a, int32_t b) {
  return frame_word(a, cv_words::kFirstElement) <= range_last(b) &&
         frame_word(b, cv_words::kFirstElement) <= range_last(a);
}

// Elements per frame, contiguity and block bytes from the record's range,
// skip and codes (flags 0x10 and 0x100 decided at the definition).
void shape_binding(int32_t record, int32_t entry, int32_t subfield) {
  // Runs at the definition and again from SCVADJ, so what it derives must come from the record's
  // lasting fields (first element, request, skip, codes) and not from an earlier result.
  const int32_t first = frame_word(record, cv_words::kFirstElement);
  const int32_t elements = frame_word(record, cv_words::kChannelElements);
  // The request is cut to what the channel holds now. With 8 elements, first element 3 and 10
  // requested, 6 move per frame; if the channel shrinks to 2 elements the difference is 0 and none
  // do.
  frame_word(record, cv_words::kPerFrame) = std::max(
      0, std::min(int32_t{frame_word(record, cv_words::kRequested)}, elements - first + 1));
  // Both flags are cleared first because an earlier shape may have set them, and a change in the
  // element count can end contiguity.
  FrameWord flags = frame_word(record, cv_words::kFlags);
  flags &= ~(cv_flags::kContiguous | cv_flags::kBytes);
  // Successive values of the subfield lie side by side in the frame when nothing stands between
  // them: a block takes the subfields in turn, and otherwise the subfield must fill the whole
  // element.
  const bool whole = (flags & cv_flags::kBlocked) != 0 ||
                     frame_word(entry, fm_words::kSubfieldCount) == 1 ||
                     frame_word(subfield, sf_words::kSize) == frame_word(entry, fm_words::kElementSize);
  // A single element has no neighbour to be apart from, so neither skip nor other subfields
  // matter. More than one must be adjacent in the frame and, with skip 1, in the caller's storage
  // as well.
  if (frame_word(record, cv_words::kPerFrame) == 1 || (whole && frame_word(record, cv_words::kSkip) == 1)) {
    flags |= cv_flags::kContiguous;
    if ((flags & cv_flags::kUnpacked) == 0) flags |= cv_flags::kBytes;
  }
  // Zero means the values cannot go as one run of bytes. A size is set just when the codes match
  // and the values are contiguous, for example 6 elements of 4 bytes give 24.
  frame_word(record, cv_words::kBlockBytes) = 0;
  if ((flags & (cv_flags::kOneByteSame | cv_flags::kMultiByteSame)) != 0 &&
      (flags & cv_flags::kContiguous) != 0) {
    frame_word(record, cv_words::kBlockBytes) =
        frame_word(record, cv_words::kElementSize) * frame_word(record, cv_words::kPerFrame);
  }
}

void place_binding(int32_t record, int32_t entry, int32_t subfield) {
  // First elements count from 1, hence the - 1: a subfield at position 20 in elements of 8 bytes,
  // bound from element 3, starts at 20 + 2 * 8 = 36.
  const int32_t first = frame_word(record, cv_words::kFirstElement);
  const int32_t position = frame_word(subfield, sf_words::kPosition) +
                           (first - 1) * frame_word(entry, fm_words::kElementSize);
  frame_word(record, cv_words::kFirstPosition) = position;
  frame_word(record, cv_words::kFirstPositionCopy) = position;
}

// A definition under way: what its messages name, and the first status
// that is not success.
class Definition {
 public:
  // Holds a reference to the caller's status and a view of the channel name, so it must not
  // outlive the call that made it. The status is cleared here, before the first check can set it.
  Definition(int32_t lu, int32_t ftid, std::string_view name, int32_t& status)
      : lu_(lu), ftid_(ftid), name_(name), status_(status) {
    status_ = 0;
  }

  // The first code that is not success stays, except that a failure replaces an earlier warning. A
  // later warning therefore never hides a failure, nor a second failure the first.
  void keep(int32_t code) {
    if (code != 0 && (status_ == 0 || (is_failure(code) && !is_failure(status_)))) status_ = code;
  }
  // Ends the definition: the record freed, the failure message signalled.
  void fail(int32_t code) {
    // The cause is kept before the general message is signalled, so the caller gets the specific
    // code and the general one is used just when the cause was not a failure.
    keep(code);
    // Freeing is possible because the record is not yet in a subfield chain: DFCXVR and
    // chain_binding make their last call to fail before linking. A failure after linking would
    // leave the chain pointing at a freed record.
    if (handle_ != 0) {
      int32_t ignored = 0;
      free_frame_record(handle_, ignored);
      handle_ = 0;
    }
    const int32_t failed = SIGNLIIC(GETEDT(), codes::kDefineVariableFailed, "DFCXVR", "IIC ", lu_,
                                    ftid_, name_);
    if (!is_failure(status_)) status_ = failed;
  }
  // Returns 0 when no record can be had and leaves handle_ at 0, so that a following fail has
  // nothing to free. The handle is also written into the record, where it outlives this object.
  int32_t make() {
    int32_t handle = 0;
    int32_t st = 0;
    const int32_t record = make_frame_record(cv_words::kWords, 0, handle, st);
    if (record == 0) return 0;
    handle_ = handle;
    frame_word(record, cv_words::kHandle) = handle;
    return record;
  }

  int32_t lu_;
  int32_t ftid_;
  std::string_view name_;
  int32_t& status_;
  // 0 while there is no record to free.
  int32_t handle_ = 0;
};

// Units of the binding: the caller's unit index, and factor, offset and the
// flags of a conversion. False ends the definition.
bool bind_units(Definition& def, int32_t record, int32_t descriptor, int32_t entry,
                int32_t subfield, std::string_view units) {
  // Trailing blanks are dropped because callers may pass a blank-padded text; leading blanks stay.
  std::string_view trimmed = units;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  const int32_t channel_units = frame_word(entry, fm_words::kUnits);
  // A lone quotation mark asks for the channel's own units. The flag also makes VALCBL skip its
  // comparison of units, so a block bound this way may join channels of different units.
  if (trimmed == "\"") {
    frame_word(record, cv_words::kUnits) = channel_units;
    frame_word(record, cv_words::kFlags) |= cv_flags::kOwnUnits;
    return true;
  }
  // The units asked of a LIS channel are LIS units first.
  int32_t looked = 0;
  // Index 0 means the text gave no unit. The failure found by the lookup is reported if there is
  // one, otherwise the general unknown-expression code.
  const int32_t unit = asked_unit_index(trimmed, channel_units, 0, looked);
  if (unit == 0) {
    def.fail(is_failure(looked) ? looked : unit_codes::kUnknownExpression);
    return false;
  }
  frame_word(record, cv_words::kUnits) = unit;
  if (unit == channel_units) return true;
  double factor = 1.0;
  double offset = 0.0;
  int32_t converted = 0;
  // The two units change places with the direction: on output values go from the variable to the
  // channel, on input from the channel to the variable. Swapping them would apply the inverse
  // conversion.
  if (descriptor_flagged(descriptor, fd_flags::kOutput)) {
    UNICVT(channel_units, unit, factor, offset, converted);
  } else {
    UNICVT(unit, channel_units, factor, offset, converted);
  }
  if (is_failure(converted)) {
    def.fail(converted);
    return false;
  }
  const bool reciprocal = converted == unit_codes::kReciprocal;
  // A conversion that changes nothing is not flagged, which leaves the record open to the direct
  // copy of equal codes in DFCXVR. A reciprocal counts as a change even with factor 1 and offset
  // 0.
  if (factor == 1.0 && offset == 0.0 && !reciprocal) return true;
  // Logical values cannot be scaled, whichever side holds them. The message is kept as the status,
  // but the binding goes on without a conversion.
  if (frame_word(record, cv_words::kInternalCode) == kInternalLogical ||
      frame_word(subfield, sf_words::kInternalCode) == kInternalLogical) {
    def.keep(SIGNLIII(GETEDT(), codes::kLogicalUnits, "DFCXVR", "III ", def.lu_, def.ftid_,
                      frame_word(entry, fm_words::kSlot)));
    return true;
  }
  // From here on DFCXVR will not treat the codes as the same, because each value has to be
  // computed and cannot be copied as bytes.
  frame_word(record, cv_words::kFlags) |= cv_flags::kConverted | (reciprocal ? cv_flags::kReciprocal : 0);
  set_frame_double(record, cv_words::kFactor, factor);
  set_frame_double(record, cv_words::kOffset, offset);
  return true;
}

// Inserts the record into its subfield's chain in order of first element;
// the overlap warning when its range meets a neighbour's.
bool chain_binding(Definition& def, int32_t record, int32_t subfield, int32_t slot) {
  int32_t previous = 0;
  int32_t next = frame_word(subfield, sf_words::kBindings);
  const int32_t first = frame_word(record, cv_words::kFirstElement);
  int32_t steps = 0;
  // The comparison is strict, so a record goes in front of those with the same first element: in a
  // chain of 1, 5 and 9, a new 5 lands between 1 and the old 5.
  while (next != 0 && frame_word(next, cv_words::kFirstElement) < first) {
    // The bound ends the walk if the chain has been damaged into a loop. Nothing has been linked
    // yet, so fail may free the record.
    if (++steps > kFrameWalkLimit) {
      int32_t fault = 0;
      SIGTXT0(fault, codes::kReportFault, "DFCXVR", texts::kWildLoop100);
      def.fail(fault);
      return false;
    }
    previous = next;
    next = frame_word(next, cv_words::kNext);
  }
  frame_word(record, cv_words::kNext) = next;
  // Without a predecessor the record becomes the head, which is kept on the subfield and not in
  // another record.
  if (previous == 0) {
    frame_word(subfield, sf_words::kBindings) = record;
  } else {
    frame_word(previous, cv_words::kNext) = record;
  }
  // An overlap is reported but allowed: the record is already linked, and the code is kept as the
  // status of a definition that goes on.
  if ((next != 0 && ranges_overlap(record, next)) || (previous != 0 && ranges_overlap(record, previous))) {
    def.keep(SIGNLIIII(GETEDT(), codes::kVariableOverlap, "DFCXVR", "IIII ", def.lu_, def.ftid_,
                       slot, frame_word(subfield, sf_words::kNumber)));
  }
  return true;
}

// Registers the storage the binding reaches (or the caller's integer that
// holds a pointer value) and the count variable.
void keep_storage(int32_t record, void* variable, int32_t* count_variable) {
  const int32_t flags = frame_word(record, cv_words::kFlags);
  // For an indirect binding the variable is an integer holding a pointer value, so just its own
  // four bytes are registered. The storage it names is looked up at each use.
  if ((flags & cv_flags::kIndirect) != 0) {
    frame_word(record, cv_words::kVariable) = register_pointer_value(variable, sizeof(int32_t));
  } else {
    // The size follows the requested count and not the count per frame, since a dimension change
    // can raise the latter up to the request. Element size 4, 3 requested and skip 2 reach 4 * (2
    // * 2 + 1) = 20 bytes. A request of 0 still registers one element.
    const int64_t reach = std::max(1, int32_t{frame_word(record, cv_words::kRequested)});
    const int64_t bytes = int64_t{frame_word(record, cv_words::kElementSize)} *
                          ((reach - 1) * frame_word(record, cv_words::kSkip) + 1);
    frame_word(record, cv_words::kVariable) =
        register_pointer_value(variable, static_cast<std::size_t>(std::max<int64_t>(bytes, 0)));
  }
  // 0 stands for no count variable, the convention write_bound_count relies on.
  frame_word(record, cv_words::kCountVariable) =
      count_variable == nullptr ? 0 : register_pointer_value(count_variable, sizeof(int32_t));
}

}  // namespace

// Gives the pointer value of the storage itself, following one level for an indirect binding. The
// integer is read anew at each call, so a caller may point it elsewhere between frames; 0 is
// returned when the integer can no longer be reached.
int32_t channel_variable_storage(int32_t record) {
  const int32_t word = frame_word(record, cv_words::kVariable);
  if ((frame_word(record, cv_words::kFlags) & cv_flags::kIndirect) == 0) return word;
  const std::byte* held = pointer_value_bytes(word, 0, sizeof(int32_t));
  int32_t storage = 0;
  if (held != nullptr) std::memcpy(&storage, held, sizeof storage);
  return storage;
}

// Remembers resolved storage so that repeated moves need not search the pointer values again. A
// slot is compared with the record's present state before channel_variable_bytes uses it, so
// entries need no clearing when a binding ends.
std::array<SeenChannelStorage, 512> seen_channel_storage;

// Resolves the record's storage and checks that it holds the asked number of bytes. When it is too
// short the word is returned with a null address, so callers must test the address before they
// move anything.
ChannelStorage channel_variable_bytes(int32_t record, int64_t bytes) {
  SeenChannelStorage& seen = seen_storage_of(record);
  const int32_t variable = frame_word(record, cv_words::kVariable);
  const bool indirect = (frame_word(record, cv_words::kFlags) & cv_flags::kIndirect) != 0;
  // The change count covers pointer values registered or released since the slot was filled;
  // without it a remembered address could outlive its storage. On a difference the slot is
  // refilled with looked_up false.
  if (seen.variable != variable || seen.indirect != indirect ||
      seen.changes != pointer_value_change_count) {
    seen = {variable, indirect, pointer_value_change_count,
            indirect ? pointer_value_bytes(variable, 0, sizeof(int32_t)) : nullptr, false, 0, {}};
  }
  int32_t word = variable;
  // The caller may change the holding integer without touching the pointer values, which the
  // change count would not show, so its content is read at every call. An unreachable holder gives
  // word 0.
  if (indirect) {
    word = 0;
    if (seen.holder != nullptr) std::memcpy(&word, seen.holder, sizeof word);
  }
  // looked_up tells a fresh slot from one that has really resolved word 0; comparing the words
  // alone would take the initial 0 for a finished lookup.
  if (!seen.looked_up || word != seen.word) {
    seen.looked_up = true;
    seen.word = word;
    seen.storage = pointer_value_span(word);
  }
  if (bytes > static_cast<int64_t>(seen.storage.size())) return {word, nullptr};
  return {word, reinterpret_cast<uint8_t*>(seen.storage.data())};
}

// Defines one binding in a fixed order: find the channel and subfield, fill and check the record,
// then link it and register the storage. Each failure leaves through fail or a helper that has
// called it, so no half-made record stays on a chain. Warnings are kept in status while the
// binding still comes about.
void DFCXVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            void* variable, const int32_t& element_size, std::string_view units,
            const int32_t& block_count, const int32_t& first_element,
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,
            const int32_t& skip, const int32_t& flags, int32_t& status) {
  Definition def(lu, ftid, channel_name, status);
  int32_t lu_descriptor = 0;
  int32_t st = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, st);
  if (d == 0) return def.fail(st);
  // Tells a map made just now from one that was there before; an older map may lack channels that
  // have been added since.
  const bool had_map = frame_word(d, fd_words::kMapHandle) != 0;
  if (!had_map) {
    SFECRE(lu_descriptor, d, st);
    if (is_failure(st)) return def.fail(st);
  }
  const std::string name = raised_text(channel_name);
  int32_t slot = slot_of_raised_name(d, origin, copy_number, name, st);
  // An older map is extended once and searched again. After a map made in this call a second
  // attempt could find nothing new, so the channel is reported missing at once.
  if (slot == -1 && had_map) {
    SFECRE(lu_descriptor, d, st);
    if (!is_failure(st)) slot = slot_of_raised_name(d, origin, copy_number, name, st);
  }
  if (slot == -1) {
    return def.fail(SIGNLIICI(GETEDT(), codes::kChannelNotFound, "DFCXVR", "IICI ", lu, ftid, name,
                              copy_number));
  }
  int32_t entry = frame_map_entry(d, slot);
  const int32_t channel_code = frame_word(entry, fm_words::kCode);
  int32_t ignored = 0;
  // Numbers run from 0 to the subfield count of the channel's code. 0 is a request for the primary
  // subfield, which the code alone decides.
  if (subfield < 0 || subfield > IGNOSF(channel_code, ignored)) {
    return def.fail(SIGNLII(GETEDT(), kStatusInvalidSubfield, "DFCXVR", "II ", subfield, channel_code));
  }
  const int32_t number = subfield == 0 ? IGPRSF(channel_code, ignored) : subfield;
  int32_t sf = subfield_descriptor(entry, number);
  if (sf == 0) {
    return def.fail(SIGNLIIII(GETEDT(), codes::kSubfieldMissing, "DFCXVR", "IIII ", lu, ftid,
                              number, slot));
  }

  // Made after the lookups, so their failures have no record to release. From here on fail frees
  // it.
  const int32_t record = def.make();
  if (record == 0) return def.fail(codes::kDescriptorNotMade);
  frame_word(record, cv_words::kElementSize) = element_size;
  frame_word(record, cv_words::kCode) = code;
  frame_word(record, cv_words::kFlags) = flags;
  FrameWord record_flags = frame_word(record, cv_words::kFlags);
  int32_t internal = 0;
  // Codes -1 to -5 are unpacked forms that carry no internal type of their own; the characters
  // flag decides between text and integer. For other codes the internal type follows from the
  // code.
  if (code >= -5 && code <= -1) {
    record_flags |= cv_flags::kUnpacked;
    internal = (record_flags & cv_flags::kCharacters) != 0 ? kInternalText : kInternalInteger;
  } else {
    internal = RPGIRP(code, 0, ignored);
  }
  frame_word(record, cv_words::kInternalCode) = internal;
  // A different internal type means each value must be converted, which rules out the byte copies
  // chosen further down.
  if (internal != frame_word(sf, sf_words::kInternalCode)) record_flags |= cv_flags::kOtherInternal;
  // Needs the internal code stored above, which it tests for logical values. On false it has
  // already called fail, so nothing more is reported here.
  if (!bind_units(def, record, d, entry, sf, units)) return;
  // Must be in the record, as must the own-units flag, before VALCBL reads both.
  frame_word(record, cv_words::kBlockCount) = block_count;

  if (element_count < 0) {
    return def.fail(SIGNLIIII(GETEDT(), codes::kInvalidElementCount, "DFCXVR", "IIII ", lu, ftid,
                              element_count, slot));
  }
  const bool blocked = (record_flags & cv_flags::kBlocked) != 0;
  // A block is numbered as one run across its channels and starts at 1, whatever first element was
  // passed.
  frame_word(record, cv_words::kFirstElement) = blocked ? 1 : first_element;
  if (!blocked) {
    frame_word(record, cv_words::kChannelMaximum) = binding_limit(entry);
    frame_word(record, cv_words::kChannelElements) = frame_word(entry, fm_words::kElements);
    // The start is checked against the limit and not against the current elements: with 4 elements
    // now and a limit of 10, element 7 may be bound and has no values until the channel grows.
    if (first_element < 1 || first_element > binding_limit(entry)) {
      return def.fail(SIGNLIIII(GETEDT(), codes::kInvalidFirstElement, "DFCXVR", "IIII ", lu, ftid,
                                first_element, slot));
    }
  } else {
    // Sums elements and limit over the whole block and stores them where the other branch puts
    // those of the one channel.
    VALCBL(lu_descriptor, d, entry, record, st);
    if (is_failure(st)) return def.fail(st);
    // Extending the map may have moved it.
    entry = frame_map_entry(d, slot);
    sf = subfield_descriptor(entry, number);
  }
  const int32_t first = frame_word(record, cv_words::kFirstElement);
  const int32_t maximum = frame_word(record, cv_words::kChannelMaximum);
  int32_t requested = element_count;
  // Widened to 64 bits because first plus count could overflow. With maximum 12, first element 5
  // and 10 asked, the end would be 14, so the request is cut to 12 - 5 + 1 = 8 and the message
  // kept as a warning.
  if (int64_t{first} + element_count - 1 > maximum) {
    requested = maximum - first + 1;
    def.keep(SIGNLIIIII(GETEDT(), codes::kMaxElementsTooLarge, "DFCXVR", "IIIII ", lu, ftid,
                        element_count, slot, requested));
  }
  frame_word(record, cv_words::kRequested) = requested;
  // Needed already here for the skip check below; shape_binding later works it out again by the
  // same rule.
  frame_word(record, cv_words::kPerFrame) =
      std::max(0, std::min(requested, frame_word(record, cv_words::kChannelElements) - first + 1));
  const bool output = descriptor_flagged(d, fd_flags::kOutput);
  // A negative skip would step the moves before the caller's storage.
  if (skip < 0 || (!output && skip == 0 && frame_word(record, cv_words::kPerFrame) > 1)) {
    return def.fail(SIGNLIIII(GETEDT(), codes::kInvalidSkip, "DFCXVR", "IIII ", lu, ftid, skip, slot));
  }
  frame_word(record, cv_words::kSkip) = skip;

  const int32_t sf_code = frame_word(sf, sf_words::kCode);
  // Bytes can be copied unchanged just when units and internal type agree and the subfield has a
  // fixed size; a size of 0 marks one that varies. The one-byte test comes first, so the two flags
  // are never both set here.
  if ((record_flags & (cv_flags::kConverted | cv_flags::kOtherInternal)) == 0 &&
      frame_word(sf, sf_words::kSize) != 0) {
    if (RPEQV1(code, sf_code, ignored)) {
      record_flags |= cv_flags::kOneByteSame;
    } else if (RPEQVN(code, sf_code, ignored)) {
      record_flags |= cv_flags::kMultiByteSame;
    }
  }
  // Has to follow the flags above, since the block size depends on whether the codes are the same.
  shape_binding(record, entry, sf);

  // For LIS the record keeps a byte offset inside the channel, and the flags for varying sizes are
  // not considered. Otherwise it keeps a position worked out from the subfield.
  if (descriptor_flagged(d, fd_flags::kLis)) {
    frame_word(record, cv_words::kChannelOffset) = (first - 1) * frame_word(entry, fm_words::kElementSize);
  } else {
    place_binding(record, entry, sf);
    if (descriptor_flagged(d, fd_flags::kVariableSize)) {
      const bool variable_channel = entry_has_variable_size(entry);
      const bool variable_subfield = (frame_word(sf, sf_words::kFlags) & sf_flags::kVariableSize) != 0;
      // The stored position holds just while what lies before it has a fixed size. Behind a
      // varying subfield, or from the second element of a varying channel on, it must be found
      // anew in each frame.
      if ((frame_word(sf, sf_words::kFlags) & sf_flags::kAfterVariable) != 0 ||
          (first > 1 && variable_channel)) {
        record_flags |= cv_flags::kFindPosition;
      }
      // These flags pick the transfer list in SFMCVL. A fixed-size subfield of a varying channel
      // needs its own treatment just for more than one element, because the distance between its
      // values then varies.
      if (variable_subfield) {
        record_flags |= cv_flags::kVariableSubfield;
      } else if (variable_channel && requested > 1) {
        record_flags |= cv_flags::kSeveralVarying;
      }
      // Refused on output: several elements of a varying subfield in a channel with more than one
      // varying subfield.
      if (output && requested > 1 && variable_subfield &&
          (frame_word(entry, fm_words::kFlags) & fm_flags::kSeveralVariable) != 0) {
        return def.fail(SIGNLIII(GETEDT(), codes::kSeveralVaryingSubfields, "DFCXVR", "III ", lu,
                                 ftid, slot));
      }
    }
  }
  frame_word(record, cv_words::kSubfield) = sf;
  // Last step that can fail. Storage is registered and the counts and flags raised after it, so a
  // failed definition leaves none of them behind.
  if (!chain_binding(def, record, sf, slot)) return;
  keep_storage(record, variable, count_variable);
  frame_word(sf, sf_words::kBindingCount) += 1;
  // SFMCVL passes over entries and descriptors without these flags, so a linked record would not
  // reach a transfer list without them.
  frame_word(entry, fm_words::kFlags) |= fm_flags::kVariablesBound;
  descriptor_state<fd_words::kFlags>(d) |= fd_flags::kVariablesBound;
  // -1 marks the lists as out of date, while 0 is a valid empty list. MODCVR rebuilds them when it
  // finds -1.
  frame_word(d, fd_words::kTransferListA) = -1;
}

void VALCBL(const int32_t& lu_descriptor, const int32_t& descriptor, const int32_t& entry,
            const int32_t& record, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  const int32_t lu = frame_lu_number(lu_descriptor);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  // Read before the map can be extended, because the entry passed in may be stale afterwards;
  // below, the entries are fetched again by slot.
  const int32_t slot = frame_word(entry, fm_words::kSlot);
  const int32_t count = frame_word(record, cv_words::kBlockCount);
  // Cleared first so that a refused block leaves no limit or element count in the record.
  frame_word(record, cv_words::kChannelMaximum) = 0;
  frame_word(record, cv_words::kChannelElements) = 0;
  // The status gets the specific reason, while the general message that the block is impossible is
  // signalled after it.
  auto refuse = [&](int32_t code) {
    status = code;
    SIGNLIIII(GETEDT(), codes::kCannotBlock, "VALCBL", "IIII ", lu, ftid, slot, count);
  };
  // The block needs slots up to slot + count - 1: from slot 4 with 3 channels the map must reach
  // 6. A shorter map is extended once, and if it still falls short the first missing channel is
  // named.
  if (int64_t{frame_word(d, fd_words::kChannelCount)} < int64_t{slot} + count - 1) {
    int32_t st = 0;
    SFECRE(lu_descriptor, d, st);
    const int32_t channels = frame_word(d, fd_words::kChannelCount);
    if (int64_t{channels} < int64_t{slot} + count - 1) {
      return refuse(SIGNLCIII(GETEDT(), codes::kChannelObjectMissing, "VALCBL", "CIII ", " ",
                              channels + 1, lu, ftid));
    }
  }
  const int32_t first = frame_map_entry(d, slot);
  const int32_t reference_code = frame_word(first + fm_words::kFirstSubfield, sf_words::kCode);
  // The one conversion of the binding was worked out from the first channel's units, so the others
  // must share them unless own units were asked for.
  const bool check_units = (frame_word(record, cv_words::kFlags) & cv_flags::kOwnUnits) == 0;
  const int32_t reference_units = frame_word(first, fm_words::kUnits);
  int64_t elements = 0;
  int64_t maximum = 0;
  for (int32_t k = 0; k < count; ++k) {
    const int32_t e = frame_map_entry(d, slot + k);
    if (check_units && frame_word(e, fm_words::kUnits) != reference_units) {
      return refuse(SIGNLIICII(GETEDT(), codes::kIncompatible, "VALCBL", "IICII ", lu, ftid,
                               texts::kUnitText, slot + k, 1));
    }
    // A block is moved by fixed steps across its channels, which a varying element size would
    // break.
    if (entry_has_variable_size(e)) {
      return refuse(SIGNLII(GETEDT(), codes::kCannotBlockVarying, "VALCBL", "II ", lu, ftid));
    }
    const int32_t subfields = frame_word(e, fm_words::kSubfieldCount);
    // Each subfield counts as a value of its own: a channel of 2 subfields and 3 elements adds 6,
    // and one of 1 subfield and 4 elements after it brings the sum to 10. The sums are 64-bit so
    // that they cannot wrap.
    elements += int64_t{subfields} * frame_word(e, fm_words::kElements);
    maximum += int64_t{subfields} * binding_limit(e);
    int32_t sf = e + fm_words::kFirstSubfield;
    // The record has one code for the whole block, so each subfield of each channel must have the
    // code of the very first one.
    for (int32_t s = 1; s <= subfields && sf != 0; ++s) {
      if (frame_word(sf, sf_words::kCode) != reference_code) {
        return refuse(SIGNLIICII(GETEDT(), codes::kIncompatible, "VALCBL", "IICII ", lu, ftid,
                                 texts::kRepCodeText, slot + k, s));
      }
      sf = frame_word(sf, sf_words::kNext);
    }
  }
  // Capped at the largest value a record word can hold. A block count below 1 has skipped the loop
  // and leaves both sums 0.
  frame_word(record, cv_words::kChannelElements) = static_cast<int32_t>(std::min<int64_t>(elements, INT32_MAX));
  frame_word(record, cv_words::kChannelMaximum) = static_cast<int32_t>(std::min<int64_t>(maximum, INT32_MAX));
}

// Brings a binding up to date with its channel's present elements and position. The requested
// count and the channel maximum stay as the definition set them, so a channel that shrinks and
// grows again gets its values back.
void SCVADJ(const int32_t& record, int32_t& status) {
  status = 0;
  const int32_t sf = frame_word(record, cv_words::kSubfield);
  const int32_t entry = frame_word(sf, sf_words::kEntry);
  // The descriptor owning the map is not kept on the entry: the block sums
  // walk the entries that follow in the same block.
  const int32_t block = frame_word(record, cv_words::kBlockCount);
  if (block <= 1) {
    frame_word(record, cv_words::kChannelElements) = frame_word(entry, fm_words::kElements);
  } else {
    // Map entries lie one after another, kWords apart, in slot order, so the block's channels can
    // be reached from the first. Values are counted as in VALCBL.
    int64_t sum = 0;
    for (int32_t k = 0; k < block; ++k) {
      const int32_t e = entry + k * fm_words::kWords;
      sum += int64_t{frame_word(e, fm_words::kSubfieldCount)} * frame_word(e, fm_words::kElements);
    }
    frame_word(record, cv_words::kChannelElements) = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
  }
  // The new element count must be stored before this call, which derives the count per frame,
  // contiguity and block bytes from it.
  shape_binding(record, entry, sf);
  place_binding(record, entry, sf);
}

// Sorts the bound records into list A and list B, in order of slot, subfield and first element.
// The records are not moved: kNextInList links them beside the chain link kNext, so the subfield
// chains stay as they were.
void SFMCVL(const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t d = descriptor;
  int32_t heads[3] = {0, 0, 0};
  int32_t tails[3] = {0, 0, 0};
  int32_t counts[3] = {0, 0, 0};
  // The old list link is cleared because the record may still carry one from the last build.
  auto append = [&](int list, int32_t record) {
    frame_word(record, cv_words::kNextInList) = 0;
    if (tails[list] == 0) {
      heads[list] = record;
    } else {
      frame_word(tails[list], cv_words::kNextInList) = record;
    }
    tails[list] = record;
    counts[list] += 1;
  };
  // Set anew for each bound entry met, so it ends as the last one in slot order, or 0 when nothing
  // is bound.
  descriptor_state<fd_words::kLastBoundEntry>(d) = 0;
  // With nothing bound the lists are stored as 0 with counts of 0, which counts as built and not
  // as stale.
  if (descriptor_flagged(d, fd_flags::kVariablesBound) && frame_word(d, fd_words::kMap) != 0) {
    for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
      const int32_t entry = frame_map_entry(d, slot);
      if ((frame_word(entry, fm_words::kFlags) & fm_flags::kVariablesBound) == 0) continue;
      descriptor_state<fd_words::kLastBoundEntry>(d) = entry;
      const bool variable_channel = entry_has_variable_size(entry);
      int32_t sf = entry + fm_words::kFirstSubfield;
      for (int32_t s = 1; s <= frame_word(entry, fm_words::kSubfieldCount) && sf != 0; ++s) {
        int32_t steps = 0;
        for (int32_t record = frame_word(sf, sf_words::kBindings); record != 0;
             record = frame_word(record, cv_words::kNext)) {
          // The return comes before the heads and counts are stored, so a damaged chain leaves the
          // descriptor's former values in place.
          if (++steps > kFrameWalkLimit) {
            SIGTXT0(status, codes::kReportFault, "SFMCVL", texts::kWildLoop100);
            return;
          }
          const int32_t flags = frame_word(record, cv_words::kFlags);
          // Channels of fixed size go to list A. In a varying channel several elements of a fixed
          // subfield go to the third list, varying subfields to list B, and what is left, such as
          // a single element of a fixed subfield, to list A.
          if (!variable_channel) {
            append(0, record);
          } else if ((flags & cv_flags::kSeveralVarying) != 0) {
            append(2, record);
          } else {
            append((flags & cv_flags::kVariableSubfield) != 0 ? 1 : 0, record);
          }
        }
        sf = frame_word(sf, sf_words::kNext);
      }
    }
  }
  // The third list runs on after list B.
  if (heads[2] != 0) {
    // With nothing in list B the third list becomes its head; otherwise it is hung on B's last
    // record, so B's own records come first.
    if (tails[1] == 0) {
      heads[1] = heads[2];
    } else {
      frame_word(tails[1], cv_words::kNextInList) = heads[2];
    }
  }
  frame_word(d, fd_words::kTransferListA) = heads[0];
  frame_word(d, fd_words::kTransferListACount) = counts[0];
  descriptor_state<fd_words::kTransferListB>(d) = heads[1];
  // Covers both parts: 2 varying subfields and 3 records of the third list give 5.
  descriptor_state<fd_words::kTransferListBCount>(d) = counts[1] + counts[2];
}

// Rebuilds the lists for a caller that has just the unit and frame type numbers, whether or not
// they are marked stale.
void FMCVLS(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  SFMCVL(d, status);
}

void FMSFTF(const int32_t& lu, const int32_t& ftid, const int32_t& on, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  // The flag has the opposite sense to the argument: 0 sets kNoTransfer and any other value clears
  // it. The bindings themselves are untouched.
  if (on == 0) {
    descriptor_state<fd_words::kFlags>(d) |= fd_flags::kNoTransfer;
  } else {
    descriptor_state<fd_words::kFlags>(d) &= ~fd_flags::kNoTransfer;
  }
}

// Queues a new element range for a bound variable, to come due at a frame number. The binding
// record itself is not altered here; the change waits on the descriptor's list.
void MODCVR(const int32_t& lu, const int32_t& ftid, const void* variable,
            const int32_t& first_element, const int32_t& element_count,
            const int32_t& frame_number, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  // The search runs over a transfer list, so lists made stale by a later definition are rebuilt
  // first.
  if (frame_word(d, fd_words::kTransferListA) == -1) {
    SFMCVL(d, status);
    if (is_failure(status)) return;
  }
  // List A alone is searched, so a variable whose binding stands in list B is reported as not
  // found.
  int32_t record = frame_word(d, fd_words::kTransferListA);
  for (int32_t k = 0; record != 0 && k < frame_word(d, fd_words::kTransferListACount); ++k) {
    // Compares resolved addresses, so for an indirect binding the caller passes the storage its
    // integer names now. Where two bindings share an address, the first in list order is taken.
    if (pointer_value_bytes(channel_variable_storage(record), 0, 0) == variable) break;
    record = frame_word(record, cv_words::kNextInList);
  }
  // The loop can also end by its count with a record left over, so the match is tested again
  // before the record is used.
  if (record == 0 || pointer_value_bytes(channel_variable_storage(record), 0, 0) != variable) {
    status = SIGNLII(GETEDT(), codes::kVariableNotFound, "MODCVR", "II ", lu, ftid);
    return;
  }
  const int32_t slot = frame_word(frame_word(frame_word(record, cv_words::kSubfield), sf_words::kEntry),
                                  fm_words::kSlot);
  const bool blocked = (frame_word(record, cv_words::kFlags) & cv_flags::kBlocked) != 0;
  // As in DFCXVR, a block starts at 1 and ignores the first element passed.
  const int32_t first = blocked ? 1 : first_element;
  const int32_t maximum = frame_word(record, cv_words::kChannelMaximum);
  if (first < 1 || first > maximum) {
    status = SIGNLIIII(GETEDT(), codes::kInvalidFirstElement, "MODCVR", "IIII ", lu, ftid, first, slot);
    return;
  }
  if (element_count < 0) {
    status = SIGNLIIII(GETEDT(), codes::kInvalidElementCount, "MODCVR", "IIII ", lu, ftid,
                       element_count, slot);
    return;
  }
  int32_t count = element_count;
  // With maximum 12, first element 10 and 5 asked, the count is cut to 3. The message stays in
  // status, but the change is still queued.
  if (int64_t{first} + count - 1 > maximum) {
    count = maximum - first + 1;
    status = SIGNLIIIII(GETEDT(), codes::kMaxElementsTooLarge, "MODCVR", "IIIII ", lu, ftid,
                        element_count, slot, count);
  }
  int32_t handle = 0;
  int32_t made = 0;
  const int32_t change = make_frame_record(mod_words::kWords, 0, handle, made);
  if (change == 0) {
    status = made;
    return;
  }
  frame_word(change, mod_words::kHandle) = handle;
  frame_word(change, mod_words::kFirstElement) = first;
  frame_word(change, mod_words::kCount) = count;
  frame_word(change, mod_words::kFrameNumber) = frame_number;
  frame_word(change, mod_words::kRecord) = record;
  int32_t previous = 0;
  int32_t next = frame_word(d, fd_words::kPendingModifications);
  int32_t steps = 0;
  // Equal frame numbers are passed over, so changes for one frame keep the order of the calls:
  // among 5, 8, 8 and 10 a new 8 goes in just before 10.
  while (next != 0 && frame_word(next, mod_words::kFrameNumber) <= frame_number) {
    if (++steps > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, "MODCVR", texts::kWildLoop200);
      int32_t ignored = 0;
      // The change is not linked yet, so it is released here and the list stays as it was.
      free_frame_record(handle, ignored);
      return;
    }
    previous = next;
    next = frame_word(next, mod_words::kNext);
  }
  frame_word(change, mod_words::kNext) = next;
  if (previous == 0) {
    descriptor_state<fd_words::kPendingModifications>(d) = change;
  } else {
    frame_word(previous, mod_words::kNext) = change;
  }
}

// ---- Fronts ----

namespace {

// The fronts' check of the code: refused codes signal "INVALID DATATYPE
// CODE %I1" and the failure message under the front's name.
bool front_accepts(std::string_view routine, std::initializer_list<int32_t> accepted, int32_t code,
                   int32_t lu, int32_t ftid, std::string_view name, int32_t& status) {
  // Runs before DFCXVR is entered, so a refused code leaves no record and no change to the map.
  // The status is the code of the first of the two messages.
  if (std::find(accepted.begin(), accepted.end(), code) != accepted.end()) return true;
  status = SIGNLI(GETEDT(), codes::kInvalidDatatype, routine, "I ", code);
  SIGNLIIC(GETEDT(), codes::kDefineVariableFailed, routine, "IIC ", lu, ftid, name);
  return false;
}

// Includes the unpacked codes -1 to -5, which DFCXVR treats apart; the fronts with one fixed type
// accept a single internal code.
constexpr std::initializer_list<int32_t> kGeneralCodes = {41, 42, 43, 45, -1, -2, -3, -4, -5};

void single_front(std::string_view routine, std::initializer_list<int32_t> accepted,
                  const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                  const int32_t& copy_number, std::string_view channel_name,
                  const int32_t& subfield, void* variable, std::string_view units,
                  const int32_t& first_element, const int32_t& element_count,
                  int32_t* count_variable, const int32_t& code, const int32_t& skip,
                  const int32_t& options, int32_t& status) {
  // The element size follows from the code, and the block count is 1 without the blocked flag.
  // Just bit 1 of the options is used, for an indirect variable; other bits have no effect.
  if (!front_accepts(routine, accepted, code, lu, ftid, channel_name, status)) return;
  DFCXVR(lu, ftid, origin, copy_number, channel_name, subfield, variable, variable_code_size(code),
         units, 1, first_element, element_count, count_variable, code, skip,
         (options & 1) != 0 ? cv_flags::kIndirect : 0, status);
}

void block_front(std::string_view routine, std::initializer_list<int32_t> accepted,
                 const int32_t& lu, const int32_t& ftid, const int32_t& origin,
                 const int32_t& copy_number, std::string_view channel_name, void* variable,
                 std::string_view units, const int32_t& block_count,
                 const int32_t& element_count, int32_t* count_variable, const int32_t& code,
                 const int32_t& skip, const int32_t& options, int32_t& status) {
  if (!front_accepts(routine, accepted, code, lu, ftid, channel_name, status)) return;
  // A block of several channels on a LIS unit open for input needs the mode bit tested here. One
  // channel passes without the check, and on a bad unit number lu_check supplies the status.
  if (block_count >= 2) {
    const int32_t lu_descriptor = lu_check(lu, routine, status);
    if (lu_descriptor == 0) return;
    const int32_t lu_flag_word = at(lu_descriptor, lu_words::kFlags);
    if ((lu_flag_word & lu_flags::kLis) != 0 && (lu_flag_word & lu_flags::kOutput) == 0 &&
        (lu_flag_word & lu_flags::kModeBit800) == 0) {
      status = SIGNLI(GETEDT(), codes::kNotLisFrameMode, routine, "I ", lu);
      SIGNLIIC(GETEDT(), codes::kDefineVariableFailed, routine, "IIC ", lu, ftid, channel_name);
      return;
    }
  }
  const int32_t flags = cv_flags::kBlocked | ((options & 1) != 0 ? cv_flags::kIndirect : 0);
  // Subfield and first element are fixed at 1 because a block begins with the first value of its
  // first channel.
  DFCXVR(lu, ftid, origin, copy_number, channel_name, 1, variable, variable_code_size(code), units,
         block_count, 1, element_count, count_variable, code, skip, flags, status);
}

void character_front(std::string_view routine, const int32_t& lu, const int32_t& ftid,
                     const int32_t& origin, const int32_t& copy_number,
                     std::string_view channel_name, const int32_t& subfield, void* variable,
                     const int32_t& element_size, std::string_view units,
                     const int32_t& first_element, const int32_t& element_count,
                     int32_t* count_variable, const int32_t& code, int32_t flags, int32_t& status) {
  // Besides the text code just -1 and -2 of the unpacked codes are taken; with the characters flag
  // from the fronts DFCXVR gives these the internal type text.
  if (!front_accepts(routine, {kInternalText, -1, -2}, code, lu, ftid, channel_name, status)) return;
  // The element size is the caller's; one below 1 would register no storage
  // and let a NUL-terminated store write its text past the caller's bytes.
  if (element_size < 1) {
    SIGTXTI(status, codes::kReportError, routine, texts::kBadElementSize, element_size);
    SIGNLIIC(GETEDT(), codes::kDefineVariableFailed, routine, "IIC ", lu, ftid, channel_name);
    return;
  }
  // Skip is fixed at 1, so character elements lie next to each other, element_size bytes apart.
  DFCXVR(lu, ftid, origin, copy_number, channel_name, subfield, variable, element_size, units, 1,
         first_element, element_count, count_variable, code, 1, flags, status);
}

}  // namespace

// Each use makes a public function that differs in its name and accepted codes. #NAME puts that
// name into the messages, and the variadic argument lets a braced list contain commas.
#define WELLIO_SINGLE_FRONT(NAME, ...)                                                            \
  void NAME(const int32_t& lu, const int32_t& ftid, const int32_t& origin,                        \
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,   \
            void* variable, std::string_view units, const int32_t& first_element,                 \
            const int32_t& element_count, int32_t* count_variable, const int32_t& code,           \
            const int32_t& skip, const int32_t& options, int32_t& status) {                       \
    single_front(#NAME, __VA_ARGS__, lu, ftid, origin, copy_number, channel_name, subfield,       \
                 variable, units, first_element, element_count, count_variable, code, skip,      \
                 options, status);                                                                \
  }
WELLIO_SINGLE_FRONT(DFCGVR, kGeneralCodes)
WELLIO_SINGLE_FRONT(DFCDVR, {kInternalDouble})
WELLIO_SINGLE_FRONT(DFCIVR, {kInternalInteger})
WELLIO_SINGLE_FRONT(DFCLVR, {kInternalLogical})
WELLIO_SINGLE_FRONT(DFCRVR, {kInternalReal})
#undef WELLIO_SINGLE_FRONT

#define WELLIO_BLOCK_FRONT(NAME, ...)                                                             \
  void NAME(const int32_t& lu, const int32_t& ftid, const int32_t& origin,                        \
            const int32_t& copy_number, std::string_view channel_name, void* variable,            \
            std::string_view units, const int32_t& block_count, const int32_t& element_count,     \
            int32_t* count_variable, const int32_t& code, const int32_t& skip,                    \
            const int32_t& options, int32_t& status) {                                            \
    block_front(#NAME, __VA_ARGS__, lu, ftid, origin, copy_number, channel_name, variable, units, \
                block_count, element_count, count_variable, code, skip, options, status);         \
  }
WELLIO_BLOCK_FRONT(DFCBVR, kGeneralCodes)
WELLIO_BLOCK_FRONT(DFCBDV, {kInternalDouble})
WELLIO_BLOCK_FRONT(DFCBIV, {kInternalInteger})
WELLIO_BLOCK_FRONT(DFCBLV, {kInternalLogical})
WELLIO_BLOCK_FRONT(DFCBRV, {kInternalReal})
#undef WELLIO_BLOCK_FRONT

void DFCCVR(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            char* variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& /*ignored*/,
            int32_t& status) {
  character_front("DFCCVR", lu, ftid, origin, copy_number, channel_name, subfield, variable,
                  element_size, units, first_element, element_count, count_variable, code,
                  cv_flags::kCharacters, status);
}

void DFCCVD(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            char* variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& /*ignored*/,
            int32_t& status) {
  // Differs from DFCCVR just in the routine name given to the messages.
  character_front("DFCCVD", lu, ftid, origin, copy_number, channel_name, subfield, variable,
                  element_size, units, first_element, element_count, count_variable, code,
                  cv_flags::kCharacters, status);
}

void DFCCVI(const int32_t& lu, const int32_t& ftid, const int32_t& origin,
            const int32_t& copy_number, std::string_view channel_name, const int32_t& subfield,
            int32_t& variable, const int32_t& element_size, std::string_view units,
            const int32_t& first_element, const int32_t& element_count,
            int32_t* count_variable, const int32_t& code, const int32_t& /*ignored*/,
            int32_t& status) {
  // The integer is registered by address and read again whenever the storage is needed, so it must
  // stay in place for as long as the binding is used.
  character_front("DFCCVI", lu, ftid, origin, copy_number, channel_name, subfield, &variable,
                  element_size, units, first_element, element_count, count_variable, code,
                  cv_flags::kCharacters | cv_flags::kIndirect, status);
}

}  // namespace wellio
