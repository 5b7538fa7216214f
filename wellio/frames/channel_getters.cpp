/*
 * Delivers the values of one channel of the current frame to a caller's array as integers, reals,
 * doubles, logicals or text. Each public getter wraps its array in a GetterValues member and hands
 * it to get_channel_values, which finds the channel, limits the element range, finds the subfield,
 * works out the unit conversion and then reads. The read takes one of three paths: element by
 * element for variable-size channels, the frame index for artificial LIS channels, or fixed-size
 * reads. The steps share a CurrentChannel that each fills further, so their order matters, and the
 * index path also goes through the library's one value cell.
 */
#include "wellio/frames/channel_getters.h"

#include <algorithm>
#include <array>
#include <limits>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_index_values.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/block_readers.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

constexpr int32_t kDlisUnits = 2;
constexpr int32_t kLisUnits = 1;
constexpr int32_t kLisAlphanumeric = 65;
// Values converted through double precision go in chunks of this many.
constexpr int32_t kDoubleChunk = 64;
// Twice the double chunk, so both views of the scratch union take the same room: 128 reals of 4
// bytes and 64 doubles of 8 bytes are 512 bytes each.
constexpr int32_t kRealChunk = 128;

using GetterConversion = ChannelConversion;

// What differs between the five getters: the type values are stored in.
class GetterValues {
 public:
  virtual ~GetterValues() = default;
  virtual std::string_view routine() const = 0;
  // The internal code the member's values have (44 for text).
  virtual int32_t internal() const = 0;
  // Internal codes read in the member's own type even when converting.
  virtual bool direct(int32_t internal_code) const = 0;
  // REAL-coded values headed for INTEGER or text are read as REAL.
  virtual bool reads_reals() const { return false; }
  // Values left without room (a text array shorter than the count).
  virtual int32_t room() const { return std::numeric_limits<int32_t>::max(); }
  // `count` values of the code at the cursor into values[at...].
  virtual void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count,
                    int32_t& got, int32_t at, int32_t& status) = 0;
  // A converted value into values[at].
  virtual void store(int32_t at, double v) = 0;
  // The value cell, in internal(), into values[at].
  virtual void store_cell(int32_t at) = 0;
  // Values[at...] converted in place.
  virtual void convert(int32_t at, int32_t count, const GetterConversion& conversion) = 0;
};

// The numeric members: an array of the caller's, converted in place
// after a direct read.
template <class T>
class ArrayValues : public GetterValues {
 public:
  // The array stays the caller's and its size is not known here: room() sets no limit, so it must
  // hold as many values as were asked for.
  explicit ArrayValues(T* values) : values_(values) {}
  void convert(int32_t at, int32_t count, const GetterConversion& conversion) override {
    // Goes through the member's own store, so a converted value is rounded to the array's type
    // after the unit arithmetic and not before it.
    for (int32_t i = at; i < at + count; ++i) store(i, conversion.apply(values_[i]));
  }

 protected:
  T* values_;
};

class IntegerValues final : public ArrayValues<int32_t> {
 public:
  using ArrayValues::ArrayValues;
  std::string_view routine() const override { return "FMGICH"; }
  int32_t internal() const override { return kInternalInteger; }
  // Real codes are left out because the fraction must last until the units are converted: 2.6 with
  // a factor of 10 gives 26, while a value cut to an integer first would give 20 or 30.
  bool direct(int32_t code) const override {
    return code == kInternalInteger || code == kInternalLogical;
  }
  bool reads_reals() const override { return true; }
  void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count, int32_t& got,
            int32_t at, int32_t& status) override {
    RPGIBL(c.lu_descriptor, c.record, code, length, count, got, values_ + at, status);
  }
  void store(int32_t at, double v) override { values_[at] = nearest_integer(v); }
  void store_cell(int32_t at) override { values_[at] = value_cell().integer(); }
};

class RealValues final : public ArrayValues<float> {
 public:
  using ArrayValues::ArrayValues;
  std::string_view routine() const override { return "FMGRCH"; }
  int32_t internal() const override { return kInternalReal; }
  // 64-bit codes are left out, so their conversion runs in double precision and the result is
  // rounded to single once, in store.
  bool direct(int32_t code) const override {
    return code == kInternalInteger || code == kInternalReal || code == kInternalLogical;
  }
  void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count, int32_t& got,
            int32_t at, int32_t& status) override {
    RPGRBL(c.lu_descriptor, c.record, code, length, count, got, values_ + at, status);
  }
  void store(int32_t at, double v) override { values_[at] = nearest_single(v); }
  void store_cell(int32_t at) override { values_[at] = value_cell().real(); }
};

