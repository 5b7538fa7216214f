/*
 * Turns the words of a command line into the option fields of CAsciiOutCommandLineInfo. A small
 * state machine does it: a switch word sets which value is expected, and the plain words after it
 * are checked and stored for that switch. The switch is closed when the next value-taking or
 * unknown switch arrives or the words end, and only then is a missing value noticed. A word that
 * does not fit goes to usageError, while malformed numbers and index formats set error flags of
 * their own beside the word as typed.
 */
#include "asciiout/command_line.h"

#include <algorithm>
#include <charconv>

#include "asciiout/asciiout_texts.h"
#include "converters/shell/command_words.h"
#include "converters/shell/text_format.h"

namespace asciiout {

namespace {

using converters::format_text;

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
  // Signs and exponents are refused too, so "-5" and "1e3" fail, while "12." reads as 12 and ".5"
  // as 0.5. On a refusal `value` keeps what it held.
  if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return is_digit(c) || c == '.'; }) ||
      std::count(word.begin(), word.end(), '.') > 1 || std::none_of(word.begin(), word.end(), is_digit)) {
    return false;
  }
  std::from_chars(word.data(), word.data() + word.size(), value);
  return true;
}

// "fNN.D" with NN from 10 to 17 and one decimal digit, the formats the
// help and the error line name (F10.0 to F17.9). A word that goes on after
// the digit is refused: "F12.34" would print 34 decimals, "F12.4x" no
// format at all.
bool is_index_format(const std::string& word) {
  if (word.size() != 5 || letter(word, 0) != 'f' || word[3] != '.' || !is_digit(word[1]) || !is_digit(word[2]) ||
      !is_digit(word[4])) {
    return false;
  }
  // "f12.4" gives 1 * 10 + 2 = 12 and passes; "f09.4" gives 9 and is refused.
  const int width = (word[1] - '0') * 10 + (word[2] - '0');
  return width >= 10 && width <= 17;
}

}  // namespace

// The callback's own word is ignored in favour of words[at], because the messages quote a switch
// with its leading "/" or "-". This relies on the callback running once for each word, in order.
void CAsciiOutCommandLineInfo::ParseCommandLine(const std::vector<std::string>& words) {
  size_t at = 0;
  converters::ParseCommandWords(words, [this, &words, &at](const std::string&, bool isSwitch, bool isLast) {
    ParseParam(words[at++], isSwitch, isLast);
  });
}

void CAsciiOutCommandLineInfo::ParseParam(const std::string& typed, bool isSwitch, bool isLast) {
  // Only the first word clears `interactive`; clearing it at each word would undo an earlier
  // /interactive.
  if (!hasParameters) interactive = false;
  hasParameters = true;
  if (isSwitch) {
    TakeSwitch(typed, lower_cased(typed.substr(1)));
  } else {
    TakeValue(typed, lower_cased(typed));
  }
  // No further switch will come to close the one being read, so the last word does it, whether it
  // is a switch or a value.
  if (isLast) EndSwitch();
}

// Later faults often follow from the first: after an unknown switch its value is a stray word as
// well. Keeping the first text reports the cause.
void CAsciiOutCommandLineInfo::Refuse(const std::string& text) {
  if (usageError.empty()) usageError = text;
}

// Runs before the state is reset for a new switch and again after the last word, so it judges the
// switch that is ending by expected_ and what that has taken.
void CAsciiOutCommandLineInfo::EndSwitch() {
  if (expected_ != Expected::nothing && valuesTaken_ == 0) {
    Refuse(format_text(texts::kNoValueError, switchWord_.c_str()));
  }
  // A step is a number in units: a number alone would be taken in whatever
  // units the description holds. Units alone change the description's.
  if (expected_ == Expected::step && numberTaken_ && !unitsTaken_) {
    Refuse(format_text(texts::kNoStepUnitsError, switchWord_.c_str()));
  }
}

void CAsciiOutCommandLineInfo::TakeSwitch(const std::string& typed, const std::string& lowered) {
  // "--help" arrives as "-help".
  const std::string word = lowered.substr(std::min(lowered.find_first_not_of('-'), lowered.size()));
  const char second = letter(word, 1);
  const char third = letter(word, 2);
  Expected next = Expected::nothing;
  switch (letter(word, 0)) {
    case 'a':
      next = Expected::ascii;
      break;
    case 'd':
      if (second == 'i') next = Expected::direction;
      if (second == 'l') next = Expected::dlis;
      break;
    case 'h':
    case '?':
      // /help and /interactive take no value and leave the words to the
      // switch before them.
      help = true;
      // Returning here skips the reset below, so in "/step 5 /help ft" the "ft" still reaches
      // /step.
      return;
    case 'i':
      if (word.find(texts::kIndexSwitchWord) == std::string::npos) {
        interactive = true;
        return;
      }
      next = Expected::indexFormat;
      break;
    case 'o':
      next = Expected::odf;
      break;
    case 's':
      if (second == 'h') {
        next = Expected::showAbsents;
      } else if (third == 'a') {
        next = Expected::start;
      } else if (third == 'e') {
        next = Expected::step;
      } else if (third == 'o') {
        next = Expected::stop;
      } else if (third == 'y') {
        next = Expected::style;
      }
      break;
    case 'w':
      next = Expected::wrap;
      break;
    default:
      break;
  }
  // The old switch must be closed before the lines below overwrite its name and counters.
  EndSwitch();
  expected_ = next;
  switchWord_ = typed;
  valuesTaken_ = 0;
  styleTaken_ = canadianTaken_ = numberTaken_ = unitsTaken_ = false;
  if (next == Expected::nothing) Refuse(format_text(texts::kUnknownSwitchError, typed.c_str()));
}

