#include "asciicore/odf_lines.h"

#include <algorithm>
#include <optional>

#include "asciicore/asciicore_texts.h"
#include "asciicore/text_rules.h"
#include "asciicore/unit_table.h"

namespace asciicore {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

struct Words {
  std::string_view first;  // up to the first blank (all of it without one)
  std::string_view rest;   // after that blank, leading blanks removed
};

Words split_first_word(std::string_view text) {
  const size_t blank = text.find_first_of(kBlanks);
  if (blank == std::string_view::npos) return {text, {}};
  return {text.substr(0, blank), trim_left(text.substr(blank))};
}

// "A or B or C ...": up to ten DLIS names into the record's OtherName, the
// line's name moving to Name; the text after the list. A name followed by
// more text is upper-cased when `upper_when_followed`; names past the tenth
// are read past when `read_past_tenth`, else the list ends at the tenth.
// Without a name nothing changes.
template <class Record>
std::string_view read_from_names(std::string_view text, Record& record, bool upper_when_followed,
                                 bool read_past_tenth) {
  std::array<std::string, kOtherNameCount> names;
  int count = 0;
  for (;;) {
    const Words words = split_first_word(text);
    if (words.first.empty()) break;
    if (count < kOtherNameCount) {
      names[count++] = upper_when_followed && !words.rest.empty() ? upper_ascii(words.first)
                                                                  : std::string(words.first);
    }
    text = words.rest;
    if (!starts_with_upper(text, kOrKeyword)) break;
    if (count == kOtherNameCount && !read_past_tenth) break;
    text = trim_left(text.substr(kOrKeyword.size()));
  }
  if (count > 0) {
    if (record.Name.empty()) record.Name = record.OtherName[0];  // a second list keeps it
    record.OtherName = names;
  }
  return text;
}

// Where a curve line's bracket check ends: at "//" or " from", whichever
// comes first (npos when neither is there).
size_t bracket_check_end(std::string_view line) {
  return std::min(line.find(kDescriptionMark), line.find(kFromMark));
}

// The bracket check of a curve line, and the line with the blanks before
// its "]" removed when it has a pair of brackets.
std::string checked_brackets(std::string_view given, ErrorTally& errors) {
  std::string line(given);
  const size_t end = bracket_check_end(line);
  const size_t open = line.find('[');
  const size_t close = line.find(']');
  const bool has_open = open < end;
  const bool has_close = close < end;
  if (has_open != has_close || (has_open && close < open)) {
    errors.add(kMismatchedBrackets);
    return line;
  }
  if (!has_open) return line;
  std::string joined;
  for (size_t at = 0; at < close; ++at) {
    if (!is_blank(line[at])) joined += line[at];
  }
  joined += line.substr(close);
  const size_t inner_open = joined.find('[');
  const size_t inner_close = joined.find(']');
  const std::string_view inner =
      trim(std::string_view(joined).substr(inner_open + 1, inner_close - inner_open - 1));
  const bool names_all = !inner.empty() && (inner[0] == 'A' || inner[0] == 'a');
  if (!names_all && inner.find_first_not_of("0123456789-") != std::string_view::npos) {
    errors.add(kNonNumericIndex);
  }
  return joined;
}

// The unit of a step line's unit part (its first word), taken while the
// step units are still empty.
void take_step_unit(std::string_view unit_part, StepZones& steps) {
  const std::string unit = step_unit_of(split_first_word(unit_part).first);
  if (steps.units.empty()) steps.units = unit;
}

// A step line's spacing, which becomes the default spacing while that is
// still 0; and the words after its first blank. None without a number, nor
// without words (which empties the step units).
std::optional<std::string_view> step_words(std::string_view line, StepZones& steps,
                                           double& spacing) {
  const std::optional<double> number = leading_number(line);
  if (!number) return std::nullopt;
  spacing = *number;
  if (steps.default_spacing == 0) steps.default_spacing = spacing;
  const std::string_view words = split_first_word(line).rest;
  if (words.empty()) {
    steps.units.clear();
    return std::nullopt;
  }
  return words;
}

template <class Record>
const std::string& line_name(const Record& record) {
  return record.Name.empty() ? record.OtherName[0] : record.Name;
}

// The in, from and prec clauses that constant and curve lines share.
template <class Record>
void append_shared_clauses(std::string& line, const Record& record) {
  if (!record.RequiredUnit.empty()) {
    line.append(kInClause).append(record.RequiredUnit);
  }
  int alternative = record.Name.empty() ? 1 : 0;
  if (alternative < kOtherNameCount && !record.OtherName[alternative].empty()) {
    line.append(kFromClause).append(record.OtherName[alternative]);
    for (++alternative; alternative < kOtherNameCount && !record.OtherName[alternative].empty();
         ++alternative) {
      line.append(kOrClause).append(record.OtherName[alternative]);
    }
  }
  if (!record.Precision.empty()) line.append(kPrecClause).append(record.Precision);
}

void append_description(std::string& line, const std::string& description) {
  if (!description.empty()) line.append(kDescriptionClause).append(description);
}

// The longest system reason a failed read keeps.
constexpr size_t kLongestReason = 255;

}  // namespace

std::string cannot_open_error(std::string_view reason) {
  return std::string(kCannotOpen).append(reason.substr(0, kLongestReason));
}

