/*
 * Fetches one attribute element as an integer, logical, real, double or text, and also gives an
 * element's length or a slice of a long text. The typed reads run the core getter, which leaves
 * the value in the cell that value_cell() returns; the conversions then read that shared cell, so
 * it must still hold the value until the last of them is done. The getter's status is set aside at
 * the start and put back at the end, which lets a warning on a delivered value outlive the unit
 * lookup. IGTSL and GETLSA do not use the cell: they locate the element and read its word from the
 * library pool.
 */
#include "wellio/store/typed_value_getters.h"

#include <string>
#include <type_traits>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/string_items.h"
#include "wellio/foundation/text_length.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/value_cell.h"
#include "wellio/record_io/element_forms.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/value_getter.h"
#include "wellio/store/value_units.h"

namespace wellio {
namespace {

namespace codes = store_codes;
namespace texts = store_texts;

// Width of the buffers that values and unit names pass through; a stored text longer than this is
// cut here, before the caller's own result length matters.
constexpr int32_t kWorkLength = 255;
constexpr int32_t kCodeNameLength = 10;

// What a body starts from: the core getter's units kind and status, and the
// internal code of the cell's code.
struct CellRead {
  int32_t kind = 0;
  int32_t internal = 0;
  // Kept apart from the caller's status, which later steps such as the units lookup write to; the
  // bodies copy it back once the value is complete.
  int32_t status = 0;
};

// The core getter's value in the cell; false (the status to return) for a
// null value, a failure, or a code without an internal code.
bool read_cell(int32_t context, std::string_view label, int32_t subfield, int32_t element,
               CellRead& read, int32_t& status) {
  SGTVL(context, label, subfield, element, read.kind, status);
  if (status == codes::kNullValue || is_failure(status)) return false;
  read.status = status;
  // The code lookup reports into its own variable, so its success cannot wipe out a warning that
  // the getter left in status.
  int32_t asked = 0;
  read.internal = RPGIRP(value_cell().code, 0, asked);
  if (!is_failure(asked)) return true;
  status = asked;
  return false;
}

// The cell's value as stored, as a double: a text read as a number.
bool stored_number(int32_t internal, double& value, int32_t& status) {
  const ValueCell& cell = value_cell();
  int32_t read = 0;
  switch (internal) {
    case kInternalInteger:
    case kInternalLogical:
      // A 32-bit integer fits a double exactly, so nothing is lost before a later unit conversion.
      value = cell.integer();
      return true;
    case kInternalReal:
      value = cell.real();
      return true;
    case kInternalDouble:
      value = cell.double_value();
      return true;
    case kInternalText:
      value = CTOD(cell.text_view(), read);
      break;
    default:
      read = kStatusUnknownConversion;
      break;
  }
  if (!is_failure(read)) return true;
  status = read;
  return false;
}

// A number rounded to T: integers halves away from zero, reals to the
// nearest single.
template <class T>
T rounded_to(long double value) {
  if constexpr (std::is_same_v<T, int32_t>) {
    return nearest_integer(static_cast<double>(value));
  } else if constexpr (std::is_same_v<T, float>) {
    return nearest_single(static_cast<double>(value));
  } else {
    return static_cast<double>(value);
  }
}

// The cell's text read as T; TLS 78 when it holds no number.
template <class T>
bool text_as(T& value, int32_t& status) {
  int32_t read = 0;
  const std::string_view text = value_cell().text_view();
  if constexpr (std::is_same_v<T, int32_t>) {
    value = CTOI(text, read);
  } else if constexpr (std::is_same_v<T, float>) {
    value = CTORF(text, read);
  } else {
    value = CTOD(text, read);
  }
  if (!is_failure(read)) return true;
  status = read;
  return false;
}

// The numeric bodies: the cell as T by the conversion table, or, when units
// are asked that differ from the attribute's, the stored value converted
// and rounded once.
template <class T>
T numeric_value(int32_t context, std::string_view label, int32_t subfield, std::string_view units,
                int32_t element, int32_t& status) {
  CellRead read;
  // The helper has already set status to the null value or failure, so only the zero result is
  // left to give.
  if (!read_cell(context, label, subfield, element, read, status)) return T{};
  T value{};
  double stored = 0;
  // A text has to read as T even when a unit change is about to replace the value, so a text that
  // T's reader refuses fails here whatever units were asked for.
  if (read.internal == kInternalText) {
    if (!text_as(value, status)) return T{};
  } else if (stored_number(read.internal, stored, status)) {
    value = rounded_to<T>(stored);
  } else {
    return T{};
  }
  UnitChange change;
  if (!change_to_units(context, units, read.kind, change, status)) return T{};
  if (change.needed()) {
    // Starts again from the stored value, not from the T already made, because that one may be
    // rounded. With a stored 2.6 and a change that multiplies by 10, an integer result is 26;
    // starting from the rounded 3 would give 30.
    if (!stored_number(read.internal, stored, status)) return T{};
    value = rounded_to<T>(change.applied(stored));
  }
  // The units lookup was given status to write to, so the getter's own status is put back for the
  // caller.
  status = read.status;
  return value;
}

}  // namespace

int32_t SIGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
               std::string_view units, const int32_t& element, int32_t& status) {
  return numeric_value<int32_t>(context, label, subfield, units, element, status);
}

float SRGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
             std::string_view units, const int32_t& element, int32_t& status) {
  return numeric_value<float>(context, label, subfield, units, element, status);
}

double SDGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
              std::string_view units, const int32_t& element, int32_t& status) {
  return numeric_value<double>(context, label, subfield, units, element, status);
}

// Any number other than zero is true, tested before any rounding: a stored real of 0.4 gives 1,
// although IGTVL would round it to 0. A text is the exception, being read as an integer first and
// then compared with zero.
int32_t SLGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
               const int32_t& element, int32_t& status) {
  CellRead read;
  if (!read_cell(context, label, subfield, element, read, status)) return 0;
  bool value = false;
  if (read.internal == kInternalText) {
    int32_t number = 0;
    if (!text_as(number, status)) return 0;
    value = number != 0;
  } else {
    double number = 0;
    if (!stored_number(read.internal, number, status)) return 0;
    value = number != 0;
  }
  status = read.status;
  return value ? 1 : 0;
}

void SCGTVL(FixedText result, const int32_t& context, std::string_view label,
            const int32_t& subfield, std::string_view units, const int32_t& element,
            int32_t& status) {
  // Blanks the result first, so that a null value or failed read can return at once.
  result.fill();
  CellRead read;
  if (!read_cell(context, label, subfield, element, read, status)) return;
  const ValueCell& cell = value_cell();
  TextBuffer<kWorkLength> work;
  int32_t formatted = 0;
  switch (read.internal) {
    case kInternalInteger:
    case kInternalLogical:
      ITOC(work.text_arg(), cell.integer(), formatted);
      break;
    case kInternalReal:
      RTOC(work.text_arg(), cell.real(), formatted);
      break;
    case kInternalDouble:
      DTOC(work.text_arg(), cell.double_value(), formatted);
      break;
    case kInternalText:
      work.text_arg().assign(cell.text_view());
      break;
    default:
      formatted = kStatusUnknownConversion;
      break;
  }
  // Stored before the units are looked at, because this is the final answer when no change is
  // needed and also the text that is kept when it holds no number to convert.
  result.assign(work.view());
  if (is_failure(formatted)) {
    status = formatted;
    return;
  }
  UnitChange change;
  // With blank units the lookup is skipped and the change stays in its initial state. A failed
  // lookup has to blank the result again, since the unconverted value is already in it.
  if (!is_blank(units) && !change_to_units(context, units, read.kind, change, status)) {
    result.fill();
    return;
  }
  if (change.needed()) {
    double stored = 0;
    // The failure goes into formatted, not status, because it is first signalled with the text as
    // its argument, and status takes what the signal call returns.
    if (!stored_number(read.internal, stored, formatted)) {
      // A text that holds no number keeps its value.
      status = SIGNLC(GETEDT(), formatted, "SCGTVL", "C ", work.trimmed());
      return;
    }
    const long double converted = change.applied(stored);
    TextBuffer<kWorkLength> text;
    // A reciprocal change that comes out as exactly zero is given as a fixed text for reals,
    // doubles and texts. Integers and logicals are left out of this and have their zero written as
    // a number below.
    if (change.reciprocal && converted == 0 && read.internal != kInternalInteger &&
        read.internal != kInternalLogical) {
      text.text_arg().assign(texts::kZeroReciprocal);
    } else if (read.internal == kInternalReal) {
      // Narrowed to a single before formatting, so the converted value is written with the same
      // type as the stored one; a text has no numeric type of its own and is written as a double.
      RTOC(text.text_arg(), nearest_single(static_cast<double>(converted)), formatted);
    } else if (read.internal == kInternalDouble || read.internal == kInternalText) {
      DTOC(text.text_arg(), static_cast<double>(converted), formatted);
    } else {
      // Integers and logicals stay whole numbers after conversion: 2.5 is written as 3.
      ITOC(text.text_arg(), nearest_integer(static_cast<double>(converted)), formatted);
    }
    result.assign(text.view());
    if (is_failure(formatted)) {
      status = formatted;
      return;
    }
  }
  status = read.status;
}

int32_t IGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
              std::string_view units, const int32_t& element, int32_t& status) {
  return SIGTVL(context, label_key(label), subfield, units, element, status);
}

float RGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
            std::string_view units, const int32_t& element, int32_t& status) {
  return SRGTVL(context, label_key(label), subfield, units, element, status);
}

double DGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
             std::string_view units, const int32_t& element, int32_t& status) {
  return SDGTVL(context, label_key(label), subfield, units, element, status);
}

void CGTVL(FixedText result, const int32_t& context, std::string_view label,
           const int32_t& subfield, std::string_view units, const int32_t& element,
           int32_t& status) {
  // The value goes to a work buffer first because its full non-blank length is needed to detect a
  // cut. For a 4-character result, ABCDEF has length 6 and is reported as truncated, while ABC
  // followed by blanks has length 3 and fits.
  TextBuffer<kWorkLength> work;
  SCGTVL(work.text_arg(), context, label_key(label), subfield, units, element, status);
  // Tested only when status is 0, so a warning from the getter is not replaced by the truncation
  // code; the cut text is still delivered below.
  if (status == 0 && result.length() < LENSTR(work.view())) status = codes::kValueTruncated;
  if (status == memory_codes::kBlankString) status = 0;
  result.assign(work.view());
}

int32_t LGTVL(const int32_t& context, std::string_view label, const int32_t& subfield,
              std::string_view units, const int32_t& element, int32_t& status) {
  // The attribute's units are looked up by the label: the attribute at the
  // cursors need not be the one asked for yet.
  const std::string key = label_key(label);
  if (!is_as_stored(units)) {
    TextBuffer<kWorkLength> attribute_units;
    SCGTUT(attribute_units.text_arg(), context, key, status);
    if (is_failure(status)) return 0;
    if (!equal_padded(units, attribute_units.view())) {
      double factor = 1.0;
      double offset = 0.0;
      int32_t converted = 0;
      UNUCVT(units, attribute_units.view(), factor, offset, converted);
      // A logical converts into no units: units that do not convert at all
      // are told as those that would change the value, and the value is
      // still given.
      if (is_failure(converted) || factor != 1.0 || offset != 0.0) {
        // The signal's return value is dropped on purpose: the mismatch is reported, but status
        // comes from the value read that follows.
        SIGNL0(GETEDT(), codes::kLogicalUnits, "LGTVL", " ");
      }
    }
  }
  return SLGTVL(context, key, subfield, element, status);
}

// Uses the label as given, unlike the fronts above, so the caller must supply it in the form the
// store expects.
int32_t IGTSL(const int32_t& context, std::string_view label, const int32_t& subfield,
              const int32_t& element, int32_t& status) {
  FoundElement found;
  if (find_element(context, label, subfield, element, "IGTSL", found, status) !=
      ElementSearch::found) {
    return 0;
  }
  int32_t* pool = library_pool();
  int32_t asked = 0;
  int32_t length = 0;
  if (RPGIRP(found.code, 0, asked) == kInternalText) {
    const int32_t si = pool[found.value_index];
    // For a text the pool word is the index of a string item, except for the marker kValueInside,
    // which names no item and must not be passed to the size lookup.
    length = si == kValueInside ? 0 : MMGSIZ(pool, si, asked);
  } else {
    length = RPS(found.code, asked);
  }
  if (asked != 0) status = asked;
  return length;
}

void GETLSA(const int32_t& context, std::string_view label, const int32_t& subfield,
            const int32_t& element, const int32_t& first, const int32_t& count, FixedText text,
            int32_t& length, int32_t& status) {
  // Clears all three outputs before any check, so each early return leaves a blank text and length
  // 0.
  status = 0;
  length = 0;
  text.fill();
  const std::string key = label_key(label);
  // Checked before the element is searched for, so a bad count is reported even if the element
  // does not exist.
  if (count < 0) {
    status = SIGNLC(GETEDT(), codes::kInvalidArgument, "GETLSA", "C ", texts::kCountArgument);
    return;
  }
  FoundElement found;
  if (find_element(context, key, subfield, element, "GETLSA", found, status) !=
      ElementSearch::found) {
    return;
  }
  int32_t asked = 0;
  // Must come before the pool word is read as a string item index, which it is only for text
  // codes.
  if (RPGIRP(found.code, 0, asked) != kInternalText) {
    TextBuffer<kCodeNameLength> name;
    CGTSRC(name.text_arg(), found.code, asked);
    status = SIGNLC(GETEDT(), codes::kCodeNotValidHere, "GETLSA", "C ", name.trimmed());
    return;
  }
  const int32_t si = library_pool()[found.value_index];
  // There is no string item to read, so the text stays blank with length 0, and status stays as
  // the search left it.
  if (si == kValueInside) return;
  // With ABCDEF stored, first 3 and count 2 put CD in text and 6 in length. Only a nonzero outcome
  // replaces the status from the search.
  MMGLS(library_pool(), si, first, count, text, length, asked);
  if (asked != 0) status = asked;
}

}  // namespace wellio
