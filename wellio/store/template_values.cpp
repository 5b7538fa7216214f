/*
 * Stores one element's value in the template of the set at the cursor, whatever its kind: numbers,
 * logicals, text, long text or a special float. The numeric bodies put the value in a shared
 * staging area and then call store_number with an internal code for its kind, so nothing may touch
 * the staging between those two steps. Text, long text and special floats skip the staging and go
 * to storing routines of their own. The target ValueTarget::template_entry, passed on each of
 * these paths, is what makes the shared storing code work on the template. The fronts differ from
 * their bodies only in running the label through label_key first.
 */
#include "wellio/store/template_values.h"

#include "wellio/foundation/representation_codes.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/value_setters.h"
#include "wellio/store/value_storing.h"

namespace wellio {

void SCRTIV(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  // The value travels through the staging area, not as an argument; kInternalInteger below has to
  // match the member filled here.
  value_staging().integer = value;
  store_number(context, label, subfield, element, units, ValueTarget::template_entry, "CRTIVL",
               kInternalInteger, status);
}

void SCRTRV(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().real = value;
  store_number(context, label, subfield, element, units, ValueTarget::template_entry, "CRTRVL",
               kInternalReal, status);
}

// No front raises the label for this one, so a caller must already have it in the form the
// template holds.
void CRTDVL(const int32_t& context, const double& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  value_staging().dbl = value;
  store_number(context, label, subfield, element, units, ValueTarget::template_entry, "CRTDVL",
               kInternalDouble, status);
}

void SCRTLV(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  // Any nonzero value is stored as 1, so 5 and -1 both become 1 and 0 stays 0. Logicals share the
  // integer member of the staging area; only kInternalLogical tells them apart.
  value_staging().integer = value != 0 ? 1 : 0;
  store_number(context, label, subfield, element, units, ValueTarget::template_entry, "CRTLVL",
               kInternalLogical, status);
}

void SCRTCV(const int32_t& context, std::string_view text, const int32_t& length,
            std::string_view label, const int32_t& subfield, const int32_t& element,
            std::string_view units, int32_t& status) {
  store_text_value(context, label, subfield, element, units, text, length,
                   ValueTarget::template_entry, "CRTCVL", status);
}

void CRTIVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SCRTIV(context, value, label_key(label), subfield, element, units, status);
}

void CRTRVL(const int32_t& context, const float& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SCRTRV(context, value, label_key(label), subfield, element, units, status);
}

void CRTCVL(const int32_t& context, std::string_view text, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  // This front has no length parameter and passes -1 in its place, while callers of SCRTCV give a
  // length themselves.
  SCRTCV(context, text, -1, label_key(label), subfield, element, units, status);
}

void CRTLVL(const int32_t& context, const int32_t& value, std::string_view label,
            const int32_t& subfield, const int32_t& element, std::string_view units,
            int32_t& status) {
  SCRTLV(context, value, label_key(label), subfield, element, units, status);
}

void SCTLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count,
            std::string_view text, const int32_t& total, int32_t& status) {
  // The label goes on as given, and no routine name is passed, unlike in the other calls here.
  store_long_text(context, label, subfield, element, first, count, text, total,
                  ValueTarget::template_entry, status);
}

void SCTSPF(const int32_t& context, const int32_t& special, std::string_view label,
            const int32_t& subfield, const int32_t& element, int32_t& status) {
  namespace codes = store_codes;
  // The caller's code is turned into a kind by matching it against the three template conditions.
  // The kind is not tested here, so a code that matches none of them is left to
  // store_special_float.
  const int32_t kind =
      special_float_named(special, codes::kTemplateNotANumber, codes::kTemplatePlusInfinity,
                          codes::kTemplateMinusInfinity);
  store_special_float(context, label, subfield, element, kind, ValueTarget::template_entry,
                      "SCTSPF", status);
}

}  // namespace wellio
