/*
 * Turns what wellio and the model records hold into the forms the rest of the layer works with:
 * date texts, unit names, value sizes, version parts and an index direction. Routines that call
 * wellio hold the ODL lock while they do so. Unit normalisation runs from file to origin to frame
 * to channel and replaces heap texts in the channel records in place. Texts put in a record or
 * handed out through a pointer are heap copies that the receiver owns.
 */
#include "dlispeek/op_dlis/value_conversions.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "dlispeek/op_dlis/descriptors.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/op_dlis/op_dlis_texts.h"
#include "platform/utilbase/heap.h"
#include "platform/utilbase/standard_output.h"
#include "platform/utilbase/texts.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/store/typed_value_getters.h"

namespace {

namespace texts = odl_texts;

// The wellio internal types of channel variables.
constexpr int32_t kInteger = 41;
constexpr int32_t kReal = 42;
constexpr int32_t kDouble = 43;

// The longest DLIS unit name wellio gives back.
constexpr int32_t kUnitsLength = 32;

bool is_empty(const char* text) { return text == nullptr || text[0] == '\0'; }

char* heap_copy(const char* text) { return platform::utl_Save_(text, __FILE__, __LINE__); }

// Takes over `text` and frees the old one first, so `text` must not point into the old field.
// Callers build the new text from the old before this runs.
void replace_text(char** field, char* text) {
  platform::utl_Free_(*field, 1, __FILE__, __LINE__);
  *field = text;
}

// The DLIS unit name of a unit text; null when wellio has none.
char* dlis_equivalent(const char* units) {
  odl_Desc_t* result = nullptr;
  odl_DescBlank(&result, kUnitsLength);
  int32_t status = 0;
  // The status is not consulted: an empty result is what counts as no equivalent.
  wellio::UNGDLS(result->fixed(), units, status);
  char* text = nullptr;
  // The text taken from the descriptor is owned here; it goes to the caller when it holds a name
  // and is freed when it is empty.
  odl_DescTake(result, &text);
  if (text[0] != '\0') return text;
  platform::utl_Free_(text, 1, __FILE__, __LINE__);
  return nullptr;
}

// Units that carry no unit: none, empty, a quoted text or "----".
bool without_units(const char* units) {
  // The test for null must come first, since the next one reads the first character.
  return is_empty(units) || units[0] == '"' || texts::kNoUnits == units;
}

// The gauge spellings are tried before wellio is asked, so with `gauge` set "PSIG" becomes "psig"
// without a lookup. A unit that matches nothing keeps its text and its pointer.
void normalise(char** units, bool gauge) {
  if (without_units(*units)) {
    replace_text(units, heap_copy(""));
    return;
  }
  if (gauge && texts::kGaugePsi == *units) {
    replace_text(units, heap_copy(texts::kGaugePsiUnits));
  } else if (gauge && texts::kGaugeKpa == *units) {
    replace_text(units, heap_copy(texts::kGaugeKpaUnits));
  } else if (char* equivalent = dlis_equivalent(*units)) {
    replace_text(units, equivalent);
  }
}

// The digits at `at`, as far as they go; false when there are none or the
// number does not fit.
bool read_number(const char*& at, int32_t* number) {
  // Finding the end of the digits first keeps out a sign, which from_chars would take. For "123/A"
  // the number is 123 and `at` is left on "/A"; for "99999999999" the result is false, as it
  // exceeds 32 bits, though `at` has moved past the digits.
  const char* end = at;
  while (std::isdigit(static_cast<unsigned char>(*end)) != 0) ++end;
  if (end == at) return false;
  const auto [stop, error] = std::from_chars(at, end, *number);
  at = end;
  return error == std::errc() && stop == end;
}

}  // namespace

