#pragma once
// Slots of routines that a layer above puts in force with one call (the LIS
// reader's, the LIS writers'): a member the caller left null keeps the
// answer of a library without that routine.

namespace wellio {

template <class Routine>
Routine given_or_none(Routine given, Routine none) {
  return given != nullptr ? given : none;
}

}  // namespace wellio
