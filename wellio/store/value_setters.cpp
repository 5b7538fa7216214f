/*
 * Stores integers, reals, doubles, logicals, texts, nulls and special floats as attribute values.
 * The SET forms for numbers and texts pass the label through label_key and call their SST
 * counterparts, which name the object as target and call the shared storing routines. The write
 * forms do the same work through an AttributeValueWriter, without context, label or units. Most
 * numbers travel through value_staging(), shared state that has to be filled right before the
 * store call, together with the internal kind that matches the member filled.
 */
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

// The names the object setters signal under.
constexpr std::string_view kIntegerSetter = "SETIVL";
constexpr std::string_view kRealSetter = "SETRVL";
constexpr std::string_view kDoubleSetter = "SETDVL";
constexpr std::string_view kLogicalSetter = "SETLVL";
constexpr std::string_view kTextSetter = "SETCVL";

}  // namespace

// Each kind is recognised by two codes: the one the caller passes for it and the general status
// code. The caller's codes let one function serve different sets of conditions.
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
  // No kind matched. SSTSPF hands this -1 on as the kind without a test of its own.
  return -1;
}

// Signals carry the name SETIVL whether the call came through SETIVL or straight here, and
// write_integer uses the same name. The other number setters pair up in the same way.
void SSTIVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().integer = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, kIntegerSetter,
               kInternalInteger, status);
}

void SSTRVL(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  // The value stays in single precision: it fills the real member and goes with kInternalReal,
  // while SSTDVL fills dbl and goes with kInternalDouble.
  value_staging().real = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, kRealSetter,
               kInternalReal, status);
}

void SSTDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().dbl = value;
  store_number(context, label, subfield, element, units, ValueTarget::object, kDoubleSetter,
               kInternalDouble, status);
}

void SSTLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  // Any nonzero value becomes 1, so 7 and -1 are both stored as 1. Logicals share the integer
  // member with SSTIVL, and only kInternalLogical tells the two apart.
  value_staging().integer = value != 0 ? 1 : 0;
  store_number(context, label, subfield, element, units, ValueTarget::object, kLogicalSetter,
               kInternalLogical, status);
}

void SSTCVL(const int32_t& context, std::string_view text, const int32_t& length,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status) {
  // Text bypasses value_staging(): the characters and the length go along as arguments.
  store_text_value(context, label, subfield, element, units, text, length, ValueTarget::object,
                   kTextSetter, status);
}

// Differs from SSTCVL in the final true given to store_text_value and in the choice of target. The
// target and the routine name both follow into_template, so a template store is reported under
// CRTCVL and an object store under SETCVL.
void store_name_text(const int32_t& context, std::string_view text, const int32_t& length,
                     std::string_view label, const int32_t& subfield, const int32_t& element,
                     std::string_view units, bool into_template, int32_t& status) {
  store_text_value(context, label, subfield, element, units, text, length,
                   into_template ? ValueTarget::template_entry : ValueTarget::object,
                   into_template ? "CRTCVL" : kTextSetter, status, true);
}

void write_integer(AttributeValueWriter& writer, const int32_t& value, const int32_t& subfield,
                   const int32_t& element, int32_t& status) {
  // The integer is handed over as an argument, so unlike the other number writers this one does
  // not fill value_staging() first.
  writer.store_integer(value, subfield, element, kIntegerSetter, status);
}

void write_real(AttributeValueWriter& writer, const float& value, const int32_t& subfield,
                const int32_t& element, int32_t& status) {
  // Staged before the call because store_number receives only the kind, not the value.
  value_staging().real = value;
  writer.store_number(kInternalReal, subfield, element, kRealSetter, status);
}

void write_double(AttributeValueWriter& writer, const double& value, const int32_t& subfield,
                  const int32_t& element, int32_t& status) {
  value_staging().dbl = value;
  writer.store_number(kInternalDouble, subfield, element, kDoubleSetter, status);
}

void write_logical(AttributeValueWriter& writer, const int32_t& value, const int32_t& subfield,
                   const int32_t& element, int32_t& status) {
  // Reduced to 0 or 1 exactly as in SSTLVL, so both ways of storing a logical agree.
  value_staging().integer = value != 0 ? 1 : 0;
  writer.store_number(kInternalLogical, subfield, element, kLogicalSetter, status);
}

void write_name_text(AttributeValueWriter& writer, std::string_view text, const int32_t& length,
                     const int32_t& subfield, const int32_t& element, int32_t& status) {
  writer.store_text(text, length, subfield, element, kTextSetter, true, status);
}

// label_key is applied here and not in SSTIVL, so a caller of SSTIVL must supply the label already
// in key form. The same split holds for the real, double, logical and text pairs.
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
  // No length comes from the caller here, so -1 takes its place; SETCFVL is the form that passes
  // one on.
  SSTCVL(context, text, -1, label_key(label), subfield, element, units, status);
}

// Shares SSTCVL with SETCVL, so its signals also appear under the name SETCVL.
void SETCFVL(const int32_t& context, std::string_view text, const int32_t& length,
             std::string_view label, const int32_t& subfield, const int32_t& element,
             std::string_view units, int32_t& status) {
  SSTCVL(context, text, length, label_key(label), subfield, element, units, status);
}

// A null has no value to stage, so only the position and the target are passed. The label goes on
// as given, without label_key.
void SETNUL(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, int32_t& status) {
  store_null(context, label, subfield, element, ValueTarget::object, "SETNUL", status);
}

void PUTLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count,
            std::string_view text, const int32_t& total, int32_t& status) {
  // The range given by first and count, and the total, are passed on unchecked, and no routine
  // name goes with them, unlike in the other setters.
  store_long_text(context, label, subfield, element, first, count, text, total,
                  ValueTarget::object, status);
}

void SSTSPF(const int32_t& context, const int32_t& special, std::string_view label,
            const int32_t& subfield, const int32_t& element, int32_t& status) {
  // These are the codes SGTVL signals for special floats in an object's own element, so a
  // condition met on reading can be given back here. For example, kObjectMinusInfinity and
  // kStatusMinusInfinity both become kMinusInfinity.
  const int32_t kind = special_float_named(special, codes::kObjectNotANumber,
                                           codes::kObjectPlusInfinity, codes::kObjectMinusInfinity);
  store_special_float(context, label, subfield, element, kind, ValueTarget::object, "SSTSPF",
                      status);
}

}  // namespace wellio
