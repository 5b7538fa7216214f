#pragma once
// The header repair of a version 1.2 or 2.0 file that failed its
// certification: the first failing check of resultTable2 chooses one fix,
// which works on a working copy of the LAS file (all fixes but the
// extension fix, which renames the LAS file itself).

#include <cstdint>
#include <string>

#include "lasvet/rules/result_table.h"

namespace lasvet {

// Answers of runRepairFix and of the fixes.
inline constexpr int16_t kRepairFailed = 0;
inline constexpr int16_t kRepairRenamed = 1;  // the extension fix gave the LAS file a new name
inline constexpr int16_t kRepairDone = -1;    // the working copy holds the repaired file

// The first check, groups from 1 and within a group checks from 1, whose
// outcome is not empty (a not-performed blank counts); -1 and -1 when there
// is none.
void firstFailingCheck(const ResultTable& table, int16_t& group, int16_t& check);

// Whether the repair takes on the first failing check: 1.6, 2.2 to 2.5,
// 4.1 to 4.4, 4.7, 5.1, 5.2, 6.1 to 6.5 and 6.7 (6.5 has no fix). False
// when nothing failed.
bool isRepairOffered(const ResultTable& table);

// Copies lasFile over `workingCopy` and applies the fix of the first
// failing check:
//   1.6       the extension fix: the LAS file is renamed to its name with
//             the extension "las" and lasFile follows it (kRepairRenamed);
//             a file of that name already there is never replaced (0)
//   2.2, 2.3  insertMissingLines, the ~Version set
//   2.4       repairVersionValue
//   2.5, 4.7  repairWrapValue
//   4.1-4.4   repairLineSyntax
//   5.1, 5.2  insertMissingLines, the well index and the well site sets
//   6.1-6.4   repairIndexValues, all four values or the one that failed
//   6.7       repairIndexUnits
// Answers the fix's answer; 0 when nothing failed (nothing is copied), for
// any other check (6.5 included), and on any failure.
int16_t runRepairFix(const std::string& workingCopy, const ResultTable& table);

}  // namespace lasvet
