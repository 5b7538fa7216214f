/*
 * Keeps a grid of specification texts and applies the editor's rules to it as keys are typed,
 * choices made and edits ended. A typed key passes through filterEditKey, once or twice depending
 * on the column, and changes no cell. Choices and ended edits may rewrite other cells of the same
 * row, and a choice can also replace the offered list or the selected cell. editEnded reads the
 * stored cells, so new text has to be stored before it is called.
 */
#include "lasvet/frontend/content_spec.h"

#include <initializer_list>
#include <string_view>

#include "lasvet/frontend/frontend_texts.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

namespace ft = frontend_texts;
using platform::formsrt::equals_nocase;

constexpr int16_t kBackspace = 8;
constexpr int16_t kCarriageReturn = 13;
constexpr int16_t kEscape = 27;
constexpr int16_t kLastKey = 255;
constexpr int16_t kLastMode = 18;

bool isDigit(int key) { return key >= '0' && key <= '9'; }
bool isLower(int key) { return key >= 'a' && key <= 'z'; }
bool isUpper(int key) { return key >= 'A' && key <= 'Z'; }
bool isLetter(int key) { return isLower(key) || isUpper(key); }
// The cast to char keeps codes distinct only up to 255, so filterEditKey tests the range first.
bool oneOf(int key, std::string_view keys) { return keys.find(static_cast<char>(key)) != std::string_view::npos; }

// The key as the mode takes it, 0 when it drops it.
int16_t modeKey(int16_t key, int16_t mode) {
  auto keepIf = [key](bool kept) { return kept ? key : int16_t{0}; };
  switch (mode) {
    case 0:
      return keepIf(isDigit(key) || key == '.');
    case 1:
      return keepIf(isDigit(key) || oneOf(key, ".-"));
    case 2:
      return isLower(key) ? static_cast<int16_t>(key - 'a' + 'A') : key;
    case 3:
      return isUpper(key) ? static_cast<int16_t>(key - 'A' + 'a') : key;
    case 4:
      return keepIf(key >= 32 && key <= 127);
    case 5:
      return keepIf(isLower(key));
    case 6:
      return keepIf(isUpper(key));
    case 7:
      return keepIf(isLetter(key) || isDigit(key));
    case 8:
      return keepIf(isDigit(key));
    case 9:
      return keepIf(isDigit(key) || oneOf(key, ".- "));
    case 10:
      return keepIf(isDigit(key) || key == ' ');
    case 11:
      return keepIf(isLetter(key) || key == ' ');
    case 12:
      return keepIf(key >= 33 && key <= 127 && key != ':');
    case 13:
      return keepIf(oneOf(key, "0."));
    case 14:
      if (key == 'e') return 'E';
      return keepIf(isDigit(key) || oneOf(key, ".-E"));
    case 15:
      return keepIf(!oneOf(key, ":. |[]{}"));
    case 16:
      return keepIf(!oneOf(key, ": |[]{}"));
    case 17:
      return key;
    case kLastMode:
      return keepIf(key != ';');
    default:
      return 0;
  }
}

}  // namespace

int16_t filterEditKey(int16_t& key, int16_t mode) {
  // These are dropped before the mode is looked at, so not even mode 17 lets "~" through. A key
  // already dropped arrives as 0 and stays 0, which lets filters be chained.
  if (key < 1 || key > kLastKey || oneOf(key, "~|{}")) {
    key = 0;
  } else if (key != kCarriageReturn && key != kBackspace) {
    key = modeKey(key, mode);
  }
  return key;
}

ContentSpecGrid::ContentSpecGrid() : cells_((kLastRow + 1) * (kLastColumn + 1)) {
  for (int column = 1; column <= kLastColumn; ++column) at(0, column) = ft::kSpecHeaders[column - 1];
  for (int row = 1; row <= kLastRow; ++row) at(row, 0) = std::to_string(row);
}

// Cells lie row by row: row 2, column 5 is index 2 * 13 + 5 = 31. Only the whole index is
// bounds-checked, so callers keep the column within 0 to 12; column 13 of row 2 would be row 3,
// column 0.
std::string& ContentSpecGrid::at(int row, int column) { return cells_.at(row * (kLastColumn + 1) + column); }

const std::string& ContentSpecGrid::cell(int row, int column) const {
  return cells_.at(row * (kLastColumn + 1) + column);
}

void ContentSpecGrid::setCell(int row, int column, std::string text) { at(row, column) = std::move(text); }

// Row 0 is excluded by number, since its header "MNEM" would pass as a mnemonic.
bool ContentSpecGrid::hasMnemonic(int row) const { return row != 0 && !cell(row, kMnemonic).empty(); }