class DoubleValues final : public ArrayValues<double> {
 public:
  using ArrayValues::ArrayValues;
  std::string_view routine() const override { return "FMGDCH"; }
  int32_t internal() const override { return kInternalDouble; }
  // No code loses by being read as a double before conversion, so this member never needs the
  // scratch area of read_fixed_channel.
  bool direct(int32_t) const override { return true; }
  void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count, int32_t& got,
            int32_t at, int32_t& status) override {
    RPGDBL(c.lu_descriptor, c.record, code, length, count, got, values_ + at, status);
  }
  void store(int32_t at, double v) override { values_[at] = v; }
  void store_cell(int32_t at) override { values_[at] = value_cell().double_value(); }
};

// Logical values are never converted: the units step leaves no conversion.
class LogicalValues final : public ArrayValues<int32_t> {
 public:
  using ArrayValues::ArrayValues;
  std::string_view routine() const override { return "FMGLCH"; }
  int32_t internal() const override { return kInternalLogical; }
  bool direct(int32_t) const override { return true; }
  void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count, int32_t& got,
            int32_t at, int32_t& status) override {
    RPGLBL(c.lu_descriptor, c.record, code, length, count, got, values_ + at, status);
  }
  void store(int32_t at, double v) override { values_[at] = v != 0.0 ? 1 : 0; }
  void store_cell(int32_t at) override { values_[at] = value_cell().integer(); }
};

class TextValues final : public GetterValues {
 public:
  explicit TextValues(TextArray values) : values_(values) {}
  std::string_view routine() const override { return "FMGCCH"; }
  int32_t internal() const override { return kInternalText; }
  // Asked only when units are converted: the numbers are then read as doubles or reals and written
  // as text by store. Without a conversion the values are read straight into the text array.
  bool direct(int32_t) const override { return false; }
  bool reads_reals() const override { return true; }
  int32_t room() const override { return values_.elements(); }
  void read(const CurrentChannel& c, int32_t code, int32_t length, int32_t count, int32_t& got,
            int32_t at, int32_t& status) override {
    // A LIS alphanumeric element is one character.
    const int32_t characters = length == 0 && code == kLisAlphanumeric ? 1 : length;
    RPGCBL(c.lu_descriptor, c.record, code, characters, count, got, rest_from(at), status);
  }
  void store(int32_t at, double v) override {
    // The index path does not look at room(), so an array with no elements has to be caught here
    // and in store_cell.
    if (at >= values_.elements()) return;
    int32_t written = 0;
    DTOCS(values_.element(at), v, written);
  }
  void store_cell(int32_t at) override {
    if (at >= values_.elements()) return;
    const ValueCell& cell = value_cell();
    const auto length =
        static_cast<std::size_t>(std::clamp(cell.length, 0, ValueCell::kTextLength));
    values_.element(at).assign(cell.text_view(static_cast<int32_t>(length)));
  }
  // Nothing to do: in-place conversion follows a direct read, and direct() is false for text
  // whenever there is a conversion.
  void convert(int32_t, int32_t, const GetterConversion&) override {}

 private:
  TextArray rest_from(int32_t at) const {
    // When no element is left the result is an empty array with a null start, so no element beyond
    // the end is asked for.
    const int32_t left = std::max(values_.elements() - at, 0);
    return TextArray(left > 0 ? values_.element(at).data() : nullptr, values_.element_length(),
                     left);
  }

  TextArray values_;
};

