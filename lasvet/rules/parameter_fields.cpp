/*
 * Takes a parameter line apart by searching for its delimiters, without changing the line. The
 * value and the description both rest on lastColonPosition, which in turn needs the format to tell
 * a time format's colon from the one that ends the value. Positions passed between these functions
 * are 1-based with 0 for none, so a position also serves as the 0-based index of the character
 * after it.
 */
#include "lasvet/rules/parameter_fields.h"

#include <algorithm>

#include "lasvet/rules/caught_failure.h"
#include "lasvet/rules/line_classes.h"
#include "lasvet/rules/line_splitters.h"
#include "lasvet/rules/run_state.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

constexpr std::string_view kBlank = " ";
constexpr size_t npos = std::string_view::npos;

// A 1-based position from a 0-based one, 0 for none.
int64_t position(size_t at) { return at == npos ? 0 : static_cast<int64_t>(at) + 1; }

}  // namespace

std::string lineMnemonic(std::string_view line) {
  const size_t dot = line.find('.');
  return dot == npos ? std::string() : std::string(trim(line.substr(0, dot)));
}

std::string lineUnit(std::string_view line) {
  const size_t dot = line.find('.');
  const size_t colon = line.rfind(':');
  if (dot == npos || colon == npos || dot >= colon) return {};
  const std::string_view between = line.substr(dot + 1, colon - dot - 1);
  // The unit must touch the dot: "DEPT.M  100 : Depth" gives "M", while "STRT. 100 : Start" has
  // none.
  if (trim(between).empty() || between.front() == ' ') return {};
  const std::string_view unit = trim(between);
  return std::string(unit.substr(0, unit.find(' ')));
}

std::string writtenFormat(std::string_view line) {
  const size_t open = line.find('{');
  const size_t close = line.find('}');
  if (open == npos || close == npos || close < open) return {};
  return std::string(trim(line.substr(open + 1, close - open - 1)));
}

std::string lineFormat(std::string_view line) {
  std::string format = writtenFormat(line);
  // Without a ";" find gives npos, and min then keeps the whole format.
  format.resize(std::min(format.size(), format.find(';')));
  if (!format.empty() && (format.front() == 'A' || format.front() == 'a')) format.erase(0, 1);
  return format;
}

int64_t lastColonPosition(std::string_view line, int64_t& bracePosition) {
  const std::string format = lineFormat(line);
  if (format.empty()) {
    bracePosition = 0;
    return position(line.rfind(':'));
  }
  const size_t brace = line.rfind('{');
  bracePosition = position(brace);
  const size_t formatAt = platform::formsrt::rfind_nocase(line, format);
  // "TIME.S  10:30 : Start {hh:mm}" has its brace at 23. The last colon lies inside the format, so
  // the search stops before the brace and answers 15, from which lineValue takes "10:30" and
  // lineDescription "Start".
  if (format.find(':') != npos && formatAt != npos && brace < formatAt) {
    return position(line.substr(0, brace).rfind(':'));
  }
  return position(line.rfind(':'));
}

std::string lineValue(std::string_view line) {
  if (classifyLine(line) != kWellFormedLine) return {};
  int64_t brace = 0;
  const int64_t colon = lastColonPosition(line, brace);
  const int64_t dot = position(line.find('.'));
  // A negative length would turn into a huge size_t in the cast below, and the value would run on
  // to the end of the line.
  if (colon - dot - 1 < 0)
    throw platform::formsrt::FormsError(platform::formsrt::kInvalidProcedureCall);
  std::string_view text =
      line.substr(static_cast<size_t>(dot), static_cast<size_t>(colon - dot - 1));
  if (text.empty()) return {};
  // With a unit but no second field there is no value, and the unit must not be returned in its
  // place.
  if (text.front() != ' ') {
    // A unit stands right after the dot; the value follows its first blank.
    if (countFields(text, kBlank) < 2) return {};
    text.remove_prefix(text.find(' ') + 1);
  }
  return std::string(trim(text));
}

std::string lineDescription(std::string_view line) {
  int64_t brace = 0;
  const int64_t colon = lastColonPosition(line, brace);
  // True only when a format follows the value's colon. Without a format the brace is 0, so this
  // branch is not taken.
  if (brace > colon) {
    return std::string(
        trim(line.substr(static_cast<size_t>(colon), static_cast<size_t>(brace - colon - 1))));
  }
  const size_t last = line.rfind(':');
  if (last == npos) return {};
  std::string_view description = trim(line.substr(last + 1));
  // Still needed here, because empty braces count as no format: ": Null {} | x" is cut to "Null".
  if (description.find('{') != npos)
    description = trim(description.substr(0, description.find('{')));
  if (description.find('|') != npos)
    description = trim(description.substr(0, description.find('|')));
  return std::string(description);
}

std::string lineAssociations(std::string_view line, std::vector<std::string>& list) {
  // Set before the early return, so the caller gets one empty name even without a "|".
  list.assign(1, std::string());
  const size_t bar = line.rfind('|');
  if (bar == npos) return {};
  const std::string text(trim(line.substr(bar + 1)));
  const std::string& delimiter = runState().dlmChar;
  if (delimiter == kBlank) {
    splitTrimmed(text, list, kBlank);
  } else {
    list = splitAtEvery(text, delimiter);
  }
  return text;
}

int16_t parameterLineFields(std::string_view line, std::vector<std::string>& fields) {
  fields.assign(4, std::string());
  if (classifyLine(line) != kWellFormedLine) return 0;
  fields[0] = lineMnemonic(line);
  // Each field has its own orFailure, so an error thrown by lineValue empties field 2 alone and
  // the description is still taken.
  fields[1] = orFailure(std::string(), [&] { return lineUnit(line); });
  fields[2] = orFailure(std::string(), [&] { return lineValue(line); });
  fields[3] = orFailure(std::string(), [&] { return lineDescription(line); });
  return kWellFormedLine;
}

std::string arrayBaseName(std::string_view mnemonic) {
  const size_t open = mnemonic.find('[');
  const size_t close = mnemonic.find(']');
  if (mnemonic.empty() || open == npos || close == npos) return std::string(mnemonic);
  // "NMR[2]A" has text after its bracket and gives empty text.
  return close + 1 == mnemonic.size() ? std::string(mnemonic.substr(0, open)) : std::string();
}

}  // namespace lasvet
