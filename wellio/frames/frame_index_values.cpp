/*
 * Sets and checks the index of frame types, and tells the size of the current frame and the next
 * frame number. The typed setters load the shared value cell and call FMPSPI, which converts units
 * and number type through SFMCVI and passes on to FMPPI. The cell is both input and output between
 * these steps, so nothing else may use it in the middle of the chain. FMPPI stores the index one
 * spacing short of the value given, so that adding the spacing yields that value for the next
 * frame.
 */
#include "wellio/frames/frame_index_values.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/frames/frame_codes.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_flushing.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_texts.h"
#include "wellio/frames/variable_positions.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_cursor.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace codes = frame_codes;
namespace texts = frame_texts;

// The cell's value as a double.
double cell_double(int32_t code) {
  const ValueCell& cell = value_cell();
  // The code decides which member of the cell is valid; anything but integer or real is read as a
  // double.
  if (code == kInternalInteger) return cell.integer();
  if (code == kInternalReal) return cell.real();
  return cell.double_value();
}

// The LU check, the output check and the descriptor of a DLIS input frame
// type for FMCFS.
int32_t dlis_input_frame_type(int32_t lu, int32_t ftid, std::string_view routine,
                              int32_t& lu_descriptor, int32_t& status) {
  lu_descriptor = input_frame_lu(lu, routine, status);
  if (lu_descriptor == 0 || refuse_lis_frame_lu(lu_descriptor, routine, status)) return 0;
  int32_t d = 0;
  FMFDP(lu_descriptor, ftid, d, status);
  return d;
}

}  // namespace

// The same descriptor words hold an integer, a float or a double, with no mark of which. The
// caller must pass the internal code the value was stored under, or the bits are misread.
double current_index_value(int32_t descriptor, int32_t internal) {
  if (internal == kInternalInteger) return frame_word(descriptor, fd_words::kIndexValue);
  if (internal == kInternalReal) {
    float real = 0.0F;
    // The float's bits are copied as they are; an assignment from the integer word would convert
    // its number instead.
    std::memcpy(&real, &descriptor_state<fd_words::kIndexValue>(descriptor), sizeof real);
    return real;
  }
  return frame_double(descriptor, fd_words::kIndexValue);
}

void set_current_index_value(int32_t descriptor, int32_t internal, double value) {
  if (internal == kInternalInteger) {
    // Rounds to the nearest whole number, halves away from zero: 2.5 is stored as 3.
    descriptor_state<fd_words::kIndexValue>(descriptor) = static_cast<int32_t>(std::lround(value));
  } else if (internal == kInternalReal) {
    const auto real = static_cast<float>(value);
    std::memcpy(&descriptor_state<fd_words::kIndexValue>(descriptor), &real, sizeof real);
  } else {
    set_frame_double(descriptor, fd_words::kIndexValue, value);
  }
}

void FMPDPI(const int32_t& lu, const int32_t& ftid, std::string_view units, const double& value,
            int32_t& status) {
  // The cell is overwritten before any check, so its former value is lost even when FMPSPI refuses
  // the call.
  value_cell().code = kInternalDouble;
  value_cell().set_double(value);
  FMPSPI(lu, ftid, units, status);
}

void FMPIPI(const int32_t& lu, const int32_t& ftid, std::string_view units, const int32_t& value,
            int32_t& status) {
  value_cell().code = kInternalInteger;
  value_cell().set_integer(value);
  FMPSPI(lu, ftid, units, status);
}

void FMPRPI(const int32_t& lu, const int32_t& ftid, std::string_view units, const float& value,
            int32_t& status) {
  value_cell().code = kInternalReal;
  value_cell().set_real(value);
  FMPSPI(lu, ftid, units, status);
}

void FMPCPI(const int32_t& lu, const int32_t& ftid, std::string_view units,
            std::string_view value, int32_t& status) {
  ValueCell& cell = value_cell();
  // Never more than the cell's text holds.
  const std::size_t taken = std::min<std::size_t>(value.size(), ValueCell::kTextLength);
  // The old text is cleared first, so a shorter value leaves no characters of a longer one behind
  // it.
  cell.clear_text();
  std::memcpy(cell.text_arg(static_cast<int32_t>(taken)).data(), value.data(), taken);
  cell.length = static_cast<int32_t>(taken);
  cell.code = kInternalText;
  FMPSPI(lu, ftid, units, status);
}

