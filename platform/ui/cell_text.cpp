/*
 * Writes and reads the text of date-time cells and fills in progress captions. The value built
 * from calendar fields has the form that the formatter parses back before it applies the locale.
 */
#include "platform/ui/cell_text.h"

#include <cstdio>

namespace platform::ui {

std::string date_time_value(const std::tm& when) {
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", when.tm_year + 1900,
                when.tm_mon + 1, when.tm_mday, when.tm_hour, when.tm_min, when.tm_sec);
  return text;
}

std::string format_date_time(const std::string& value, const std::string& date_format) {
  std::tm when{};
  int consumed = 0;
  // %n stores how many characters were read and does not count towards the 6, so a value with one
  // extra letter, 19 read out of 20, is returned unchanged. Until these checks pass, year and
  // month are held as written, not in std::tm form.
  if (std::sscanf(value.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &when.tm_year, &when.tm_mon,
                  &when.tm_mday, &when.tm_hour, &when.tm_min, &when.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(value.size()) || when.tm_mon < 1 || when.tm_mon > 12 ||
      when.tm_mday < 1 || when.tm_mday > 31 || when.tm_hour > 23 || when.tm_min > 59 ||
      when.tm_sec > 60) {
    return value;
  }
  when.tm_year -= 1900;
  when.tm_mon -= 1;
  char text[64];
  std::size_t length = std::strftime(text, sizeof text, date_format == "0" ? "%X" : "%x", &when);
  return std::string(text, length);
}

std::string format_progress_caption(const std::string& caption, long value) {
  std::string text;
  bool value_placed = false;
  // With value 5, "%ld of %d%%" becomes "5 of %d%": the second %d finds value_placed true, so its
  // % is copied and the d follows as plain text. Each i += leaves the last character of the
  // sequence to the loop's own ++i.
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '%') {
      text += caption[i];
    } else if (caption.compare(i, 2, "%%") == 0) {
      text += '%';
      i += 1;
    } else if (!value_placed && caption.compare(i, 3, "%ld") == 0) {
      text += std::to_string(value);
      value_placed = true;
      i += 2;
    } else if (!value_placed && caption.compare(i, 2, "%d") == 0) {
      text += std::to_string(value);
      value_placed = true;
      i += 1;
    } else {
      text += '%';
    }
  }
  return text;
}

}  // namespace platform::ui
