/*
 * Spreads the values of a DLIS attribute over rows of a LIS table, one row for each element.
 * DLELST makes the table and hands back its context, which DLELEM then needs to add rows. Row
 * names come from the ELEM generator in the converter state, so numbering runs on from one
 * attribute to the next.
 */
#include "wellio/convert/elem_tables.h"

#include <array>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_lookups.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;

constexpr std::string_view kCurrentAttribute = "\"";
constexpr std::string_view kAsStored = "\"";

// The code given for VALU here is only the column's own; DLELEM sets another on each row to suit
// the attribute.
constexpr std::array<TableColumn, 5> kElemColumns = {{
    {"LMNE", "", codes::kLisTextCode},
    {texts::labels::kType, "", codes::kLisTextCode},
    {"ATTR", "", codes::kLisTextCode},
    {"EN", "", 73},
    {texts::labels::kValu, "", 68},
}};

// VALU of the current row: element `element` of the attribute, by its
// value class; a class LIS has no value for leaves it unset.
void store_element(int32_t elem, int32_t attribute, int32_t internal, int32_t element) {
  // A failed read skips the setter, so the row stays without a value; the setters' own statuses
  // are dropped.
  const std::string_view valu = texts::labels::kValu;
  int32_t read = 0;
  int32_t ignored = 0;
  switch (internal) {
    case codes::kIntegerClass: {
      const int32_t value = IGTVL(attribute, kCurrentAttribute, 0, kAsStored, element, read);
      if (!is_failure(read)) SETIVL(elem, value, valu, 0, 1, kAsStored, ignored);
      break;
    }
    case codes::kRealClass: {
      const float value = RGTVL(attribute, kCurrentAttribute, 0, kAsStored, element, read);
      if (!is_failure(read)) SETRVL(elem, value, valu, 0, 1, kAsStored, ignored);
      break;
    }
    case codes::kDoubleClass: {
      const double value = DGTVL(attribute, kCurrentAttribute, 0, kAsStored, element, read);
      if (!is_failure(read)) SETDVL(elem, value, valu, 0, 1, kAsStored, ignored);
      break;
    }
    case codes::kTextClass: {
      TextBuffer<255> value;
      CGTVL(value.text_arg(), attribute, kCurrentAttribute, 0, kAsStored, element, read);
      if (!is_failure(read)) SETCVL(elem, value.trimmed(), valu, 0, 1, kAsStored, ignored);
      break;
    }
    case codes::kLogicalClass: {
      const int32_t value = LGTVL(attribute, kCurrentAttribute, 0, kAsStored, element, read);
      if (!is_failure(read)) {
        // Any nonzero logical becomes ALLO, zero becomes DISA.
        SETCVL(elem, value != 0 ? texts::kAllo : texts::kDisa, valu, 0, 1, kAsStored, ignored);
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace

void DLELST(int32_t& elem_context, int32_t& status) {
  status = make_lis_table(elem_context, texts::kElemType, kElemColumns);
}

// With the generator freshly reset, an attribute of three values gives rows 1A, 2A and 3A with EN
// 1, 2 and 3; all three repeat the same LMNE, TYPE and ATTR, which tie them together.
void DLELEM(const int32_t& elem_context, const int32_t& attribute_context,
            std::string_view row_mnemonic, std::string_view type, std::string_view label,
            int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t read = 0;
  const int32_t code = IGTLRP(attribute_context, kCurrentAttribute, read);
  // An attribute whose code cannot be read adds no rows and leaves status 0, so the caller sees no
  // error.
  if (is_failure(read)) return;
  const int32_t lis_code = DLLREP(code);
  // No LIS code matches this DLIS code, so the attribute is passed over, again with status 0.
  if (lis_code == -1) return;
  const int32_t internal = IGTIRP(attribute_context, kCurrentAttribute, read);
  const int32_t count = IGTCT(attribute_context, kCurrentAttribute, read);
  if (is_failure(read)) return;
  int32_t ignored = 0;
  for (int32_t k = 1; k <= count; ++k) {
    TextBuffer<4> mnemonic;
    CVGNAM(mnemonic.text_arg(), state.elemGenerator.counter, state.elemGenerator.letter);
    // A blank mnemonic means the generator's letter has passed Z; the caller learns of it through
    // status.
    if (mnemonic.trimmed().empty()) {
      log_line(texts::kElemExhausted);
      status = codes::kElemOverflow;
    }
    // The row must exist before the setters below, which fill the object that the context stands
    // on.
    CRTOBJ(elem_context, state.outputDefiningOrigin, 0, mnemonic.view(), ignored);
    SETCVL(elem_context, row_mnemonic, "LMNE", 0, 1, kAsStored, ignored);
    SETCVL(elem_context, type, texts::labels::kType, 0, 1, kAsStored, ignored);
    SETCVL(elem_context, label, "ATTR", 0, 1, kAsStored, ignored);
    SETIVL(elem_context, k, "EN", 0, 1, kAsStored, ignored);
    // A logical is written as the text ALLO or DISA, so its value is LIS
    // text (the design kept the byte code and the text was lost).
    const int32_t valu_code = internal == codes::kLogicalClass ? codes::kLisTextCode : lis_code;
    // Set ahead of the value, since VALU's code differs from row to row.
    SETRP(elem_context, texts::labels::kValu, valu_code, ignored);
    store_element(elem_context, attribute_context, internal, k);
  }
}

}  // namespace wellio