// The pseudo-channel: the frame's index, converted, as the one value.
bool index_as_value(GetterValues& member, const CurrentChannel& c,
                    const GetterConversion& conversion, int32_t& number, int32_t& status) {
  // Overwrites the shared value cell; the steps below work on it there, so nothing else may use
  // the cell until store_cell has copied the value out.
  load_frame_index(c.descriptor);
  ValueCell& cell = value_cell();
  if (conversion.applies()) {
    // The unit arithmetic is done in double precision, so an index held as an integer or a real is
    // widened first.
    if (cell.code != kInternalDouble) {
      RPCNVD(kInternalDouble, status);
      if (is_failure(status)) return false;
    }
    cell.set_double(conversion.apply(cell.double_value()));
    cell.code = kInternalDouble;
  }
  // The cell's code tells RPCNVD what the cell now holds, so it has to agree with the value at
  // this point; after a unit conversion that is a double.
  if (cell.code != member.internal()) {
    RPCNVD(member.internal(), status);
    if (is_failure(status)) return false;
  }
  member.store_cell(0);
  number = 1;
  return true;
}

// Moves the cursor over the other subfields between two elements.
void skip_gap(const CurrentChannel& c, int32_t gap, int32_t& status) {
  // The move reports a position that is not needed here; callers go by the status alone.
  int32_t at_position = 0;
  if (is_lis_lu(c.lu_descriptor)) {
    LRCMOV(c.lu_descriptor, c.record, gap, at_position, status);
  } else {
    LR2MOV(c.lu_descriptor, c.record, gap, at_position, status);
  }
}

// One value of the subfield's code at the cursor as a double.
void read_one_double(const CurrentChannel& c, int32_t code, bool as_real, double& value,
                     int32_t& got, int32_t& status) {
  // A real is read in single precision and then widened, which is exact. When got comes back 0 no
  // value was read, so callers test it before they store.
  if (as_real) {
    float real = 0.0F;
    RPGRBL(c.lu_descriptor, c.record, code, 0, 1, got, &real, status);
    value = real;
  } else {
    RPGDBL(c.lu_descriptor, c.record, code, 0, 1, got, &value, status);
  }
}

// A variable-size channel, element by element from the first wanted one.
bool read_variable_channel(GetterValues& member, const CurrentChannel& c, int32_t first, int32_t n,
                           const GetterConversion& conversion, int32_t& number, int32_t& status) {
  const int32_t code = frame_word(c.subfield, sf_words::kCode);
  // Puts the cursor at the first wanted element; the elements can differ in size, so a position
  // cannot be computed as place_at_element does for fixed sizes.
  FMSVCP(c.lu_descriptor, c.record, c.descriptor, c.entry, c.subfield, first, 0, status);
  if (is_failure(status)) return false;
  for (int32_t i = 0; i < n && i < member.room(); ++i) {
    int32_t got = 0;
    // Cleared for each element, so a warning from one element does not remain once the next has
    // been read.
    status = 0;
    if (!conversion.applies()) {
      member.read(c, code, -1, 1, got, i, status);
      if (is_failure(status)) return false;
    } else {
      double x = 0.0;
      read_one_double(c, code, false, x, got, status);
      if (is_failure(status)) return false;
      // A status of severity 2 that is not a failure ends the read early but counts as success:
      // this value is not stored, number stands at the values before it, and the caller sees the
      // status.
      if (severity_of(status) == 2) return true;
      if (got > 0) member.store(i, conversion.apply(x));
    }
    number += got;
    // Moves on only if another element is wanted, so the cursor is not sent past the last one.
    // With first = 3 and i = 0 the next is element 4.
    if (i + 1 < n) {
      FMSVCP(c.lu_descriptor, c.record, c.descriptor, c.entry, c.subfield, first + i + 1, 1,
             status);
      if (is_failure(status)) return false;
    }
  }
  return true;
}

