#include "wellio/startup/library_startup.h"

#include "wellio/convert/converter_services.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/foundation_startup.h"
#include "wellio/foundation/signal.h"
#include "wellio/frames/frame_services.h"
#include "wellio/readwrite/readwrite_services.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/store/store_services.h"
#include "wellio/store/store_state.h"

namespace wellio {
namespace {

constexpr int32_t kAlreadyStarted = 858498;

int32_t started = 0;

}  // namespace

void LISINI(const int32_t& quiet, int32_t& status) {
  if (started != 0) {
    status = SIGNL0(GETEDT(), kAlreadyStarted, "LISINI", " ");
    return;
  }
  // Set first: a set-up that fails still counts as done.
  started = 1;
  status = 0;

  start_foundation(quiet != kQuietStartUp, status);
  if (is_failure(status)) return;

  clear_lu_descriptors();
  GDBINI(status);
  if (is_failure(status)) return;
  // Each layer above the record layers hands its routines down in one call.
  register_store_services();
  register_readwrite_services();
  register_frame_services();

  complete_foundation(status);
}

namespace {

// The converters' start routines (DLINIT, LDINIT) are a program's first
// call into the library and start it themselves; they sit below the
// start-up, so it hands them LISINI when the library is loaded.
const bool converters_can_start = [] {
  install_converter_library_start(LISINI);
  return true;
}();

}  // namespace

}  // namespace wellio
