/*
 * Copies the elements of an attribute's value into an object or a template entry, converting
 * between LIS and DLIS sets where they differ. copy_direction compares the two sets, copied_code
 * and copied_units work out the new code and units, and copy_elements then moves the values one
 * element or subfield at a time. Each value is read at the source context's cursors, which must
 * already stand on the attribute, and stored under the destination label. The status of the read
 * decides whether a value, a null, a special float or nothing is stored. Statuses of the stores
 * are dropped, so an element that cannot be stored does not stop the others.
 */
#include "wellio/store/copy_conversion.h"

#include <algorithm>
#include <iterator>

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/representation_codes.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/store/origin_translation.h"
#include "wellio/store/store_codes.h"
#include "wellio/store/store_layout.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/template_values.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = store_codes;
namespace texts = store_texts;

// The source attribute is read at the cursors; values are stored as given.
constexpr std::string_view kHere = texts::kCursorKey;
// Any units conversion is asked of the getter through value_units. The setters are given this text
// so that a value is not converted a second time.
constexpr std::string_view kAsGiven = texts::kAsStoredUnits;
constexpr int32_t kOriginCode = 22;
// Long texts move in pieces of this many characters.
constexpr int32_t kPiece = 255;
// Three groups of two digits and two slashes.
constexpr int32_t kDateLength = 8;
// DTIME subfields of the date.
constexpr int32_t kYearSubfield = 1;
constexpr int32_t kMonthSubfield = 3;
constexpr int32_t kDaySubfield = 4;

bool into_template(const ElementCopy& c) { return c.target == CopyTarget::template_entry; }

// A number (or a date, or a piece of a long text) read with this status is
// copied.
bool number_passes(const ElementCopy& c, int32_t read) {
  // kDefaultValue passes for no target, so a default is not written out as if it were a given
  // value.
  return read == 0 || (c.target == CopyTarget::object_by_label && read == codes::kTemplateValue);
}

// A short text read with this status is copied.
bool text_passes(const ElementCopy& c, int32_t read) {
  if (into_template(c)) return read == 0;
  // An object takes a text read with a status of severity 0 or 1, which is wider than the rule for
  // numbers. The default status is refused by name whatever its severity, and so is the template
  // status unless the target is object_by_label.
  if (severity_of(read) > 1 || read == codes::kDefaultValue) return false;
  return c.target == CopyTarget::object_by_label || read != codes::kTemplateValue;
}

// A null element read: kept null in an object. True when the read was one.
bool copied_null(const ElementCopy& c, int32_t read, int32_t subfield, int32_t element) {
  if (read != codes::kNullValue) return false;
  // A template entry gets nothing for a null, but the function still returns true so that the
  // caller does not go on to store the value read.
  if (!into_template(c)) {
    int32_t stored = 0;
    SETNUL(c.destination, c.destination_label, subfield, element, stored);
  }
  return true;
}

// A special float read (its condition names which): stored as one. True
// when the read was one.
bool copied_special(const ElementCopy& c, int32_t read, int32_t subfield, int32_t element) {
  // Reads from an object and from a template report special floats with different statuses, so
  // each target is tested against its own three. The status itself is then handed to the setter as
  // the condition to store.
  int32_t stored = 0;
  if (into_template(c)) {
    if (read != codes::kTemplateNotANumber && read != codes::kTemplatePlusInfinity &&
        read != codes::kTemplateMinusInfinity) {
      return false;
    }
    SCTSPF(c.destination, read, c.destination_label, subfield, element, stored);
    return true;
  }
  if (read != codes::kObjectNotANumber && read != codes::kObjectPlusInfinity &&
      read != codes::kObjectMinusInfinity) {
    return false;
  }
  SSTSPF(c.destination, read, c.destination_label, subfield, element, stored);
  return true;
}

void store_text(const ElementCopy& c, std::string_view text, int32_t length, int32_t subfield,
                int32_t element) {
  int32_t stored = 0;
  store_name_text(c.destination, text, length, c.destination_label, subfield, element, kAsGiven,
                  into_template(c), stored);
}

// The setters of a number into a template entry and into an object.
template <class T>
using NumberSetter = void (*)(const int32_t&, const T&, std::string_view, const int32_t&,
                              const int32_t&, std::string_view, int32_t&);

// Both setters have the same signature, so the target alone chooses between them. T is given
// explicitly by the callers, as it has to match both function pointers.
template <class T>
void store_copied_number(const ElementCopy& c, T value, int32_t subfield, int32_t element,
                         NumberSetter<T> into_entry, NumberSetter<T> into_object) {
  int32_t stored = 0;
  (into_template(c) ? into_entry : into_object)(c.destination, value, c.destination_label, subfield,
                                                element, kAsGiven, stored);
}

