#pragma once
// The values of one attribute written into the current logical record of a
// DLIS output LU, after the attribute component's other fields: the
// elements of the attribute at the context's cursors (a template entry when
// no object is current, else the current object's AB), read from the store
// and encoded class by class.
//
//   text      IDENT, UNITS and ASCII with their length fields; a text of 0
//             characters that is not null is written with one (a blank
//             text as one blank: an empty text reads back as null). An
//             ASCII text of more than 255 characters is its UVARI
//             length and then its characters, read from the store in
//             pieces of 255. (A code with a one-byte length field holds at
//             most 255: a longer text is cut, "IDENT VALUE %I1 INVALID;
//             255 USED", so that the record stays readable.)
//   reals     a special float of the store (not a number, +infinity,
//   doubles   -infinity; the object's or the template's) as the IEEE special
//             value of FSINGL or FDOUBL; in a code without special values
//             the value the store gives in its place (0, the largest finite
//             value of its sign)
//   integers  and logicals as they read
//   compound  subfield by subfield in the subfields' own codes; DTIME as
//             below
//
// The element codes are the attribute's code mapped to its DLIS code
// (RPDMAP), so values of LIS codes are written as their DLIS equivalents;
// the subfields of a compound code keep theirs. Numbers are read in the
// units given (the as-stored mark, one double quote, converts nothing).
//
// A DTIME element is its eight subfields held to their ranges (a value
// outside is replaced and signalled with "%C1 VALUE %I2 INVALID; %I3 USED",
// TLS 76, under GENWRT), the time zone written in the high four bits of the
// month's byte.
//
// Writing goes on after a failed element; the status is the most severe
// met (a warning included). A failed LU check ("SLULDP") writes nothing.

#include <cstdint>
#include <string_view>

namespace wellio {

// `count` elements of `code` (the attribute's code and count as the store
// reports them: its own, the template's or the default).
void put_attribute_values(int32_t context, int32_t lu, int32_t code, int32_t count,
                          std::string_view units, int32_t& status);

}  // namespace wellio