std::string ContentSpecGrid::editChoices(int row, int column) const {
  if (!hasMnemonic(row)) return {};
  switch (column) {
    case kMnemonicRule:
    case kDescriptionRule:
      return std::string(ft::kFieldRuleChoices);
    case kUnitRule:
      // An empty unit is not offered "Filled", in step with editEnded, which turns that rule into
      // "Exact" when the unit is emptied.
      return std::string(cell(row, kUnit).empty() ? ft::kEmptyUnitRuleChoices : ft::kFieldRuleChoices);
    case kValueRule:
      return std::string(ft::kValueRuleChoices);
    case kFormatType:
      return std::string(ft::kFormatTypeChoices);
    case kAssociationRule:
      return std::string(ft::kAssociationRuleChoices);
    default:
      return {};
  }
}

ContentSpecGrid::TypedKey ContentSpecGrid::typedKey(int row, int column, int16_t key) const {
  // Read before the filters run, because they overwrite key.
  const bool restoreText = key == kEscape;
  if (row == 0) return {key, restoreText};
  auto filtered = [&key](std::initializer_list<int16_t> modes) {
    // Each mode works on the result of the one before: in MNEM 'm' becomes 'M' and passes mode 15,
    // while ':' passes mode 2 and then becomes 0.
    for (int16_t mode : modes) filterEditKey(key, mode);
    return key;
  };
  switch (column) {
    case kMnemonic:
    case kAssociation:
      return {filtered({2, 15}), restoreText};
    case kUnit:
      return {filtered({2, 16}), restoreText};
    case kValue:
      return {filtered({2, 18}), restoreText};
    case kDescription:
      return {filtered({17}), restoreText};
    default:
      return {0, restoreText};
  }
}

void ContentSpecGrid::choiceMade(int row, int column, const std::string& choice) {
  // Stored before the mnemonic test, so a row without one still keeps the text but triggers
  // nothing else.
  at(row, column) = choice;
  if (!hasMnemonic(row)) return;
  if (column == kUnitRule) {
    choices_ = ft::kUnitRuleChosenChoices;
  } else if (column == kValueRule) {
    if (equals_nocase(choice, ft::kAnyFormatValueRule)) {
      at(row, kFormatType) = ft::kDefaultFormatType;
      at(row, kFormatTemplate) = ft::kDefaultFormatTemplate;
    }
    // These rules empty the template and leave the format type; "Must be filled/Use Format"
    // matches neither test, so both format cells stay.
    for (std::string_view rule : ft::kTemplateEmptyingValueRules) {
      if (equals_nocase(choice, rule)) at(row, kFormatTemplate).clear();
    }
    selected_ = {row, kFormatType};
  } else if (column == kFormatType) {
    // "Integer" brings "I10". The empty first choice and "<None>" match no entry, so the loop
    // leaves the template alone.
    for (const ft::FormatTemplate& format : ft::kFormatTemplates) {
      if (equals_nocase(choice, format.formatType)) at(row, kFormatTemplate) = format.formatTemplate;
    }
    // The cell already holds "<None>" from the store above, so it is cleared here along with the
    // template.
    if (equals_nocase(choice, ft::kNoFormat)) {
      selected_ = {row, kFormatType};
      at(row, kFormatType).clear();
      at(row, kFormatTemplate).clear();
    }
  }
}

void ContentSpecGrid::editEnded(int row, int column) {
  if (row == 0) return;
  if (column == kMnemonic) {
    auto defaultIfEmpty = [this, row](int rule, std::string_view value) {
      if (at(row, rule).empty()) at(row, rule) = value;
    };
    defaultIfEmpty(kMnemonicRule, ft::kExactRule);
    defaultIfEmpty(kUnitRule, ft::kExactRule);
    defaultIfEmpty(kValueRule, ft::kDefaultValueRule);
    defaultIfEmpty(kDescriptionRule, ft::kExactRule);
    defaultIfEmpty(kAssociationRule, ft::kDefaultAssociationRule);
    // The template alone decides: a row of type "Integer" whose template was emptied goes back to
    // "Floating Point" with "F13.5".
    if (at(row, kFormatTemplate).empty()) {
      at(row, kFormatType) = ft::kDefaultFormatType;
      at(row, kFormatTemplate) = ft::kDefaultFormatTemplate;
    }
  } else if (column == kUnit && at(row, kUnit).empty() && equals_nocase(at(row, kUnitRule), ft::kFilledRule)) {
    at(row, kUnitRule) = ft::kExactRule;
  }
}

}  // namespace lasvet