void copy_integer(const ElementCopy& c, int32_t subfield, int32_t element) {
  int32_t read = 0;
  int32_t value = SIGTVL(c.source, kHere, subfield, c.value_units, element, read);
  // The null test comes first: number_passes refuses the null status too, and the null would then
  // be skipped and not kept.
  if (copied_null(c, read, subfield, element) || !number_passes(c, read)) return;
  int32_t asked = 0;
  // The code is asked for by subfield, so that an origin inside a compound value is translated as
  // well as one that stands alone.
  if (IGSFRC(c.code.code, subfield, asked) == kOriginCode) {
    // A number the destination's file does not know keeps its value: -1
    // would be no origin at all.
    int32_t ignored = 0;
    const int32_t translated = IGTTOR(c.source, c.destination, value, ignored);
    if (translated != -1) value = translated;
  }
  store_copied_number<int32_t>(c, value, subfield, element, SCRTIV, SSTIVL);
}

// A real or double: special floats stay special.
template <class T>
void copy_floating(const ElementCopy& c, int32_t subfield, int32_t element,
                   T (*getter)(const int32_t&, std::string_view, const int32_t&, std::string_view,
                               const int32_t&, int32_t&),
                   NumberSetter<T> into_entry, NumberSetter<T> into_object) {
  int32_t read = 0;
  const T value = getter(c.source, kHere, subfield, c.value_units, element, read);
  // Special floats and nulls are handled before number_passes, which would refuse their statuses
  // and leave the element unstored.
  if (copied_special(c, read, subfield, element) || copied_null(c, read, subfield, element) ||
      !number_passes(c, read)) {
    return;
  }
  store_copied_number<T>(c, value, subfield, element, into_entry, into_object);
}

void copy_logical(const ElementCopy& c, int32_t subfield, int32_t element) {
  int32_t read = 0;
  const int32_t value = SLGTVL(c.source, kHere, subfield, element, read);
  if (copied_null(c, read, subfield, element) || !number_passes(c, read)) return;
  store_copied_number<int32_t>(c, value, subfield, element, SCRTLV, SSTLVL);
}

void copy_text(const ElementCopy& c, int32_t subfield, int32_t element) {
  int32_t read = 0;
  const int32_t length = IGTSL(c.source, kHere, subfield, element, read);
  TextBuffer<kPiece> text;
  // Up to 255 characters go in one read, whose status replaces that of the length. Longer texts
  // take the loop below: 600 characters move as 255 from position 1, 255 from 256 and 90 from 511.
  if (length <= kPiece) {
    SCGTVL(text.text_arg(), c.source, kHere, subfield, c.value_units, element, read);
    if (copied_null(c, read, subfield, element) || !text_passes(c, read)) return;
    // A template takes the text without its trailing blanks, an object
    // as long as the source holds it.
    store_text(c, text.view(), into_template(c) ? -1 : length, subfield, element);
    return;
  }
  for (int32_t first = 1; first <= length; first += kPiece) {
    const int32_t count = std::min(kPiece, length - first + 1);
    int32_t total = 0;
    GETLSA(c.source, kHere, subfield, element, first, count, text.text_arg(), total, read);
    // A piece that is not read is passed over and the later ones are still tried, each at its own
    // position.
    if (!number_passes(c, read)) continue;
    // The buffer is always 255 characters, so the last piece is cut to its count before it is
    // stored. The setters also get the full length with each piece.
    const std::string_view piece = text.view().substr(0, static_cast<std::size_t>(count));
    int32_t stored = 0;
    if (into_template(c)) {
      SCTLSA(c.destination, c.destination_label, subfield, element, first, count, piece, length,
             stored);
    } else {
      PUTLSA(c.destination, c.destination_label, subfield, element, first, count, piece, length,
             stored);
    }
  }
}

void copy_subfield(const ElementCopy& c, int32_t internal, int32_t subfield, int32_t element) {
  switch (internal) {
    case kInternalInteger:
      copy_integer(c, subfield, element);
      break;
    case kInternalReal:
      copy_floating<float>(c, subfield, element, SRGTVL, SCRTRV, SSTRVL);
      break;
    case kInternalDouble:
      copy_floating<double>(c, subfield, element, SDGTVL, CRTDVL, SSTDVL);
      break;
    case kInternalText:
      copy_text(c, subfield, element);
      break;
    case kInternalLogical:
      copy_logical(c, subfield, element);
      break;
    // An internal code without a case here, such as one from a failed look-up, copies nothing.
    // Compound codes are split by copy_elements before they get here.
    default:
      break;
  }
}

// A DTIME element as the date text of a LIS value; each of the three
// subfields must be read, or the element is left as it was.
void copy_date(const ElementCopy& c, int32_t element) {
  constexpr int32_t kSubfields[] = {kYearSubfield, kMonthSubfield, kDaySubfield};
  int32_t date[std::size(kSubfields)] = {};
  for (std::size_t k = 0; k < std::size(kSubfields); ++k) {
    int32_t read = 0;
    date[k] = SIGTVL(c.source, kHere, kSubfields[k], c.value_units, element, read);
    if (!number_passes(c, read)) return;
  }
  // The names bind in the order of kSubfields, so a change of that order has to be made here too.
  const auto [year, month, day] = date;
  TextBuffer<kDateLength> text;
  lis_date_text(text.text_arg(), year, month, day);
  store_text(c, text.view(), kDateLength, 0, element);
}