void odl_TimeText(char** where, std::string_view label, int32_t context, int32_t element) {
  OdlLockHold hold;
  std::array<int32_t, 8> part{};  // year since 1900, zone, month, day, hour, minute, second, ms
  int32_t status = 0;
  // Subfields count from 1 and the array from 0, so the month, subfield 3, lands in part[2].
  for (int32_t subfield = 1; subfield <= 8; ++subfield) {
    part[subfield - 1] =
        wellio::IGTVL(context, label, subfield, texts::kCursorLabel, element, status);
  }
  // The year counts from 1900: 99 prints as 1999, and 0 is taken as no date, so the year 1900
  // itself gives no text.
  const int32_t year = part[0];
  const int32_t month = part[2];
  const int32_t day = part[3];
  *where = nullptr;
  // A month outside the year has no name: no text rather than a name read
  // from beyond the table.
  if (wellio::is_failure(status) || year == 0 || day == 0 || month < 1 || month > 12) return;
  const char* month_name = texts::kMonthNames[static_cast<size_t>(month - 1)];
  char text[80];
  // Zone and milliseconds play no part: half a second past midnight still prints as a bare date.
  if (part[4] == 0 && part[5] == 0 && part[6] == 0) {
    std::snprintf(text, sizeof text, texts::kDateText, day, month_name, year + 1900);
  } else {
    std::snprintf(text, sizeof text, texts::kDateTimeText, day, month_name, year + 1900, part[4],
                  part[5], part[6]);
  }
  *where = heap_copy(text);
}

bool odl_UnitConversion(const char* first, const char* second, double* factor, double* offset,
                        uint8_t* reciprocal, bool lis_second) {
  OdlLockHold hold;
  int32_t status = 0;
  // Both routines take the same arguments, so the choice affects just how `second` is understood.
  const auto convert = lis_second ? wellio::UNLCVT : wellio::UNUCVT;
  // A null unit is passed on as an empty text.
  convert(first != nullptr ? first : "", second != nullptr ? second : "", *factor, *offset, status);
  *reciprocal = status == wellio::unit_codes::kReciprocal ? 1 : 0;
  // The one status answers two questions: whether a conversion exists, and whether its result must
  // be inverted.
  return !wellio::is_failure(status);
}

void odl_ChannelValueSize(const odl_Channel_t* channel, int32_t* internal_type,
                          int32_t* bytes_per_element, int32_t* values_per_element) {
  struct Size {
    int32_t type, bytes, values;
  };
  // An unknown code leaves these zeros in place, so the outputs are set on every path.
  Size size{0, 0, 0};
  const int32_t code = channel->representation_code;
  switch (code) {
    case 1:
    case 2:
    case 5:
    case 6:
      size = {kReal, 4, 1};
      break;
    case 3:
    case 10:  // a value with one bound, a complex number
      size = {kReal, 8, 2};
      break;
    case 4:  // a value with two bounds
      // The byte count covers the whole element: three values of 4 bytes make 12.
      size = {kReal, 12, 3};
      break;
    case 7:
      size = {kDouble, 8, 1};
      break;
    case 8:
    case 11:
      size = {kDouble, 16, 2};
      break;
    case 9:
      size = {kDouble, 24, 3};
      break;
    default:
      // These integer codes share one size, a single 4-byte integer; 19 already falls to the
      // message.
      if (code >= 12 && code <= 18) {
        size = {kInteger, 4, 1};
      } else {
        platform::print_to_standard_output(texts::kUnknownRepCode, code);
      }
      break;
  }
  *internal_type = size.type;
  *bytes_per_element = size.bytes;
  *values_per_element = size.values;
}

std::string_view odl_WantedUnits(const char* wanted, const char* recorded) {
  // With "ft" wanted and "m" recorded the result is "ft"; with "m" for both it is the cursor
  // label. The view returned for `wanted` points into the caller's text, which must outlive it.
  if (!is_empty(wanted) && !is_empty(recorded) && std::strcmp(wanted, recorded) != 0) {
    return wanted;
  }
  return texts::kCursorLabel;
}

