/*
 * Turns the platform clock's time into date parts, a 31-character date text and the time elapsed
 * since a date. DGTET, IGTET and CGTET share elapsed_in_unit, which runs CGTDTE for its range
 * messages, ELAPSD for the seconds and UNUCVT for the factor; each then inverts the value for a
 * reciprocal unit and shapes its own result. Two things outlast a call: the default zone, set by
 * SETDTZ and read by CGTDTE and GETDTZ, and the routine that install_file_elapsed_time puts in
 * place for CGTFET.
 */
#include "wellio/foundation/dates.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/clock/clock.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/letter_case.h"
#include "wellio/foundation/number_text.h"
#include "wellio/foundation/padded_text.h"
#include "wellio/foundation/report_texts.h"
#include "wellio/foundation/signal.h"
#include "wellio/foundation/unit_codes.h"
#include "wellio/foundation/unit_conversion.h"

namespace wellio {
namespace {

namespace texts = report_texts;

constexpr int32_t kPartReplaced = 132290;     // "%C1 VALUE %I2 INVALID; %I3 USED"
constexpr int32_t kNegativeElapsed = 132403;  // stored only
constexpr int32_t kUndefinedLimit = 132387;
constexpr int32_t kTextTruncated = 330850;
constexpr int32_t kInvalidZone = 858691;
constexpr int32_t kNoFile = make_code(4, 159, 3);  // "FILE CURSOR UNPOSITIONED"
constexpr int32_t kDateTextLength = 31;
constexpr int32_t kLimitNameLength = 10;
constexpr int32_t kMaxLu = 32;

int32_t default_zone = 0;

double no_file_elapsed_time(const int32_t&, std::string_view, int32_t& status) {
  status = kNoFile;
  return 0.0;
}

// Never null: no_file_elapsed_time stands here until a routine is installed and comes back for
// nullptr, so CGTFET calls it without a test.
FileElapsedTime file_elapsed_time = no_file_elapsed_time;

// A warning or failure replaces the status; a success leaves it, so an
// earlier warning is not cleared by a later step that went well.
void keep(int32_t& status, int32_t step) {
  if (step != 0) status = step;
}

// Checks a date part: out of range it is signalled under the routine's
// name and replaced.
int32_t checked(int32_t value, int32_t low, int32_t high, int32_t replacement,
                std::string_view field, std::string_view routine, int32_t& status) {
  if (value >= low && value <= high) return value;
  keep(status, SIGNLCII(GETEDT(), kPartReplaced, routine, "CII ", field, value, replacement));
  return replacement;
}

// The first characters of the value's four-character left-justified text,
// zero-filled in front: `width` characters with `zeros` leading zeros below
// 10 (and one below 100 for a width of three and two zeros).
std::string digits(int32_t value, int32_t width, int32_t zeros, int32_t& status) {
  TextBuffer<4> text;
  int32_t converted = 0;
  ITOC(text.text_arg(), value, converted);
  keep(status, converted);
  // digits(5, 3, 1) gives "05 " and digits(45, 3, 2) gives "045": the leading zeros take places
  // from the width, and the rest is cut from the front of the number text.
  const int32_t lead = value < 10 ? zeros : value < 100 && zeros == 2 ? 1 : 0;
  return std::string(static_cast<std::size_t>(lead), '0') +
         std::string(text.view().substr(0, static_cast<std::size_t>(width - lead)));
}

// Seconds from the given local time to now, both without daylight-saving
// shift, in 64 bits.
int64_t seconds_since(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                      int32_t second) {
  std::tm given{};
  given.tm_sec = second;
  given.tm_min = minute;
  given.tm_hour = hour;
  given.tm_mday = day;
  // The subtraction is done in 64 bits because month - 1 would overflow for the lowest 32-bit
  // value.
  given.tm_mon = static_cast<int>(static_cast<int64_t>(month) - 1);
  given.tm_year = year;
  // Both times are read as standard time, so noon in January and noon in July lie whole days apart
  // even where July has daylight saving. A shift on one side would move the result by an hour.
  given.tm_isdst = 0;

  const platform::WallTime now = platform::current_clock().now();
  // Stands when the clock gives no local time; otherwise the local parts replace it, so that both
  // ends of the difference go through mktime alike.
  int64_t now_seconds = now.seconds;
  if (const auto local = platform::to_local_time(now)) {
    std::tm current{};
    current.tm_sec = local->second;
    current.tm_min = local->minute;
    current.tm_hour = local->hour;
    current.tm_mday = local->day;
    current.tm_mon = local->month - 1;
    current.tm_year = local->year - 1900;
    current.tm_isdst = 0;
    now_seconds = static_cast<int64_t>(std::mktime(&current));
  }
  return now_seconds - static_cast<int64_t>(std::mktime(&given));
}

int64_t elapsed(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                int32_t second, int32_t& status) {
  status = 0;
  const int64_t difference = seconds_since(year, month, day, hour, minute, second);
  if (difference >= 0) return difference;
  status = kNegativeElapsed;
  return 0;
}

// The common steps of DGTET, IGTET and CGTET: seconds since the date, and,
// unless the unit is the no-conversion unit, the value in the unit. False
// when the seconds or the conversion failed (the seconds are then in
// `value`, the failure in the status word).
bool elapsed_in_unit(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                     int32_t second, int32_t millisecond, std::string_view unit, double& value,
                     int32_t& status) {
  // ELAPSD does not read this text; CGTDTE is run for the messages it signals on parts out of
  // range. Its replacements do not reach the seconds: ELAPSD gets the parts as given, and mktime
  // carries them over, so month 13 counts as January of the next year.
  TextBuffer<kDateTextLength> date;
  CGTDTE(date.text_arg(), -1, year, month, day, hour, minute, second, millisecond, status);
  value = ELAPSD(date.view(), year, month, day, hour, minute, second, status);
  if (is_failure(status)) return false;
  if (equal_padded(unit, texts::kNoConversionUnit)) return true;
  double factor = 1.0;
  double offset = 0.0;
  // From here the status is UNUCVT's, and the callers look in it for kReciprocal after a true
  // answer. With a factor of 1/60 and no offset, 7200 seconds become 120.
  UNUCVT(unit, texts::kSecondsUnit, factor, offset, status);
  if (is_failure(status)) return false;
  value = value * factor + offset;
  return true;
}

// A result text shorter than a number text of 31 characters is signalled
// under the routine's name; the signal's answer (0 when it fits).
int32_t short_result(FixedText result, std::string_view routine) {
  if (result.length() >= kDateTextLength) return 0;
  return SIGNL0(GETEDT(), kTextTruncated, routine, " ");
}

// The value as a number text (DTOC) into the result, cut or blank-padded;
// the conversion's status replaces a success, and the truncation warning
// stands when nothing else was reported.
void put_number_text(FixedText result, double value, int32_t truncated, int32_t& status) {
  TextBuffer<kDateTextLength> number;
  int32_t written = 0;
  DTOC(number.text_arg(), value, written);
  result.assign(number.view());
  keep(status, written);
  if (status == 0) status = truncated;
}

}  // namespace

void LOCTIM(int32_t* record, const int32_t&) {
  const auto local = platform::current_clock().local_now();
  const platform::LocalTime t = local.value_or(platform::LocalTime{});
  const int32_t words[8] = {t.second, t.minute,      t.hour,        t.day,
                            t.month,  t.year - 1900, t.weekday + 1, 0};
  std::copy(words, words + 8, record);
}

int32_t ITIME(const int32_t&) {
  const int64_t seconds = platform::current_clock().now().seconds;
  // Going through unsigned keeps the low 32 bits: 2147483648 seconds come out as -2147483648, and
  // the count runs on from there.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(seconds)));
}

int32_t ELAPSI(std::string_view, const int32_t& year, const int32_t& month, const int32_t& day,
               const int32_t& hour, const int32_t& minute, const int32_t& second, int32_t& status) {
  const int64_t seconds = elapsed(year, month, day, hour, minute, second, status);
  return static_cast<int32_t>(std::min<int64_t>(seconds, std::numeric_limits<int32_t>::max()));
}

double ELAPSD(std::string_view, const int32_t& year, const int32_t& month, const int32_t& day,
              const int32_t& hour, const int32_t& minute, const int32_t& second, int32_t& status) {
  return static_cast<double>(elapsed(year, month, day, hour, minute, second, status));
}

void GETDT(const int32_t&, int32_t& year, int32_t& month, int32_t& day, int32_t& hour,
           int32_t& minute, int32_t& second, int32_t& millisecond, int32_t& status) {
  status = 0;
  int32_t now[8];
  LOCTIM(now, 0);
  const std::string_view routine = "GETDT";
  // LOCTIM's words run from the second up to the year, so the parts are taken from index 5 down to
  // 0. A second of 60 is outside the range and becomes 0 with a message.
  year = checked(now[5], 0, 255, 0, texts::kYearField, routine, status);
  month = checked(now[4], 1, 12, 1, texts::kMonthField, routine, status);
  day = checked(now[3], 0, 31, 1, texts::kDayField, routine, status);
  hour = checked(now[2], 0, 23, 0, texts::kHourField, routine, status);
  minute = checked(now[1], 0, 59, 0, texts::kMinuteField, routine, status);
  second = checked(now[0], 0, 59, 0, texts::kSecondField, routine, status);
  millisecond = 0;
}

void CGTDTE(FixedText text, const int32_t& zone, const int32_t& year, const int32_t& month,
            const int32_t& day, const int32_t& hour, const int32_t& minute, const int32_t& second,
            const int32_t& millisecond, int32_t& status) {
  status = 0;
  text.fill();
  const int32_t length = text.length();
  const std::string_view routine = "CGTDTE";
  // A short text is reported but still filled. Each length test below names the last position its
  // fields need, so in a text of 20 characters the zone word at 14 to 16 is the last field,
  // because the hour's group needs 22.
  if (length < kDateTextLength) keep(status, SIGNL0(GETEDT(), kTextTruncated, routine, " "));
  // Writes at a 1-based position.
  auto put = [&](int32_t position, std::string_view part) {
    text.sub(position - 1, static_cast<int32_t>(part.size())).assign(part);
  };

  // The day is checked whatever the length; month, year, hour, minute and second are checked
  // inside the length tests, so one that is left out gives no message.
  const int32_t d = checked(day, 0, 31, 1, texts::kDayField, routine, status);
  const std::string day_text = digits(d, 3, 1, status);
  if (length >= 3) put(1, day_text);
  if (length >= 6) {
    const int32_t m = checked(month, 1, 12, 1, texts::kMonthField, routine, status);
    put(4, texts::kMonthNames[m - 1]);
  }
  if (length >= 9) {
    const int32_t y = checked(year, 0, 255, 0, texts::kYearField, routine, status);
    // Year 99 takes the first century word and "99 ", year 105 the second and "05 ", year 205 the
    // third and "05 ".
    put(7, texts::kCenturyWords[y < 100 ? 0 : y < 200 ? 1 : 2]);
    const std::string year_text = digits(y % 100, 3, 1, status);
    if (length >= 12) put(10, year_text);
  }
  if (length >= 16) {
    // The default can itself be -1, which SETDTZ accepts; that, or any zone outside 0 to 2, puts
    // three blanks in the zone's place without a message.
    const int32_t z = zone == -1 ? default_zone : zone;
    put(13, "(");
    put(14, z >= 0 && z <= 2 ? texts::kZoneWords[z] : "   ");
  }
  if (length >= 22) {
    put(17, "), ");
    const int32_t h = checked(hour, 0, 23, 0, texts::kHourField, routine, status);
    put(20, digits(h, 2, 1, status));
    put(22, ":");
  }
  if (length >= 25) {
    const int32_t m = checked(minute, 0, 59, 0, texts::kMinuteField, routine, status);
    put(23, digits(m, 2, 1, status));
    put(25, ":");
  }
  if (length >= kDateTextLength) {
    const int32_t s = checked(second, 0, 59, 0, texts::kSecondField, routine, status);
    put(26, digits(s, 2, 1, status));
    put(28, ".");
    put(29, digits(millisecond, 3, 2, status));
  }
}

double DGTET(const int32_t&, const int32_t& year, const int32_t& month, const int32_t& day,
             const int32_t& hour, const int32_t& minute, const int32_t& second,
             const int32_t& millisecond, std::string_view unit, int32_t& status) {
  status = 0;
  double value = 0.0;
  if (!elapsed_in_unit(year, month, day, hour, minute, second, millisecond, unit, value, status)) {
    return value;
  }
  // A reciprocal unit needs the inverse of the converted value: 4 seconds with a factor of 1 give
  // 0.25. Zero stays zero, which avoids the division.
  if (value != 0.0 && status == unit_codes::kReciprocal) value = 1.0 / value;
  return value;
}

int32_t IGTET(const int32_t&, const int32_t& year, const int32_t& month, const int32_t& day,
              const int32_t& hour, const int32_t& minute, const int32_t& second,
              const int32_t& millisecond, std::string_view unit, int32_t& status) {
  status = 0;
  double value = 0.0;
  const bool converted =
      elapsed_in_unit(year, month, day, hour, minute, second, millisecond, unit, value, status);
  // Toward zero, held inside 32 bits.
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  // The clamp comes before the cast, because casting a real outside 32 bits to int32_t has no
  // defined result; 3e9 gives 2147483647. NaN would pass through the clamp, so it is taken out
  // first.
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  const int32_t whole =
      std::isnan(value) ? 0
                        : static_cast<int32_t>(std::clamp(std::trunc(value), kLowest, kHighest));
  // The value is already whole here, so the division gives 1 for 1, -1 for -1 and 0 for anything
  // larger in size: 4 seconds with a factor of 1 give 0, where DGTET gives 0.25.
  if (converted && whole != 0 && status == unit_codes::kReciprocal) return 1 / whole;
  return whole;
}

void CGTET(FixedText result, const int32_t&, const int32_t& year, const int32_t& month,
           const int32_t& day, const int32_t& hour, const int32_t& minute, const int32_t& second,
           const int32_t& millisecond, std::string_view unit, int32_t& status) {
  status = 0;
  // Held apart from the status, which elapsed_in_unit sets anew; put_number_text reports it when
  // the status is still 0.
  const int32_t truncated = short_result(result, "CGTET");
  double value = 0.0;
  if (!elapsed_in_unit(year, month, day, hour, minute, second, millisecond, unit, value, status)) {
    return;
  }
  if (value != 0.0 && status == unit_codes::kReciprocal) value = 1.0 / value;
  put_number_text(result, value, truncated, status);
}

void install_file_elapsed_time(FileElapsedTime routine) {
  file_elapsed_time = routine != nullptr ? routine : no_file_elapsed_time;
}

void CGTFET(FixedText result, const int32_t& context, std::string_view unit, int32_t& status) {
  status = 0;
  const int32_t truncated = short_result(result, "CGTFET");
  const double value = file_elapsed_time(context, unit, status);
  put_number_text(result, value, truncated, status);
}

void SETDTZ(const int32_t& zone, int32_t& status) {
  status = 0;
  if (zone >= -1 && zone <= 2) {
    default_zone = zone;
    return;
  }
  status = SIGNLII(GETEDT(), kInvalidZone, "SETDTZ", "II ", zone, default_zone);
}

int32_t GETDTZ(int32_t& status) {
  status = 0;
  return default_zone;
}

int32_t IGTLIM(std::string_view name, int32_t& status) {
  status = 0;
  // The upper-case copy makes the comparison blind to case: "maxlu" finds the limit as "MAXLU"
  // does. The message below carries the name as the caller gave it.
  TextBuffer<kLimitNameLength> upper;
  UPCASE(upper.text_arg(), name);
  if (equal_padded(upper.view(), texts::kMaxLuLimit)) return kMaxLu;
  status = SIGNLCC(GETEDT(), kUndefinedLimit, "IGTLIM", "CC ", name, "IGTLIM");
  return -1;
}

}  // namespace wellio