// The last two digits of a number, a leading "0" below 10.
void two_digits(FixedText text, int32_t value) {
  // The remainder of a negative number is negative in C++, so 100 is added before the second
  // remainder: 124 gives 24 and -3 gives 97, and both digits stay within '0' to '9'.
  const int32_t last = (value % 100 + 100) % 100;
  text[0] = static_cast<char>('0' + last / 10);
  text[1] = static_cast<char>('0' + last % 10);
}

}  // namespace

CopyDirection copy_direction(const int32_t* source_row, const int32_t* destination_row) {
  const bool lis_source = (source_row[row_words::kFlags] & row_flags::kLisSet) != 0;
  const bool lis_destination = (destination_row[row_words::kFlags] & row_flags::kLisSet) != 0;
  // Two sets of the same kind need no conversion, whichever kind it is.
  if (lis_source == lis_destination) return CopyDirection::none;
  return lis_source ? CopyDirection::lis_to_dlis : CopyDirection::dlis_to_lis;
}

CopiedCode copied_code(CopyDirection direction, int32_t code, bool convert) {
  CopiedCode copied;
  copied.code = code;
  int32_t status = 0;
  if (convert && direction == CopyDirection::dlis_to_lis) {
    copied.code = RPMAP(code, status);
    // Noted before the next line, where a second RPMAP may replace the status. It makes
    // copy_elements build date texts from the source's subfields.
    copied.dates = status == kStatusDateTimeConversion;
    // A code that RPMAP cannot map is replaced by what IGSFRC gives for its subfield 0, and that
    // code is mapped.
    if (is_failure(status)) copied.code = RPMAP(IGSFRC(code, 0, status), status);
    copied.internal = RPGIRP(copied.code, 0, status);
    return copied;
  }
  if (convert && direction == CopyDirection::lis_to_dlis) copied.code = RPDMAP(code, status);
  // In this branch the internal code is taken from the source's code, even when copied.code now
  // holds the mapped one.
  copied.internal = RPGIRP(code, 0, status);
  return copied;
}

std::string_view CopiedUnits::value_units() const {
  // The values are read in the new units only when copied_units found that they must change with
  // the text; otherwise they are read as stored.
  return values_converted ? units.view() : texts::kAsStoredUnits;
}

void copied_units(CopyDirection direction, std::string_view source_units, CopiedUnits& copied) {
  // Cleared first, because a CopiedUnits used for an earlier attribute may still have it set.
  copied.values_converted = false;
  int32_t status = 0;
  switch (direction) {
    case CopyDirection::none:
      copied.units.text_arg().assign(source_units);
      break;
    case CopyDirection::lis_to_dlis:
      UNGDLS(copied.units.text_arg(), source_units, status);
      // Of the outcomes of UNGDLS, only the special case asks for converted values. In the other
      // directions just the units text is set and the numbers stay as they are.
      copied.values_converted = status == unit_codes::kSpecialCase;
      break;
    case CopyDirection::dlis_to_lis:
      UNGLIS(copied.units.text_arg(), source_units, status);
      break;
  }
}

// Writes year, month and day as two digits each, so 124, 3 and 7 become "24/03/07". The text must
// have room for 8 characters. A year from 0 to 99 is written by ITOC, any other by its last two
// digits.
void lis_date_text(FixedText text, int32_t year, int32_t month, int32_t day) {
  constexpr int32_t kCentury = 100;
  text.fill();
  if (year >= 0 && year < kCentury) {
    int32_t ignored = 0;
    ITOC(text.sub(0, 2), year, ignored);
  } else {
    two_digits(text.sub(0, 2), year);
  }
  text[2] = '/';
  two_digits(text.sub(3, 2), month);
  text[5] = '/';
  two_digits(text.sub(6, 2), day);
}

void copy_elements(const ElementCopy& copy, int32_t count) {
  for (int32_t e = 1; e <= count; ++e) {
    // Tested before the compound case, because the element is stored as one text although it is
    // read from several subfields.
    if (copy.code.dates) {
      copy_date(copy, e);
      continue;
    }
    if (copy.code.internal != kInternalCompound) {
      // Subfield 0 stands for the whole element of a simple code; the subfields of a compound one
      // count from 1.
      copy_subfield(copy, copy.code.internal, 0, e);
      continue;
    }
    const RepCodeRow* row = rep_code_row(copy.code.code);
    // A code without a row in the table is tried with a single subfield.
    const int32_t subfields = row != nullptr ? row->subfields : 1;
    for (int32_t s = 1; s <= subfields; ++s) {
      int32_t status = 0;
      const int32_t internal = RPGIRP(copy.code.code, s, status);
      // Ends the subfields of this element only; the loop goes on with the next element.
      if (is_failure(status)) break;
      copy_subfield(copy, internal, s, e);
    }
  }
}

}  // namespace wellio
