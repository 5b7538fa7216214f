#pragma once
// The check catalogues of both result tables and the recording of
// outcomes. resultTable3 holds the 9 groups of version 3.0, resultTable2
// the 7 groups of versions 1.2 and 2.0; cell (0, 0, g) holds a group's
// title, (c, 2, g) the title of its check c and (c, 0, g) that check's
// outcome.

#include <array>
#include <cstdint>
#include <string>

#include "lasvet/rules/result_table.h"

namespace lasvet {

// The outcomes of one group, checks 1 to 15 in elements 0 to 14.
using GroupOutcomes = std::array<std::string, 15>;

// Writes every title of both tables; outcomes stay. The group 6 titles of
// resultTable3 name the run state's dataSectionName as it is now (empty
// before a file's sections are known); check 7.4 of resultTable2 has its
// title only while doWrap is on. A title changed since (the country suffix
// of check 5.2) is written back as it was.
void initCheckCatalogue();

// Outcome k into cell (k, 0, group) for k = 1 to 15.
void setGroupOutcomes(ResultTable& table, int16_t group, const GroupOutcomes& outcomes);

// -1 when any outcome of groups 1 to the last holds text (a single blank,
// "not performed", included), whether its check has a title or not; 0
// when all are empty. Group 0 does not count.
int16_t anyCheckFailed(const ResultTable& table);

}  // namespace lasvet