// Reads n values at the cursor (steps of the fixed-size channels); false
// after a failed read, `number` telling the values stored before it.
bool read_fixed_channel(GetterValues& member, const CurrentChannel& c, int32_t n,
                        const GetterConversion& conversion, int32_t& number, int32_t& status) {
  const int32_t code = frame_word(c.subfield, sf_words::kCode);
  const int32_t internal = frame_word(c.subfield, sf_words::kInternalCode);
  const bool converting = conversion.applies();
  // Without a conversion the member reads in its own type whatever the code; with one, only if its
  // type holds the raw values well enough to be converted in place.
  const bool direct = !converting || member.direct(internal);
  // The wanted values lie side by side if there is just one, or if the element has a single
  // subfield; then one call can read the whole run.
  const bool contiguous = n == 1 || frame_word(c.entry, fm_words::kSubfieldCount) == 1;
  // What lies between the end of this subfield and its start in the next element: an element size
  // of 12 and a subfield size of 4 give a gap of 8.
  const int32_t gap =
      frame_word(c.entry, fm_words::kElementSize) - frame_word(c.subfield, sf_words::kSize);
  n = std::min(n, member.room());
  if (direct) {
    if (contiguous) {
      int32_t got = 0;
      member.read(c, code, 0, n, got, 0, status);
      // Set before the status is tested, so that a failed read still tells how many values
      // arrived.
      number = got;
      if (is_failure(status)) return false;
    } else {
      for (int32_t i = 0; i < n; ++i) {
        // The cursor already stands at the first value, and each read leaves it behind the value,
        // so the gap is skipped between elements only.
        if (i > 0 && gap > 0) {
          skip_gap(c, gap, status);
          if (is_failure(status)) return false;
        }
        int32_t got = 0;
        member.read(c, code, 0, 1, got, i, status);
        if (is_failure(status)) return false;
        number += got;
      }
    }
    // Converts just the values that were read; the rest of the caller's array is left as it was.
    if (converting) member.convert(0, number, conversion);
    return true;
  }
  // Applies to the integer and text members: their real-coded values fit single precision, so they
  // can go through the larger chunk of reals.
  const bool as_real = member.reads_reals() && internal == kInternalReal;
  if (!contiguous) {
    for (int32_t i = 0; i < n; ++i) {
      if (i > 0 && gap > 0) {
        skip_gap(c, gap, status);
        if (is_failure(status)) return false;
      }
      double x = 0.0;
      int32_t got = 0;
      read_one_double(c, code, as_real, x, got, status);
      if (is_failure(status)) return false;
      if (got > 0) member.store(i, conversion.apply(x));
      number += got;
    }
    return true;
  }
  // Through a fixed scratch area: no allocation whatever the count.
  union {
    // as_real does not change during the call, so only one of the two arrays is ever in use.
    std::array<double, kDoubleChunk> doubles;
    std::array<float, kRealChunk> reals;
  } scratch{};
  const int32_t chunk = as_real ? kRealChunk : kDoubleChunk;
  // Driven by the values stored so far: 150 doubles are read as 64, 64 and 22. The pass count only
  // guards against a loop that does not end; after kFrameWalkLimit + 1 passes the read is given up
  // and reported through the status.
  for (int32_t passes = 0; number < n; ++passes) {
    if (passes > kFrameWalkLimit) {
      SIGTXT0(status, codes::kReportFault, member.routine(),
              as_real ? texts::kWildLoop210 : texts::kWildLoop310);
      return false;
    }
    const int32_t wanted = std::min(chunk, n - number);
    int32_t got = 0;
    if (as_real) {
      RPGRBL(c.lu_descriptor, c.record, code, 0, wanted, got, scratch.reals.data(), status);
    } else {
      RPGDBL(c.lu_descriptor, c.record, code, 0, wanted, got, scratch.doubles.data(), status);
    }
    // What did arrive is converted, stored and counted before the status is tested, so number
    // stays right after a failure part way through a chunk.
    for (int32_t j = 0; j < got; ++j) {
      const double x = as_real ? scratch.reals[j] : scratch.doubles[j];
      member.store(number + j, conversion.apply(x));
    }
    number += got;
    if (is_failure(status)) return false;
    // Fewer values than asked for without a failure means there is no more to read; it also ends
    // the loop when nothing at all arrives.
    if (got < wanted) break;
  }
  return true;
}

