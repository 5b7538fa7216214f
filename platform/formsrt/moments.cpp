/*
 * Writes a moment as text under a pattern, and reads a typed text back into a moment. For writing,
 * the pattern is cut into parts that are then rendered one after the other; the same parts tell
 * whether a pattern puts the day or the month first. For reading, the text is cut into items,
 * which the date reader and the time reader use up through a shared index. A reader moves that
 * index only on success, and the caller's moment is replaced only when the whole text has been
 * understood. Parts and items are views, so the pattern or text must outlive them.
 */
#include "platform/formsrt/moments.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/formsrt/text_rules.h"

namespace platform::formsrt {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
constexpr size_t kShortNameLength = 3;
constexpr std::string_view kAmPmField = "am/pm";
constexpr std::string_view kAm = "AM";
constexpr std::string_view kPm = "PM";
// A run of these makes one item, so the ", " in "March 5, 2024" separates just once.
constexpr std::string_view kDateSeparators = " /-.,";

// Years of one or two digits below this are of the 2000s, the others of the
// 1900s; three or four digits give the year itself, from 100 on.
constexpr int kCenturyWindow = 30;
// Applies to years written with three or four digits: "0029" is refused, while "29" means 2029.
constexpr int kFirstWrittenYear = 100;
constexpr size_t kMostYearDigits = 4;
constexpr size_t kMostDigits = 2;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// ---- Patterns ----

enum class Field {
  // Also stands for pattern letters in a run too short to be a field, such as a lone "y", "n" or
  // "s".
  literal,
  day,
  day2,
  month,
  month2,
  month_short,
  month_long,
  year2,
  year4,
  hour,
  hour2,
  minute,
  minute2,
  second2,
  am_pm
};

// The text is the piece of the pattern the part was cut from; literals and the AM/PM field are
// written from it.
struct PatternPart {
  Field field;
  std::string_view text;
};

bool is_hour(Field field) { return field == Field::hour || field == Field::hour2; }
bool is_month(Field field) {
  return field == Field::month || field == Field::month2 || field == Field::month_short || field == Field::month_long;
}

// How many times the letter at `at` repeats from there, either case.
size_t run_at(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && lower(text[end]) == lower(text[at])) ++end;
  return end - at;
}

// The pattern cut into fields and the literal characters between them.
std::vector<PatternPart> pattern_parts(std::string_view pattern) {
  std::vector<PatternPart> parts;
  // Tells the two meanings of "m" apart: one or two of them right after an hour field are minutes,
  // elsewhere the month.
  bool after_hour = false;
  size_t at = 0;
  while (at < pattern.size()) {
    Field field = Field::literal;
    size_t length = 1;
    const size_t run = run_at(pattern, at);
    // Must come before the switch, which would take the letters one by one and read the "m" in
    // "am/pm" as a month or minute.
    if (starts_with_nocase(pattern.substr(at), kAmPmField)) {
      field = Field::am_pm;
      length = kAmPmField.size();
    } else {
      switch (lower(pattern[at])) {
        case 'd':
          // A longer run is cut again from where this field ends: "ddd" gives day2 and then day,
          // so the 5th is written "055".
          field = run >= 2 ? Field::day2 : Field::day;
          length = std::min<size_t>(run, 2);
          break;
        case 'm':
          // Three or four letters name the month even after an hour; only shorter runs depend on
          // what came before.
          length = std::min<size_t>(run, 4);
          if (length == 4) {
            field = Field::month_long;
          } else if (length == 3) {
            field = Field::month_short;
          } else if (after_hour) {
            field = length == 2 ? Field::minute2 : Field::minute;
          } else {
            field = length == 2 ? Field::month2 : Field::month;
          }
          break;
        case 'y':
          if (run >= 4) {
            field = Field::year4;
            length = 4;
          } else if (run >= 2) {
            field = Field::year2;
            length = 2;
          }
          break;
        case 'h':
          field = run >= 2 ? Field::hour2 : Field::hour;
          length = std::min<size_t>(run, 2);
          break;
        case 'n':
        case 's':
          if (run >= 2) {
            field = lower(pattern[at]) == 'n' ? Field::minute2 : Field::second2;
            length = 2;
          }
          break;
        default:
          break;
      }
    }
    // Literals leave the flag alone, so the colon in "hh:mm" does not hide the hour. The minute
    // field then clears it, and in "hh:mm dd/mm" the second "mm" is the month.
    if (field != Field::literal) after_hour = is_hour(field);
    parts.push_back({field, pattern.substr(at, length)});
    at += length;
  }
  return parts;
}

