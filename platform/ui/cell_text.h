#pragma once
// The texts that date-time and progress cells show.

#include <ctime>
#include <string>

namespace platform::ui {

// A date-time cell's value: "YYYY-MM-DD HH:MM:SS", from calendar fields.
std::string date_time_value(const std::tm& when);

// The value shown as the locale's short date (date format "1") or time of
// day ("0"), as the C library's LC_TIME gives them (`%x`, `%X`). A value that
// is not a date-time is shown as it stands.
std::string format_date_time(const std::string& value, const std::string& date_format);

// A progress caption with the value put in: "%ld" or "%d" stands for the
// value (the first one only), "%%" for "%"; everything else, other "%"
// sequences too, is shown as written, so a caption is never used as a
// format of the C library.
std::string format_progress_caption(const std::string& caption, long value);

}  // namespace platform::ui
