#pragma once
// Group 6 of both catalogues: the ~Well STRT, STOP, STEP and NULL values
// against what the data section holds.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// The ~Well values of STRT, STOP, STEP and NULL as the sequence looked them
// up in wellTable (a single blank for a mnemonic the table lacks).
struct IndexParameters {
  std::string strt;
  std::string stop;
  std::string step;
  std::string null;
};

// Checks 6.1 to 6.7 into outcomes 0 to 6, from the values handed in, the
// rows of wellTable (a later row of a mnemonic overrides an earlier one),
// row 1 of curveTable and the scans of the data section:
//   6.1 each value present (one line per missing value; then nothing else
//       is checked);
//   6.2 STRT, rounded, equals the first index;
//   6.3 STOP equals the last index in five-decimal text;
//   6.4 STEP against the increment between index lines;
//   6.5 the first index text has as many decimals as STEP without its
//       trailing zeros;
//   6.6 a changed increment within STEP's last decimal (otherwise it is a
//       finding of 6.4);
//   6.7 STRT, STOP, STEP and the index channel have the same unit.
//
// A STOP that is the NULL value (same number, same text) is taken as the
// last index: check 6.3 passes and the run state's stopRepaired goes on.
// Outside batch mode the file's STOP line is rewritten with the last index
// first (editHeaderLine); when that fails the host shows "Error Repairing
// Null STOP Value" and the answer is 0. In batch mode the file is never
// written: an unattended check leaves its input as it found it, and a file
// whose STOP is NULL may still be growing.
//
// Answers -1, 1 with a finding, 0 on a failure: the first and last index
// or the increments cannot be read, the STOP line cannot be rewritten, a
// STEP or NULL value is not a number as a whole, and any other failure.
// Checks not reached keep what the caller preset.
int16_t checkStrtStopStep(const std::string& path, const IndexParameters& given, const std::string& wrapValue,
                          GroupOutcomes& slots);

}  // namespace lasvet
