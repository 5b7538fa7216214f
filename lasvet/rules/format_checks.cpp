/*
 * Judges format texts by themselves, and data values against them. isLegalFormat handles braces
 * and the array form and leaves the rest to isLegalBaseFormat, which picks a test by the first
 * letter. matchesFormat picks an item test in the same way and runs it on the items of the value.
 * How a value splits into items depends on the run state's dlmChar, so that has to be set before
 * values are matched; the legality tests read no run state. Matching does not test first whether
 * the format is legal.
 */
#include "lasvet/rules/format_checks.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/token_tests.h"
#include "platform/formsrt/moments.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::contains_nocase;
using platform::formsrt::IsNumeric;
using platform::formsrt::MomentKind;
using platform::formsrt::trim;

// A format's rest is looked at up to this many characters.
constexpr size_t kLongestRest = 100;
// Two significant digits, so a pattern that shows only one is found out: "0.00E+00" gives
// 1.20E+01, which reads back as 12, while "0E+00" gives 1E+01, which reads back as 10.
constexpr double kSampleNumber = 12;

// Changes ASCII letters only, whatever the locale, so the degree sign's byte passes through
// unchanged.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool holdsExponent(std::string_view text) { return contains_nocase(text, "E"); }

int16_t legalUnless(bool illegal) { return illegal ? kIllegal : kLegal; }
int16_t fitsWhen(bool fits) { return fits ? kFits : 0; }

// Stricter than reading a number: signs, blanks, points and the empty text all fail.
bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The whole number a text's leading number rounds to (half to the even
// neighbour); none beyond a double.
std::optional<double> wholeValue(std::string_view text) {
  const std::optional<double> value = platform::formsrt::Val(text);
  if (!value) return std::nullopt;
  return std::nearbyint(*value);
}

bool equalsLength(std::string_view text, size_t length) {
  const std::optional<double> value = wholeValue(text);
  return value && *value == static_cast<double>(length);
}

bool isPositive(std::string_view text) {
  const std::optional<double> value = wholeValue(text);
  return value && *value > 0;
}

// Fw.d: a point between two runs of digits, w greater than d.
bool isLegalFixedRest(std::string_view rest) {
  // The point must have a character on both sides, so "10.", ".4" and "10" have none that counts;
  // without one only the bare letter F is legal.
  const bool innerPoint = rest.size() >= 3 && rest.substr(1, rest.size() - 2).find('.') != std::string_view::npos;
  if (!innerPoint) return rest.empty();
  const size_t point = rest.find('.');
  const std::string_view width = rest.substr(0, point);
  // A second point ends up in the decimals, where isDigits refuses it: "1.2.3" gives "2.3".
  const std::string_view decimals = rest.substr(point + 1);
  if (!isDigits(width) || !isDigits(decimals)) return false;
  const std::optional<double> w = wholeValue(width);
  const std::optional<double> d = wholeValue(decimals);
  // F10.4 passes; F4.4 does not, as the point needs a place within the width too.
  return w && d && *w > *d;
}

// Iw and Sw: w digits with a value above 0.
bool isLegalWidthRest(std::string_view rest) {
  if (rest.empty()) return true;
  return rest.find('.') == std::string_view::npos && isDigits(rest) && isPositive(rest);
}

bool isLegalExponentRest(std::string_view rest) {
  if (rest.size() < 2 || rest.find('+') == std::string_view::npos || !holdsExponent(rest) ||
      !platform::formsrt::is_number_pattern(rest)) {
    return false;
  }
  const std::optional<double> shown = platform::formsrt::Val(platform::formsrt::Format(kSampleNumber, rest));
  return shown && *shown == kSampleNumber;
}

