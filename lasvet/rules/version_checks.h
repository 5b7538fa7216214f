#pragma once
// Group 2 of both catalogues: the ~Version section, its VERS and WRAP (and
// for version 3.0 DLM) lines, their values, their order and their number.
// The routine reads the section index and versionTable of the run state,
// which the sequence has loaded; it reads no file.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Slots 1 to 9 are outcomes 0 to 8. Version 3.0 (lasVersion exactly 3.0)
// fills checks 2.1 to 2.9 in order. Versions 1.2 and 2.0 fill 2.1 to 2.3,
// 2.4 the VERS value, 2.5 the WRAP value and 2.6 the duplicates; slots 7
// and 8 stay empty and slot 9 repeats a duplicate finding. A missing
// section, or a missing VERS, WRAP or DLM line, ends the routine with the
// later slots as preset (a single blank; the 1.2/2.0 VERS value slot
// empty). `wrapValue` gets the WRAP value (a single blank when there is
// none). A VERS value equal to lasVersion is stored into lasVersion again.
// Answers -1 when all nine slots are empty, 1 with a finding, 0 on a
// failure (the slots as they stood).
int16_t checkVersionSection(std::string& wrapValue, GroupOutcomes& slots);

}  // namespace lasvet
