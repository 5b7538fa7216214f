// The step zones dialog's grid: loading, inserting, deleting, the checks of
// a stored cell and the zones handed back.

#include "asciiout/zone_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using asciiout::StepZone;
using asciiout::ZoneGrid;

// As a start it marks the zone that begins at the smallest index and is shown as "Smallest".
constexpr double kAbsent = ZoneGrid::kAbsent;

// The remaining fields keep their defaults, so expected zones differ only in start and spacing.
StepZone zone(double start, double spacing) {
  StepZone z;
  z.start = start;
  z.spacing = spacing;
  return z;
}

class ZoneGridTest : public testing::Test {
 protected:
  // The units and zones are handed over first, because LoadZones is what turns them into rows.
  ZoneGrid& loaded(const std::vector<StepZone>& zones) {
    grid_.SetUnits("F");
    grid_.SetZones(zones);
    grid_.LoadZones();
    return grid_;
  }
  // Declared before the grid, which is built with a reference to it.
  platform::ui::ScriptedMessageBoxes boxes_;
  ZoneGrid grid_{boxes_};
};

// Rows count from 1. The first row's start is read-only, and storing into it is refused even
// though "10" is a good number.
TEST_F(ZoneGridTest, TheSmallestZoneShowsItsRateAndCannotTakeAStart) {
  ZoneGrid& grid = loaded({zone(kAbsent, 0.5)});
  ASSERT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.CellText(1, ZoneGrid::kStartColumn), "Smallest");
  EXPECT_EQ(grid.CellText(1, ZoneGrid::kRateColumn), "0.5");
  EXPECT_EQ(grid.CellText(1, ZoneGrid::kUnitColumn), "F");
  EXPECT_TRUE(grid.IsReadOnly(1, ZoneGrid::kStartColumn));
  EXPECT_FALSE(grid.StoreCell(1, ZoneGrid::kStartColumn, "10"));
  EXPECT_EQ(grid.RateChoices().substr(0, 15), "0.00833 (.1 in)");
}

// InsertZone gives the new row's number and makes it current. With no spacing passed, the row
// takes the first row's rate, here 0.5.
TEST_F(ZoneGridTest, AnInsertedZoneTakesTheFirstRateAndGoesWhenItGetsNoStart) {
  ZoneGrid& grid = loaded({zone(kAbsent, 0.5), zone(1000, 0.25)});
  // With no row selected the new one goes to the end: two rows, so row 3.
  EXPECT_EQ(grid.InsertZone(kAbsent, kAbsent), 3);
  EXPECT_EQ(grid.CurrentRow(), 3);
  EXPECT_EQ(grid.CellText(3, ZoneGrid::kStartColumn), "");
  EXPECT_EQ(grid.CellText(3, ZoneGrid::kRateColumn), "0.5");
  // The row still has no start, so it is left out of the zones. It is gone by the next insertion
  // as well, which ends with three zones and not four.
  EXPECT_EQ(grid.GetZones(), (std::vector<StepZone>{zone(kAbsent, 0.5), zone(1000, 0.25)}));

  // Inserted after the last selected row; a choice with its label stores its number.
  grid.SelectRows({1});
  EXPECT_EQ(grid.InsertZone(kAbsent, kAbsent), 2);
  EXPECT_TRUE(grid.StoreCell(2, ZoneGrid::kStartColumn, "500"));
  EXPECT_TRUE(grid.StoreCell(2, ZoneGrid::kRateColumn, "0.08333 (1 in)"));
  EXPECT_EQ(grid.GetZones(),
            (std::vector<StepZone>{zone(kAbsent, 0.5), zone(500, 0.08333), zone(1000, 0.25)}));
}

