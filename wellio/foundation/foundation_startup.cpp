/*
 * Brings up the services the rest of the library stands on, in two calls with other start-up work
 * between them. The first sets up signalling and then the memory pool; the second adds the gauge
 * units and puts the time zone and wildcards at their defaults. A failed step returns at once with
 * its status, so the steps after it are not run.
 */
#include "wellio/foundation/foundation_startup.h"

#include "wellio/foundation/dates.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/library_handler.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/moves.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/unit_names.h"
#include "wellio/foundation/wildcard_pattern.h"

namespace wellio {
namespace {

namespace texts = report_texts;

constexpr int32_t kLisUnits = 1;
// The gauge units' offsets are single-precision values widened to double
// (-101.32499694824219 and -14.695899963378906), as the library has always
// stored them.
constexpr float kKpagOffset = -101.325f;
constexpr float kPsigOffset = -14.6959f;

}  // namespace

void start_foundation(bool connect_console, int32_t& status) {
  status = 0;
  start_signalling(status, connect_console);
  // Severities up to 2 do not stop the start-up.
  if (is_failure(status)) return;

  int32_t* pool = library_pool();
  MOVWRD(0, pool, 0, pool_layout::kHeaderWords, pool);
  MMINI(pool, kLibraryPoolWords, status);
  // Growth is allowed only once the pool has been laid out successfully.
  if (!is_failure(status)) allow_library_pool_growth();
}

void complete_foundation(int32_t& status) {
  status = 0;
  UNADDU(texts::kGaugeKpa, kLisUnits, texts::kKpaUnit, static_cast<double>(kKpagOffset), status);
  if (is_failure(status)) return;
  UNADDU(texts::kGaugePsi, kLisUnits, texts::kPsiUnit, static_cast<double>(kPsigOffset), status);
  if (is_failure(status)) return;

  SETDTZ(0, status);
  reset_wildcards();
  status = 0;
}

}  // namespace wellio
