#pragma once
// The fixes that rewrite a LAS file's header as a whole: the header (every
// line up to and with the data section's title) is taken apart into lines,
// changed, and written again before the unchanged data.
//
// The lines are the header's text cut at each CR, with each LF made a
// blank, so every line after the first begins with a blank once written
// again; each is written with CR LF. The data section is found through the
// section index ("Ascii", else "A"); the file is replaced whole (the new
// content goes into a hidden file beside it that takes its place), so a
// failure leaves it as it was.

#include <cstdint>
#include <string>

namespace lasvet {

// The sets of lines insertMissingLines supplies.
inline constexpr int16_t kVersionLineSet = 5;    // VERS, WRAP
inline constexpr int16_t kWellIndexLineSet = 6;  // STRT, STOP, STEP, NULL
inline constexpr int16_t kWellSiteLineSet = 7;   // COMP, WELL, FLD, LOC, DATE, SRVC, PROV, UWI

// Mends each header line by its class (classifyLine): a line that begins
// with its dot gets "XXXX" in front, otherwise every character before the
// dot of a line without mnemonic becomes "X"; TABs become blanks; the
// blanks of a mnemonic become "_"; a line that is no parameter line (free
// text included) becomes a comment. -1 when rewritten; 0 when the data
// section is missing, the header has no line or more than 32767, or on any
// failure.
int16_t repairLineSyntax(const std::string& path);

// Inserts the lines of the set that its section lacks. The section starts
// at its title line (the first line whose trimmed text starts with "~V"
// for set 5, the first holding "~W" for the others) and ends before the
// next line holding "~" or at the header's last line; a line is present
// when a well-formed line has exactly its mnemonic (letter case counts).
// New lines go, in the set's order, before that end, each above those
// inserted before it, laid out at the dot and colon columns of the
// section's last well-formed line (a dot before column 6 at 6; a colon
// before the dot at 40) with the value from column 15, an empty unit and
// value and the set's description; WRAP's value is "Yes" when the data's
// records are wrapped, else "No". -1 when rewritten, also when nothing was
// missing; 0 when the set's title line is missing, for the failures of
// repairLineSyntax, and for an unknown set.
int16_t insertMissingLines(const std::string& path, int16_t set);

}  // namespace lasvet