// Pads with zeros to at least the width and never cuts: 7 at width 2 gives "07", 123 stays "123".
std::string digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// A month outside 1 to 12 gives empty text instead of an index outside the table.
std::string_view month_name(int month) {
  return month >= 1 && month <= 12 ? kMonthNames[static_cast<size_t>(month - 1)] : std::string_view();
}

// ---- Reading ----

struct Item {
  // The colon is a kind of its own because it marks a time, while the other separators stand
  // between date parts.
  enum Kind { number, word, colon, separator } kind;
  std::string_view text;
};

// The text as numbers, words, colons and runs of date separators; false
// when it holds any other character.
bool items_of(std::string_view text, std::vector<Item>& items) {
  size_t at = 0;
  while (at < text.size()) {
    const char c = text[at];
    // An item ends where the kind of character changes, so "3pm" becomes a number and a word
    // without a blank between. Colons are not gathered into runs: "::" makes two items, which no
    // time accepts.
    size_t end = at + 1;
    Item::Kind kind;
    if (is_digit(c)) {
      kind = Item::number;
      while (end < text.size() && is_digit(text[end])) ++end;
    } else if (is_letter(c)) {
      kind = Item::word;
      while (end < text.size() && is_letter(text[end])) ++end;
    } else if (c == ':') {
      kind = Item::colon;
    } else if (kDateSeparators.find(c) != std::string_view::npos) {
      kind = Item::separator;
      while (end < text.size() && kDateSeparators.find(text[end]) != std::string_view::npos) ++end;
    } else {
      return false;
    }
    items.push_back({kind, text.substr(at, end - at)});
    at = end;
  }
  return true;
}

// The value of a number item of at most `most` digits.
std::optional<int> number_of(const Item& item, size_t most) {
  // The limit counts digits, leading zeros too, so "007" is no day. It also keeps the sum below
  // from overflowing, as callers allow four digits at most.
  if (item.kind != Item::number || item.text.size() > most) return std::nullopt;
  int value = 0;
  for (char c : item.text) value = value * 10 + (c - '0');
  return value;
}

// 1 to 12 for a month's name in full or its first three letters, else 0.
int month_of_name(const Item& item) {
  if (item.kind != Item::word) return 0;
  for (size_t i = 0; i < kMonthNames.size(); ++i) {
    // Other shortenings do not match: "Sep" and "September" are found, "Sept" is not.
    if (equals_nocase(item.text, kMonthNames[i]) || equals_nocase(item.text, kMonthNames[i].substr(0, kShortNameLength)))
      return static_cast<int>(i) + 1;
  }
  return 0;
}

std::optional<int> year_of(const Item& item) {
  const std::optional<int> year = number_of(item, kMostYearDigits);
  if (!year) return std::nullopt;
  // The number of digits written decides, not the value: "29" gives 2029, "30" gives 1930.
  if (item.text.size() <= 2) return *year < kCenturyWindow ? 2000 + *year : 1900 + *year;
  if (*year < kFirstWrittenYear) return std::nullopt;
  return year;
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; set_date tests it first.
int days_in(int month, int year) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[static_cast<size_t>(month - 1)];
}

