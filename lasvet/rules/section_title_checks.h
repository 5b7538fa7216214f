#pragma once
// The section titles of a LAS file, judged through the section index:
// group 3 of both catalogues.

#include <cstdint>
#include <string>

#include "lasvet/rules/check_catalogue.h"

namespace lasvet {

// Outcomes 0 to 13 are the checks 3.1 to 3.14. An index without entries is
// built from `path` first.
//
// Versions 1.2 and 2.0 fill checks 1 to 3 (outcomes 3 to 13 come back
// empty): the ~Well, ~Version, ~Curve and ~ASCII sections are present (the
// short names count), no two titles start with the same letter, and the
// tilde lines of the file pass checkTildeLines2.
//
// Version 3.0 fills all fourteen: required sections, recognised names,
// ~Version and ~Well first, duplicates, the associations after "|" of data
// and definition sections, the _Parameter, _Definition and _Data families
// and their order, and the "[n]" indices.
//
// Answers -1 when all outcomes are empty, 1 with a finding, and 0 when the
// index cannot be built, the file's tilde lines cannot be read or anything
// fails; the checks not reached then keep the single blank of a check not
// performed.
int16_t checkSectionTitles(const std::string& path, GroupOutcomes& outcomes);

}  // namespace lasvet