// The family's body: every failure keeps its status and signals the
// trailer under the member's name.
void get_channel_values(GetterValues& member, int32_t lu, int32_t ftid, int32_t slot, int32_t first,
                        int32_t count, int32_t subfield, std::string_view units, int32_t& number,
                        int32_t& status) {
  // Signals the trailer but leaves the status alone, so the caller gets the code of the step that
  // failed.
  const auto fail = [&] { signal_getter_failure(member.routine(), lu, ftid, slot); };
  CurrentChannel c;
  // The order is fixed by what each step needs: the element check reads the map entry found here,
  // the subfield is found from the same entry, and the units step looks at the subfield's internal
  // code.
  if (!find_current_channel(member.routine(), lu, ftid, slot, c, status)) return fail();
  const int32_t entry_slot = frame_word(c.entry, fm_words::kSlot);
  int32_t n = 0;
  if (!elements_in_channel(member.routine(), c, lu, ftid, first, count, n, status)) return fail();
  if (!find_channel_subfield(member.routine(), lu, ftid, subfield, c, status)) return fail();
  GetterConversion conversion;
  if (!channel_units(member.routine(), member.internal() == kInternalLogical, c, units, lu, ftid,
                     slot, false, conversion, status)) {
    return fail();
  }

  // The caller's number is untouched until the checks above have passed. The status is cleared
  // because those steps may have left a warning in it.
  number = 0;
  status = 0;
  // A count of 0 is a valid request: it passes the same checks as any other and ends with number 0
  // and status 0.
  if (n < 1) return;
  const int32_t d = c.descriptor;
  if (descriptor_flagged(d, fd_flags::kVariableSize)) {
    // FMSVIC is needed unless the descriptor's loading slot is already past this channel: with
    // channel slot 5, a loading slot of 3 or 5 calls it and one of 6 does not.
    if (frame_word(d, fd_words::kLoadingSlot) <= entry_slot) {
      FMSVIC(c.lu_descriptor, c.record, d, c.entry, status);
      if (is_failure(status)) return fail();
    }
    // A frame type of variable size can also have channels without this flag; those go on to the
    // fixed-size path below.
    if ((frame_word(c.entry, fm_words::kFlags) & fm_flags::kOneVariable) != 0) {
      if (!read_variable_channel(member, c, first, n, conversion, number, status)) return fail();
      return;
    }
  }
  // Such a channel gives the frame's index as its one value, whatever first element and count were
  // asked for within the channel's range.
  if (is_lis_lu(c.lu_descriptor) &&
      (frame_word(c.entry, fm_words::kFlags) & fm_flags::kArtificial) != 0) {
    if (!index_as_value(member, c, conversion, number, status)) return fail();
    return;
  }
  if (!place_at_element(c, first, status)) return fail();
  // Drops a warning left by the positioning, so the status returned is that of the read.
  status = 0;
  if (!read_fixed_channel(member, c, n, conversion, number, status)) return fail();
}

}  // namespace

bool find_current_channel(std::string_view routine, int32_t lu, int32_t ftid, int32_t slot,
                          CurrentChannel& channel, int32_t& status) {
  channel.descriptor = frame_type_of(lu, ftid, channel.lu_descriptor, status);
  const int32_t d = channel.descriptor;
  // The status was set by frame_type_of, so nothing is signalled again here.
  if (d == 0) return false;
  status = 0;
  channel.record = frame_word(d, fd_words::kCurrentRecord);
  // Both are required: the flag says that a frame is current, and the record is what the later
  // reads take their values from.
  if (!descriptor_flagged(d, fd_flags::kCurrentFrame) || channel.record == 0) {
    status = SIGNLII(GETEDT(), codes::kFrameNotOpen, routine, "II ", lu, ftid);
    return false;
  }
  // The map is made the first time a channel of this frame type is asked for, and it has to exist
  // before frame_map_entry is called below.
  if (frame_word(d, fd_words::kMapHandle) == 0) {
    SFECRE(channel.lu_descriptor, d, status);
    if (is_failure(status)) return false;
    status = 0;
  }
  // Slots count from 1, so a frame type with no channels refuses every slot.
  if (slot < 1 || slot > frame_word(d, fd_words::kChannelCount)) {
    status = SIGNLIII(GETEDT(), codes::kIllegalSlot, routine, "III ", lu, ftid, slot);
    return false;
  }
  channel.entry = frame_map_entry(d, slot);
  return true;
}

