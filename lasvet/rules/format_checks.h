#pragma once
// The formats of version 3.0 lines, the text between "{" and "}": whether a
// format is legal, and whether a value or data item fits one. Letters are
// taken in either case throughout.
//
//   (empty)        no format: plain numbers
//   F, Fw.d        a number without exponent; width w, d decimals, w > d
//   I, Iw          a whole number of 0 or more; width w above 0
//   S, Sw          a text; width w above 0
//   E<pattern>     a number with an exponent; the number pattern (forms
//                  runtime: "0.00E+00") holds "+" and "E" and shows 12 as a
//                  text that reads back as 12
//   degree sign ' "   an angle in degrees, minutes and seconds (the degree
//                  sign is byte 176)
//   date and time  a date and time pattern (forms runtime) through which
//                  the moment "May 23, 1957 10:30:15" shows as a text that
//                  reads as a date or a time ("DD/MM/YYYY", "hh:mm")
//   A[element][;part...]   an array of elements of that format, each ";"
//                  part after the first not empty ("AF10.4;0.5")
// A format holding an inner blank is a date and time pattern that is not
// looked into: legal when it starts with D, M, Y or H.

#include <cstdint>
#include <string_view>

namespace lasvet {

// Results of matchesFormat; the item tests answer kFits or 0.
inline constexpr int16_t kFits = -1;
inline constexpr int16_t kDoesNotFit = 1;
inline constexpr int16_t kFormatError = 0;

// The whole format text, braces around it allowed: -1 legal, 0 illegal.
int16_t isLegalFormat(std::string_view format);

// A format without the array form: -1 legal, 0 illegal. Empty is legal.
int16_t isLegalBaseFormat(std::string_view format);

// -1 when the value fits the format, 1 when it does not, 0 when an error
// was raised. A value of blanks fits every format. Unless the format is an
// S format, a value holding the run state's dlmChar is split into items
// (a blank dlmChar: before every blank that follows a non-blank, each item
// keeping its leading blanks; another: at every dlmChar) and fits when
// every item fits. A date and time format takes the whole value: it must
// read as a date or a time and show through the format as itself, blanks
// around it aside.
int16_t matchesFormat(std::string_view value, std::string_view format);

// The item tests, given the format without its letter ("10.4" of
// "F10.4"); a length is the item's, leading blanks included.
// A number without "E"; with a rest w.d also of length w with d characters
// after its first ".".
int16_t matchesFloatFormat(std::string_view item, std::string_view rest);
// A number of 0 or more without "E" or "."; with a rest w also of length
// w. With an empty rest: an unsigned whole number, as a mnemonic's "[n]".
int16_t matchesIntegerFormat(std::string_view item, std::string_view rest);
// Blanks, or any text when the rest is empty, else a text of length w.
int16_t matchesStringFormat(std::string_view item, std::string_view rest);
// A number with "E"; the rest is not looked at.
int16_t matchesExponentFormat(std::string_view item, std::string_view rest);

}  // namespace lasvet
