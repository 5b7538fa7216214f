/*
 * Holds single date subfields to their ranges and stores the present date and time in an
 * attribute, one subfield at a time. Both functions number the subfields from 1, so tables and
 * arrays are indexed with subfield - 1, and both ask GETDTZ for the library's zone.
 */
#include "wellio/readwrite/date_fields.h"

#include "wellio/foundation/dates.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/readwrite/readwrite_texts.h"
#include "wellio/record_io/value_blocks.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/value_setters.h"

namespace wellio {

int32_t checked_date_field(int32_t subfield, int32_t value, std::string_view routine,
                           int32_t& status) {
  // Keeps the table index in range and lets the millisecond through. A month of 13, subfield 3, is
  // outside 1 to 12 and becomes 1.
  if (subfield < 1 || subfield >= kMillisecondSubfield) return value;
  const DateFieldRange& range = kDateFieldRanges[subfield - 1];
  if (value >= range.low && value <= range.high) return value;
  int32_t replacement = range.replacement;
  if (subfield == kZoneSubfield) {
    int32_t ignored = 0;
    replacement = GETDTZ(ignored);
  }
  status = SIGNLCII(GETEDT(), kStatusValueReplaced, routine, "CII ",
                    readwrite_texts::kDateFieldNames[subfield - 1], value, replacement);
  return replacement;
}

void store_date_now(int32_t context, std::string_view label, int32_t& status) {
  status = 0;
  int32_t parts[kDateSubfields] = {};
  int32_t step = 0;
  const int32_t zone = GETDTZ(step);
  // GETDT returns no zone, so parts[1] is skipped here and filled from the zone asked for.
  GETDT(zone, parts[0], parts[2], parts[3], parts[4], parts[5], parts[6], parts[7], step);
  readwrite_codes::WorstStatus worst;
  worst.keep(step);
  parts[kZoneSubfield - 1] = zone;
  for (int32_t s = 1; s <= kDateSubfields; ++s) {
    SSTIVL(context, parts[s - 1], label, s, 1, store_texts::kAsStoredUnits, step);
    worst.keep(step);
  }
  status = worst.value;
}

}  // namespace wellio
