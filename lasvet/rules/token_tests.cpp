/*
 * Judges the fields of a parameter line by lists of characters they must not hold. The version
 * picks the list, except for association lists, which go by the delimiter, so the run state must
 * have both before these tests are called.
 */
#include "lasvet/rules/token_tests.h"

#include "lasvet/rules/format_checks.h"
#include "lasvet/rules/run_state.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::trim;

bool holdsAny(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

int16_t legalUnless(bool illegal) { return illegal ? kIllegal : kLegal; }

}  // namespace

int16_t isLegalMnemonic(std::string_view mnemonic) {
  const std::string_view text = trim(mnemonic);
  if (!usesVersion3Rules()) return legalUnless(text.empty() || holdsAny(text, " .:"));
  if (text.empty() || holdsAny(text, ", \t.:{}|;")) return kIllegal;
  const size_t open = text.find('[');
  const size_t close = text.find(']');
  if (open == std::string_view::npos && close == std::string_view::npos) return kLegal;
  if (open == std::string_view::npos || close == std::string_view::npos) return kIllegal;
  // In "GR[1]" open is 2 and close is 4, the last of 5 characters, which leaves "1" to be tested
  // as a number. "GR[1]X" fails because close + 1 is 5 and the size 6.
  if (close + 1 != text.size() || open == 0 || open > close) return kIllegal;
  return legalUnless(matchesIntegerFormat(text.substr(open + 1, close - open - 1), "") != kFits);
}

int16_t isLegalUnit(std::string_view unit) {
  return legalUnless(holdsAny(trim(unit), usesVersion3Rules() ? "\t :}{|;" : "\t :"));
}

int16_t isLegalValue(std::string_view value) {
  return legalUnless(usesVersion3Rules() && holdsAny(trim(value), "}{|;"));
}

int16_t isLegalDescription(std::string& description) {
  // The copy is complete before the assignment, as the trimmed view points into description
  // itself.
  description = std::string(trim(description));
  return legalUnless(usesVersion3Rules() && holdsAny(description, "\t}{|;"));
}

int16_t isLegalAssociationList(std::string_view line) {
  const size_t bar = line.rfind('|');
  if (bar == std::string_view::npos) return kLegal;
  const std::string_view list = trim(line.substr(bar + 1));
  if (holdsAny(list, "{};")) return kIllegal;
  const std::string& delimiter = runState().dlmChar;
  // The list is already trimmed, so only characters between names count: with a comma as delimiter
  // " A,B " passes and "A, B" does not.
  if (delimiter == " ") return legalUnless(holdsAny(list, ",\t"));
  if (delimiter == ",") return legalUnless(holdsAny(list, " \t"));
  if (delimiter == "\t") return legalUnless(holdsAny(list, ", "));
  // Under any other delimiter only the braces and semicolon are ruled out.
  return kLegal;
}

}  // namespace lasvet
