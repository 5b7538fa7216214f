#pragma once
// The forms runtime's dates and times: a moment shown through a date and
// time pattern, and a text read back as a date, a time or both.
//
// Patterns (fields in either letter case; everything else is shown as it
// stands):
//   d dd        day, without and with a leading zero
//   m mm        month number; minutes when they follow an hour field
//               (the nearest field before them is h or hh: "hh:mm")
//   mmm mmmm    month name, abbreviated ("Sep") / in full ("September")
//   yy yyyy     year, its last two digits / at least four digits
//   h hh        hour, without and with a leading zero
//   nn ss       minutes, seconds, two digits
//   AM/PM       "AM" or "PM" in the letter case the pattern writes, and
//               the hours then count 12, 1 ... 11
// A letter that starts no field ("X", a lone "y", "n" or "s") is shown as
// it stands, so "X" shows "X".
//
// Texts read as a moment (blanks around allowed, letters in any case):
//   a date       three parts, day, month and year, between separators made
//                of blanks, "/", "-", "." and ","; a part is a number or
//                an English month name (full or its first three letters):
//                "23/05/1957", "1957-05-23", "23 May 1957", "May 23, 1957";
//                numbers alone are year first when the first has three or
//                four digits, else day and month in the order asked for
//                and, when that makes no date, in the other;
//   a time       h:m or h:m:s, 1 or 2 digits each, with "AM" or "PM"
//                after it or after an hour alone ("10:30", "10 PM");
//   both         a date, blanks, a time.
// Years of one or two digits mean 2000 to 2029 and 1930 to 1999; years of
// three or four digits stand for themselves from 100 on. Days must exist
// in their month (Gregorian calendar).

#include <string>
#include <string_view>

namespace platform::formsrt {

// A moment to the second. A time alone falls on the runtime's day 0, 30
// December 1899; a date alone at midnight.
struct Moment {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;

  bool operator==(const Moment&) const = default;
};

enum class MomentKind { none, date, time, date_and_time };

// Which of two leading numbers of a date is the day.
enum class DayOrder { day_first, month_first };

// The moment shown through a date and time pattern (see above): May 23,
// 1957 10:30:15 through "DD/MMM/YYYY" gives "23/May/1957".
std::string format_moment(const Moment& moment, std::string_view pattern);

// What the text reads as; the moment it names goes to `moment` (which
// stays as it was for none). `order` decides numeric dates such as
// "05/06/1957" that read both ways.
MomentKind read_moment(std::string_view text, Moment& moment, DayOrder order = DayOrder::day_first);

// The order of a pattern's fields: month first when a month field comes
// before the first day field ("MM/DD/YYYY"), else day first.
DayOrder day_order_of(std::string_view pattern);

}  // namespace platform::formsrt
