#pragma once
// Our small VARIANT: the value that crosses the libraries' APIs where the
// original design passed an OLE Automation VARIANT. It holds one value of a
// few types, tagged with the VARIANT type numbers so that code written to
// the design reads the same: nothing, I2, I4, UI1, R4, R8, a text (BSTR,
// here plain bytes) or a date.
//
// A date is an OLE Automation date: days since 1899-12-30 00:00, the time
// of day as the fraction (for days before that moment the fraction still
// counts forward from midnight: -1.25 is 1899-12-29 06:00).

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// The VARIANT type numbers of the types held.
enum VarType : uint16_t {
  VT_EMPTY = 0,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_UI1 = 17,
};

class Variant {
 public:
  // Empty (VT_EMPTY).
  Variant() = default;

  static Variant i2(int16_t value);
  static Variant i4(int32_t value);
  static Variant ui1(uint8_t value);
  static Variant r4(float value);
  static Variant r8(double value);
  static Variant text(std::string value);
  static Variant date(double oleDate);

  VarType type() const { return type_; }
  // The value of an I2, I4 or UI1 (0 for the other types).
  int32_t integer() const {
    return type_ == VT_I2 || type_ == VT_I4 || type_ == VT_UI1 ? integer_ : 0;
  }
  // The value of an R4, R8 or DATE (0 for the other types); an R4 widened.
  double real() const { return type_ == VT_R4 || type_ == VT_R8 || type_ == VT_DATE ? real_ : 0.0; }
  // The text of a BSTR (empty for the other types).
  const std::string& text() const { return text_; }

  // Back to empty, as VariantClear leaves a VARIANT.
  void clear() { *this = Variant(); }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  static Variant make(VarType type, int32_t integer, double real);

  VarType type_ = VT_EMPTY;
  int32_t integer_ = 0;
  double real_ = 0.0;
  std::string text_;
};

// The OLE Automation date of a calendar date and time, or none when a part
// is out of its range (year 100 to 9999, month 1 to 12, the day within its
// month, hour 0 to 23, minute and second 0 to 59).
std::optional<double> ole_date(int32_t year, int32_t month, int32_t day, int32_t hour,
                               int32_t minute, int32_t second);

}  // namespace platform
