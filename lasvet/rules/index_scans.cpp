#include "lasvet/rules/index_scans.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/long_lines.h"
#include "lasvet/rules/rules_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/section_index.h"
#include "lasvet/rules/window_actions.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/line_reader.h"
#include "platform/formsrt/numbers.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::equals_nocase;
using platform::formsrt::FormsError;
using platform::formsrt::LineReader;
using platform::formsrt::trim;

constexpr int64_t kTailBytes = 100000;
constexpr int kTailRecordsOfRange = 3;
constexpr int kTailRecordsOfSteps = 11;
constexpr size_t kStepRecords = 10;
constexpr double kStepMargin = 0.00002;
// The increment a scan holds before it has read one.
constexpr float kNoIncrement = -999.25f;
// Whole numbers up to 2^53 are exact doubles.
constexpr int64_t kLargestExact = int64_t{1} << 53;

// The trimmed line's text before the first delimiter; the whole trimmed
// line when it holds none.
std::string_view indexField(std::string_view line, std::string_view delimiter) {
  const std::string_view text = trim(line);
  return text.substr(0, text.find(delimiter));
}

bool isTitle(std::string_view trimmed) { return !trimmed.empty() && trimmed.front() == texts::kTitleMark; }

bool isBlankOrComment(std::string_view trimmed) {
  return trimmed.empty() || trimmed.front() == texts::kCommentMark;
}

// The file, its length and the data section's body start (0 without a
// section). False when the file cannot be read.
bool openAtDataSection(const std::string& path, LineReader& file, int64_t& start, int64_t& length) {
  std::string found;
  start = lookupSection(path, runState().dataSectionName, found);
  return file.open(path).ok() && file.size(length).ok();
}

// The file moved to the data section's body. False when the section is
// missing or starts at or after the file's last byte, or the file cannot be
// read.
bool openDataBody(const std::string& path, LineReader& file, int64_t& start, int64_t& length) {
  return openAtDataSection(path, file, start, length) && start != 0 && start < length && file.seek(start).ok();
}

// The numbers from the 1-based position to the end of the file, line ends
// read as blanks, into elements 1 to n (splitNumbers). False when reading
// failed.
bool numbersFrom(LineReader& file, int64_t position, std::vector<std::string>& numbers) {
  std::string text;
  std::string line;
  if (!file.seek(position).ok()) return false;
  while (file.read_line(line)) {
    text += line;
    text += ' ';
  }
  if (!file.status().ok()) return false;
  // A lone LF stays inside a line; it separates numbers all the same.
  std::replace(text.begin(), text.end(), '\n', ' ');
  splitNumbers(text, " ", numbers);
  return true;
}

// Increments between neighbouring values, rounded.
std::vector<double> incrementsOf(const std::vector<double>& values) {
  std::vector<double> increments;
  for (size_t i = 0; i + 1 < values.size(); ++i) increments.push_back(roundedValue(values[i + 1] - values[i]));
  return increments;
}

// The first increment after the first that differs from it: 1 within the
// margin, 3 beyond it, with that increment as the step.
std::optional<int16_t> firstChange(const std::vector<double>& increments, double& step) {
  for (size_t i = 1; i < increments.size(); ++i) {
    if (increments[i] == increments[0]) continue;
    step = increments[i];
    return std::fabs(increments[i] - increments[0]) <= kStepMargin ? 1 : 3;
  }
  return std::nullopt;
}

// A plain decimal text, an optional sign, digits and at most one point and
// nothing else, with at most nine digits before the point (leading zeros
// aside) and at most five after it: its value, which is also its rounded
// value. Such a number is d / 10^k with d below 10^14 and k at most 5; d and
// 10^k are exact doubles and the division rounds once, so the quotient is
// the double Val reads (the nearest to the decimal). A decimal of at most 15
// significant digits comes back unchanged from the 15-digit text, and at
// most five decimals make the rounding at the fifth keep it. Index texts of
// data lines are mostly such, and they skip the texts of the general way.
std::optional<double> plainRoundedValue(std::string_view text) {
  static constexpr double kPowersOfTen[] = {1, 10, 100, 1000, 10000, 100000};
  constexpr int kMostWholeDigits = 9;
  constexpr int kMostDecimals = 5;
  size_t at = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) ++at;
  int64_t digits = 0;
  int wholeDigits = 0;
  int decimals = -1;  // -1 until the point
  bool anyDigit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    if (decimals >= 0) {
      if (++decimals > kMostDecimals) return std::nullopt;
    } else if (digits > 0 || c != '0') {
      if (++wholeDigits > kMostWholeDigits) return std::nullopt;
    }
    digits = digits * 10 + (c - '0');
  }
  if (!anyDigit) return std::nullopt;
  if (digits == 0) return 0.0;
  const double value = static_cast<double>(digits) / kPowersOfTen[decimals < 0 ? 0 : decimals];
  return negative ? -value : value;
}

}  // namespace

