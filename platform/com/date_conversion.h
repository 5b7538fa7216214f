#pragma once
// A value turned into an OLE date, as a VARIANT is changed to the date type:
// the conversion that reads a creation time which a file may hold as a date,
// a number or a text.

#include <optional>

#include "platform/com/variant.h"

namespace platform {

// The date a value stands for, or none when it stands for no date:
// - a date is itself; an empty value is day 0 (1899-12-30 00:00);
// - a number (I2, I4, UI1, R4, R8) counts days, as a date does, within the
//   years 100 to 9999;
// - a text is read as a date, a time or a date and a time, in English
//   (the user default of the original system), blanks around and between
//   the parts allowed:
//     dates  2001/03/05 2001-3-5 2001.03.05   (year of four digits first)
//            3/5/2001 03-05-01                (month, day, year)
//            5-Mar-2001 5 March 2001 Mar 5, 2001 2001-Mar-05
//            (month names in any letter case, three letters or whole)
//     times  14:07 14:07:30 2:07 PM 12:00 am  (after the date, or alone)
//   A year of one or two digits is 2000 to 2029 below 30, else 1900 to
//   1999. A time alone falls on day 0; a date alone at midnight. Anything
//   else (other words, a day that is not in its month, a second date) is no
//   date.
std::optional<double> to_date(const Variant& value);

}  // namespace platform
