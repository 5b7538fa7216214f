#pragma once
// Group 5 of both catalogues: the mnemonics the ~Well section must carry,
// those of the well's country, and for version 3.0 the CTRY code and the
// location parameters. Both routines read wellTable of the run state, which
// the sequence has loaded; neither reads a file. A mnemonic counts as
// present when the table's mnemonic list (row 0) holds it.

#include <cstdint>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Versions 1.2 and 2.0, checks 5.1 and 5.2 into outcomes 0 and 1: the ten
// required mnemonics, and a complete Canadian (PROV, UWI) or US (STAT,
// CNTY, CTRY, API) set. When exactly one set is complete, the title of
// check 5.2 of resultTable2 gets that country's suffix. Answers -1, 1 or 0
// (a failure, the outcomes as they stood).
int16_t checkWellSection(GroupOutcomes& slots);

// Version 3.0, checks 5.1 to 5.6 into outcomes 0 to 5, which the sequence
// has preset to a single blank: the required mnemonics, the CTRY line, its
// value's length and letters, the set of its country ("ca" or "us") and one
// complete set of location parameters. Without a CTRY line the country
// checks keep their blanks. Answers -1, 1 or 0.
int16_t checkWellSection3(GroupOutcomes& slots);

}  // namespace lasvet