Parameter read_constant_line(std::string_view line) {
  Parameter constant;
  const Words name = split_first_word(line);
  constant.OtherName[0] = name.first;
  std::string_view rest = name.rest;
  if (starts_with_upper(rest, kInKeyword)) {
    const Words unit = split_first_word(trim_left(rest.substr(kInKeyword.size())));
    constant.RequiredUnit = upper_ascii(unit.first);
    rest = unit.rest;
  }
  if (starts_with_upper(rest, kFromKeyword)) {
    rest = read_from_names(trim_left(rest.substr(kFromKeyword.size())), constant, true, false);
  }
  if (starts_with_upper(rest, kPrecKeyword)) {
    const Words precision = split_first_word(trim_left(rest.substr(kPrecKeyword.size())));
    constant.Precision = precision.first;
    rest = precision.rest;
  }
  if (rest.starts_with(kDescriptionKeyword)) {
    constant.Description = rest.substr(kDescriptionKeyword.size());
  }
  return constant;
}

tChannel read_curve_line(std::string_view given, ErrorTally& errors) {
  const std::string line = checked_brackets(given, errors);
  tChannel curve;

  // The name runs to the first blank, or on to a "]" of the checked part
  // that closes after it.
  const size_t blank = line.find_first_of(kBlanks);
  const size_t close = line.find(']');
  size_t name_end = blank == std::string::npos ? line.size() : blank;
  if (blank != std::string::npos && close != std::string::npos && close > blank &&
      close < bracket_check_end(line)) {
    name_end = close + 1;
  }
  std::string_view name = std::string_view(line).substr(0, name_end);
  std::string_view rest = trim_left(std::string_view(line).substr(name_end));

  const size_t semicolon = name.find(';');
  if (semicolon != std::string_view::npos && semicolon > 0) {
    const std::string_view numbers = name.substr(semicolon + 1);
    name = name.substr(0, semicolon);
    const size_t second = numbers.find(';');
    curve.Copy = leading_integer(numbers.substr(0, second));
    if (second != std::string_view::npos) {
      curve.Origin = leading_integer(numbers.substr(second + 1));
      curve.OBName =
          std::to_string(curve.Origin) + " " + std::to_string(curve.Copy) + " " + std::string(name);
    }
  }
  curve.OtherName[0] = name;

  // Clauses in any order, each known by its first letter.
  while (!rest.empty()) {
    const Words clause = split_first_word(rest);
    const char letter = upper_ascii(rest.substr(0, 1))[0];
    if (letter == 'I') {
      const Words unit = split_first_word(clause.rest);
      curve.RequiredUnit = unit.first;
      rest = unit.rest;
    } else if (letter == 'F') {
      rest = read_from_names(clause.rest, curve, false, true);
    } else if (letter == 'P') {
      const Words precision = split_first_word(clause.rest);
      if (!precision.rest.empty()) {
        curve.Precision = upper_ascii(precision.first);
      } else if (!precision.first.empty() && is_digit(precision.first[0])) {
        curve.Precision = std::string(kFormatLetter).append(precision.first);
      } else {
        curve.Precision = precision.first;
      }
      rest = precision.rest;
    } else if (letter == 'U') {
      const Words method = split_first_word(clause.rest);
      const std::string upper = upper_ascii(method.first);
      curve.AveMethod = upper.starts_with(kClosestPrefix)   ? eClosest
                        : upper.starts_with(kAveragePrefix) ? eAverage
                                                            : eStraightLine;
      rest = method.rest;
    } else if (letter == '/') {
      const size_t description = rest.find_first_of(kBlanks);
      if (description != std::string_view::npos) curve.Description = rest.substr(description + 1);
      break;
    } else {
      break;
    }
  }
  return curve;
}

void read_step_line(std::string_view line, StepZones& steps, ErrorTally& errors) {
  double spacing = 0;
  const std::optional<std::string_view> words = step_words(line, steps, spacing);
  if (!words) return;
  if (upper_ascii(*words).find(kInKeyword) == std::string::npos) return;
  const std::string_view unit_part = split_first_word(*words).rest;
  take_step_unit(unit_part, steps);
  const size_t zone = upper_ascii(unit_part).find(kIncreasingPrefix, 1);
  if (zone != std::string::npos) {
    const size_t blank = unit_part.find_first_of(kBlanks, zone);
    const double start = blank == std::string_view::npos
                             ? 0.0
                             : leading_number(unit_part.substr(blank)).value_or(0.0);
    steps.insert(spacing, start);
    return;
  }
  steps.default_spacing = spacing;
  if (!(spacing > 0)) errors.add(kBadStepRate);
  steps.insert(spacing, kAbsentValue);
}

void read_old_step_line(std::string_view text, StepZones& steps) {
  double spacing = 0;
  const std::optional<std::string_view> words = step_words(text, steps, spacing);
  if (!words) return;
  const size_t in = upper_ascii(*words).find(kInKeyword);
  if (in == std::string::npos) return;
  take_step_unit(trim(words->substr(in + kInKeyword.size())), steps);
}

std::string constant_line(const Parameter& constant) {
  std::string line = line_name(constant);
  append_shared_clauses(line, constant);
  append_description(line, constant.Description);
  return std::string(trim_right(line));
}

std::string curve_line(const tChannel& curve, bool write_origin) {
  std::string line = line_name(curve);
  if (write_origin && curve.Origin > 0) {
    line.append(kOriginSeparator).append(std::to_string(curve.Origin));
  }
  append_shared_clauses(line, curve);
  if (curve.AveMethod == eAverage) line.append(kUsingAveraging);
  if (curve.AveMethod == eClosest) line.append(kUsingClosest);
  append_description(line, curve.Description);
  return std::string(trim_right(line));
}

}  // namespace asciicore