bool find_channel_subfield(std::string_view routine, int32_t lu, int32_t ftid, int32_t number,
                           CurrentChannel& channel, int32_t& status) {
  const int32_t code = frame_word(channel.entry, fm_words::kCode);
  int32_t ignored = 0;
  // 0 is allowed and stands for the subfield that IGPRSF gives for the channel's code; a negative
  // number or one beyond the code's subfields is refused.
  if (number < 0 || number > IGNOSF(code, ignored)) {
    status = SIGNLII(GETEDT(), kStatusInvalidSubfield, routine, "II ", number, code);
    return false;
  }
  const int32_t wanted = number >= 1 ? number : IGPRSF(code, ignored);
  int32_t subfield = channel.entry + fm_words::kFirstSubfield;
  // The first subfield lies inside the map entry and the others are linked from it, a next index
  // of 0 ending the list. Number 1 takes no step and number 3 takes two.
  for (int32_t s = 2; s <= wanted; ++s) {
    subfield = frame_word(subfield, sf_words::kNext);
    if (subfield == 0) {
      status = SIGNLIIII(GETEDT(), codes::kSubfieldMissing, routine, "IIII", lu, ftid, wanted,
                         frame_word(channel.entry, fm_words::kSlot));
      return false;
    }
  }
  channel.subfield = subfield;
  return true;
}

bool elements_in_channel(std::string_view routine, const CurrentChannel& channel, int32_t lu,
                         int32_t ftid, int32_t first, int32_t count, int32_t& n, int32_t& status) {
  const int32_t elements = frame_word(channel.entry, fm_words::kElements);
  const int32_t slot = frame_word(channel.entry, fm_words::kSlot);
  // Refused and not adjusted, unlike a count that is too large; a channel with no elements
  // therefore accepts no first element.
  if (first < 1 || first > elements) {
    status =
        SIGNLIIII(GETEDT(), codes::kInvalidFirstElement, routine, "IIII", lu, ftid, first, slot);
    return false;
  }
  if (count < 0) {
    status =
        SIGNLIIII(GETEDT(), codes::kInvalidElementCount, routine, "IIII", lu, ftid, count, slot);
    return false;
  }
  n = count;
  // Summed in 64 bits because first plus a very large count can overflow 32. With 10 elements,
  // first = 8 and count = 5 the last would be 12, so n becomes 3; the cut is signalled but status
  // is not set and the read goes on.
  if (int64_t{first} + count - 1 > elements) {
    n = std::max(elements - first + 1, 0);
    SIGNLIIIII(GETEDT(), codes::kMaxElementsTooLarge, routine, "IIIII", lu, ftid, count, slot, n);
  }
  return true;
}

bool channel_units(std::string_view routine, bool logical, const CurrentChannel& channel,
                   std::string_view units, int32_t lu, int32_t ftid, int32_t slot,
                   bool into_channel, ChannelConversion& conversion, int32_t& status) {
  std::string_view trimmed = units;
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  // A lone double quote asks for the channel's own units, so no conversion is set.
  if (trimmed == "\"") return true;
  // The units asked of a LIS channel are LIS units first.
  const int32_t channel_units = frame_word(channel.entry, fm_words::kUnits);
  int32_t looked = 0;
  int32_t unit = asked_unit_index(trimmed, channel_units, kDlisUnits, looked);
  if (unit == 0 || is_failure(looked)) {
    // The lookups report into their own variable, so a miss in the first does not reach the caller
    // if the second finds the unit.
    looked = 0;
    unit = UNCTOI(trimmed, kLisUnits, looked);
    if (unit == 0 || is_failure(looked)) {
      // A lookup can give unit 0 without a failure status; the caller then still gets an error
      // code and not a success.
      status = is_failure(looked) ? looked : unit_codes::kUnknownExpression;
      return false;
    }
  }
  if (unit == channel_units) return true;
  // Other units make no sense for logical values: this is signalled, yet the call succeeds and the
  // values are passed on unconverted.
  if (logical || frame_word(channel.subfield, sf_words::kInternalCode) == kInternalLogical) {
    SIGNLIII(GETEDT(), codes::kLogicalUnits, routine, "III ", lu, ftid, slot);
    return true;
  }
  int32_t converted = 0;
  // The target unit is given first and the source second, so reading and writing a channel swap
  // the two.
  if (into_channel) {
    UNICVT(channel_units, unit, conversion.factor, conversion.offset, converted);
  } else {
    UNICVT(unit, channel_units, conversion.factor, conversion.offset, converted);
  }
  // Tested before is_failure because this result is a kind of conversion, the reciprocal one, and
  // not a reason to stop.
  if (converted == unit_codes::kReciprocal) {
    conversion.reciprocal = true;
  } else if (is_failure(converted)) {
    status = converted;
    return false;
  }
  return true;
}

