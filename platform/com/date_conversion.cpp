/*
 * Converts a Variant to an OLE date, a count of days whose fraction is the time of day. to_date
 * chooses by type: dates pass through, numbers are checked against a range, and texts go to
 * date_from_text. There read_parts scans the text once from left to right and sorts what it finds
 * into Parts, without deciding which number is the day, month or year. date_from_text settles that
 * from the digit counts and the month name, then hands the fields to ole_date.
 */
#include "platform/com/date_conversion.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
namespace {

// The first and the last day of the years 100 to 9999 as OLE dates.
constexpr double kFirstDay = -657434.0;
// An exclusive bound, so that a time on the last day still counts: 2958465.75 is 18:00 on
// 9999-12-31.
constexpr double kDayAfterLast = 2958466.0;

constexpr std::array<std::string_view, 12> kMonthNames = {
    "january", "february", "march",     "april",   "may",      "june",
    "july",    "august",   "september", "october", "november", "december"};

// The digit count is kept because the spelling decides the meaning: "05" is a short year, but
// "0005" is the year 5 and marks the year's place.
struct Number {
  int32_t value;
  size_t digits;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string lower(std::string_view word) {
  std::string text(word);
  // std::tolower is undefined for negative values other than EOF, and a plain char may be
  // negative, hence the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// 1 to 12 for an English month name written whole or as its first three
// letters; 0 otherwise.
int month_of(std::string_view word) {
  const std::string text = lower(word);
  for (size_t m = 0; m < kMonthNames.size(); ++m) {
    // "mar" and "march" both match; "sept" matches neither form and is refused.
    if (text == kMonthNames[m] || (text.size() == 3 && kMonthNames[m].substr(0, 3) == text)) {
      return static_cast<int>(m) + 1;
    }
  }
  return 0;
}

int32_t full_year(const Number& year) {
  // The digit count decides, not the value: "29" gives 2029, "30" gives 1930, and three or four
  // digits are taken as written.
  if (year.digits > 2) return year.value;
  return year.value < 30 ? 2000 + year.value : 1900 + year.value;
}

// The parts read from a text.
struct Parts {
  std::vector<Number> numbers;  // of the date
  int month_name = 0;           // a month written as a word
  bool has_time = false;
  int32_t hour = 0, minute = 0, second = 0;
  int half_day = 0;  // 1 AM, 2 PM, 0 none
};

// Reads a number at `at`; false when it is too long to be a date's part.
bool read_number(std::string_view text, size_t& at, Number& number) {
  // With no digit at `at` this succeeds with zero digits, so callers test for a digit first. The
  // limit of four digits also keeps the value from overflowing.
  number = {0, 0};
  while (at < text.size() && is_digit(text[at])) {
    if (++number.digits > 4) return false;
    number.value = number.value * 10 + (text[at] - '0');
    ++at;
  }
  return true;
}

bool read_parts(std::string_view text, Parts& parts) {
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    // Separators are skipped without being recorded, alone or in runs, so "2001/03/05" and "2001 -
    // 03.05" read the same. A minus sign is therefore just a separator.
    if (c == ' ' || c == '\t' || c == '/' || c == '-' || c == '.' || c == ',') {
      ++at;
    } else if (is_digit(c)) {
      Number number;
      if (!read_number(text, at, number)) return false;
      // The colon must touch the hour: in "14 :07" the 14 is stored as a date number, and the lone
      // colon then ends the reading.
      if (at < text.size() && text[at] == ':') {
        // A time: hours, minutes and maybe seconds.
        if (parts.has_time || parts.half_day != 0) return false;
        // Seconds start as a one-digit 0, so that "14:07" passes the width test below and means
        // 14:07:00.
        Number minute, second{0, 1};
        ++at;
        if (at >= text.size() || !is_digit(text[at]) || !read_number(text, at, minute))
          return false;
        if (at < text.size() && text[at] == ':') {
          ++at;
          if (at >= text.size() || !is_digit(text[at]) || !read_number(text, at, second))
            return false;
        }
        if (number.digits > 2 || minute.digits > 2 || second.digits > 2) return false;
        parts.has_time = true;
        parts.hour = number.value;
        parts.minute = minute.value;
        parts.second = second.value;
      } else {
        if (parts.has_time) return false;  // the date comes first
        parts.numbers.push_back(number);
      }
    } else if (is_letter(c)) {
      const size_t start = at;
      while (at < text.size() && is_letter(text[at])) ++at;
      const std::string word = lower(text.substr(start, at - start));
      if (word == "am" || word == "pm") {
        // AM or PM needs a time before it and may come once. No blank is required: "2:07PM" reads
        // like "2:07 PM".
        if (!parts.has_time || parts.half_day != 0) return false;
        parts.half_day = word == "am" ? 1 : 2;
      } else {
        const int month = month_of(word);
        // Any other word must be a month, at most one, and placed before the time.
        if (month == 0 || parts.month_name != 0 || parts.has_time) return false;
        parts.month_name = month;
      }
    } else {
      return false;
    }
  }
  return true;
}

std::optional<double> date_from_text(std::string_view text) {
  Parts parts;
  if (!read_parts(text, parts)) return std::nullopt;
  if (parts.half_day != 0) {
    if (parts.hour < 1 || parts.hour > 12) return std::nullopt;
    // The remainder turns 12 into 0 before the half day is added: 12 AM gives 0, 12 PM gives 12
    // and 2 PM gives 14.
    parts.hour = parts.hour % 12 + (parts.half_day == 2 ? 12 : 0);
  }
  int32_t year = 1899, month = 12, day = 30;
  const std::vector<Number>& n = parts.numbers;
  if (parts.month_name != 0) {
    if (n.size() != 2) return std::nullopt;
    month = parts.month_name;
    // The place of the month name is not known here, only the order of the two numbers.
    // "5-Mar-2001" and "Mar 5, 2001" both leave {5, 2001}, so the year is the second;
    // "2001-Mar-05" has it first.
    const bool year_first = n[0].digits > 2;
    year = full_year(year_first ? n[0] : n[1]);
    day = (year_first ? n[1] : n[0]).value;
  } else if (n.size() == 3) {
    // "2001-3-5" is read as year, month, day; "03-05-01" as month, day, year, which gives 5 March
    // 2001.
    const bool year_first = n[0].digits > 2;
    year = full_year(year_first ? n[0] : n[2]);
    month = (year_first ? n[1] : n[0]).value;
    day = (year_first ? n[2] : n[1]).value;
  } else if (!n.empty() || !parts.has_time) {
    // Reached by a wrong count of numbers without a month name, such as "3/5", and by a text with
    // neither date nor time, such as an empty one.
    return std::nullopt;
  }
  return ole_date(year, month, day, parts.hour, parts.minute, parts.second);
}

}  // namespace

std::optional<double> to_date(const Variant& value) {
  switch (value.type()) {
    case VT_EMPTY:
      return 0.0;
    case VT_DATE:
      return value.real();
    case VT_I2:
    case VT_I4:
    case VT_UI1:
      return value.integer() >= kFirstDay && value.integer() < kDayAfterLast
                 ? std::optional<double>(value.integer())
                 : std::nullopt;
    case VT_R4:
    case VT_R8:
      // A NaN fails both comparisons and so gives no date.
      return value.real() >= kFirstDay && value.real() < kDayAfterLast
                 ? std::optional<double>(value.real())
                 : std::nullopt;
    case VT_BSTR:
      return date_from_text(value.text());
  }
  return std::nullopt;
}

}  // namespace platform