// Day, month (a number item, or the month a name gave) and year into the
// moment when they make a date.
bool set_date(const Item& day_item, const Item& month_item, int named_month, const Item& year_item, Moment& moment) {
  const std::optional<int> day = number_of(day_item, kMostDigits);
  const std::optional<int> month = named_month > 0 ? named_month : number_of(month_item, kMostDigits);
  const std::optional<int> year = year_of(year_item);
  // The order matters: the values are read only once known to be present, and days_in is asked
  // only for a valid month and year.
  if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1 || *day > days_in(*month, *year)) return false;
  // Written only after all tests have passed, so read_date can try a second order after a failed
  // first one.
  moment.year = *year;
  moment.month = *month;
  moment.day = *day;
  return true;
}

// Three date parts between separators from `at` on; `at` goes past them.
bool read_date(const std::vector<Item>& items, size_t& at, Moment& moment, DayOrder order) {
  // A date takes five items, three parts and two separators: "3 March 2024" is number, separator,
  // word, separator, number.
  if (items.size() < at + 5 || items[at + 1].kind != Item::separator || items[at + 3].kind != Item::separator)
    return false;
  const Item& first = items[at];
  const Item& second = items[at + 2];
  const Item& third = items[at + 4];
  const int first_name = month_of_name(first);
  const int second_name = month_of_name(second);
  // One name at most, and never last.
  if (month_of_name(third) > 0 || (first_name > 0 && second_name > 0)) return false;
  bool read = false;
  if (first_name > 0) {
    read = set_date(second, first, first_name, third, moment);
  } else if (second_name > 0) {
    // More than two digits in front can only be a year, so "2024 March 5" is read from the year
    // down to the day.
    read = first.text.size() > kMostDigits ? set_date(third, second, second_name, first, moment)
                                           : set_date(first, second, second_name, third, moment);
  } else if (first.text.size() > kMostDigits) {
    // As in "2024-03-05": year, month, day, whatever the order asked for.
    read = set_date(third, second, 0, first, moment);
  } else {
    const bool day_first = order == DayOrder::day_first;
    // The order asked for is tried first, then the other. Under day_first "05/04/2024" is 5 April,
    // but "03/25/2024" fails with month 25 and is then read as 25 March.
    read = set_date(day_first ? first : second, day_first ? second : first, 0, third, moment) ||
           set_date(day_first ? second : first, day_first ? first : second, 0, third, moment);
  }
  // Left alone on failure, so that read_moment can try a time from the same item.
  if (read) at += 5;
  return read;
}

// "h:m", "h:m:s", either with AM or PM after it, or an hour with AM or PM,
// from `at` on; `at` goes past it.
bool read_time(const std::vector<Item>& items, size_t& at, Moment& moment) {
  size_t next = at;
  // Steps past the item even when it is no number. That does no harm, because `next` is local and
  // handed back only on success.
  auto number = [&]() -> std::optional<int> {
    if (next >= items.size()) return std::nullopt;
    return number_of(items[next++], kMostDigits);
  };
  auto colon = [&]() {
    const bool found = next < items.size() && items[next].kind == Item::colon;
    if (found) ++next;
    return found;
  };
  const std::optional<int> hour = number();
  if (!hour) return false;
  // Zero stands for a part that was not written; an empty value means a colon without a proper
  // number after it, which is refused below.
  std::optional<int> minute = 0;
  std::optional<int> second = 0;
  const bool minutes = colon();
  if (minutes) {
    minute = number();
    if (colon()) second = number();
  }
  // Blanks are passed over only when a word follows. Any other separator stays unread, and
  // read_moment then refuses the text.
  if (next + 1 < items.size() && items[next].kind == Item::separator &&
      items[next].text.find_first_not_of(' ') == std::string_view::npos && items[next + 1].kind == Item::word) {
    ++next;
  }
  int clock_hour = *hour;
  const bool am = next < items.size() && equals_nocase(items[next].text, kAm);
  const bool pm = next < items.size() && equals_nocase(items[next].text, kPm);
  if (am || pm) {
    ++next;
    if (clock_hour < 1 || clock_hour > 12) return false;
    // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12, 3 PM is
    // 15.
    clock_hour = clock_hour % 12 + (pm ? 12 : 0);
  } else if (!minutes) {
    // A bare number is no time; it needs minutes or AM/PM.
    return false;
  }
  if (!minute || !second || clock_hour > 23 || *minute > 59 || *second > 59) return false;
  moment.hour = clock_hour;
  moment.minute = *minute;
  moment.second = *second;
  at = next;
  return true;
}

}  // namespace