// A date and time pattern shows the sample moment as a date or a time.
bool isLegalMomentPattern(std::string_view pattern) {
  platform::formsrt::Moment sample;
  (void)platform::formsrt::read_moment(texts::kSampleMoment, sample);
  platform::formsrt::Moment shown;
  // Only some date or time has to come back, not the sample itself: "DD/MM/YYYY" drops the time of
  // day and still passes.
  return platform::formsrt::read_moment(platform::formsrt::format_moment(sample, pattern), shown) != MomentKind::none;
}

bool startsAMomentPattern(char c) {
  const char letter = upper(c);
  return letter == 'D' || letter == 'M' || letter == 'Y' || letter == 'H';
}

// The value read as a moment in the order of the pattern's day and month,
// shown through the pattern as itself.
bool fitsMomentPattern(std::string_view value, std::string_view pattern) {
  platform::formsrt::Moment moment;
  // The pattern settles which number is the day when a value such as 03/04/2001 could be read
  // either way.
  if (platform::formsrt::read_moment(value, moment, platform::formsrt::day_order_of(pattern)) == MomentKind::none)
    return false;
  // Blanks around the value separate it from its neighbours on a data
  // line; they are no part of what the pattern shows.
  return platform::formsrt::equals_nocase(platform::formsrt::format_moment(moment, pattern), trim(value));
}

// Looks only for the presence of the three marks, not at their order or the numbers between them.
bool holdsAngleMarks(std::string_view item) {
  return item.find(texts::kDegreeSign) != std::string_view::npos &&
         item.find(texts::kSecondMark) != std::string_view::npos &&
         item.find(texts::kMinuteMark) != std::string_view::npos;
}

// The items of a value: split at dlmChar unless the format is a string's.
std::vector<std::string> valueItems(std::string_view value, char letter) {
  const std::string& delimiter = runState().dlmChar;
  if (letter == 'S' || delimiter.empty() || !contains_nocase(value, delimiter)) return {std::string(value)};
  // Blanks may pad a column, so they stay with the item they precede and count in its length: "
  // 12   34" gives two items of length 5, and both fit I5.
  if (delimiter == " ") {
    std::vector<std::string> items;
    splitBeforeBlanks(value, items);
    return items;
  }
  return splitAtEvery(value, delimiter);
}

}  // namespace

int16_t isLegalBaseFormat(std::string_view format) {
  const std::string_view text = trim(format);
  if (text.empty()) return kLegal;
  const std::string_view rest = text.substr(1);
  // A text with no letter of its own here is tried as a date and time pattern, which must survive
  // the sample moment.
  switch (upper(text.front())) {
    case 'F':
      return legalUnless(!isLegalFixedRest(rest));
    case 'I':
    case 'S':
      return legalUnless(!isLegalWidthRest(rest));
    case 'E':
      return legalUnless(!isLegalExponentRest(rest));
    case texts::kDegreeSign:
      return legalUnless(text != texts::kDegreeFormat);
    default:
      return legalUnless(!isLegalMomentPattern(text));
  }
}

int16_t isLegalFormat(std::string_view format) {
  if (format.empty()) return kLegal;
  if (format.find(' ') != std::string_view::npos) {
    // Blanks only at its ends make no pattern of blanks.
    if (trim(format).find(' ') == std::string_view::npos) return kIllegal;
    // With an inner blank the first character alone decides: "DD MMM YYYY" is legal, "F10 .4" is
    // not.
    return legalUnless(!startsAMomentPattern(format.front()));
  }
  std::string_view text = format;
  if (text.size() > 1 && text.front() == '{') text.remove_prefix(1);
  if (text.size() > 1 && text.back() == '}') text.remove_suffix(1);
  text = trim(text);
  if (text.empty() || upper(text.front()) != texts::kArrayFormatMark) return isLegalBaseFormat(text);
  if (text.size() == 1) return kLegal;
  // The element format runs from after the "A" to the first ";".
  const size_t firstPart = text.find(texts::kFormatPartSeparator);
  // In "AF10.4;0.5" the first ";" is at 6, so the element is the 5 characters "F10.4". Without a
  // ";" the search gives npos and std::min takes the text's end instead. A ";" right after the
  // mark means no element is named, which is legal.
  const bool elementLegal =
      firstPart == 1 || isLegalBaseFormat(text.substr(1, std::min(firstPart, text.size()) - 1)) == kLegal;
  const std::vector<std::string> parts = splitAtEvery(text, texts::kFormatPartSeparator);
  // Starts at 1 because part 0 holds the mark and the element, already judged above.
  for (size_t part = 1; part < parts.size(); ++part) {
    if (parts[part].empty()) return kIllegal;
  }
  return legalUnless(!elementLegal);
}

