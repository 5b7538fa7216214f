/*
 * Puts a caller's array into one subfield of a channel in the open output record. An entry point
 * wraps its array in a PutterValues member, which hides the element type, and hands it to
 * put_channel_values. That runs the checks, which fill in CurrentChannel and the unit conversion,
 * and then calls put_values to pick a way of writing: item by item for a variable-size channel,
 * one block, converted chunks, or single elements with a move over the bytes between them. The
 * writes follow one another from the record's current position, so placing, writing and moving
 * must keep their order.
 */
#include "wellio/frames/channel_putters.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/channel_getters.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/block_writers.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/value_blocks.h"

namespace wellio {
namespace {

namespace codes = frame_codes;

constexpr int32_t kLisTextCode = 65;
// Both chunk buffers take the same room on the stack: 128 floats of 4 bytes or 64 doubles of 8 are
// 512 bytes.
constexpr int32_t kRealChunk = 128;
constexpr int32_t kDoubleChunk = 64;

// One member of the family: its name, its internal code and its values.
class PutterValues {
 public:
  PutterValues(std::string_view routine, int32_t internal)
      : routine_(routine), internal_(internal) {}
  virtual ~PutterValues() = default;
  std::string_view routine() const { return routine_; }
  int32_t internal() const { return internal_; }
  // Elements [from, from + n) of the values with the member's block writer.
  virtual void put_block(const CurrentChannel& c, int32_t length, int32_t from, int32_t n,
                         int32_t& status) const = 0;
  // Value k as a number (a text read with CTOD).
  virtual double number(int32_t k) const = 0;
  // Value k in the value cell under the member's internal code.
  virtual void load_cell(int32_t k) const = 0;

 private:
  // A view and not a copy: the text must outlive the member. The entry points pass literals.
  std::string_view routine_;
  int32_t internal_;
};

// Reads the code through c.subfield, so find_channel_subfield must have succeeded first.
int32_t subfield_code(const CurrentChannel& c) { return frame_word(c.subfield, sf_words::kCode); }

// The numeric members: the values as T, written by the member's block
// writer and loaded into the value cell under the member's internal code.
template <class T>
class NumberPutter final : public PutterValues {
 public:
  using Writer = void (*)(const int32_t&, const int32_t&, const int32_t&, const int32_t&,
                          const int32_t&, const T*, int32_t&);
  NumberPutter(std::string_view routine, int32_t internal, const T* values, Writer writer)
      : PutterValues(routine, internal), values_(values), writer_(writer) {}
  void put_block(const CurrentChannel& c, int32_t length, int32_t from, int32_t n,
                 int32_t& status) const override {
    // The subfield's code, not T, decides the form in the record; T just selects the writer that
    // converts from the caller's type. The pointer is moved on by from, and no bound is checked
    // here, so the caller's array must hold from + n values.
    writer_(c.lu_descriptor, c.record, subfield_code(c), length, n, values_ + from, status);
  }
  double number(int32_t k) const override { return values_[k]; }
  void load_cell(int32_t k) const override {
    // The cell is shared state and is overwritten by the next load, so a value has to be converted
    // and written before another is loaded. Its code follows T and not internal(): an int32_t
    // array loads as integers.
    ValueCell& cell = value_cell();
    if constexpr (std::is_same_v<T, double>) {
      cell.code = kInternalDouble;
      cell.set_double(values_[k]);
    } else if constexpr (std::is_same_v<T, float>) {
      cell.code = kInternalReal;
      cell.set_real(values_[k]);
    } else {
      cell.code = kInternalInteger;
      cell.set_integer(values_[k]);
    }
  }

