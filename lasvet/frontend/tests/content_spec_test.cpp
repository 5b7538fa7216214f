// The content specification editor's rules: the key filter of its cells,
// the choice lists, what a choice and the end of an edit do to a row.

#include "lasvet/frontend/content_spec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lasvet::ContentSpecGrid;
using lasvet::filterEditKey;

TEST(EditKeyFilter, EveryModeOverItsKeys) {
  // The keys each mode is asked about; the expected answer in the same
  // order ('.' for a dropped key, '!' for a key taken unchanged).
  const std::string keys = "a Z9.-:;|[]eE~{}!";
  struct Case {
    int16_t mode;
    // One character per key, in the order of keys. In mode 2 the row starts with 'A' for 'a', has
    // '.' under '|' and 'E' under 'e': two letters raised and the bar dropped. Mode 3 lowers 'Z'
    // to 'z' instead.
    std::string taken;
  };
  const Case cases[] = {
      {0, "...!!............"},  {1, "...!!!..........."},  {2, "A!!!!!!!.!!E!...!"},
      {3, "!!z!!!!!.!!!e...!"},  {4, "!!!!!!!!.!!!!...!"},  {5, "!..........!....."},
      {6, "..!.........!...."},  {7, "!.!!.......!!...."},  {8, "...!............."},
      {9, ".!.!!!..........."},  {10, ".!.!............."}, {11, "!!!........!!...."},
      {12, "!.!!!!.!.!!!!...!"}, {13, "....!............"}, {14, "...!!!.....E!...."},
      {15, "!.!!.!.!...!!...!"}, {16, "!.!!!!.!...!!...!"}, {17, "!!!!!!!!.!!!!...!"},
      {18, "!!!!!!!..!!!!...!"}, {19, "................."},
  };
  for (const Case& c : cases) {
    // A row that is too short would be read past its end below, so the test stops here.
    ASSERT_EQ(c.taken.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      // A fresh variable for each key, because filterEditKey changes the one it is given.
      int16_t key = static_cast<unsigned char>(keys[i]);
      // Any character but '.' and '!' is the replacement itself. A point that passes is therefore
      // written '!', as in mode 1.
      const int16_t expected = c.taken[i] == '.'   ? 0
                               : c.taken[i] == '!' ? key
                                                   : static_cast<int16_t>(static_cast<unsigned char>(c.taken[i]));
      EXPECT_EQ(filterEditKey(key, c.mode), expected) << "mode " << c.mode << " key '" << keys[i] << "'";
      // The answer comes back twice, as the result and in the argument, so a dropped key must
      // leave 0 here too.
      EXPECT_EQ(key, expected) << "mode " << c.mode << " key '" << keys[i] << "'";
    }
    // CR and backspace pass every mode; codes outside 1 to 255 none.
    for (int16_t always : {int16_t{13}, int16_t{8}}) {
      int16_t key = always;
      EXPECT_EQ(filterEditKey(key, c.mode), always) << c.mode;
    }
    // Cut to a byte, -3 would be 253 and fall inside the range, so the full value has to be
    // judged.
    for (int16_t never : {int16_t{0}, int16_t{256}, int16_t{-3}}) {
      int16_t key = never;
      EXPECT_EQ(filterEditKey(key, c.mode), 0) << c.mode;
    }
  }
}

