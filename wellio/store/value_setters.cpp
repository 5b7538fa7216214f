#include "wellio/store/value_setters.h"

#include <string>

#include "wellio/foundation/number_codecs.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/value_storing.h"

namespace wellio {
namespace {

namespace codes = store_codes;

}  // namespace

int32_t special_float_named(int32_t condition, int32_t not_a_number, int32_t plus_infinity,
                            int32_t minus_infinity) {
  if (condition == not_a_number || condition == kStatusNotANumber) {
    return special_floats::kNotANumber;
  }
  if (condition == plus_infinity || condition == kStatusPlusInfinity) {
    return special_floats::kPlusInfinity;
  }
  if (condition == minus_infinity || condition == kStatusMinusInfinity) {
    return special_floats::kMinusInfinity;
  }
  return -1;
}

void SSTIVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().integer = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, "SETIVL",
               kInternalInteger, status);
}

void SSTRVL(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().real = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, "SETRVL",
               kInternalReal, status);
}

void SSTDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().dbl = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, "SETDVL",
               kInternalDouble, status);
}

void SSTLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().integer = value != 0 ? 1 : 0;
  store_number(context, label, subfield, element, units, ValueTarget::object, "SETLVL",
               kInternalLogical, status);
}

void SSTCVL(const int32_t& context, std::string_view text, const int32_t& length,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status) {
  store_text_value(context, label, subfield, element, units, text, length, ValueTarget::object,
                   "SETCVL", status);
}

void store_name_text(const int32_t& context, std::string_view text, const int32_t& length,
                     std::string_view label, const int32_t& subfield, const int32_t& element,
                     std::string_view units, bool into_template, int32_t& status) {
  store_text_value(context, label, subfield, element, units, text, length,
                   into_template ? ValueTarget::template_entry : ValueTarget::object,
                   into_template ? "CRTCVL" : "SETCVL", status, true);
}

void SETIVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SSTIVL(context, value, label_key(label), subfield, element, units, status);
}

void SETRVL(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SSTRVL(context, value, label_key(label), subfield, element, units, status);
}

void SETDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SSTDVL(context, value, label_key(label), subfield, element, units, status);
}

void SETLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SSTLVL(context, value, label_key(label), subfield, element, units, status);
}

void SETCVL(const int32_t& context, std::string_view text, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SSTCVL(context, text, -1, label_key(label), subfield, element, units, status);
}

void SETCFVL(const int32_t& context, std::string_view text, const int32_t& length,
             std::string_view label, const int32_t& subfield, const int32_t& element,
             std::string_view units, int32_t& status) {
  SSTCVL(context, text, length, label_key(label), subfield, element, units, status);
}

void SETNUL(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, int32_t& status) {
  store_null(context, label, subfield, element, ValueTarget::object, "SETNUL", status);
}

void PUTLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count,
            std::string_view text, const int32_t& total, int32_t& status) {
  store_long_text(context, label, subfield, element, first, count, text, total,
                  ValueTarget::object, status);
}

void SSTSPF(const int32_t& context, const int32_t& special, std::string_view label,
            const int32_t& subfield, const int32_t& element, int32_t& status) {
  const int32_t kind = special_float_named(special, codes::kObjectNotANumber,
                                           codes::kObjectPlusInfinity, codes::kObjectMinusInfinity);
  store_special_float(context, label, subfield, element, kind, ValueTarget::object, "SSTSPF",
                      status);
}

}  // namespace wellio