 private:
  // Borrowed from the caller and read during the put; the member neither copies nor frees it.
  const T* values_;
  Writer writer_;
};

class TextPutter final : public PutterValues {
 public:
  TextPutter(std::string_view routine, TextArray values)
      : PutterValues(routine, kInternalText), values_(values) {}
  void put_block(const CurrentChannel& c, int32_t length, int32_t from, int32_t n,
                 int32_t& status) const override {
    // Cuts the block to the texts there are: with 5 texts, from 3 and n 4, taken is 2. A from at
    // or past the end gives 0. The clamp needs n to be 0 or more.
    const int32_t taken = std::clamp(values_.elements() - from, 0, n);
    // The start index is held to the last text, or to 0 for an empty array, so that a block of 0
    // texts does not ask for an element behind the end.
    TextArray part(values_.element(std::min(from, std::max(values_.elements() - 1, 0))).data(),
                   values_.element_length(), taken);
    // A text code takes each element's own characters; LIS 65 its size.
    const int32_t code = subfield_code(c);
    const int32_t characters = code == kLisTextCode ? length : -1;
    RPPCBL(c.lu_descriptor, c.record, code, characters, taken, part, status);
  }
  double number(int32_t k) const override {
    const FixedText text = values_.element(k);
    // The read status stays local: a text that cannot be read gives 0.0 and leaves the status of
    // the put alone.
    int32_t read = 0;
    const double value =
        CTOD(std::string_view(text.data(), static_cast<std::size_t>(text.length())), read);
    return is_failure(read) ? 0.0 : value;
  }
  void load_cell(int32_t k) const override {
    ValueCell& cell = value_cell();
    const FixedText text = values_.element(k);
    // A text longer than the cell is cut to kTextLength characters, which keeps the copy below
    // inside the cell.
    const auto length =
        std::min<std::size_t>(static_cast<std::size_t>(text.length()), ValueCell::kTextLength);
    // Cleared before the copy, as a shorter text would otherwise leave the tail of the one loaded
    // before it.
    cell.clear_text();
    std::memcpy(cell.text_arg(static_cast<int32_t>(length)).data(), text.data(), length);
    cell.length = static_cast<int32_t>(length);
    cell.code = kInternalText;
  }
  int32_t elements() const { return values_.elements(); }