// With false the first row stays although it is selected, so rows 2 and 3 go. With true it can go
// too, which empties the grid.
TEST_F(ZoneGridTest, DeleteZoneKeepsTheFirstRow) {
  ZoneGrid& grid = loaded({zone(kAbsent, 0.5), zone(100, 0.25), zone(200, 0.1), zone(300, 1)});
  grid.SelectRows({1, 2, 3});
  grid.DeleteSelectedZones(false);
  EXPECT_EQ(grid.GetZones(), (std::vector<StepZone>{zone(kAbsent, 0.5), zone(300, 1)}));
  grid.SelectRows({1, 2});
  grid.DeleteSelectedZones(true);
  EXPECT_EQ(grid.RowCount(), 0);
}

// Row 2 starts at 200 and row 3 at 300. A start must lie between its neighbours, so 250 fits in
// row 2 while 350 does not. A refused text brings up one message and changes no zone.
TEST_F(ZoneGridTest, StoredCellsAreChecked) {
  struct Case {
    int row;
    int column;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {3, ZoneGrid::kStartColumn, "100",
       "Zone start: 100.000000 is invalid. It must be >= previous zone's start of: 200.000000"},
      {2, ZoneGrid::kStartColumn, "350", "Zone start: 350.000000 is invalid. It must be <= next zone's start of: 300.000000"},
      {2, ZoneGrid::kStartColumn, "-5", "-5 is not a valid number"},
      {2, ZoneGrid::kRateColumn, "0.0000000005", "Step Rate has 10 digits to right of decimal. Only 9 are allowed"},
      {2, ZoneGrid::kRateColumn, "0", "Step Rate cannot be -999.25 (absent value) or < 0.0"},
      {2, ZoneGrid::kRateColumn, "fast", "fast is not a valid number"},
      {2, ZoneGrid::kStartColumn, "250", ""},
      {2, ZoneGrid::kRateColumn, "0.000000005", ""},
  };
  // Each case gets a fresh grid, so an accepted value such as 250 cannot shift the limits for the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::ui::ScriptedMessageBoxes boxes;
    ZoneGrid grid(boxes);
    grid.SetZones({zone(kAbsent, 0.5), zone(200, 0.25), zone(300, 1)});
    grid.LoadZones();
    const std::vector<StepZone> before = grid.GetZones();
    // An empty message stands for a text that must be accepted.
    EXPECT_EQ(grid.StoreCell(c.row, c.column, c.text), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(boxes.texts().empty());
    } else {
      EXPECT_EQ(boxes.texts(), std::vector<std::string>{c.message});
      EXPECT_EQ(grid.GetZones(), before);
    }
  }
}

TEST_F(ZoneGridTest, AtMostAHundredZones) {
  std::vector<StepZone> zones{zone(kAbsent, 1)};
  // With the "Smallest" zone in front this makes 101. Row 100 then holds the start 99, and the
  // zone starting at 100 is cut off.
  for (int k = 1; k <= 100; ++k) zones.push_back(zone(k, 1));
  ZoneGrid& grid = loaded(zones);
  EXPECT_EQ(grid.RowCount(), 100);
  EXPECT_EQ(grid.Zone(100).start, 99);
  EXPECT_EQ(boxes_.texts(), std::vector<std::string>{"There were 101 zones defined, but only 100 are allowed."});
  // 0 can mean "not inserted" because rows count from 1.
  EXPECT_EQ(grid.InsertZone(kAbsent, kAbsent), 0);
  EXPECT_EQ(grid.RowCount(), 100);
  EXPECT_EQ(boxes_.texts().back(), "The maximum of 100 zones are already defined");
}

TEST(StepChoices, TheUnitsFamilyPicksTheList) {
  EXPECT_EQ(asciiout::StepChoicesFor("MS").substr(0, 5), "0.5\n1");
  EXPECT_EQ(asciiout::StepChoicesFor("F").substr(0, 7), "0.00833");
  EXPECT_EQ(asciiout::StepChoicesFor("M").substr(0, 7), "0.00254");
  EXPECT_EQ(asciiout::StepChoicesFor("IN"), "");
  EXPECT_EQ(asciiout::LeadingNumber("0.1524 (6 in)"), "0.1524");
  // A sign is not part of a leading number, so nothing is left of "-5".
  EXPECT_EQ(asciiout::LeadingNumber("-5"), "");
}

}  // namespace
