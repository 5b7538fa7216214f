/*
 * Finds the creation time of the context's file in the store and passes its eight parts to the
 * elapsed-time functions of the date library. creation_time does the search and the reading for
 * both entry points, which differ in the result type; a failed search ends them with 0.
 */
#include "wellio/readwrite/elapsed_time.h"

#include <array>

#include "wellio/foundation/dates.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/resignal.h"
#include "wellio/foundation/signal.h"
#include "wellio/readwrite/date_fields.h"
#include "wellio/readwrite/scratch_blocks.h"
#include "wellio/store/cursor_getters.h"
#include "wellio/store/store_access.h"
#include "wellio/store/store_search.h"
#include "wellio/store/store_texts.h"
#include "wellio/store/typed_value_getters.h"

namespace wellio {
namespace {

namespace texts = store_texts;

constexpr std::string_view kCreationTime =
    texts::kOriginTemplate[texts::origin_entries::kCreationTime].label;

// The eight parts of the file's creation time, DTIME's order: year, zone,
// month, day, hour, minute, second, millisecond.
using DateParts = std::array<int32_t, kDateSubfields>;

bool creation_time(int32_t context, std::string_view routine, DateParts& parts, int32_t& status) {
  // The searches move the cursors of this temporary block instead of the caller's.
  const ScratchBlock scratch(context, status);
  if (!scratch.made()) return false;
  const int32_t block = scratch.block();
  {
    const StarWildcard star;
    SFNSET(block, texts::kAnyText, texts::kOriginType, 2, status);
    // Each search starts from where the one before left the block, so it runs when that one gave
    // exactly 0; a warning also ends the chain.
    if (status == 0) {
      int32_t ignored = 0;
      const int32_t origin = IGTDOR(block, ignored);
      SFNOBJ(block, texts::kAnyText, -1, origin, 0, 2, status);
    }
    if (status == 0) SFNATB(block, kCreationTime, 2, status);
  }
  if (status != 0) {
    status = resignal(status, routine);
    return false;
  }
  for (int32_t s = 1; s <= kDateSubfields; ++s) {
    int32_t ignored = 0;
    parts[static_cast<std::size_t>(s - 1)] =
        SIGTVL(block, texts::kCursorKey, s, texts::kAsStoredUnits, 1, ignored);
  }
  return true;
}

}  // namespace

double DGTFET(const int32_t& context, std::string_view units, int32_t& status) {
  status = 0;
  DateParts p{};
  if (!creation_time(context, "DGTFET", p, status)) return 0.0;
  // The zone goes before the year here, the reverse of their order in the parts.
  return DGTET(p[1], p[0], p[2], p[3], p[4], p[5], p[6], p[7], units, status);
}

int32_t IGTFET(const int32_t& context, std::string_view units, int32_t& status) {
  status = 0;
  DateParts p{};
  if (!creation_time(context, "IGTFET", p, status)) return 0;
  return IGTET(p[1], p[0], p[2], p[3], p[4], p[5], p[6], p[7], units, status);
}

}  // namespace wellio
