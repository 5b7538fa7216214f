#pragma once
// The content specification editor: the rules of its grid, where each row
// describes a line a LAS section must hold (mnemonic, unit, value, format,
// description, associations), each field followed by its rule, and the key
// filter of its cells. Nothing in the program opens the editor yet: its
// rules stand here, tested, for the form that will show them.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lasvet {

// filterEditKey: whether a typed character may go into a field of `mode`.
// Codes outside 1 to 255 and "~", "|", "{", "}" are dropped, CR and
// backspace always pass; then by mode:
//   0 digits and "."            1 digits, "." and "-"
//   2 all, letters upper-cased  3 all, letters lower-cased
//   4 codes 32 to 127           5 a to z            6 A to Z
//   7 letters and digits        8 digits            9 digits, ".", "-", blank
//  10 digits and blank         11 letters and blank
//  12 codes 33 to 127 but ":"  13 "0" and "."
//  14 digits, ".", "-", "E" and "e" (as "E")
//  15 all but ":", ".", blank, "|", "[", "]", "{", "}"
//  16 all but ":", blank, "|", "[", "]", "{", "}"
//  17 all                      18 all but ";"
// and above 18 none. `key` becomes the code taken, the answer too; 0 when
// the key is dropped.
int16_t filterEditKey(int16_t& key, int16_t mode);

// The editor's grid: row 0 the headers, column 0 the row numbers 1 to 1000;
// columns 1 MNEM, 3 UNIT, 5 VALUE, 7 FORMAT (the format type), 9 DESC and 11
// ASSOC, each followed by its rule (8: the format template).
class ContentSpecGrid {
 public:
  static constexpr int kLastRow = 1000;
  static constexpr int kLastColumn = 12;
  static constexpr int kMnemonic = 1;
  static constexpr int kMnemonicRule = 2;
  static constexpr int kUnit = 3;
  static constexpr int kUnitRule = 4;
  static constexpr int kValue = 5;
  static constexpr int kValueRule = 6;
  static constexpr int kFormatType = 7;
  static constexpr int kFormatTemplate = 8;
  static constexpr int kDescription = 9;
  static constexpr int kDescriptionRule = 10;
  static constexpr int kAssociation = 11;
  static constexpr int kAssociationRule = 12;

  ContentSpecGrid();

  const std::string& cell(int row, int column) const;
  void setCell(int row, int column, std::string text);

  // The choices a cell's editor offers ("|" between them) when its edit
  // starts; none in row 0, in a row without mnemonic and in the field
  // columns.
  std::string editChoices(int row, int column) const;

  // A key typed into a cell's editor: the key taken (0: dropped) and
  // whether the editor gets the cell's stored text back (ESC). Row 0 takes
  // every key; MNEM and ASSOC upper-case and refuse what a mnemonic cannot
  // hold (filterEditKey 2, then 15), UNIT upper-cases (2, then 16), VALUE
  // upper-cases (2, then 18), DESC takes all (17); the rule, format and
  // template columns take none: they come from the choice lists.
  struct TypedKey {
    int16_t key;
    bool restoreText;
  };
  TypedKey typedKey(int row, int column, int16_t key) const;

  // A choice of the editor's list made the cell's text. In a row with a
  // mnemonic: a unit rule leaves only "Must be filled/Use Format|" in the
  // list; a value rule "Must be filled/Any Format" sets the format to
  // "Floating Point" with "F13.5", the other three rules but the first
  // empty the template, and every value rule selects the FORMAT cell; a
  // format type brings its template ("<None>" empties both cells and
  // selects the FORMAT cell).
  void choiceMade(int row, int column, const std::string& choice);
  // The editor's list after a choice.
  const std::string& choices() const { return choices_; }
  // The cell a choice selected, if any.
  std::optional<std::pair<int, int>> selectedCell() const { return selected_; }

  // The edit of a cell ended. MNEM: every empty rule of the row takes its
  // default ("Exact", "Must be filled/Use Format", "Optional"), and an
  // empty template brings "Floating Point" with "F13.5". UNIT: an emptied
  // unit whose rule is "Filled" makes the rule "Exact".
  void editEnded(int row, int column);

 private:
  bool hasMnemonic(int row) const;
  std::string& at(int row, int column);

  std::vector<std::string> cells_;
  std::string choices_;
  std::optional<std::pair<int, int>> selected_;
};

}  // namespace lasvet