bool place_at_element(const CurrentChannel& channel, int32_t element, int32_t& status) {
  const int32_t d = channel.descriptor;
  const int32_t entry = channel.entry;
  // Worked out in 64 bits, as element number times element size can pass the 32-bit range; the
  // calls below cap the result at the largest int32_t so that it cannot wrap to a negative
  // position. With a subfield position of 5, element size 4 and element 3 it is 5 + 2 * 4 = 13.
  int64_t position = int64_t{frame_word(channel.subfield, sf_words::kPosition)} +
                     int64_t{element - 1} * frame_word(entry, fm_words::kElementSize);
  int32_t at_position = 0;
  if (!is_lis_lu(channel.lu_descriptor)) {
    LR2POS(channel.lu_descriptor, channel.record,
           static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max())),
           at_position, status);
    return !is_failure(status);
  }
  // An output frame type keeps no sample count: one sample a frame.
  const int64_t samples = std::max(int32_t{frame_word(d, fd_words::kSamples)}, 1);
  const int64_t delivery = std::max(int32_t{frame_word(d, fd_words::kFrameInRecord)}, 1);
  // A LIS record holds several frames, each with several samples of the channel: q counts the
  // whole frames to pass and k is the sample within the frame, from 1. With 4 samples and delivery
  // 8, q = 1 and k = 4, so one frame size and three channel sizes are added.
  const int64_t q = (delivery - 1) / samples;
  const int64_t k = delivery - samples * q;
  position +=
      q * frame_word(d, fd_words::kFrameSize) + (k - 1) * frame_word(entry, fm_words::kChannelSize);
  LRCPOS(channel.lu_descriptor, channel.record,
         static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max())),
         at_position, status);
  return !is_failure(status);
}

void load_frame_index(int32_t descriptor) {
  const int32_t internal = frame_word(descriptor, fd_words::kIndexInternalCode);
  const double index = current_index_value(descriptor, internal);
  // The value and its code are set together, since a later RPCNVD picks its conversion by the
  // code. Whatever the cell held before is lost.
  ValueCell& cell = value_cell();
  if (internal == kInternalInteger) {
    cell.code = kInternalInteger;
    // The cast drops any fraction and does not round.
    cell.set_integer(static_cast<int32_t>(index));
  } else if (internal == kInternalReal) {
    cell.code = kInternalReal;
    cell.set_real(static_cast<float>(index));
  } else {
    cell.code = kInternalDouble;
    cell.set_double(index);
  }
}

void signal_getter_failure(std::string_view routine, int32_t lu, int32_t ftid, int32_t slot) {
  // The result of the signal is not passed on, so it cannot replace the status of the failure
  // itself.
  SIGNLIII(GETEDT(), codes::kErrorGettingValues, routine, "III ", lu, ftid, slot);
}

// The inputs are handed on by value, so number or status may share a variable with one of them.
// The same holds for the four getters below.
void FMGICH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, int32_t* values, int32_t& number, int32_t& status) {
  IntegerValues member(values);
  get_channel_values(member, lu, ftid, slot, first_element, count, subfield, units, number, status);
}

void FMGRCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, float* values, int32_t& number, int32_t& status) {
  RealValues member(values);
  get_channel_values(member, lu, ftid, slot, first_element, count, subfield, units, number, status);
}

void FMGDCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, double* values, int32_t& number, int32_t& status) {
  // This array also receives the raw values before conversion, which is then done in place.
  DoubleValues member(values);
  get_channel_values(member, lu, ftid, slot, first_element, count, subfield, units, number, status);
}

void FMGLCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, int32_t* values, int32_t& number, int32_t& status) {
  // Units other than the channel's lead only to a signal, but an expression that names no known
  // unit still fails the call.
  LogicalValues member(values);
  get_channel_values(member, lu, ftid, slot, first_element, count, subfield, units, number, status);
}

void FMGCCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, TextArray values, int32_t& number, int32_t& status) {
  // The text array knows its own size: if the channel has more values than the array has elements,
  // the reads stop at the array's end without a signal of their own.
  TextValues member(values);
  get_channel_values(member, lu, ftid, slot, first_element, count, subfield, units, number, status);
}

}  // namespace wellio