// Takes the value already in the cell, in the units of the index: FMPPI adapts the number type but
// converts no units.
void FMPCVI(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  FMPPI(lu_descriptor, d, status);
}

void FMPSPI(const int32_t& lu, const int32_t& ftid, std::string_view units, int32_t& status) {
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  if (d == 0) return;
  status = 0;
  // The index cannot be changed while a frame is open.
  if (descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    status = SIGNLII(GETEDT(), codes::kOpenFrameIndex, "FMPSPI", "II ", lu, ftid);
    return;
  }
  // FMPPI's refusal, before an input frame type's index (which may be
  // none) is converted to.
  if (!has(lu_descriptor, lu_words::kFlags, lu_flags::kOutput)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMPPI", "I ", lu);
    return;
  }
  const int32_t index_units = frame_word(d, fd_words::kIndexUnits);
  // Blank units mean the value is already in the index's units.
  int32_t given = index_units;
  if (units.find_first_not_of(' ') != std::string_view::npos) {
    given = UNCTOI(units, 0, status);
    if (given == 0) {
      // A unit code of 0 must not pass as success, so a status that is no failure is replaced by
      // the unknown-expression one.
      if (!is_failure(status)) status = unit_codes::kUnknownExpression;
      return;
    }
    status = 0;
  }
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  // The conversion is skipped only when both the number type and the units already agree.
  if (value_cell().code != internal || given != index_units) {
    SFMCVI(value_cell().code, given, internal, index_units, status);
    if (is_failure(status)) return;
  }
  FMPPI(lu_descriptor, d, status);
}

void SFMCVI(const int32_t& cell_code, const int32_t& units_in, const int32_t& internal,
            const int32_t& units_out, int32_t& status) {
  status = 0;
  int32_t ignored = 0;
  // The precision is taken from the code the value arrived in, before the detour through double
  // below can change the cell's code.
  const int32_t precision = RPPRE(cell_code, ignored);
  double factor = 1.0;
  double offset = 0.0;
  bool reciprocal = false;
  // A unit code of 0 on either side means no unit conversion, only a change of number type.
  if (units_in != units_out && units_in != 0 && units_out != 0) {
    UNICVT(units_out, units_in, factor, offset, status);
    if (is_failure(status)) return;
    // Reciprocal units are announced through a status that is not a failure, so it is noted before
    // the status is cleared.
    reciprocal = status == unit_codes::kReciprocal;
    status = 0;
  }
  if (factor != 1.0 || offset != 0.0 || reciprocal) {
    RPCNVD(kInternalDouble, status);
    if (is_failure(status)) return;
    status = 0;
    // The linear step comes first, then the reciprocal: value 4 with factor 2 and offset 0 gives
    // 8, then 1 / 8 = 0.125. A zero stays zero, which avoids the division.
    double value = factor * value_cell().double_value() + offset;
    if (reciprocal && value != 0.0) value = 1.0 / value;
    value_cell().set_double(value);
  }
  RPCNV(precision, internal, status);
  if (!is_failure(status)) status = 0;
}

