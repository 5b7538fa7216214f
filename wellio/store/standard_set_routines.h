#pragma once
// The builders of the standard sets that the creators call when they
// complete a context (CRSTCX): the FILE-HEADER set of a dummy file and a
// dummy ORIGIN set, SCRTFH and SCRTDO of the standard sets
// (standard_sets.h). Tests of the store's core put doubles in force to make
// those sets smaller; `{}` members put the standard sets' own back.

#include "wellio/store/standard_sets.h"

namespace wellio {

struct StandardSetRoutines {
  // A new file's FILE-HEADER set and object in a row CRSTCX linked as a
  // file of the LU.
  decltype(&wellio::SCRTFH) SCRTFH;
  // An ORIGIN set and its object in the context's file, in a row taken for
  // it. A FILE-SET-NUMBER below 0 is drawn and given back.
  decltype(&wellio::SCRTDO) SCRTDO;
};

// The builders in force.
const StandardSetRoutines& standard_set_routines();
// Puts builders in force; `{}` members keep the standard sets' own.
void install_standard_set_routines(const StandardSetRoutines& routines);

}  // namespace wellio
