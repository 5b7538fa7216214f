#include "asciiout/command_line.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "asciiout/asciiout_texts.h"
#include "converters/shell/command_words.h"

namespace asciiout {

namespace {

// ASCII letters in small letters, whatever the locale.
std::string lower_cased(std::string word) {
  for (char& c : word) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return word;
}

// The word's letter at `k`, or '\0' past its end.
char letter(const std::string& word, size_t k) { return k < word.size() ? word[k] : '\0'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A value of /step, /start or /stop: digits with at most one point. (A
// word of points alone, or of several points, would read as 0 or as its
// first part.)
bool read_number(const std::string& word, double& value) {
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return is_digit(c) || c == '.'; }) ||
      std::count(word.begin(), word.end(), '.') > 1 || std::none_of(word.begin(), word.end(), is_digit)) {
    return false;
  }
  std::from_chars(word.data(), word.data() + word.size(), value);
  return true;
}

// "fNN.D..." with NN from 10 to 17: the letter, the width, the point as
// the fourth character and a digit after it; what follows that digit is
// not looked at.
bool is_index_format(const std::string& word) {
  if (letter(word, 0) != 'f' || word.find('.') != 3 || !is_digit(letter(word, 1)) || !is_digit(letter(word, 2)) ||
      !is_digit(letter(word, 4))) {
    return false;
  }
  const int width = (word[1] - '0') * 10 + (word[2] - '0');
  return width >= 10 && width <= 17;
}

}  // namespace

void CAsciiOutCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  converters::ParseCommandWords(words, [this](const std::string& param, bool isSwitch, bool isLast) {
    ParseParam(param, isSwitch, isLast);
  });
}

void CAsciiOutCommandLineInfo::ParseParam(const std::string& param, bool isSwitch, bool /*isLast*/) {
  if (!hasParameters) interactive = false;
  hasParameters = true;
  const std::string word = lower_cased(param);
  if (isSwitch) {
    TakeSwitch(word);
  } else {
    TakeValue(param, word);
  }
}

void CAsciiOutCommandLineInfo::TakeSwitch(const std::string& word) {
  const char second = letter(word, 1);
  const char third = letter(word, 2);
  switch (letter(word, 0)) {
    case 'a':
      expected_ = Expected::ascii;
      break;
    case 'd':
      if (second == 'i') expected_ = Expected::direction;
      if (second == 'l') expected_ = Expected::dlis;
      break;
    case 'h':
      help = true;
      break;
    case 'i':
      if (word.find(texts::kIndexSwitchWord) != std::string::npos) {
        expected_ = Expected::indexFormat;
      } else {
        interactive = true;
      }
      break;
    case 'o':
      expected_ = Expected::odf;
      break;
    case 's':
      if (second == 'h') {
        expected_ = Expected::showAbsents;
      } else if (third == 'a') {
        expected_ = Expected::start;
      } else if (third == 'e') {
        expected_ = Expected::step;
      } else if (third == 'o') {
        expected_ = Expected::stop;
      } else if (third == 'y') {
        expected_ = Expected::style;
      }
      break;
    case 'w':
      expected_ = Expected::wrap;
      break;
    default:
      expected_ = Expected::nothing;
      break;
  }
}

void CAsciiOutCommandLineInfo::TakeValue(const std::string& typed, const std::string& word) {
  const char first = letter(word, 0);
  const char second = letter(word, 1);
  const bool on = word.starts_with(texts::kYesPrefix) || word.starts_with(texts::kOnPrefix);
  switch (expected_) {
    case Expected::odf:
      odfFile = typed;
      break;
    case Expected::dlis:
      dlisFile = typed;
      break;
    case Expected::ascii:
      asciiFile = typed;
      break;
    case Expected::style:
      if (first == 'c' && second == 'a') {
        canadian = true;
        canadianGiven = true;
        break;
      }
      if (first == 'c') {
        style = texts::kStyleComma;
      } else if (first == 'l') {
        style = word.find(texts::kVersion12Mark) != std::string::npos   ? texts::kStyleLas12
                : word.find(texts::kVersion30Mark) != std::string::npos ? texts::kStyleLas30
                                                                        : texts::kStyleLas20;
      } else if (first == 's') {
        style = texts::kStyleSpace;
      } else if (first == 't') {
        style = texts::kStyleTab;
      } else {
        break;
      }
      styleGiven = true;
      break;
    case Expected::wrap:
      wrap = on;
      wrapGiven = true;
      break;
    case Expected::showAbsents:
      showAbsents = on;
      showAbsentsGiven = true;
      break;
    case Expected::step:
      if (first == 'f' || first == 'm' || first == 's') {
        stepUnits = first == 'f' ? texts::kFeetUnits : first == 'm' ? texts::kMetersUnits : texts::kSecondsUnits;
        stepUnitsGiven = true;
        break;
      }
      stepGiven = true;
      if (read_number(word, step)) {
        const size_t point = word.find('.');
        stepDecimals = point == std::string::npos ? 0 : static_cast<int>(word.size() - point - 1);
      } else {
        stepError = true;
      }
      break;
    case Expected::start:
      startGiven = true;
      if (!read_number(word, start)) {
        startError = true;
        console_ << texts::kStartErrorNote;
      }
      break;
    case Expected::stop:
      stopGiven = true;
      if (!read_number(word, stop)) stopError = true;
      break;
    case Expected::direction:
      directionGiven = true;
      direction = first == 'i' ? 1 : second == 'e' ? -1 : 0;
      break;
    case Expected::indexFormat:
      indexFormatGiven = true;
      if (is_index_format(word)) {
        indexFormat = "F" + word.substr(1);
      } else {
        indexFormatError = true;
      }
      break;
    case Expected::nothing:
      break;
  }
}

}  // namespace asciiout
