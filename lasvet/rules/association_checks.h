#pragma once
// Group 8 of the version 3.0 catalogue: the mnemonics that parameter lines
// name after "|", which must be defined somewhere in the file and must not
// lead back to where they started.

#include <cstdint>
#include <string>
#include <string_view>

#include "lasvet/rules/check_catalogue.h"
#include "lasvet/rules/text_table.h"

namespace lasvet {

// The rows of every header, curve-definition and parameter section of the
// index, in index order, into a six-column table (readSectionLines) after
// its row 0.
void collectParameterRows(const std::string& path, TextTable& table);

// The first row from 1 on whose mnemonic is the name (letters folded,
// nothing trimmed); -1 for a name of blanks or when there is none.
int findMnemonicRow(const TextTable& table, std::string_view name);

// Checks 8.1 and 8.2 into slots 0 and 1, over the rows of
// collectParameterRows. The names of a row's associations are its
// association text split at dlmChar (pieces as they stand) or, with the
// blank as dlmChar, at runs of blanks.
//   8.1 a name no row defines: "Association mnemonic " + name + " not found
//       in file. Line was :" CR LF + the row's line, once per occurrence;
//   8.2 a row naming itself: "Line was like : " + the row's line; and a
//       chain from a row's names (each next name the first association of
//       the row the last one names) that comes back to a mnemonic already
//       on it: "Circular Association at line: " CR LF + the line of the row
//       where it turned back.
// A row's line reads mnemonic "." unit, four blanks, value " : "
// description " | " associations CR LF. Answers 1 with a finding, -1
// without, 0 on a failure.
int16_t checkAssociations3(const std::string& path, GroupOutcomes& slots);

}  // namespace lasvet
