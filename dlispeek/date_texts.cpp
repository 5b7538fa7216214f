/*
 * Formats times as listing texts and reads typed date and time words back into local times.
 * Reading starts from the clock's current local time: ParseDateTime cuts the text into one or two
 * words, read_date and read_time overwrite the fields their word names, and mktime turns the
 * outcome into seconds. Either reader refuses a word by returning false, which ParseDateTime
 * passes on as 0.
 */
#include "dlispeek/date_texts.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "dlispeek/dlispeek_texts.h"
#include "platform/clock/clock.h"

namespace {

// Lies outside tm_mon's range of 0 to 11, so it cannot be taken for a month.
constexpr int32_t kNoMonth = 13;
// Tied to the %48s widths and the 49-byte buffers in ParseDateTime; change them together.
constexpr size_t kLongestParsedText = 48;

// toupper is undefined for negative values other than EOF, which a plain char may hold; hence the
// cast.
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// One number of at most `digits` digits with nothing after it (a format
// "%<digits>d%c" that reads exactly one item).
std::optional<int> lone_number(const std::string& text, int digits) {
  const std::string format = "%" + std::to_string(digits) + "d%c";
  int value = 0;
  char after = 0;
  // A character left after the number makes the count 2, and an empty text gives EOF. With two
  // digits, "123" reads as 12 with "3" left over and is refused.
  if (std::sscanf(text.c_str(), format.c_str(), &value, &after) != 1) return std::nullopt;
  return value;
}

// A word split at its first two `separator`s; absent parts stay empty.
struct Parts {
  std::optional<std::string> first, second, third;
};

Parts split_twice(const std::string& word, char separator) {
  Parts parts;
  const size_t one = word.find(separator);
  if (one == std::string::npos) return parts;
  parts.first = word.substr(0, one);
  const size_t two = word.find(separator, one + 1);
  if (two == std::string::npos) {
    parts.second = word.substr(one + 1);
    return parts;
  }
  parts.second = word.substr(one + 1, two - one - 1);
  // Whatever follows the second separator stays in one piece: "1-Mar-99-7" leaves "99-7", which
  // lone_number then refuses.
  parts.third = word.substr(two + 1);
  return parts;
}

bool read_date(const std::string& word, struct tm& local) {
  std::optional<std::string> day = word, month, year;
  if (word.find('-') != std::string::npos) {
    const Parts parts = split_twice(word, '-');
    day = parts.first;
    month = parts.second;
    year = parts.third;
  }
  // A digit at the start of the second part means month-year: "Mar-1999" moves its parts up one
  // place and leaves the day as it was. "5-3-1999" comes here too and fails, as "5" is no month
  // name.
  if (month && !month->empty() && std::isdigit(static_cast<unsigned char>((*month)[0]))) {
    year = month;
    month = day;
    day.reset();
  } else if (!day->empty() && std::isalpha(static_cast<unsigned char>((*day)[0]))) {
    month = day;
    day.reset();
  }
  if (day) {
    const auto value = lone_number(*day, 2);
    if (!value) return false;
    local.tm_mday = *value;
  }
  if (month) {
    const int32_t value = MonthFromName(month->c_str());
    if (value == kNoMonth) return false;
    local.tm_mon = value;
  }
  if (year) {
    auto value = lone_number(*year, 4);
    // Past this check the year is 0 to 99 or from 1970 on; 69 then becomes 2069 and 70 becomes
    // 1970.
    if (!value || (*value >= 100 && *value < 1970)) return false;
    if (*value < 70) {
      *value += 2000;
    } else if (*value < 100) {
      *value += 1900;
    }
    local.tm_year = *value - 1900;
  }
  return true;
}

bool read_time(const std::string& word, struct tm& local) {
  std::optional<std::string> hour, minute = word, second;
  if (word.find(':') != std::string::npos) {
    const Parts parts = split_twice(word, ':');
    hour = parts.first;
    minute = parts.second;
    second = parts.third;
  }
  // Without a fraction find gives npos and substr keeps the whole text; "30.75" becomes "30".
  if (second) second = second->substr(0, second->find('.'));
  local.tm_sec = 0;
  int* fields[] = {&local.tm_hour, &local.tm_min, &local.tm_sec};
  const std::optional<std::string>* parts[] = {&hour, &minute, &second};
  for (int i = 0; i < 3; ++i) {
    if (!*parts[i]) continue;
    const auto value = lone_number(**parts[i], 2);
    if (!value) return false;
    *fields[i] = *value;
  }
  return true;
}

}  // namespace