void odl_NormaliseUnits(odl_Channel_t* channel, bool units, bool wanted_units, bool gauge) {
  OdlLockHold hold;
  // Recorded units are normalised without the gauge spellings, whatever `gauge` says; the flag
  // reaches the wanted units alone.
  if (units) normalise(&channel->units, false);
  if (wanted_units) normalise(&channel->wanted_units, gauge);
}

void odl_NormaliseChannelUnits(const platform::yx_List_t* channels, bool units, bool wanted_units,
                               bool gauge) {
  for (odl_Channel_t* channel : odl_Records<odl_Channel_t>(channels)) {
    odl_NormaliseUnits(channel, units, wanted_units, gauge);
  }
}

void odl_NormaliseFileUnits(const odl_LogicalFile_t* file, bool units, bool wanted_units,
                            bool gauge, bool version_check) {
  // odl_NormaliseUnits takes the lock again for each channel, so this relies on a thread being
  // able to hold it twice.
  OdlLockHold hold;
  for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
    // Starts afresh for each origin, so an old version in one does not turn the gauge units off
    // for the next.
    bool origin_gauge = gauge;
    int32_t major = 0, minor = 0, build = 0;
    char letter = 0;
    // A version that does not parse leaves the gauge setting alone. "9C0-123" gives major 9 and
    // turns it off; "10B2-45" gives 10 and keeps it.
    if (version_check && odl_ParseVersion(origin->version, &major, &minor, &letter, &build) &&
        major < 10) {
      origin_gauge = false;
    }
    for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
      odl_NormaliseChannelUnits(frame->channels, units, wanted_units, origin_gauge);
    }
  }
}

// The parts are gathered in locals and copied out after the last check, which is what keeps the
// outputs untouched on failure.
bool odl_ParseVersion(const char* text, int32_t* major, int32_t* minor, char* letter,
                      int32_t* build) {
  if (text == nullptr) return false;
  const char* at = text;
  const char* digits = at;
  while (std::isdigit(static_cast<unsigned char>(*at)) != 0) ++at;
  // One or two leading digits are allowed, so "100C0-1" is refused.
  const ptrdiff_t major_digits = at - digits;
  if (major_digits != 1 && major_digits != 2) return false;
  if (*at != 'X' && *at != 'B' && *at != 'C') return false;
  const char found_letter = *at++;
  // at[1] is read only once *at is known to be a digit, so the read goes no further than the
  // terminator.
  if (std::isdigit(static_cast<unsigned char>(*at)) == 0 || at[1] != '-') return false;
  const int32_t found_minor = *at - '0';
  at += 2;
  int32_t found_build = 0;
  // Text after the build digits is not looked at: "9C0-123A" still gives build 123.
  if (!read_number(at, &found_build)) return false;
  *major = major_digits == 1 ? digits[0] - '0' : (digits[0] - '0') * 10 + (digits[1] - '0');
  *minor = found_minor;
  *letter = found_letter;
  *build = found_build;
  return true;
}

double odl_ComputeDirection(const odl_StorageSet_t* set) {
  for (odl_LogicalFile_t* file : odl_Records<odl_LogicalFile_t>(set->logical_files)) {
    for (odl_Origin_t* origin : odl_Records<odl_Origin_t>(file->origins)) {
      for (odl_Frame_t* frame : odl_Records<odl_Frame_t>(origin->frames)) {
        // A non-zero spacing outranks the direction text of the same frame.
        if (frame->spacing > 0) return 1.0;
        if (frame->spacing < 0) return -1.0;
        // A frame with no direction, or with one that is neither of the two known texts, passes
        // the question to the next frame.
        if (frame->direction == nullptr) continue;
        if (std::strcmp(frame->direction, texts::kDecreasing) == 0) return -1.0;
        if (std::strcmp(frame->direction, texts::kIncreasing) == 0) return 1.0;
      }
    }
  }
  platform::print_to_standard_output(texts::kNoDirection);
  return 0.0;
}
