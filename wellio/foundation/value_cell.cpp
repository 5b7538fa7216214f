#include "wellio/foundation/value_cell.h"

#include <cmath>
#include <limits>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/text_length.h"

namespace wellio {
namespace {

constinit ValueCell cell;

// Width of the texts the number-to-text conversions write.
constexpr int32_t kIntegerTextLength = 12;
constexpr int32_t kRealTextLength = 25;

// The class a code's value is held in; one-byte codes hold integers, and
// logicals are integer words, so they convert as integers. -1: invalid code.
int32_t conversion_class(int32_t code) {
  if (is_one_byte_code(code)) return kInternalInteger;
  const RepCodeRow* row = rep_code_row(code);
  if (row == nullptr || row->internal == -1) return -1;
  return row->internal == kInternalLogical ? kInternalInteger : row->internal;
}

// Which conversion turns one of the classes 41 to 44 into another.
enum class Conversion {
  kNone,
  kIntegerToReal,
  kIntegerToDouble,
  kIntegerToText,
  kRealToInteger,
  kRealToDouble,
  kRealToText,
  kDoubleToInteger,
  kDoubleToReal,
  kDoubleToText,
  kTextToInteger,
  kTextToReal,
  kTextToDouble,
};
using enum Conversion;
constexpr Conversion kMatrix[4][4] = {
    {kNone, kIntegerToReal, kIntegerToDouble, kIntegerToText},
    {kRealToInteger, kNone, kRealToDouble, kRealToText},
    {kDoubleToInteger, kDoubleToReal, kNone, kDoubleToText},
    {kTextToInteger, kTextToReal, kTextToDouble, kNone},
};

int32_t signal_illegal_code(const int32_t& code) {
  return SIGNLI(GETEDT(), kStatusIllegalRepCode, "RPCNV", "I ", code);
}

// Nearest integer, halves away from zero. NaN and values beyond 32 bits have
// no integer: 0, or the nearest bound, with a warning.
int32_t to_integer(double v, const int32_t& code, int32_t& status) {
  if (std::isnan(v)) {
    status = SIGNLI(GETEDT(), kStatusNotANumber, "RPCNV", "I ", code);
    return 0;
  }
  const double r = std::round(v);
  int32_t used;
  if (r > std::numeric_limits<int32_t>::max()) {
    used = std::numeric_limits<int32_t>::max();
  } else if (r < std::numeric_limits<int32_t>::min()) {
    used = std::numeric_limits<int32_t>::min();
  } else {
    return static_cast<int32_t>(r);
  }
  status = SIGNLII(GETEDT(), kStatusIntegerOverflow, "RPCNV", "II ", code, used);
  return used;
}

// Nearest 32-bit real; finite values that would round beyond the largest
// single become that largest single of their sign, with a warning.
float to_real(double v, const int32_t& code, int32_t& status) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // largest single + half its spacing
  if (std::isfinite(v) && std::fabs(v) >= kRoundsToInfinity) {
    status = SIGNLI(GETEDT(), kStatusOutputOutOfRange, "RPCNV", "I ", code);
    float largest;
    RPMXSG(largest);
    return v < 0 ? -largest : largest;
  }
  return static_cast<float>(v);
}

void integer_to_text(int32_t v, int32_t& status) {
  cell.clear_text();
  ITOC(cell.text_arg(kIntegerTextLength), v, status);
  cell.length = LENSTR(cell.text_view(kIntegerTextLength));
}

// The length counts the whole number written; a 64-bit real asked for with
// more than 23 bits can give more than 16 characters.
void double_to_text(double v, const int32_t& precision, int32_t& status) {
  cell.clear_text();
  DTOCP(cell.text_arg(kRealTextLength), v, precision, status);
  cell.length = LENSTR(cell.text_view(kRealTextLength));
}

void convert(Conversion conversion, const int32_t& precision, const int32_t& code,
             int32_t& status) {
  switch (conversion) {
    case kNone:
      break;
    case kIntegerToReal:
      cell.set_real(static_cast<float>(cell.integer()));
      break;
    case kIntegerToDouble:
      cell.set_double(cell.integer());
      break;
    case kIntegerToText:
      integer_to_text(cell.integer(), status);
      break;
    case kRealToInteger:
      cell.set_integer(to_integer(cell.real(), code, status));
      break;
    case kRealToDouble:
      cell.set_double(cell.real());
      break;
    case kRealToText:
      double_to_text(cell.real(), precision, status);
      break;
    case kDoubleToInteger:
      cell.set_integer(to_integer(cell.double_value(), code, status));
      break;
    case kDoubleToReal:
      cell.set_real(to_real(cell.double_value(), code, status));
      break;
    case kDoubleToText:
      double_to_text(cell.double_value(), precision, status);
      break;
    case kTextToInteger:
      cell.set_integer(CTOI(cell.text_view(), status));
      break;
    case kTextToReal:
      cell.set_real(CTORF(cell.text_view(), status));
      break;
    case kTextToDouble:
      cell.set_double(CTOD(cell.text_view(), status));
      break;
  }
}

}  // namespace

ValueCell& value_cell() { return cell; }

void RPCNV(const int32_t& precision, const int32_t& new_code, int32_t& status) {
  const int32_t old_code = cell.code;
  const int32_t old_class = conversion_class(old_code);
  if (old_class < 0) {
    status = signal_illegal_code(cell.code);
    return;
  }
  // A code up to 86 is taken before it is tested; a code beyond the table
  // that is no one-byte code is refused before it is taken.
  if (new_code <= kLastTableCode || is_one_byte_code(new_code)) cell.code = new_code;
  const int32_t new_class = conversion_class(new_code);
  if (new_class < 0) {
    status = signal_illegal_code(new_code);
    return;
  }
  status = 0;
  if (old_class == new_class) {
    status = kStatusNoConversion;
    return;
  }
  // A compound value is a set of subfields with no single number or text to
  // convert: refused, and the cell keeps its code so it still describes the
  // value it holds.
  if (old_class == kInternalCompound || new_class == kInternalCompound) {
    cell.code = old_code;
    status = SIGNLI(GETEDT(), kStatusUnknownConversion, "RPCNV", "I ", new_code);
    return;
  }
  convert(kMatrix[old_class - kInternalInteger][new_class - kInternalInteger], precision, new_code,
          status);
}

void RPCNVD(const int32_t& new_code, int32_t& status) {
  const int32_t precision = RPPRE(cell.code, status);
  RPCNV(precision, new_code, status);
}

}  // namespace wellio