void CAsciiOutCommandLineInfo::TakeValue(const std::string& typed, const std::string& word) {
  const char first = letter(word, 0);
  const char second = letter(word, 1);
  const auto stray = [&] {
    Refuse(expected_ == Expected::nothing
               ? format_text(texts::kNoSwitchError, typed.c_str())
               : format_text(texts::kStrayWordError, typed.c_str(), switchWord_.c_str()));
  };
  const auto bad_value = [&] { Refuse(format_text(texts::kBadValueError, typed.c_str(), switchWord_.c_str())); };
  if (expected_ == Expected::nothing) {
    stray();
    return;
  }
  // These two take their words in either order; the "taken" flags, not the count, refuse a second
  // word of the same sort.
  const bool twoWords = expected_ == Expected::style || expected_ == Expected::step;
  if (!twoWords && valuesTaken_ > 0) {
    stray();
    return;
  }
  // Counted before the value is checked, so a bad value is not also a missing one.
  ++valuesTaken_;
  const bool yes = word.starts_with(texts::kYesPrefix) || word.starts_with(texts::kOnPrefix);
  const bool no = word.starts_with(texts::kNoPrefix) || word.starts_with(texts::kOffPrefix);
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
      // Tested ahead of the styles, since "canadian" and the comma style share their first letter.
      if (first == 'c' && second == 'a') {
        if (canadianTaken_) return stray();
        canadianTaken_ = true;
        canadian = true;
        canadianGiven = true;
        break;
      }
      if (first != 'c' && first != 'l' && first != 's' && first != 't') return bad_value();
      if (styleTaken_) return stray();
      styleTaken_ = true;
      if (first == 'c') {
        style = texts::kStyleComma;
      } else if (first == 'l') {
        // A LAS word with neither mark falls back to the 2.0 style.
        style = word.find(texts::kVersion12Mark) != std::string::npos   ? texts::kStyleLas12
                : word.find(texts::kVersion30Mark) != std::string::npos ? texts::kStyleLas30
                                                                        : texts::kStyleLas20;
      } else if (first == 's') {
        style = texts::kStyleSpace;
      } else {
        style = texts::kStyleTab;
      }
      styleGiven = true;
      break;
    case Expected::wrap:
      if (!yes && !no) return bad_value();
      wrap = yes;
      wrapGiven = true;
      break;
    case Expected::showAbsents:
      if (!yes && !no) return bad_value();
      showAbsents = yes;
      showAbsentsGiven = true;
      break;
    case Expected::step:
      // A first letter f, m or s means units; any other word is taken as the number, and a
      // malformed one still uses up the number's place.
      if (first == 'f' || first == 'm' || first == 's') {
        if (unitsTaken_) return stray();
        unitsTaken_ = true;
        stepUnits = first == 'f' ? texts::kFeetUnits : first == 'm' ? texts::kMetersUnits : texts::kSecondsUnits;
        stepUnitsGiven = true;
        break;
      }
      if (numberTaken_) return stray();
      numberTaken_ = true;
      stepGiven = true;
      stepWord = typed;
      if (read_number(word, step)) {
        const size_t point = word.find('.');
        // "0.125" has 5 characters and its point at 1, so 5 - 1 - 1 = 3 decimals; "5." gives 0.
        stepDecimals = point == std::string::npos ? 0 : static_cast<int>(word.size() - point - 1);
      } else {
        stepError = true;
      }
      break;
    case Expected::start:
      startGiven = true;
      startWord = typed;
      if (!read_number(word, start)) startError = true;
      break;
    case Expected::stop:
      stopGiven = true;
      stopWord = typed;
      if (!read_number(word, stop)) stopError = true;
      break;
    case Expected::direction:
      if (first == 'i') {
        direction = 1;
      } else if (first == 'd' && second == 'e') {
        direction = -1;
      } else if (first == 'd' && second == 'l') {
        direction = 0;
      } else {
        return bad_value();
      }
      directionGiven = true;
      break;
    case Expected::indexFormat:
      indexFormatGiven = true;
      indexFormatWord = typed;
      if (is_index_format(word)) {
        // The word was lower-cased for the check, so the capital is put back: "f12.4" is stored as
        // "F12.4". A refused word leaves the earlier format standing.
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