double leadingNumber(std::string_view text) {
  const std::optional<double> value = platform::formsrt::Val(text);
  if (!value) throw FormsError(platform::formsrt::kOverflow);
  return *value;
}

std::string fiveDecimalText(double value) { return platform::formsrt::Format(value, texts::kFiveDecimals); }

double roundedValue(double value) {
  if (!std::isfinite(value)) throw FormsError(platform::formsrt::kOverflow);
  // The pattern first takes the number to the 15 significant digits it
  // shows, "d.dddddddddddddde+x", then rounds half away from zero at the
  // fifth decimal. With those digits M and the exponent x the five-decimal
  // text stands for N / 10^5, N = M * 10^(x - 9) rounded. While N is an
  // exact double, N / 10^5 divided in double is the number that text reads
  // back as (both are the double nearest to it); beyond that the text is
  // made and read.
  char scientific[32];
  const auto written =
      std::to_chars(scientific, scientific + sizeof scientific, std::fabs(value), std::chars_format::scientific, 14);
  int64_t digits = scientific[0] - '0';
  for (int i = 2; i < 16; ++i) digits = digits * 10 + (scientific[i] - '0');
  // "e", a sign, then two or three digits.
  int exponent = 0;
  std::from_chars(scientific + 18, written.ptr, exponent);
  if (scientific[17] == '-') exponent = -exponent;
  const int shift = exponent - 9;
  int64_t scaled = 0;
  if (shift >= 0) {
    if (shift > 3) return leadingNumber(fiveDecimalText(value));
    scaled = digits;
    for (int i = 0; i < shift; ++i) scaled *= 10;
    if (scaled >= kLargestExact) return leadingNumber(fiveDecimalText(value));
  } else if (shift >= -18) {
    int64_t divisor = 1;
    for (int i = 0; i < -shift; ++i) divisor *= 10;
    scaled = digits / divisor;
    if (2 * (digits % divisor) >= divisor) ++scaled;
  }
  if (scaled == 0) return 0.0;
  const double rounded = static_cast<double>(scaled) / 100000.0;
  return value < 0 ? -rounded : rounded;
}

double roundedValue(std::string_view text) {
  if (const std::optional<double> plain = plainRoundedValue(text)) return *plain;
  return roundedValue(leadingNumber(text));
}

int16_t readFirstLastIndex(const std::string& path, const std::string& wrapValue,
                           std::array<double, 2>& values, std::string& firstIndexText) {
  values = {0, 0};
  return orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    int64_t start = 0;
    int64_t length = 0;
    if (!openAtDataSection(path, file, start, length)) return 0;
    if (start >= length) return 2;
    if (start == 0) return 0;
    const std::string delimiter = dataDelimiter();
    if (!file.seek(start).ok()) return 0;

    std::string line;
    while (file.read_line(line)) {
      if (isBlankOrComment(trim(line))) continue;
      firstIndexText = indexField(line, delimiter);
      values[0] = roundedValue(firstIndexText);
      break;
    }
    if (!file.status().ok()) return 0;

    // The last record lies in the last 100000 bytes; the first line read
    // there may be the cut end of a longer one.
    const int64_t tail = length - kTailBytes;
    if (!file.seek(length >= kTailBytes && tail >= start ? tail : start).ok()) return 0;
    std::string last;
    if (equals_nocase(wrapValue, texts::kNo)) {
      while (file.read_line(line)) {
        const std::string_view trimmed = trim(line);
        if (isTitle(trimmed)) break;
        if (!isBlankOrComment(trimmed)) last = line;
      }
      values[1] = roundedValue(indexField(last, delimiter));
    } else {
      // Wrapped records: the index stands alone on the first line of each.
      while (file.read_line(line)) {
        if (line.empty() || line.front() == texts::kCommentMark) continue;
        const std::string_view trimmed = trim(line);
        if (!file.at_end() && trimmed.find(delimiter) == std::string_view::npos) last = trimmed;
      }
      values[1] = roundedValue(last);
    }
    return file.status().ok() ? -1 : 0;
  });
}

int16_t scanIndexIncrement(const std::string& path, int16_t linesPerRecord, float& lastIncrement,
                           std::string& indexText) {
  lastIncrement = 0;
  setMousePointer(kHourglassPointer);
  const int16_t answer = orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    int64_t start = 0;
    int64_t length = 0;
    if (!openDataBody(path, file, start, length)) return 0;
    const std::string delimiter = dataDelimiter();

    float previousIncrement = kNoIncrement;
    std::optional<double> previousIndex;
    // Wide, so that records of 0 lines (the counter never starts again)
    // can run through any file.
    int64_t counted = 0;
    std::string_view line;
    while (file.read_line(line)) {
      const std::string_view trimmed = trim(line);
      if (isTitle(trimmed)) return -1;
      if (!isBlankOrComment(trimmed) && ++counted == 1) {
        const std::string_view text = indexField(trimmed, delimiter);
        const double index = roundedValue(text);
        if (previousIndex) {
          indexText = text;
          const float increment = static_cast<float>(index - *previousIndex);
          if (previousIncrement == kNoIncrement) previousIncrement = increment;
          if (increment != previousIncrement) {
            lastIncrement = increment;
            indexText = fiveDecimalText(index);
            return 3;
          }
          previousIncrement = lastIncrement = increment;
        }
        previousIndex = index;
      }
      if (counted == linesPerRecord) counted = 0;
    }
    return file.status().ok() ? -1 : 0;
  });
  setMousePointer(kDefaultPointer);
  return answer;
}