std::string format_moment(const Moment& moment, std::string_view pattern) {
  const std::vector<PatternPart> parts = pattern_parts(pattern);
  // Looked for in all parts beforehand, since the AM/PM field usually stands after the hour it
  // changes.
  const bool twelve_hours =
      std::any_of(parts.begin(), parts.end(), [](const PatternPart& part) { return part.field == Field::am_pm; });
  // On the twelve-hour clock 0 and 12 are both written 12, and 13 becomes 1.
  const int hour = twelve_hours ? (moment.hour % 12 == 0 ? 12 : moment.hour % 12) : moment.hour;
  std::string text;
  for (const PatternPart& part : parts) {
    switch (part.field) {
      case Field::literal:
        text += part.text;
        break;
      case Field::day:
        text += std::to_string(moment.day);
        break;
      case Field::day2:
        text += digits(moment.day, 2);
        break;
      case Field::month:
        text += std::to_string(moment.month);
        break;
      case Field::month2:
        text += digits(moment.month, 2);
        break;
      case Field::month_short:
        text += month_name(moment.month).substr(0, kShortNameLength);
        break;
      case Field::month_long:
        text += month_name(moment.month);
        break;
      case Field::year2:
        text += digits(moment.year % 100, 2);
        break;
      case Field::year4:
        text += digits(moment.year, 4);
        break;
      case Field::hour:
        text += std::to_string(hour);
        break;
      case Field::hour2:
        text += digits(hour, 2);
        break;
      case Field::minute:
        text += std::to_string(moment.minute);
        break;
      case Field::minute2:
        text += digits(moment.minute, 2);
        break;
      case Field::second2:
        text += digits(moment.second, 2);
        break;
      case Field::am_pm:
        // "AM" or "PM" as the pattern writes its letters: "am/pm" gives "pm".
        text += moment.hour < 12 ? part.text.substr(0, 2) : part.text.substr(3, 2);
        break;
    }
  }
  return text;
}

MomentKind read_moment(std::string_view text, Moment& moment, DayOrder order) {
  std::vector<Item> items;
  if (!items_of(trim(text), items) || items.empty()) return MomentKind::none;
  // Filled in place of the caller's moment, which therefore stays untouched when the text turns
  // out to be unreadable halfway.
  Moment read;
  size_t at = 0;
  MomentKind kind = MomentKind::none;
  if (read_date(items, at, read, order)) {
    if (at == items.size()) {
      // Once a date has been read, the rest must be nothing, or blanks and a time. "5/4/2024,
      // 15:00" gives none because of the comma.
      kind = MomentKind::date;
    } else if (items[at].kind == Item::separator && items[at].text.find_first_not_of(' ') == std::string_view::npos) {
      ++at;
      if (read_time(items, at, read) && at == items.size()) kind = MomentKind::date_and_time;
    }
  } else if (read_time(items, at, read) && at == items.size()) {
    kind = MomentKind::time;
  }
  // Replaces the whole moment, so a time alone does not keep the date the caller had in it.
  if (kind != MomentKind::none) moment = read;
  return kind;
}

DayOrder day_order_of(std::string_view pattern) {
  // The first day or month field decides. Minutes written "mm" do not count: "hh:mm dd/mm" is day
  // first, "yyyy-mm-dd" month first.
  for (const PatternPart& part : pattern_parts(pattern)) {
    if (part.field == Field::day || part.field == Field::day2) return DayOrder::day_first;
    if (is_month(part.field)) return DayOrder::month_first;
  }
  // A pattern with neither a day nor a month counts as day first.
  return DayOrder::day_first;
}

}  // namespace platform::formsrt