void FMPPI(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status) {
  status = 0;
  const int32_t ld = lu_descriptor;
  const int32_t d = descriptor;
  const int32_t lu = frame_lu_number(ld);
  const int32_t ftid = frame_word(d, fd_words::kFtid);
  // FMPCVI comes here without passing FMPSPI, so the output check is needed here as well.
  if (!has(ld, lu_words::kFlags, lu_flags::kOutput)) {
    status = SIGNLI(GETEDT(), record_io_codes::kNotOnInput, "FMPPI", "I ", lu);
    return;
  }
  const int32_t internal = frame_word(d, fd_words::kIndexInternalCode);
  if (internal < kInternalInteger || internal > kInternalDouble) {
    SIGTXT0(status, codes::kReportError, "FMPPI", texts::kIllegalIndexType);
    return;
  }
  if (value_cell().code != internal) {
    RPCNVD(internal, status);
    if (is_failure(status)) return;
    status = 0;
  }
  const double value = cell_double(internal);
  const double spacing = frame_double(d, fd_words::kSpacing);
  const double current = current_index_value(d, internal);
  double given = 0.0;
  bool regular = false;
  if (internal == kInternalInteger) {
    // With an integer index the spacing is rounded to a whole number and the comparison is exact.
    // For value 105, spacing 5 and current 100, 105 - 5 = 100 is regular; value 107 gives 102 and
    // is not.
    given = value - static_cast<double>(std::lround(spacing));
    regular = given == current;
  } else {
    // A real index is subtracted in single precision, to match the precision in which the current
    // value is stored.
    given = internal == kInternalReal ? static_cast<double>(static_cast<float>(value) - static_cast<float>(spacing))
                                      : value - spacing;
    int32_t ignored = 0;
    const int32_t precision = RPPRE(frame_word(d, fd_words::kIndexCode), ignored);
    // The tolerance follows the precision of the index's recorded code: with precision 10 and a
    // result of 1024 it is 1024 / 2^10 = 1. A result of 0 has no tolerance and must match exactly.
    regular = std::fabs(given - current) <= std::fabs(given) / std::ldexp(1.0, precision);
  }
  if (!regular && descriptor_flagged(d, fd_flags::kExternalIndex)) {
    int32_t flushed = 0;
    // Frames already collected belong to the old run of index values, so they are flushed before
    // the index jumps. The flush's own status is not passed on.
    SFMFFT(ld, d, flushed);
    // A current value of 0 draws no signal. Otherwise the signal names the value given and the one
    // expected, such as 107 and 105, and the new index is still stored.
    if (current != 0.0) {
      if (internal == kInternalInteger) {
        status = SIGNLIIII(GETEDT(), codes::kIrregularInteger, "FMPPI", "IIII", lu, ftid,
                           static_cast<int32_t>(std::lround(value)),
                           static_cast<int32_t>(std::lround(spacing + current)));
      } else if (internal == kInternalReal) {
        status = SIGNLIIRR(GETEDT(), codes::kIrregularReal, "FMPPI", "IIRR", lu, ftid,
                           static_cast<float>(value), static_cast<float>(spacing + current));
      } else {
        status = SIGNLIIDD(GETEDT(), codes::kIrregularDouble, "FMPPI", "IIDD", lu, ftid, value,
                           spacing + current);
      }
    }
    // This word pair takes a double whatever the internal code, unlike the current index value set
    // below.
    set_frame_double(d, fd_words::kIndex, given);
  }
  set_current_index_value(d, internal, given);
}

void FMCFS(const int32_t& lu, const int32_t& ftid, int32_t& frame_bytes, int32_t& required,
           int32_t& status) {
  int32_t ld = 0;
  const int32_t d = dlis_input_frame_type(lu, ftid, "FMCFS", ld, status);
  if (d == 0) return;
  status = 0;
  const int32_t record = frame_word(d, fd_words::kCurrentRecord);
  if (record == 0 || !descriptor_flagged(d, fd_flags::kCurrentFrame)) {
    status = SIGNLII(GETEDT(), codes::kFrameNotOpen, "FMCFS", "II ", lu, ftid);
    return;
  }
  frame_bytes = LRGSLR(ld, record, status);
  if (is_failure(status)) return;
  status = 0;
  const int32_t channels = frame_word(d, fd_words::kChannelCount);
  // A type without channels takes the fixed-size sum too, so that the map is not asked for an
  // entry it does not have.
  if (!descriptor_flagged(d, fd_flags::kVariableSize) || channels < 1) {
    required = frame_word(d, fd_words::kFrameSize) + frame_word(d, fd_words::kHeaderBytes);
  } else {
    const int32_t last = frame_map_entry(d, channels);
    int32_t located = 0;
    // In a variable-size frame the position of the last channel depends on the data before it, so
    // it is located in this record first.
    FMSVIC(ld, record, d, last, located);
    // Positions count from 1, so the last byte is position + size - 1: a channel of 8 bytes at
    // position 21 ends the frame at 28.
    required = frame_word(last + fm_words::kFirstSubfield, sf_words::kPosition) +
               frame_word(last, fm_words::kChannelSize) - 1;
    // If the last channel could not be located, a size that happens to agree proves nothing;
    // adding 1 forces the mismatch signal below.
    if (is_failure(located) && required == frame_bytes) required += 1;
  }
  if (frame_bytes != required) {
    status = SIGNLIIII(GETEDT(), codes::kInvalidFrameSize, "FMCFS", "IIII", lu, ftid, frame_bytes,
                       required);
  }
}

int32_t IGTNFN(const int32_t& lu, const int32_t& ftid, int32_t& status) {
  status = 0;
  int32_t lu_descriptor = 0;
  const int32_t d = frame_type_of(lu, ftid, lu_descriptor, status);
  // The -1 marks a failed lookup, with the reason in status.
  if (d == 0) return -1;
  return frame_word(d, fd_words::kLastFrameNumber) + 1;
}

}  // namespace wellio
