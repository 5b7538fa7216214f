/*
 * Converts the small texts and numbers asciiout's views hand around: unit lists, style names,
 * index formats, step decimals, progress captions and array-channel names. The functions keep no
 * state, so callers may use them in any order. They work alone except that MaxZoneDecimals prints
 * a spacing and lets CountDecimals read the text, and ParseArraySpec leans on the character and
 * number helpers at the top. Input that does not fit is answered by an empty text, 0 or
 * ArraySpec::invalid, as the function's return type allows.
 */
#include "asciiout/view_helpers.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "asciiout/asciiout_texts.h"
#include "platform/formsrt/text_rules.h"
#include "platform/ui/cell_text.h"

namespace asciiout {

namespace {

using platform::formsrt::trim;

// The zones the decimals rule looks at.
constexpr size_t kZonesLookedAt = 100;

// Takes a negative char too, which std::isdigit would not accept without a cast.
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Characters of the bracket part of an array-channel name besides its
// brackets: blanks, "-", digits and the letters of "all".
bool is_index_character(char c) {
  return c == ' ' || c == '-' || is_digit(c) || c == 'a' || c == 'l' || c == 'A' || c == 'L';
}

// The number formed by the digits at the start of `text`; -1 without any,
// or when it does not fit an int.
int leading_number(std::string_view text) {
  // from_chars would accept a leading minus sign, so "-5" is turned away here and -1 can stand for
  // "no number" alone.
  if (text.empty() || !is_digit(text.front())) return -1;
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end != text.data() ? number : -1;
}

}  // namespace

std::string MakeUnitListText(const std::vector<std::string>& units) {
  std::string list;
  for (const std::string& unit : units) {
    if (unit.empty()) continue;
    // An entry is the whole unit with its line end, at a line's start.
    if (("\n" + list).find("\n" + unit + "\n") == std::string::npos) (list += unit) += '\n';
  }
  return list;
}

std::string GetStyleDisplayName(const std::string& style, bool canadian) {
  const std::string_view code = style.empty() ? texts::kStyleLas20 : std::string_view(style);
  if (code.find(texts::kLasMark) != std::string_view::npos) {
    std::string name(texts::kLasMark);
    // The 3.0 mark is looked for before the 2.0 mark, and a LAS code with neither gets the 1.2
    // name.
    if (code.find(texts::kLas30Mark) != std::string_view::npos) {
      name += texts::kLasVersion30Name;
    } else if (code.find(texts::kLas20Mark) != std::string_view::npos) {
      name += texts::kLasVersion20Name;
    } else {
      name += texts::kLasVersion12Name;
    }
    if (canadian) name += texts::kCanadianName;
    return name;
  }
  if (code == texts::kStyleTab) return std::string(texts::kTabName);
  if (code == texts::kStyleComma) return std::string(texts::kCommaName);
  if (code == texts::kStyleSpace) return std::string(texts::kSpaceName);
  return {};
}

std::string DigitsToIndexFormat(const std::string& digits) {
  if (digits.size() != 3) return {};
  return "F" + digits.substr(0, 2) + "." + digits.substr(2);
}

std::string IndexFormatToDigits(const std::string& format) {
  if (format.empty()) return {};
  const size_t point = format.find('.');
  // The max keeps `end` at 1 or more: a format that begins with its point would otherwise make
  // `end - 1` wrap around to a huge count.
  const size_t end = point == std::string::npos ? format.size() : std::max<size_t>(point, 1);
  // "F12.4" has its point at 3, so two characters from the second on give "12", and the last
  // character makes it "124".
  return format.substr(1, end - 1) + format.back();
}

int CountDecimals(const std::string& number) {
  std::string_view text = number;
  while (!text.empty() && text.back() == '0') text.remove_suffix(1);
  const size_t point = text.find('.');
  if (point == std::string_view::npos) return 0;
  const std::string_view decimals = text.substr(point + 1);
  // "2.000000" has been cut to "2." by now, which leaves nothing after the point and so gives 0;
  // "0.500000" has become "0.5" and gives 1.
  return decimals.empty() || decimals == "0" ? 0 : static_cast<int>(decimals.size());
}

int MaxZoneDecimals(const std::vector<StepZone>& zones) {
  int most = 0;
  for (size_t k = 0; k < zones.size() && k < kZonesLookedAt; ++k) {
    // The largest double takes 309 digits before the point in "%f", so 400 characters hold any
    // spacing uncut.
    char printed[400];
    std::snprintf(printed, sizeof printed, "%f", zones[k].spacing);
    most = std::max(most, CountDecimals(printed));
  }
  return most;
}

double RoundToDecimals(double value, int decimals) {
  // Scaled up by a power of ten rather than divided by its inverse: 1.25
  // scaled by 10 is exactly 12.5, while 1.3 / 0.1 falls just short of 13.
  const double scale = std::pow(10.0, decimals);
  const double half = value < 0 ? -0.5 : 0.5;
  // 1.25 to one decimal: 12.5 + 0.5 is 13, giving 1.3. For -1.25 the half is subtracted, giving
  // -1.3.
  return std::trunc(value * scale + half) / scale;
}

ArraySpec ParseArraySpec(const std::string& text, bool bracketsRequired, int& first, int& last) {
  first = -1;
  last = -1;
  const std::string_view name = trim(text);
  const size_t open = name.find('[');
  const size_t close = name.rfind(']');
  if (open == std::string_view::npos && close == std::string_view::npos) {
    return bracketsRequired ? ArraySpec::invalid : ArraySpec::plain;
  }
  if (open == std::string_view::npos || close == std::string_view::npos) return ArraySpec::invalid;
  // A last "]" that ends the name also proves that it stands after the first "[".
  if (close + 1 != name.size()) return ArraySpec::invalid;
  size_t run_end = open;
  while (run_end < name.size() &&
         (name[run_end] == '[' || name[run_end] == ']' || is_index_character(name[run_end]))) {
    ++run_end;
  }
  // A foreign character stops the run early: in "W[2x]" it ends after the 2, which is no "]", and
  // the name is refused.
  if (name[run_end - 1] != ']') return ArraySpec::invalid;

  size_t inner_end = open + 1;
  while (inner_end < name.size() && is_index_character(name[inner_end])) ++inner_end;
  const std::string_view inner = trim(name.substr(open + 1, inner_end - open - 1));
  if (inner.empty()) return ArraySpec::invalid;
  const char lead = inner.front();
  if (lead == 'a' || lead == 'l' || lead == 'A' || lead == 'L') return ArraySpec::all;

  // "2-5" gives first 2 here and last 5 from behind the dash. "-5" has no leading digit and "2-"
  // has nothing behind its dash, so both are refused through a -1.
  first = leading_number(inner);
  const size_t dash = inner.rfind('-');
  if (dash != std::string_view::npos) {
    if (dash + 1 < inner.size()) last = leading_number(trim(inner.substr(dash + 1)));
    return first == -1 || last == -1 ? ArraySpec::invalid : ArraySpec::elements;
  }
  // leading_number stops at the first other character, so without this test "2 3" would pass as 2.
  if (!std::all_of(inner.begin(), inner.end(), is_digit)) return ArraySpec::invalid;
  return first == -1 ? ArraySpec::invalid : ArraySpec::elements;
}

std::string StripArraySpec(const std::string& text) {
  if (text.find('[') == std::string::npos) return text;
  return text.substr(0, text.find_first_of("[]"));
}

std::vector<std::string> ListBoxOrder(std::vector<std::string> texts) {
  // The unsigned char parameter keeps letters above 127 from reaching std::tolower as negative
  // values, for which it is undefined.
  const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
  std::stable_sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [&](char x, char y) { return lower(x) < lower(y); });
  });
  return texts;
}

std::string ProgressText(const std::string& caption, long value) {
  std::string text = platform::ui::format_progress_caption(caption, value);
  if (!text.empty() && text.front() == '-') text.erase(0, 1);
  return text;
}

}  // namespace asciiout