const char* FormatDateTime(time_t time, int32_t flags) {
  thread_local char text[64];
  struct tm local;
  if (localtime_r(&time, &local) == nullptr) {
    text[0] = '\0';
    return text;
  }
  const char* month = dlispeek_texts::kMonthNames[local.tm_mon];
  const int year = local.tm_year + 1900;
  const bool seconds = (flags & kDateTimeWithSeconds) != 0;
  if ((flags & kDateTimeTwoDigitYear) != 0) {
    std::snprintf(text, sizeof text, seconds ? "%2d-%s-%02d %2d:%02d:%02d" : "%2d-%s-%02d %2d:%02d",
                  local.tm_mday, month, year % 100, local.tm_hour, local.tm_min, local.tm_sec);
  } else {
    std::snprintf(text, sizeof text, seconds ? "%2d-%s-%d %2d:%02d:%02d" : "%2d-%s-%d %2d:%02d",
                  local.tm_mday, month, year, local.tm_hour, local.tm_min, local.tm_sec);
  }
  return text;
}

const char* FormatElapsed(int64_t seconds) {
  thread_local char text[16];
  // Negating as unsigned keeps the lowest int64_t value from overflowing.
  const uint64_t magnitude = seconds < 0 ? 0 - static_cast<uint64_t>(seconds) : seconds;
  const uint64_t hours = magnitude / 3600;
  // Tested before the casts to int, so the hours fit both the cast and the buffer.
  if (hours > 999) {
    std::snprintf(text, sizeof text, "999:99");
    return text;
  }
  const uint64_t minutes = magnitude % 3600 / 60 + (magnitude % 60 >= 30 ? 1 : 0);
  std::snprintf(text, sizeof text, "%3.3d:%.2d", static_cast<int>(hours),
                static_cast<int>(minutes));
  return text;
}

time_t ParseDateTime(const char* text) {
  if (text == nullptr || std::strlen(text) > kLongestParsedText) return 0;
  char first[kLongestParsedText + 1] = {};
  char second[kLongestParsedText + 1] = {};
  char further = 0;
  // The count tells the forms apart: EOF for a blank text, 1 or 2 for the words, 3 when anything,
  // even a trailing blank, follows the second word.
  const int items = std::sscanf(text, "%48s%48s%c", first, second, &further);
  const time_t now = static_cast<time_t>(platform::current_clock().now().seconds);
  if (items <= 0) return now;
  if (items == 3) return 0;
  struct tm local;
  if (localtime_r(&now, &local) == nullptr) return 0;
  const std::string one = first, two = second;
  if (items == 2) {
    // Two words need a "-" in the first or a ":" in the second: "5 14:07" passes with 5 as the
    // day, "5 14" does not.
    if (one.find('-') == std::string::npos && two.find(':') == std::string::npos) return 0;
    if (!read_date(one, local) || !read_time(two, local)) return 0;
  } else if (one.find('-') != std::string::npos) {
    if (!read_date(one, local)) return 0;
  } else if (!read_time(one, local)) {
    return 0;
  }
  // The flag copied from the current time may be wrong for the date read; -1 lets mktime work out
  // daylight saving for that date.
  local.tm_isdst = -1;
  const time_t result = std::mktime(&local);
  return result < 1 ? 0 : result;
}

int32_t MonthFromName(const char* text) {
  if (text == nullptr || text[0] == '\0') return kNoMonth;
  const char a = upper(text[0]);
  const char b = upper(text[1]);
  // The third letter is read only when there is a second, so a one-letter text is not read past
  // its end.
  const char c = b != '\0' ? upper(text[2]) : '\0';
  switch (a) {
    case 'J':
      if (b == 'A') return 0;
      if (b == 'U' && c == 'N') return 5;
      if (b == 'U' && c == 'L') return 6;
      return kNoMonth;
    case 'F':
      // One letter is enough here, as for S, O, N and D, while "M" or "Ju" fits several months and
      // gives 13.
      return 1;
    case 'M':
      if (b == 'A' && c == 'R') return 2;
      if (b == 'A' && c == 'Y') return 4;
      return kNoMonth;
    case 'A':
      if (b == 'P') return 3;
      if (b == 'U') return 7;
      return kNoMonth;
    case 'S':
      return 8;
    case 'O':
      return 9;
    case 'N':
      return 10;
    case 'D':
      return 11;
    default:
      return kNoMonth;
  }
}