 private:
  TextArray values_;
};

// Steps 1 to 5 as the getters take them; a frame type of an input LU has
// no output frame open.
bool find_open_channel(std::string_view routine, int32_t lu, int32_t ftid, int32_t slot,
                       CurrentChannel& c, int32_t& status) {
  if (!find_current_channel(routine, lu, ftid, slot, c, status)) return false;
  // Tested after the search because c.lu_descriptor is filled in by it. A failed search has
  // already set its own status.
  if (is_output_lu(c.lu_descriptor)) return true;
  status = SIGNLII(GETEDT(), codes::kFrameNotOpen, routine, "II ", lu, ftid);
  return false;
}

// Goes gap bytes on from where the last write ended, to the same subfield of the next element. The
// position variable is local and dropped.
void move_over(const CurrentChannel& c, int32_t gap, int32_t& status) {
  int32_t at_position = 0;
  LR2MOV(c.lu_descriptor, c.record, gap, at_position, status);
}

// A value of variable size, element by element from the first (step 5).
bool put_variable_channel(const PutterValues& member, const CurrentChannel& c,
                          const ChannelConversion& conversion, int32_t first, int32_t n,
                          int32_t& number, int32_t& status) {
  const int32_t ld = c.lu_descriptor;
  const int32_t d = c.descriptor;
  // The start position is looked up through the variable-size bookkeeping, as the sizes of earlier
  // items decide where this element lies.
  FMSVCP(ld, c.record, d, c.entry, c.subfield, first, 0, status);
  if (is_failure(status)) return false;
  const bool variable = (frame_word(c.subfield, sf_words::kFlags) & sf_flags::kVariableSize) != 0;
  for (int32_t i = 0; i < n; ++i) {
    // The record's length before the write is kept to measure how much the item changed it: 200
    // before and 212 after gives FMSHFV a shift of 12.
    const int32_t before = at(c.record, lr_words::kLength);
    status = 0;
    if (!conversion.applies()) {
      member.put_block(c, -1, i, 1, status);
    } else {
      member.load_cell(i);
      // The conversion works on a double, so the cell is brought to that code first. If this
      // fails, the write is skipped and the severity test below ends the loop.
      if (value_cell().code != kInternalDouble) RPCNV(0, kInternalDouble, status);
      if (severity_of(status) < 2) {
        // Drops a lesser status left by the cell conversion, so that the test below sees the
        // outcome of the write.
        status = 0;
        value_cell().set_double(conversion.apply(value_cell().double_value()));
        RPPVL(ld, c.record, subfield_code(c), -1, status);
      }
    }
    // Severity 2 or more stops the put. The result is false just when the status also counts as a
    // failure; otherwise the caller signals no trailer, and number tells how many elements went
    // in.
    if (severity_of(status) >= 2) return !is_failure(status);
    number += 1;
    if (variable) {
      // Tells the frame's bookkeeping about the change in length before the next element is
      // placed, since that position depends on it. The element is counted already, even if this
      // step fails.
      FMSHFV(d, c.entry, c.subfield, first + i, at(c.record, lr_words::kLength) - before, status);
      if (is_failure(status)) return false;
    }
    // No placing after the last element: the one behind it is not part of the put and need not
    // exist.
    if (i + 1 < n) {
      FMSVCP(ld, c.record, d, c.entry, c.subfield, first + i + 1, 1, status);
      if (is_failure(status)) return false;
    }
  }
  return true;
}

// Converted values in chunks: REAL for a REAL subfield (the reciprocal in
// REAL arithmetic), DOUBLE PRECISION otherwise.
bool put_converted_chunks(const PutterValues& member, const CurrentChannel& c,
                          const ChannelConversion& conversion, int32_t n, int32_t& number,
                          int32_t& status) {
  const bool real = frame_word(c.subfield, sf_words::kInternalCode) == kInternalReal;
  const int32_t chunk = real ? kRealChunk : kDoubleChunk;
  std::array<float, kRealChunk> reals{};
  std::array<double, kDoubleChunk> doubles{};
  // 300 values go out as 128, 128 and 44 for a REAL subfield, and as four chunks of 64 and one of
  // 44 otherwise. The chunks follow on without placing again, which holds because the caller comes
  // here just for contiguous elements.
  for (int32_t done = 0; done < n;) {
    const int32_t m = std::min(chunk, n - done);
    for (int32_t k = 0; k < m; ++k) {
      // With factor 0.5, offset 1 and a reciprocal, 6 becomes 4 and is written as 0.25. The
      // product is formed in double for both kinds of subfield.
      const double v = conversion.factor * member.number(done + k) + conversion.offset;
      if (real) {
        auto r = static_cast<float>(v);
        // The test for 0 comes after the narrowing, so a double too small for a float counts as 0
        // too and is not divided by.
        if (conversion.reciprocal && r != 0.0F) r = 1.0F / r;
        reals[static_cast<std::size_t>(k)] = r;
      } else {
        doubles[static_cast<std::size_t>(k)] = conversion.reciprocal && v != 0.0 ? 1.0 / v : v;
      }
    }
    if (real) {
      RPPRBL(c.lu_descriptor, c.record, subfield_code(c), 0, m, reals.data(), status);
    } else {
      RPPDBL(c.lu_descriptor, c.record, subfield_code(c), 0, m, doubles.data(), status);
    }
    if (is_failure(status)) return false;
    // Counted by whole chunks: a failure in the second REAL chunk leaves number at 128.
    number += m;
    done += m;
  }
  return true;
}

// Steps 2 to 5 after the checks: the values into the record.
bool put_values(const PutterValues& member, const CurrentChannel& c,
                const ChannelConversion& conversion, int32_t lu, int32_t ftid, int32_t first,
                int32_t n, int32_t& number, int32_t& status) {
  const int32_t ld = c.lu_descriptor;
  const int32_t d = c.descriptor;
  if (descriptor_flagged(d, fd_flags::kVariableSize)) {
    if ((frame_word(c.entry, fm_words::kFlags) & fm_flags::kOneVariable) != 0) {
      return put_variable_channel(member, c, conversion, first, n, number, status);
    }
    // An item of fixed size behind a variable one has no settled position until that one is put.
    // The check asks for the last element wanted, so first 3 with n 4 tests element 6, and a
    // refusal comes before anything is written.
    if ((frame_word(c.subfield, sf_words::kFlags) & sf_flags::kAfterVariable) != 0 &&
        !FMVRES(d, c.entry, c.subfield, first + n - 1)) {
      status = SIGNLIIIII(GETEDT(), codes::kInvalidLoadingSequence, member.routine(), "IIIII ", lu,
                          ftid, frame_word(c.entry, fm_words::kSlot),
                          frame_word(c.subfield, sf_words::kNumber), first + n - 1);
      return false;
    }
  }
  if (!place_at_element(c, first, status)) return false;
  // Clears whatever status short of a failure the placing left, so that the caller gets the status
  // of the writes.
  status = 0;
  const int32_t element_size = frame_word(c.entry, fm_words::kElementSize);
  // Values lie side by side when there is a single one or when the subfield fills the element
  // alone. Otherwise other subfields stand between them, and a block write would run over those.
  const bool contiguous = n == 1 || frame_word(c.entry, fm_words::kSubfieldCount) == 1;
  // In an element of 12 bytes with a subfield of 4 the gap is 8: after 4 bytes are written, a move
  // of 8 reaches the same subfield of the next element.
  const int32_t gap = element_size - frame_word(c.subfield, sf_words::kSize);
  const int32_t length =
      subfield_code(c) == kLisTextCode ? frame_word(c.subfield, sf_words::kSize) : 0;
  if (!conversion.applies() && contiguous) {
    member.put_block(c, length, 0, n, status);
    if (is_failure(status)) return false;
    // Set after the block as a whole; a failing block write leaves number at 0.
    number = n;
    return true;
  }
  if (conversion.applies() && contiguous) {
    return put_converted_chunks(member, c, conversion, n, number, status);
  }
  const bool real = frame_word(c.subfield, sf_words::kInternalCode) == kInternalReal;
  for (int32_t i = 0; i < n; ++i) {
    // The move comes before each element but the first, so nothing is skipped behind the last one,
    // where the record may end.
    if (i > 0 && gap > 0) {
      move_over(c, gap, status);
      if (is_failure(status)) return false;
    }
    if (!conversion.applies()) {
      member.put_block(c, length, i, 1, status);
    } else if (real) {
      // The same arithmetic as in the chunks, narrowing before the reciprocal, so a value comes
      // out alike whether or not its subfield stands alone.
      auto v = static_cast<float>(conversion.factor * member.number(i) + conversion.offset);
      if (conversion.reciprocal && v != 0.0F) v = 1.0F / v;
      RPPRBL(ld, c.record, subfield_code(c), 0, 1, &v, status);
    } else {
      const double v = conversion.apply(member.number(i));
      RPPDBL(ld, c.record, subfield_code(c), 0, 1, &v, status);
    }
    if (is_failure(status)) return false;
    number += 1;
  }
  return true;
}

// The family's one body; the trailer after a failure.
void put_channel_values(const PutterValues& member, int32_t lu, int32_t ftid, int32_t slot,
                        int32_t first, int32_t count, int32_t subfield, std::string_view units,
                        int32_t& number, int32_t& status) {
  CurrentChannel c;
  ChannelConversion conversion;
  int32_t n = 0;
  // The order matters, as the later checks read what the earlier ones stored in c, and the first
  // failure stops the chain with its status kept. LOGICAL is passed as a flag because such values
  // take no conversion.
  bool done = find_open_channel(member.routine(), lu, ftid, slot, c, status) &&
              elements_in_channel(member.routine(), c, lu, ftid, first, count, n, status) &&
              find_channel_subfield(member.routine(), lu, ftid, subfield, c, status) &&
              channel_units(member.routine(), member.internal() == kInternalLogical, c, units, lu,
                            ftid, slot, true, conversion, status);
  if (done) {
    // Reached after the checks have passed; when one of them fails, the caller's number is left as
    // it was.
    number = 0;
    status = 0;
    // Nothing to put is a success and leaves the record alone.
    if (n < 1) return;
    done = put_values(member, c, conversion, lu, ftid, first, n, number, status);
  }
  if (!done) {
    // The search may have failed before a subfield was found; the message then names the number
    // the caller asked for.
    const int32_t number_of =
        c.subfield != 0 ? frame_word(c.subfield, sf_words::kNumber) : subfield;
    SIGNLIIII(GETEDT(), codes::kErrorInChannel, member.routine(), "IIII", lu, ftid, slot,
              number_of);
  }
}

}  // namespace

void FMPICH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const int32_t* values, int32_t& number, int32_t& status) {
  // The temporary member lives until the whole call has ended, so put_channel_values may take it
  // by reference.
  put_channel_values(NumberPutter<int32_t>("FMPICH", kInternalInteger, values, RPPIBL), lu, ftid,
                     slot, first_element, count, subfield, units, number, status);
}

void FMPRCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const float* values, int32_t& number, int32_t& status) {
  put_channel_values(NumberPutter<float>("FMPRCH", kInternalReal, values, RPPRBL), lu, ftid, slot,
                     first_element, count, subfield, units, number, status);
}

void FMPDCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const double* values, int32_t& number, int32_t& status) {
  put_channel_values(NumberPutter<double>("FMPDCH", kInternalDouble, values, RPPDBL), lu, ftid,
                     slot, first_element, count, subfield, units, number, status);
}

// Shares int32_t with FMPICH, but the LOGICAL code turns the unit conversion off and RPPLBL writes
// the values.
void FMPLCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, const int32_t* values, int32_t& number, int32_t& status) {
  put_channel_values(NumberPutter<int32_t>("FMPLCH", kInternalLogical, values, RPPLBL), lu, ftid,
                     slot, first_element, count, subfield, units, number, status);
}

void FMPCCH(const int32_t& lu, const int32_t& ftid, const int32_t& slot,
            const int32_t& first_element, const int32_t& count, const int32_t& subfield,
            std::string_view units, TextArray values, int32_t& number, int32_t& status) {
  const TextPutter member("FMPCCH", values);
  // The count is cut to the texts at hand before the checks see it: a count of 10 with 4 texts
  // asks for 4 elements. The member is named because its size is needed in the same call.
  put_channel_values(member, lu, ftid, slot, first_element, std::min(count, member.elements()),
                     subfield, units, number, status);
}

}  // namespace wellio
