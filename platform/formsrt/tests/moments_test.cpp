/*
 * Checks how a moment is shown through a pattern and how text is read back into one. format_moment
 * fills the fields of a pattern, read_moment reports whether it found a date, a time, both or
 * neither, and day_order_of takes from a pattern the order that settles ambiguous numbers. The
 * last test joins the three in a round trip.
 */
#include "platform/formsrt/moments.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::formsrt;

// Day 23 can't be a month, and month 5 differs from minute 30, so a mix-up of fields shows in the
// text.
const Moment kMay23 = {1957, 5, 23, 10, 30, 15};

TEST(FormatMoment, FieldsInEitherCaseAndLiteralsBetweenThem) {
  struct Case {
    const char* pattern;
    const char* text;
  };
  // A run longer than a field leaves its rest as literal text: "yyy" is "yy" and a "y", giving
  // "57y". "DEG" likewise gives the day and then "EG".
  const Case cases[] = {
      {"DD/MMM/YYYY", "23/May/1957"},
      {"dd/mm/yyyy", "23/05/1957"},
      {"MM/DD/YY", "05/23/57"},
      {"d-m-yyyy", "23-5-1957"},
      {"mmmm d, yyyy", "May 23, 1957"},
      {"hh:mm", "10:30"},
      {"HH:NN:SS", "10:30:15"},
      {"h:m", "10:30"},
      {"h:mm AM/PM", "10:30 AM"},
      {"hh:nn am/pm", "10:30 am"},
      // The nearest field before "mm" decides: a day, so the month.
      {"hh dd mm", "10 23 05"},
      {"X", "X"},
      {"yyy", "57y"},
      {"DEG", "23EG"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(format_moment(kMay23, c.pattern), c.text) << c.pattern;

  // Single-digit minutes and a late hour show what kMay23 can't: "m" gives 5 without padding, and
  // AM/PM turns hour 22 into 10.
  const Moment evening = {2004, 9, 5, 22, 5, 9};
  EXPECT_EQ(format_moment(evening, "mmm/d/yyyy h:m:ss AM/PM"), "Sep/5/2004 10:5:09 PM");
  EXPECT_EQ(format_moment(evening, "mmmm"), "September");
  // On the twelve-hour clock both hour 0 and hour 12 show as 12, and only AM or PM tells them
  // apart.
  const Moment midnight = {2004, 9, 5, 0, 0, 0};
  EXPECT_EQ(format_moment(midnight, "hh AM/PM"), "12 AM");
  EXPECT_EQ(format_moment({957, 1, 2, 12, 0, 0}, "yyyy h AM/PM"), "0957 12 PM");
}

TEST(ReadMoment, DatesTimesAndBoth) {
  struct Case {
    const char* text;
    MomentKind kind;
    Moment moment;
  };
  const Moment day0 = {};
  // Two-digit years turn at 30: 29 is 2029 and 30 is 1930. With no order given, "1/2/29" is 1
  // February, yet "05/23/1957" still reads because 23 is no month.
  const Case cases[] = {
      {"May 23, 1957 10:30:15", MomentKind::date_and_time, kMay23},
      {"23/May/1957", MomentKind::date, {1957, 5, 23, 0, 0, 0}},
      {" 23/05/1957 ", MomentKind::date, {1957, 5, 23, 0, 0, 0}},
      {"05/23/1957", MomentKind::date, {1957, 5, 23, 0, 0, 0}},
      {"1957-05-23", MomentKind::date, {1957, 5, 23, 0, 0, 0}},
      {"1957 may 23", MomentKind::date, {1957, 5, 23, 0, 0, 0}},
      {"23.SEPTEMBER.57", MomentKind::date, {1957, 9, 23, 0, 0, 0}},
      {"1/2/29", MomentKind::date, {2029, 2, 1, 0, 0, 0}},
      {"1/2/30", MomentKind::date, {1930, 2, 1, 0, 0, 0}},
      {"29/02/2000", MomentKind::date, {2000, 2, 29, 0, 0, 0}},
      {"0957-01-02", MomentKind::date, {957, 1, 2, 0, 0, 0}},
      {"10:30", MomentKind::time, {day0.year, day0.month, day0.day, 10, 30, 0}},
      {"10:30:15 pm", MomentKind::time, {day0.year, day0.month, day0.day, 22, 30, 15}},
      {"12AM", MomentKind::time, day0},
      {"23/05/1957  7:05", MomentKind::date_and_time, {1957, 5, 23, 7, 5, 0}},
  };
  for (const Case& c : cases) {
    // Starting from ones shows that a successful read sets all the fields, so a date alone must
    // clear the time and a time alone must reset the date.
    Moment moment = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(read_moment(c.text, moment), c.kind) << c.text;
    EXPECT_EQ(moment, c.moment) << c.text;
  }
}

TEST(ReadMoment, WhatIsNoDateOrTimeLeavesTheMomentAlone) {
  // The calendar is checked too: 1900 had no 29 February, though 2000 did. A bare "10" is no time
  // without minutes or AM/PM.
  for (const char* text : {"", "X", "23EG", "1957", "23/05", "12345", "1.5", "10", "29/02/1900", "31/04/1957",
                           "32/01/1957", "13/13/1957", "1/2/099", "23/05/19570", "May June 1957", "23 1957 May",
                           "25:00", "10:60", "13 PM", "0 AM", "10:30 XM", "10:30\t", "23/05/1957/10:30",
                           "23/05/1957 10:30 extra", "/23/05/1957", "100:30", "10:30:15:01"}) {
    Moment moment = kMay23;
    EXPECT_EQ(read_moment(text, moment), MomentKind::none) << text;
    EXPECT_EQ(moment, kMay23) << text;
  }
}

TEST(ReadMoment, TheOrderAskedForDecidesNumbersThatReadBothWays) {
  Moment moment;
  EXPECT_EQ(read_moment("05/06/1957", moment, DayOrder::day_first), MomentKind::date);
  EXPECT_EQ(moment.month, 6);
  EXPECT_EQ(read_moment("05/06/1957", moment, DayOrder::month_first), MomentKind::date);
  EXPECT_EQ(moment.month, 5);
  // The other order when the one asked for makes no date.
  EXPECT_EQ(read_moment("12/23/1957", moment, DayOrder::day_first), MomentKind::date);
  EXPECT_EQ(moment.month, 12);

  // The order follows whichever of day and month comes first. In "hh:mm dd" the "mm" means
  // minutes, so it doesn't count as a month, and a pattern with neither field gives day_first.
  EXPECT_EQ(day_order_of("DD/MM/YYYY"), DayOrder::day_first);
  EXPECT_EQ(day_order_of("mm/dd/yyyy"), DayOrder::month_first);
  EXPECT_EQ(day_order_of("yyyy-mmm-dd"), DayOrder::month_first);
  EXPECT_EQ(day_order_of("hh:mm dd"), DayOrder::day_first);
  EXPECT_EQ(day_order_of("X"), DayOrder::day_first);
}

TEST(ReadMoment, WhatAPatternShowsReadsBack) {
  for (const char* pattern : {"DD/MMM/YYYY", "dd/mm/yyyy", "mm/dd/yyyy", "yyyy-mm-dd", "mmmm d, yyyy", "d.m.yy",
                              "hh:nn:ss", "h:mm AM/PM", "dd/mm/yyyy hh:nn"}) {
    const std::string shown = format_moment(kMay23, pattern);
    Moment back;
    EXPECT_NE(read_moment(shown, back, day_order_of(pattern)), MomentKind::none) << pattern;
    // Texts are compared, not moments, because a pattern may drop fields: "dd/mm/yyyy hh:nn" loses
    // the 15 seconds.
    EXPECT_EQ(format_moment(back, pattern), shown) << pattern;
  }
}

}  // namespace
