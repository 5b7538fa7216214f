// CONS tables: one LIS table of type "CONS" per input PARAMETER set, one row
// per PARAMETER with its LIS units, description and one value (the value of
// the zone holding the pass's start for a zoned parameter), and the rows FN,
// WN and ORDU that LIS readers expect when the parameters lack them.

#include <array>
#include <cstdio>
#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_codes.h"
#include "wellio/convert/converter_services.h"
#include "wellio/convert/converter_state.h"
#include "wellio/convert/long_names.h"
#include "wellio/convert/static_tables.h"
#include "wellio/convert/table_building.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/attribute_characteristics.h"
#include "wellio/store/attribute_getters.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/object_creation.h"
#include "wellio/store/store_flags.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_walks.h"
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_setters.h"

namespace wellio {
namespace {

namespace codes = converter_codes;
namespace texts = convert_texts;
namespace labels = convert_texts::labels;

// Serves both as the capacity of the description buffer and as the length given to SETCFVL in
// DLCCT, so the two must stay equal.
constexpr int32_t kDescriptionLength = 128;
using codes::kAsciiCode;
using codes::kDateDay;
using codes::kDateMonth;
using codes::kDateTimeCode;
using codes::kDateYear;
using codes::kObjectNameCode;
using codes::kObnameCopy;
using codes::kObnameIdentifier;
using codes::kObnameOrigin;
constexpr int32_t kTextCode = codes::kLisTextCode;
constexpr int32_t kInteger = codes::kIntegerClass;
constexpr int32_t kReal = codes::kRealClass;
constexpr int32_t kDouble = codes::kDoubleClass;
constexpr int32_t kText = codes::kTextClass;
constexpr int32_t kLogical = codes::kLogicalClass;

// The code of the VALU column is just a starting value. Both add_text_row and DLCCT call SETRP on
// VALU before they store anything, because each CONS row carries the representation code of its
// own value.
constexpr std::array<TableColumn, 3> kConsColumns = {{
    {labels::kTuni, "", kTextCode},
    {labels::kDesc, "", kTextCode},
    {labels::kValu, "", 68},
}};

// Adds a row FN, WN or ORDU holding a text.
void add_text_row(int32_t table, std::string_view name, std::string_view value) {
  int32_t ignored = 0;
  CRTOBJ(table, converter_state().outputDefiningOrigin, 0, name, ignored);
  SETCFVL(table, " ", 1, labels::kDesc, 0, 1, "\"", ignored);
  SETRP(table, labels::kValu, kTextCode, ignored);
  SETCVL(table, value, labels::kValu, 0, 1, "\"", ignored);
}

}  // namespace

// The sets are walked first and each object goes to DLCON1, while flags note which of FN, WN and
// ORDU the input already names. Missing rows come last, from the input's ORIGIN and the output's
// FRAME. status is kNoSetsOfType when there is no PARAMETER set, and otherwise whatever the DLCON1
// calls leave in it.
void DLCONS(int32_t& status) {
  status = 0;
  ConverterState& state = converter_state();
  int32_t ignored = 0;
  NamedTableWork work;
  bool fn_seen = false;
  bool wn_seen = false;
  bool ordu_seen = false;
  bool table_made = false;

  int32_t found = 0;
  // A last-but-one argument of 2 begins the search and the 1 in the loop continues it; found is
  // zero as long as a set was reached.
  FNDSET(work.input(), "*", texts::kParameterType, 2, found);
  if (found != 0) {
    log_line(texts::kNoParameterSets);
    status = codes::kNoSetsOfType;
  } else {
    converter_services().CVHCLR();
    for (; found == 0; FNDSET(work.input(), "*", texts::kParameterType, 1, found)) {
      // Each set moves work.table() to a fresh table, so after the loop it still stands on the
      // last one, where the extra rows go.
      make_lis_table(work.table(), texts::kConsType, kConsColumns);
      table_made = true;
      int32_t object = 0;
      for (SINOBJ(work.input(), object); object == 0; SNXOBJ(work.input(), 0, object)) {
        // Marked objects are passed over before the name tests, so a marked FN does not count as
        // seen.
        if (TSTOAF(work.input(), codes::kConversionMarks, ignored)) continue;
        TextBuffer<255> identifier;
        CGTOID(identifier.text_arg(), work.input(), ignored);
        const std::string_view id = identifier.trimmed();
        // These flags follow the input identifier and not the outcome of DLCON1: an FN omitted for
        // an absent value still counts as seen.
        if (id == texts::kFn) fn_seen = true;
        if (id == texts::kWn) wn_seen = true;
        if (id == texts::kOrdu) ordu_seen = true;
        DLCON1(id, work.input(), work.table(), status);
      }
    }
    log_line(texts::kParametersConverted);
    log_line(texts::kAbsentOmitted);
  }

  std::string field_name;
  std::string well_name;
  if (!fn_seen || !wn_seen) {
    fn_seen = wn_seen = true;
    int32_t origin = 0;
    FNDSET(work.input(), "*", texts::kOriginType, 2, origin);
    if (origin == 0) SINOBJ(work.input(), origin);
    if (origin == 0) {
      field_name = stored_text(work.input(), labels::kFieldName);
      well_name = stored_text(work.input(), labels::kWellName);
      fn_seen = field_name.empty();
      wn_seen = well_name.empty();
    }
  }
  // Mended: without frame data there are no depth-scale units, and the
  // design's ORDU row without a value is left out.
  std::string_view ordu;
  if (state.frameDataPresent == 0) ordu_seen = true;
  if (state.frameDataPresent != 0 && !ordu_seen) {
    ordu_seen = true;
    int32_t frame = 0;
    // The depth-scale units come from the first FRAME of the output, whereas the field and well
    // names came from the input.
    ScratchBlock output(state.outputContext, ignored);
    FNDSET(output.block(), "*", texts::kFrameType, 2, frame);
    if (frame == 0) SINOBJ(output.block(), frame);
    if (frame == 0) {
      const int32_t units = IGTVL(output.block(), labels::kDepthScaleUnits, 0, "\"", 1, frame);
      // A value of 1 gives FEET and 255 gives METE. Any other value, or a failed read, leaves ordu
      // empty, and the row is then left out.
      if (!is_failure(frame) && units == 1) ordu = texts::kFeet;
      if (!is_failure(frame) && units == 255) ordu = texts::kMetres;
      ordu_seen = ordu.empty();
    }
  }
  // When the input had no PARAMETER set, a table is made just for these rows, and status stays
  // kNoSetsOfType all the same.
  if (!fn_seen || !wn_seen || !ordu_seen) {
    // The rows go at the end of the last CONS table.
    if (!table_made) make_lis_table(work.table(), texts::kConsType, kConsColumns);
    if (!fn_seen) add_text_row(work.table(), texts::kFn, field_name);
    if (!wn_seen) add_text_row(work.table(), texts::kWn, well_name);
    if (!ordu_seen) add_text_row(work.table(), texts::kOrdu, ordu);
  }
}

// Passes DLCCT on as the routine that builds the row, so DLCCT must keep the signature
// convert_named_object expects.
void DLCON1(std::string_view dlis_name, const int32_t& input, const int32_t& table,
            int32_t& status) {
  convert_named_object(texts::kParameterType, texts::kDupParameterKey,
                       texts::kParameterNotConverted, DLCCT, dlis_name, input, table, status);
}

// Both reasons for refusal, no readable code and no LIS equivalent, are tested before CRTOBJ, so a
// refused parameter leaves no row behind.
void DLCCT(const int32_t& input, const int32_t& table, std::string_view lis_name,
           int32_t& status) {
  status = 0;
  const ConverterState& state = converter_state();
  int32_t ignored = 0;
  TextBuffer<255> name_text;
  converter_services().CVOBNM(name_text.text_arg(), input, ignored);

  int32_t read = 0;
  const int32_t code = IGTLRP(input, labels::kValues, read);
  if (is_failure(read)) {
    status = codes::kAbsentValue;
    return;
  }
  const int32_t lis_code = converter_services().DLLREP(code);
  if (lis_code == -1) {
    log_line(std::string(texts::kOmittingParameter) + std::string(name_text.trimmed()) +
             std::string(texts::kIncompatibleRepCode));
    status = codes::kIncompatibleRepCode;
    return;
  }
  // Two codes are at work: lis_code says how the table stores the value, and internal picks the
  // getter and setter pair below.
  const int32_t internal = IGTIRP(input, labels::kValues, ignored);
  TextBuffer<255> dlis_units;
  CGTUT(dlis_units.text_arg(), input, labels::kValues, ignored);
  const std::string lis_units = lis_units_of(dlis_units.view());
  // Logged just when a DLIS unit existed and had no LIS name; a parameter without units passes
  // silently.
  if (lis_units.empty() && !dlis_units.trimmed().empty()) {
    log_line(std::string(texts::kConsUnitLine) + std::string(lis_name) +
             std::string(texts::kBlankSubstituted) + "\"" + std::string(dlis_units.trimmed()) +
             "\"");
  }

  CRTOBJ(table, state.outputDefiningOrigin, 0, lis_name, ignored);
  // Missing units are written as four blanks with an explicit length, since the size of the empty
  // string would be 0.
  SETCFVL(table, lis_units.empty() ? "    " : lis_units, lis_units.empty() ? 4 : static_cast<int32_t>(lis_units.size()),
          labels::kTuni, 0, 1, "\"", ignored);
  SETRP(table, labels::kValu, lis_code, ignored);
  if (!lis_units.empty()) SETUT(table, labels::kValu, lis_units, ignored);

  // Element numbers start at 1. The first value is used unless there is frame data and more than
  // one zone, when DLZONE picks the element.
  int32_t element = 1;
  if (state.frameDataPresent != 0) {
    int32_t zoned = 0;
    const int32_t zones = IGTCT(input, labels::kZones, zoned);
    if (!is_failure(zoned) && zones > 1) element = DLZONE(input, zones);
  }

  // The year subfield counts from 1900, so day 7, month 3, year 95 becomes 07/03/1995. If one
  // subfield cannot be read, VALU stays unset; the time of day is not carried over.
  if (code == kDateTimeCode) {
    int32_t s1 = 0;
    int32_t s2 = 0;
    int32_t s3 = 0;
    const int32_t day = IGTVL(input, labels::kValues, kDateDay, "\"", element, s1);
    const int32_t month = IGTVL(input, labels::kValues, kDateMonth, "\"", element, s2);
    const int32_t year = IGTVL(input, labels::kValues, kDateYear, "\"", element, s3);
    if (!is_failure(s1) && !is_failure(s2) && !is_failure(s3)) {
      char date[32];
      std::snprintf(date, sizeof date, "%02d/%02d/%04d", static_cast<int>(day),
                    static_cast<int>(month), static_cast<int>(year + 1900));
      SETCVL(table, date, labels::kValu, 0, 1, "\"", ignored);
    }
  } else {
    // The row exists by now, so a failed numeric or logical read, or a class without a case,
    // leaves it in place without a value.
    switch (internal) {
      case kInteger: {
        const int32_t v = IGTVL(input, labels::kValues, 0, "\"", element, read);
        if (!is_failure(read)) SETIVL(table, v, labels::kValu, 0, 1, "\"", ignored);
        break;
      }
      case kReal: {
        const float v = RGTVL(input, labels::kValues, 0, "\"", element, read);
        if (!is_failure(read)) SETRVL(table, v, labels::kValu, 0, 1, "\"", ignored);
        break;
      }
      case kDouble: {
        const double v = DGTVL(input, labels::kValues, 0, "\"", element, read);
        if (!is_failure(read)) SETDVL(table, v, labels::kValu, 0, 1, "\"", ignored);
        break;
      }
      case kText: {
        const std::string v = stored_text(input, labels::kValues, element);
        SETCVL(table, v, labels::kValu, 0, 1, "\"", ignored);
        break;
      }
      case kLogical: {
        const int32_t v = IGTVL(input, labels::kValues, 0, "\"", element, read);
        if (!is_failure(read)) {
          SETCVL(table, v != 0 ? texts::kAllo : texts::kDisa, labels::kValu, 0, 1, "\"", ignored);
        }
        break;
      }
      default:
        break;
    }
  }

  TextBuffer<kDescriptionLength> description(long_name_description(input));
  SETCFVL(table, description.view(), kDescriptionLength, labels::kDesc, 0, 1, "\"", ignored);
}

// Returns the one-based element of VALUES that opens the chosen zone's values, and 1 when no
// choice can be made. The chosen zone holds outputIndex or, failing that, is the one the pass
// would meet first in its index direction.
int32_t DLZONE(const int32_t& input, const int32_t& zones) {
  const ConverterState& state = converter_state();
  int32_t status = 0;
  ScratchBlock zone(-1, status);
  if (!find_named_object(input, labels::kZones, 1, texts::kZoneType, zone.block())) return 1;

  int32_t domain_read = 0;
  TextBuffer<255> domain;
  CGTVL(domain.text_arg(), zone.block(), labels::kDomain, 0, "\"", 1, domain_read);
  if (!is_failure(domain_read)) {
    const std::string_view d = domain.trimmed();
    // An unrecognised domain keeps -1. Limits in another domain than the pass's index cannot be
    // compared with it, so a mismatch falls back to the first value.
    int32_t wanted = -1;
    if (d == texts::kTime) wanted = 3;
    if (d == texts::kBoreholeDepth) wanted = 1;
    if (d == texts::kVerticalDepth) wanted = 2;
    if (wanted != state.primaryIndexType) return 1;
  }

  const double reference = state.outputIndex;
  const std::string units(state.primaryIndexUnits.trimmed());
  const std::string_view direction = state.indexDirection.trimmed();
  int32_t best = 1;
  double extreme = reference;
  bool decided = false;
  int32_t chosen = 0;
  for (int32_t i = 1; i <= zones; ++i) {
    int32_t max_status = 0;
    int32_t min_status = 0;
    // Both limits are requested in the index's units, so that they compare directly with
    // reference; an index without units takes them as stored.
    const double maximum = DGTVL(zone.block(), labels::kMaximum, 0, units.empty() ? "\"" : units, 1, max_status);
    const double minimum = DGTVL(zone.block(), labels::kMinimum, 0, units.empty() ? "\"" : units, 1, min_status);
    const bool no_max = is_failure(max_status);
    const bool no_min = is_failure(min_status);
    // The minimum belongs to the zone and the maximum does not, and a missing limit is open. With
    // zones 1000 to 2000 and 2000 to 3000, a reference of 2000 takes the second.
    if ((no_max && no_min) || (no_min && reference < maximum) || (no_max && minimum <= reference) ||
        (!no_min && !no_max && minimum <= reference && reference < maximum)) {
      chosen = i;
      break;
    }
    // Keeps a fallback for a reference outside all zones: the highest maximum when decreasing, the
    // lowest minimum when increasing. Increasing from 500 with minimums 1000 and 800, the second
    // zone wins. A zone open on that side settles it, and any other direction keeps zone 1.
    if (!decided) {
      if (direction == texts::kDecreasing) {
        if (no_max) {
          best = i;
          decided = true;
        } else if (i == 1) {
          extreme = maximum;
        } else if (maximum > extreme) {
          best = i;
          extreme = maximum;
        }
      } else if (direction == texts::kIncreasing) {
        if (no_min) {
          best = i;
          decided = true;
        } else if (i == 1) {
          extreme = minimum;
        } else if (minimum < extreme) {
          best = i;
          extreme = minimum;
        }
      }
    }
    // The first zone was loaded before the loop, so each round loads the next. A zone that cannot
    // be found ends the search with the best so far.
    if (i < zones && !find_named_object(input, labels::kZones, i + 1, texts::kZoneType, zone.block())) {
      break;
    }
  }
  if (chosen == 0) chosen = best;
  int32_t counted = 0;
  const int32_t values = IGTCT(input, labels::kValues, counted);
  if (is_failure(counted) || zones <= 0) return 1;
  // Values lie zone after zone in equal groups: 12 values over 4 zones give 3 each, so zone 3
  // starts at (3 - 1) * 3 + 1 = 7. With fewer values than zones the division gives 0 and the
  // result is 1.
  return (chosen - 1) * (values / zones) + 1;
}

}  // namespace wellio
