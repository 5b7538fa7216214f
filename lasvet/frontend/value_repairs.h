#pragma once
// The fixes that rewrite single values of a LAS file's header with
// editHeaderLine: the VERS and WRAP values, the index values STRT, STOP,
// STEP and NULL, and the units of the index. Each answers -1 when its edits
// were done (an edit that found no line counts as done) and 0 when an edit
// or a step before it failed.

#include <cstdint>
#include <string>

#include "lasvet/rules/text_table.h"

namespace lasvet {

// Modes of repairIndexValues: which values are written.
inline constexpr int16_t kAllIndexValues = 11;  // STRT, STOP, STEP and NULL
inline constexpr int16_t kStrtValue = 15;
inline constexpr int16_t kStopValue = 16;
inline constexpr int16_t kStepValue = 17;

// Answers of compareIndexUnits.
inline constexpr int16_t kUnitsMatch = -1;          // also: no unit at all on an index of neither depth nor time
inline constexpr int16_t kUnitsNotFound = 0;        // STRT, STOP or STEP not before the data
inline constexpr int16_t kUnitsDiffer = 1;
inline constexpr int16_t kUnitsPartlyMissing = 2;
inline constexpr int16_t kUnitsMissingOnDepth = 3;  // no unit at all, a depth or time index

// Writes VERS of ~Version as the version the ~Well section's texts suggest:
// a 2.0 file keeps its information in the descriptions ("Company Name"
// after COMP, any "Date", a PROV line), a 1.2 file in the values. "2.0"
// when the 2.0 signs win or tie, "1.2" when they lose, empty when there
// are none.
int16_t repairVersionValue(const std::string& path);

// Writes WRAP's value and description by the data's shape: "NO" and "One
// Line per Depth Step", or "YES" and "Multiple Lines per Depth Step"; 0
// when the shape is neither.
int16_t repairWrapValue(const std::string& path);

// Writes the first and last index, the step (0 for a step that changes) and
// NULL -999.25 as the data show them, with five decimals, into the ~Well
// lines the mode names.
int16_t repairIndexValues(const std::string& path, int16_t mode);

// Compares the units of STRT, STOP and STEP (as the ~Well lines write them)
// with the unit of the index, the first row of `curveTable`. `unitList` is
// "STRT." + unit + " STOP." + unit + " STEP." + unit + " " + index mnemonic
// + "." + unit. Units compare with their letter case.
int16_t compareIndexUnits(const std::string& path, const TextTable& curveTable, std::string& unitList);

// Writes one unit to STRT, STOP and STEP of ~Well and to the index line of
// ~Curve: the most frequent of the four units where they differ or some are
// missing; where none is given on a depth or time index, "F" in batch mode
// and otherwise what the user types (nothing when cancelled). 0 where the
// units match.
int16_t repairIndexUnits(const std::string& path);

}  // namespace lasvet