TEST(ContentSpecGridTest, TypingIntoTheFieldsAndTheRules) {
  // One grid serves the whole test and row 1 carries its state from step to step, so moving a step
  // can change later answers.
  ContentSpecGrid grid;
  EXPECT_EQ(grid.cell(0, ContentSpecGrid::kMnemonic), "MNEM");
  EXPECT_EQ(grid.cell(0, ContentSpecGrid::kFormatTemplate), "Options");
  EXPECT_EQ(grid.cell(1000, 0), "1000");
  std::string typed;
  for (char key : std::string("gr. ")) {
    // The key comes back for the caller to gather. "gr. " gives 'G', 'R', 0 and 0, hence "GR".
    const ContentSpecGrid::TypedKey taken = grid.typedKey(1, ContentSpecGrid::kMnemonic, key);
    if (taken.key != 0) typed += static_cast<char>(taken.key);
  }
  EXPECT_EQ(typed, "GR");
  // In a LAS header line the first point ends the mnemonic and the next blank ends the unit, so a
  // unit may hold a point but no blank.
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kUnit, '.').key, '.');
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kUnit, ' ').key, 0);
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kValue, ';').key, 0);
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kValue, 'x').key, 'X');
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kDescription, 'x').key, 'x');
  // Below the titles a rule cell takes its text from the list, so letters are dropped; in row 0
  // the same column lets them through.
  EXPECT_EQ(grid.typedKey(1, ContentSpecGrid::kValueRule, 'x').key, 0);
  EXPECT_EQ(grid.typedKey(0, ContentSpecGrid::kValueRule, 'x').key, 'x');
  // ESC gives the editor the stored text back.
  EXPECT_TRUE(grid.typedKey(1, ContentSpecGrid::kFormatType, 27).restoreText);
  EXPECT_FALSE(grid.typedKey(1, ContentSpecGrid::kMnemonic, 'g').restoreText);

  // A row without mnemonic offers no lists.
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kMnemonicRule), "");
  grid.setCell(1, ContentSpecGrid::kMnemonic, typed);
  // Ending the edit of a stored mnemonic gives the row its starting rules and format, which the
  // list checks below build on.
  grid.editEnded(1, ContentSpecGrid::kMnemonic);
  for (int column : {ContentSpecGrid::kMnemonicRule, ContentSpecGrid::kUnitRule, ContentSpecGrid::kDescriptionRule})
    EXPECT_EQ(grid.cell(1, column), "Exact") << column;
  EXPECT_EQ(grid.cell(1, ContentSpecGrid::kValueRule), "Must be filled/Use Format");
  EXPECT_EQ(grid.cell(1, ContentSpecGrid::kAssociationRule), "Optional");
  EXPECT_EQ(grid.cell(1, ContentSpecGrid::kFormatType), "Floating Point");
  EXPECT_EQ(grid.cell(1, ContentSpecGrid::kFormatTemplate), "F13.5");

  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kMnemonicRule), "Exact|Filled|Optional");
  // Filled is missing while the unit is empty and appears once "GAPI" is stored.
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kUnitRule), "Exact|Optional");
  grid.setCell(1, ContentSpecGrid::kUnit, "GAPI");
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kUnitRule), "Exact|Filled|Optional");
  // Entries are separated by bars, so the leading bar makes the first entry an empty one, ahead of
  // <None>.
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kFormatType),
            "|<None>|Floating Point|String|Integer|Exponential|Date a/o Time");
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kAssociationRule), "Must|Optional");
  EXPECT_EQ(grid.editChoices(1, ContentSpecGrid::kUnit), "");
  EXPECT_EQ(grid.editChoices(0, ContentSpecGrid::kMnemonicRule), "");

  // An emptied unit whose rule is Filled goes back to Exact.
  grid.setCell(1, ContentSpecGrid::kUnitRule, "Filled");
  grid.setCell(1, ContentSpecGrid::kUnit, "");
  // Ending the unit's edit corrects the neighbouring rule cell, which keeps it within the
  // "Exact|Optional" offered for an empty unit.
  grid.editEnded(1, ContentSpecGrid::kUnit);
  EXPECT_EQ(grid.cell(1, ContentSpecGrid::kUnitRule), "Exact");
}

TEST(ContentSpecGridTest, ChoicesBringTheirTemplatesAndSelectTheFormat) {
  ContentSpecGrid grid;
  // The mnemonic has to come first: without one, as row 3 shows below, a format type brings no
  // template.
  grid.setCell(2, ContentSpecGrid::kMnemonic, "DEPT");
  grid.choiceMade(2, ContentSpecGrid::kFormatType, "Integer");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatType), "Integer");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatTemplate), "I10");
  EXPECT_EQ(grid.selectedCell(), std::nullopt);
  // Case does not matter when the choice is matched to its template.
  grid.choiceMade(2, ContentSpecGrid::kFormatType, "date A/O time");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatTemplate), "DD/MMM/YYYY");
  grid.choiceMade(2, ContentSpecGrid::kFormatType, "<None>");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatType), "");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatTemplate), "");
  // <None> empties both format cells and also selects the type cell; the Integer choice above
  // selected nothing.
  EXPECT_EQ(grid.selectedCell(), std::make_pair(2, ContentSpecGrid::kFormatType));

  // Both format cells are empty after <None>, so this rule has to bring back a type and its
  // template.
  grid.choiceMade(2, ContentSpecGrid::kValueRule, "Must be filled/Any Format");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatType), "Floating Point");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatTemplate), "F13.5");
  // Only the template is cleared; the type stays at Floating Point.
  grid.choiceMade(2, ContentSpecGrid::kValueRule, "Must NOT be filled");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatTemplate), "");
  EXPECT_EQ(grid.cell(2, ContentSpecGrid::kFormatType), "Floating Point");
  grid.choiceMade(2, ContentSpecGrid::kUnitRule, "Filled");
  EXPECT_EQ(grid.choices(), "Must be filled/Use Format|");

  // A row without mnemonic takes the choice and nothing more.
  grid.choiceMade(3, ContentSpecGrid::kFormatType, "Integer");
  // The same choice gave row 2 the template "I10".
  EXPECT_EQ(grid.cell(3, ContentSpecGrid::kFormatType), "Integer");
  EXPECT_EQ(grid.cell(3, ContentSpecGrid::kFormatTemplate), "");
}

}  // namespace
