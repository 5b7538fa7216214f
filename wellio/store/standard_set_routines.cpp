/*
 * Keeps one process-wide pair of builder pointers, set to the standard builders on first use; a
 * null member on install restores that default, so neither is ever null.
 */
#include "wellio/store/standard_set_routines.h"

namespace wellio {
namespace {

StandardSetRoutines& in_force() {
  static StandardSetRoutines routines{SCRTFH, SCRTDO};
  return routines;
}

}  // namespace

const StandardSetRoutines& standard_set_routines() { return in_force(); }

void install_standard_set_routines(const StandardSetRoutines& routines) {
  StandardSetRoutines& current = in_force();
  current.SCRTFH = routines.SCRTFH != nullptr ? routines.SCRTFH : SCRTFH;
  current.SCRTDO = routines.SCRTDO != nullptr ? routines.SCRTDO : SCRTDO;
}

}  // namespace wellio