std::string stripEnds(std::string_view text, std::string_view character) {
  if (character.empty()) return std::string(text);
  const std::string_view one = character.substr(0, 1);
  while (platform::formsrt::starts_with_nocase(text, one)) text.remove_prefix(1);
  while (!text.empty() && equals_nocase(text.substr(text.size() - 1), one)) text.remove_suffix(1);
  return std::string(text);
}

int16_t readIndexRange(const std::string& path, int16_t fieldsPerRecord, int32_t recordLength,
                       std::array<double, 2>& values) {
  values = {0, 0};
  return orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    int64_t start = 0;
    int64_t length = 0;
    if (!openDataBody(path, file, start, length)) return 0;
    const std::string delimiter = dataDelimiter();
    std::string line;
    while (file.read_line(line)) {
      if (trim(line).empty()) continue;
      values[0] = roundedValue(indexField(line, delimiter));
      break;
    }
    if (!file.status().ok()) return 0;

    std::vector<std::string> numbers;
    const int64_t tail = std::max(start, length - kTailRecordsOfRange * int64_t{recordLength});
    if (!numbersFrom(file, tail, numbers)) return 0;
    const int64_t count = static_cast<int64_t>(numbers.size()) - 1;
    if (count > 0 && count >= fieldsPerRecord) {
      // The first value of the last record; fields per record below 1 would
      // point past the last number.
      const int64_t first = count - fieldsPerRecord + 1;
      if (first > count) return 0;
      values[1] = leadingNumber(numbers[static_cast<size_t>(first)]);
    }
    return -1;
  });
}

int16_t scanIndexSteps(const std::string& path, int16_t fieldsPerRecord, int16_t linesPerRecord,
                       int32_t recordLength, double& step) {
  // Records of no lines would never move the reader.
  if (linesPerRecord < 1) return 0;
  setMousePointer(kHourglassPointer);
  const int16_t answer = orFailure<int16_t>(0, [&]() -> int16_t {
    LasLineReader file;
    int64_t length = 0;
    if (!file.open(path).ok() || !file.size(length).ok()) return 0;
    const int64_t start = seekSection(&file, runState().dataSectionName);
    if (start == 0) return 0;

    std::vector<double> head;
    std::string line;
    while (head.size() < kStepRecords && !file.at_end()) {
      for (int16_t i = 0; i < linesPerRecord; ++i) {
        // The file ends inside a record, or reading failed.
        if (!file.read_line(line)) return 0;
        if (i == 0 && !trim(line).empty()) head.push_back(roundedValue(indexField(line, " ")));
      }
    }
    if (!file.status().ok() || head.empty()) return 0;

    std::vector<double> tail = head;
    const int64_t tailStart = length - kTailRecordsOfSteps * int64_t{recordLength};
    if (tailStart >= start) {
      std::vector<std::string> numbers;
      if (!numbersFrom(file, tailStart, numbers)) return 0;
      const int64_t count = static_cast<int64_t>(numbers.size()) - 1;
      tail.assign(kStepRecords, 0.0);
      if (count >= int64_t{kStepRecords} * fieldsPerRecord) {
        // The index values of the last ten records, oldest first.
        for (int64_t c = 0; c < int64_t{kStepRecords}; ++c) {
          const int64_t number = count - (c + 1) * fieldsPerRecord + 1;
          if (number >= 1 && number <= count)
            tail[kStepRecords - 1 - static_cast<size_t>(c)] = leadingNumber(numbers[static_cast<size_t>(number)]);
        }
      }
    }
    (void)file.close();

    if (head.size() == 1) {
      step = 0;
      return -1;
    }
    const std::vector<double> headIncrements = incrementsOf(head);
    const std::vector<double> tailIncrements = incrementsOf(tail);
    if (const std::optional<int16_t> changed = firstChange(headIncrements, step)) return *changed;
    if (const std::optional<int16_t> changed = firstChange(tailIncrements, step)) return *changed;
    // Head and tail steady: at one step, or at two different ones.
    step = std::fabs(headIncrements[0] - tailIncrements[0]) <= kStepMargin ? headIncrements[0] : 0.0;
    return runState().escPressed ? 4 : -1;
  });
  setMousePointer(kDefaultPointer);
  return answer;
}

}  // namespace lasvet