int16_t matchesFloatFormat(std::string_view item, std::string_view rest) {
  if (!IsNumeric(item) || holdsExponent(item)) return 0;
  if (rest.empty()) return kFits;
  const size_t itemPoint = item.find('.');
  const size_t point = rest.find('.');
  if (itemPoint == std::string_view::npos || point == std::string_view::npos || point == 0 || point + 1 == rest.size())
    return 0;
  // For F10.4 the item " 1234.5678" has length 10 and its point at 5, leaving 10 - 5 - 1 = 4
  // decimals, so it fits.
  return fitsWhen(equalsLength(rest.substr(0, point), item.size()) &&
                  equalsLength(rest.substr(point + 1), item.size() - itemPoint - 1));
}

int16_t matchesIntegerFormat(std::string_view item, std::string_view rest) {
  // The order matters: CDbl is reached only for an item that IsNumeric has accepted.
  if (!IsNumeric(item) || platform::formsrt::CDbl(item) < 0 || holdsExponent(item) ||
      item.find('.') != std::string_view::npos) {
    return 0;
  }
  return fitsWhen(rest.empty() || (isPositive(rest) && equalsLength(rest, item.size())));
}

int16_t matchesStringFormat(std::string_view item, std::string_view rest) {
  // A blank item fits whatever its length, so a missing text need not fill the width.
  return fitsWhen(trim(item).empty() || rest.empty() || equalsLength(rest, item.size()));
}

int16_t matchesExponentFormat(std::string_view item, std::string_view /*rest*/) {
  return fitsWhen(holdsExponent(item) && IsNumeric(item));
}

int16_t matchesFormat(std::string_view value, std::string_view format) {
  return orFailure<int16_t>(kFormatError, [&]() -> int16_t {
    if (trim(value).empty()) return kFits;
    // An empty format is matched as a bare F: any number without an exponent.
    const char letter = format.empty() ? 'F' : upper(format.front());
    const std::string_view rest = format.empty() ? format : format.substr(1, kLongestRest);
    auto everyItem = [&](auto fits) -> int16_t {
      for (const std::string& item : valueItems(value, letter)) {
        // The item tests answer 0 for a misfit, but 0 from matchesFormat means an error, so it is
        // turned into kDoesNotFit here.
        if (fits(item, rest) != kFits) return kDoesNotFit;
      }
      return kFits;
    };
    switch (letter) {
      case 'F':
        return everyItem(matchesFloatFormat);
      case 'I':
        return everyItem(matchesIntegerFormat);
      case 'S':
        return everyItem(matchesStringFormat);
      case 'E':
        return everyItem(matchesExponentFormat);
      case 'D':
      case 'M':
      case 'Y':
      case 'H':
        // Takes the whole value, since a date and time may itself contain the delimiter, such as a
        // blank.
        return fitsMomentPattern(value, format) ? kFits : kDoesNotFit;
      case texts::kDegreeSign:
        return everyItem([](std::string_view item, std::string_view) { return fitsWhen(holdsAngleMarks(item)); });
      // Braces and leading blanks are not removed here, so a format that starts with one ends in
      // this case, as does an array format.
      default:
        return kDoesNotFit;
    }
  });
}

}  // namespace lasvet
