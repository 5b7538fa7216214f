// The settings strip above the file table: styles and wrapping, the step
// and its units, the index format's checks, the zones dialog and the calls
// it posts, over the server's own units.

#include "asciiout/output_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciiout/tests/window_fixtures.h"

namespace asciiout_test {
namespace {

using asciiout::OutputSettings;
using asciiout::StepZone;
using asciiout::ZoneGrid;

// The tests type into the strip's cells and check three things: the value kept, the text shown and
// the calls posted. A typed change is not stored at once. It posts calls, and DeliverPosted runs
// them, committing the cell and then whatever follows from the new value. StoreCell skips the
// posting and tells directly whether a value was accepted. Zones live in the document's units, not
// in the strip, and kAbsent as a zone's start stands for the smallest index.
constexpr double kAbsent = -999.25;

// Fields other than these two keep their defaults, so the result can be compared whole with the
// zones the document holds.
StepZone zone(double start, double spacing) {
  StepZone z;
  z.start = start;
  z.spacing = spacing;
  return z;
}

class OutputSettingsTest : public WindowTest {
 protected:
  OutputSettings& strip() { return frame().FileTableStrip(); }
  // The user types `text` into the cell and the posted calls run.
  void choose(int column, const std::string& text) {
    // The order is that of a real edit: the text change posts its calls, delivering them commits
    // the cell, and CommitEdit ends an edit that is still open.
    strip().OnTextChanged(column, text);
    strip().DeliverPosted();
    strip().CommitEdit();
  }
};

// Each message is compared with a literal number, so one inserted in the middle, which would shift
// those after it, fails here.
TEST(ViewMessages, KeepTheirNumbers) {
  EXPECT_EQ(asciiout::kToggleShowIncluded, 149);
  const std::vector<int> low{asciiout::kOutputStyleChanged, asciiout::kIndexUnitsChanged,
                             asciiout::kCommitCurrentCell, asciiout::kCheckIndexFormat};
  EXPECT_EQ(low, (std::vector<int>{154, 155, 156, 157}));
  const std::vector<int> high{asciiout::kDeleteZoneRows, asciiout::kZoom100, asciiout::kZoomIn, asciiout::kZoomOut};
  EXPECT_EQ(high, (std::vector<int>{32919, 32920, 32921, 32922}));
}

TEST_F(OutputSettingsTest, StartsAsLasTwoInFeetByHalves) {
  EXPECT_EQ(strip().CellText(OutputSettings::kStyleColumn), "LAS v2.0");
  EXPECT_EQ(strip().CellText(OutputSettings::kStepColumn), "0.5");
  EXPECT_EQ(strip().CellText(OutputSettings::kUnitsColumn), "F");
  EXPECT_EQ(strip().CellText(OutputSettings::kDirectionColumn), "Same as DLIS");
  EXPECT_EQ(strip().CellText(OutputSettings::kFormatColumn), "F10.1");
  EXPECT_EQ(strip().Choices(OutputSettings::kUnitsColumn), "F\nM\n");
  EXPECT_FALSE(doc().IsModified());
  EXPECT_TRUE(strip().Posted().empty());
}

TEST_F(OutputSettingsTest, StylesSetTheCodeAndWrapAppliesToLasOneAndTwoOnly) {
  strip().StoreCell(OutputSettings::kWrapColumn, "1");
  strip().OnTextChanged(OutputSettings::kStyleColumn, "LAS v3.0 Canadian");
  EXPECT_EQ(strip().Posted(), std::vector<int>{asciiout::kCommitCurrentCell});
  strip().DeliverPosted();
  int canadian = 0;
  EXPECT_EQ(strip().GetStyle(canadian), "LAS30");
  // The Canadian variant has no code of its own: the code is LAS30 as for the plain style, and
  // only this flag tells them apart.
  EXPECT_EQ(canadian, 1);
  EXPECT_EQ(strip().GetWrap(), 0);
  EXPECT_TRUE(strip().IsReadOnly(OutputSettings::kWrapColumn));
  EXPECT_TRUE(doc().IsModified());

  choose(OutputSettings::kStyleColumn, "LAS v1.2");
  EXPECT_EQ(strip().GetStyle(canadian), "LAS12");
  EXPECT_EQ(canadian, 0);
  // The wrap stored at the start was kept while LAS 3.0 hid it. GetWrap gave 0 then and gives 1
  // again now that the style allows wrapping.
  EXPECT_EQ(strip().GetWrap(), 1);
  EXPECT_FALSE(strip().IsReadOnly(OutputSettings::kWrapColumn));

  // A style change posts the file table's renaming; the same style again posts nothing.
  strip().OnTextChanged(OutputSettings::kStyleColumn, "Comma-delimited");
  // Committing here stores the style before the posted commit has run. The store is what adds
  // kOutputStyleChanged, so it stands second in the queue, behind the commit that is still
  // waiting.
  strip().CommitEdit();
  EXPECT_EQ(strip().Posted(), (std::vector<int>{asciiout::kCommitCurrentCell, asciiout::kOutputStyleChanged}));
  strip().DeliverPosted();
  // The flag is cleared first so that the repeated style can be seen to leave the document
  // unmodified.
  doc().SetModifiedFlag(false);
  choose(OutputSettings::kStyleColumn, "Comma-delimited");
  EXPECT_EQ(strip().GetStyle(canadian), "SSCOM");
  EXPECT_TRUE(strip().Posted().empty());
  EXPECT_FALSE(doc().IsModified());

  // A name that is no choice ends the edit unstored.
  strip().OnTextChanged(OutputSettings::kStyleColumn, "Fixed width");
  EXPECT_FALSE(strip().HasPendingEdit());
  EXPECT_TRUE(strip().Posted().empty());
}

TEST_F(OutputSettingsTest, TheStepCellFollowsTheUnitsFamily) {
  struct Case {
    std::string units;
    double step;
    std::string shown;
    std::string firstChoices;
  };
  const Case cases[] = {
      {"MS", 5, "5", "Zoned\n0.5\n1\n"},
      {"F", 0.25, "0.25", "Zoned\n0.00833 (.1 in)\n"},
      {"M", 0.3048, "0.3048", "Zoned\n0.00254 (.1 in)\n"},
      {"X", 2, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    strip().SetStepRate(c.step, c.units);
    EXPECT_EQ(strip().GetIndexUnits(), c.units);
    EXPECT_EQ(strip().CellText(OutputSettings::kStepColumn), c.shown);
    EXPECT_EQ(strip().Choices(OutputSettings::kStepColumn).substr(0, c.firstChoices.size()), c.firstChoices);
    // With an empty prefix the comparison above holds for any list, so the unit X, which belongs
    // to no family, needs its own check that the list is empty.
    if (c.firstChoices.empty()) {
      EXPECT_EQ(strip().Choices(OutputSettings::kStepColumn), "");
    }
  }
}

TEST_F(OutputSettingsTest, AChoiceWithItsLabelShowsTheNumberAndKeepsTheText) {
  strip().SetStepRate(1, "M");
  choose(OutputSettings::kStepColumn, "0.1524 (6 in)");
  EXPECT_EQ(strip().CellText(OutputSettings::kStepColumn), "0.1524");
  EXPECT_EQ(strip().GetStepText(), "0.1524 (6 in)");
  // The digits are the width followed by the decimals: 0.1524 has four decimals, which turns F10.1
  // into F10.4, written "104".
  EXPECT_EQ(strip().GetIndexFormatDigits(), "104");
}

TEST_F(OutputSettingsTest, BadStepsAreRefusedAndTheStepStays) {
  int dialogs = 0;
  // The dialog counts its call and then returns false, which is the answer of a cancelled dialog.
  strip().SetZonesDialog([&dialogs](ZoneGrid&) { return ++dialogs, false; });
  struct Case {
    std::string text;
    std::string message;
    int zoned;
  };
  // All cases run on one strip, so their order counts: the refused ones expect the zones to be off
  // still and therefore stand before the two that turn them on. The value -999.25 is refused for
  // its characters, not with the message about the absent value.
  const Case cases[] = {
      {"0.0000000001", "Step Rate has 10 digits to right of decimal. Only 9 are allowed", 0},
      {"0", "Step Rate cannot be -999.25 (absent value) or < 0.0", 0},
      {"abc", "Invalid characters in step rate", 0},
      {"-999.25", "Invalid characters in step rate", 0},
      {"  Zoned", "", 1},
      {"zzz", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Fresh boxes drop the texts of the case before, so the comparison below sees only this one's.
    window_.boxes = LoopingBoxes();
    const int before = dialogs;
    EXPECT_EQ(strip().StoreCell(OutputSettings::kStepColumn, c.text), c.message.empty());
    EXPECT_EQ(window_.boxes.texts(), c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    EXPECT_EQ(strip().GetZonesOn(), c.zoned);
    EXPECT_EQ(dialogs, before + c.zoned);
    // Turning the zones on does not replace the step either: 0.5 stays beside them.
    EXPECT_EQ(strip().GetStepText(), "0.5");
  }
}

TEST_F(OutputSettingsTest, TheIndexFormatIsCheckedAgainstTheStep) {
  struct Case {
    std::string step;
    std::string format;
    bool accepted;
  };
  const std::string range =
      "Format must be in the range F10.0 to F17.9\nand the number to the right of the decimal must be at least as big "
      "as the number of digits\nto the right of the decimal in the Index Step";
  // The first two fail on the width, 9 and 18 being outside 10 to 17. The third has a legal width
  // but no decimals, where the step 0.25 needs two.
  const Case cases[] = {
      {"0.5", "F09.1", false}, {"0.5", "F18.2", false}, {"0.25", "F10.0", false},
      {"0.25", "F17.2", true}, {"1", "F10.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step + " " + c.format);
    window_.boxes = LoopingBoxes();
    ASSERT_TRUE(strip().StoreCell(OutputSettings::kStepColumn, c.step));
    // This is set after the step, since storing a step can itself raise the decimals. It gives
    // every refused case the same format, F12.4, to fall back to.
    strip().SetIndexFormatDigits("124");
    EXPECT_EQ(strip().StoreCell(OutputSettings::kFormatColumn, c.format), c.accepted);
    EXPECT_EQ(window_.boxes.texts(), c.accepted ? std::vector<std::string>{} : std::vector<std::string>{range});
    EXPECT_EQ(strip().CellText(OutputSettings::kFormatColumn), c.accepted ? c.format : "F12.4");
  }
  // A place left unfilled gets its own message instead of the one about the range.
  EXPECT_FALSE(strip().StoreCell(OutputSettings::kFormatColumn, "F1_.2"));
  EXPECT_EQ(window_.boxes.texts().back(), "F1_.2 is an invalid Format. It needs numbers in all the fields");

  // An accepted step raises the format's decimals.
  strip().SetIndexFormatDigits("121");
  choose(OutputSettings::kStepColumn, "0.125");
  // The step 0.125 has three decimals, so F12.1 becomes F12.3. The width of 12 is left alone.
  EXPECT_EQ(strip().CellText(OutputSettings::kFormatColumn), "F12.3");
}

TEST_F(OutputSettingsTest, ANewUnitConvertsTheStepAndTheZones) {
  doc().Units().SetZones({zone(kAbsent, 0.5), zone(1000, 0.25)});
  strip().OnTextChanged(OutputSettings::kUnitsColumn, "M");
  // The commit is first in the queue, so the new unit is stored before the format is checked and
  // the change of units is handled.
  EXPECT_EQ(strip().Posted(), (std::vector<int>{asciiout::kCommitCurrentCell, asciiout::kCheckIndexFormat,
                                                asciiout::kIndexUnitsChanged}));
  strip().DeliverPosted();
  EXPECT_EQ(strip().GetIndexUnits(), "M");
  EXPECT_EQ(strip().GetStepText(), "0.152400");
  // Feet become metres by 0.3048: 0.5 gives 0.1524, 1000 gives 304.8 and 0.25 gives 0.0762. The
  // absent start is a mark, not a depth, and is passed over by the conversion.
  EXPECT_EQ(doc().Units().GetZones(), (std::vector<StepZone>{zone(kAbsent, 0.1524), zone(304.8, 0.0762)}));
  // The step text reads 0.152400, but its trailing zeros do not count, so the format gets four
  // decimals and not six.
  EXPECT_EQ(strip().GetIndexFormatDigits(), "104");

  // A unit of neither family ends the edit unstored.
  strip().OnTextChanged(OutputSettings::kUnitsColumn, "KG");
  EXPECT_FALSE(strip().HasPendingEdit());
  EXPECT_TRUE(strip().Posted().empty());

  EXPECT_EQ(strip().CellText(OutputSettings::kDirectionLabelColumn), "Index Direction:");
  doc().Units().SetIndexUnitKind("MS");
  // With the document's unit kind at MS, index kind 0 moves the strip from depth to time: the unit
  // M and its converted step give way to S and a step of 1.
  strip().SetIndexKind(0);
  EXPECT_EQ(strip().GetIndexUnits(), "S");
  EXPECT_EQ(strip().GetStepText(), "1");
  EXPECT_EQ(strip().CellText(OutputSettings::kDirectionLabelColumn), "Index Time:");
}

TEST_F(OutputSettingsTest, TheDropDownButtonOpensTheListNotTheZones) {
  int dialogs = 0;
  strip().SetZonesDialog([&dialogs](ZoneGrid&) { return ++dialogs, false; });
  EXPECT_FALSE(strip().OnCellClicked(OutputSettings::kStepColumn));
  strip().SetStepText("zoned");
  EXPECT_EQ(strip().CellText(OutputSettings::kStepColumn), "Zoned");
  // Pressing the button uses up the next click on the step cell, and only that one: the second
  // click opens the dialog.
  strip().OnDropDownPressed();
  EXPECT_FALSE(strip().OnCellClicked(OutputSettings::kStepColumn));
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(strip().OnCellClicked(OutputSettings::kStepColumn));
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(strip().OnCellClicked(OutputSettings::kUnitsColumn));
}

TEST_F(OutputSettingsTest, TheZonesDialogStartsFromTheStepAndOnlyOkKeepsItsZones) {
  std::vector<std::string> shown;
  bool answer = false;
  // The lambda holds `shown` and `answer` by reference, so setting `answer` further down turns the
  // next run of the same dialog from Cancel into OK.
  strip().SetZonesDialog([&](ZoneGrid& grid) {
    for (int column = 1; column <= 3; ++column) shown.push_back(grid.CellText(1, column));
    grid.InsertZone(kAbsent, kAbsent);
    grid.StoreCell(2, ZoneGrid::kStartColumn, "1500");
    grid.StoreCell(2, ZoneGrid::kRateColumn, "0.125");
    // This third row is left blank on purpose. It does not appear among the zones kept after OK.
    grid.InsertZone(kAbsent, kAbsent);
    return answer;
  });
  choose(OutputSettings::kStepColumn, "Zoned");
  // The dialog finds its first row filled from the plain step: the absent start shows as
  // "Smallest", then the rate and the unit. This is checked before the second run, which appends
  // three more texts.
  EXPECT_EQ(shown, (std::vector<std::string>{"Smallest", "0.5", "F"}));
  EXPECT_TRUE(doc().Units().GetZones().empty());
  EXPECT_EQ(strip().GetZonesOn(), 1);

  answer = true;
  EXPECT_TRUE(strip().OnCellClicked(OutputSettings::kStepColumn));
  EXPECT_EQ(doc().Units().GetZones(), (std::vector<StepZone>{zone(kAbsent, 0.5), zone(1500, 0.125)}));
  // The zone rate 0.125 has the most decimals, so the zones raise the format to three.
  EXPECT_EQ(strip().GetIndexFormatDigits(), "103");

  // A plain step turns the zones off.
  choose(OutputSettings::kStepColumn, "1.0");
  EXPECT_EQ(strip().GetZonesOn(), 0);
}

TEST_F(OutputSettingsTest, ConvertingLocksTheValueCells) {
  strip().LockSettings(1);
  for (int column : {OutputSettings::kStyleColumn, OutputSettings::kWrapColumn, OutputSettings::kStepColumn,
                     OutputSettings::kUnitsColumn, OutputSettings::kDirectionColumn, OutputSettings::kFormatColumn}) {
    EXPECT_TRUE(strip().IsReadOnly(column)) << column;
  }
  strip().LockSettings(0);
  EXPECT_FALSE(strip().IsReadOnly(OutputSettings::kStepColumn));
  choose(OutputSettings::kDirectionColumn, "Decreasing");
  EXPECT_EQ(strip().GetIndexDirection(), -1);
  choose(OutputSettings::kDirectionColumn, "Same as DLIS");
  EXPECT_EQ(strip().GetIndexDirection(), 0);
}

}  // namespace
}  // namespace asciiout_test
