// The channel grid: what its cells show and store, the checks of typed
// cells, the row filter with removal and sorting, and the fill handle.

#include "asciiout/grid_rows.h"
#include "asciiout/selection_rules.h"
#include "asciiout/tests/channel_grid_fixture.h"
#include "asciiout/window_texts.h"

namespace asciiout_test {
namespace {

using namespace asciiout;

TEST_F(ChannelGridTest, CellsShowTheRecord) {
  const int chosen = from_odf({.name = "GR", .lisUnit = "GAPI", .requiredUnit = "API"});
  const int dlis = from_odf({.name = "SP", .lisUnit = "MV"});
  // Set straight in the record with no store through the grid; the cell still reads Average below,
  // because its text comes from the record.
  record(dlis).AveMethod = asciicore::eAverage;

  // The required unit API wins over the file's GAPI; the second row has none and falls back to MV
  // in normal weight.
  const platform::ui::CellStyle blue = model().style(chosen, column(kChanUnit));
  EXPECT_EQ(blue.value_or_empty(), "API");
  EXPECT_EQ(blue.weight, platform::ui::kWeightBold);
  EXPECT_EQ(blue.text_colour, kBlue);
  const platform::ui::CellStyle black = model().style(dlis, column(kChanUnit));
  EXPECT_EQ(black.value_or_empty(), "MV");
  EXPECT_EQ(black.weight, platform::ui::kWeightNormal);

  EXPECT_EQ(shown(chosen, kChanFormat), "124");  // F12.4, filled in for an empty format
  EXPECT_EQ(record(chosen).Precision, "F12.4");
  EXPECT_EQ(shown(dlis, kChanInterpolation), "Average");
  EXPECT_EQ(shown(chosen, kChanInterpolation), "Straight Line");
  EXPECT_EQ(shown(chosen, kChanInclude), "1");
  EXPECT_EQ(shown(0, kChanDlisName), "DLIS Name");
  EXPECT_EQ(model().style(0, column(kChanUnit)).tooltip.value_or(""),
            "Unit. Dropdown contains unit-family alternatives. Blue = user-entered, Black = DLIS units. Grey box "
            "= DLIS file has no units for this channel");
}

TEST_F(ChannelGridTest, ColumnsKeepTheirWidthsAndAreFoundAfterAMove) {
  // Thousandths of the character width, divided on integers.
  EXPECT_EQ(ColumnPixels(39000, 8), 312);
  EXPECT_EQ(ColumnPixels(7000, 7), 49);  // 7000 / (1000 / 7) = 7000 / 142
  EXPECT_EQ(model().column_width(column(kChanLongName)), 312);
  // Columns are looked up by kind because they can move: a position kept from before this line
  // could point at another column, so column() is asked again.
  ASSERT_TRUE(model().move_column(column(kChanUnit), 8));
  EXPECT_EQ(column(kChanUnit), 8);
  EXPECT_EQ(model().value(0, 8), "Unit");
  // A kind no column carries is answered with 10, which no caller addresses.
  EXPECT_EQ(grid().ColumnOfKind(12), kChanColumnCount + 1);
}

// Include is moved to the last place and the column count cut by one, which leaves the grid
// without it. What would address that column must then do nothing, while what works from the
// records goes on.
TEST_F(ChannelGridTest, AKindNoColumnCarriesIsNoColumn) {
  const int row = from_odf({.name = "GR", .lisUnit = "GAPI"});
  ASSERT_TRUE(model().move_column(column(kChanInclude), kChanColumnCount));
  model().set_column_count(kChanColumnCount - 1);
  ASSERT_EQ(column(kChanInclude), kChanColumnCount + 1);
  model().select_rows(row, row, false);
  grid().UncheckIncludeSelected();
  EXPECT_EQ(grid().GetRowRecord(row)->include, 1);
  // The lock goes by the flag in the row record, so the unit cell becomes read-only even with no
  // Include cell to read.
  grid().LockIncludedRows(1);
  EXPECT_TRUE(model().is_read_only(row, column(kChanUnit)));
  EXPECT_EQ(from_scan({.name = "GR", .lisUnit = "CPS"}), 0);  // found by its name: refreshed
  EXPECT_EQ(model().row_count(), 1);
}

TEST_F(ChannelGridTest, StoresChangeTheRecord) {
  const int row = user_row();
  // A DLIS name is trimmed and upper-cased, while the display name below is trimmed only and keeps
  // Depth as typed.
  ASSERT_TRUE(typed(row, kChanDlisName, " dept "));
  EXPECT_EQ(record(row).OtherName[0], "DEPT");
  ASSERT_TRUE(typed(row, kChanDlisName, ""));  // an emptied name keeps the old one
  EXPECT_EQ(shown(row, kChanDlisName), "DEPT");
  ASSERT_TRUE(typed(row, kChanDisplayName, " Depth "));
  EXPECT_EQ(record(row).Name, "Depth");
  ASSERT_TRUE(typed(row, kChanDisplayName, ""));  // a display name may be emptied
  EXPECT_EQ(record(row).Name, "");
  ASSERT_TRUE(typed(row, kChanUnit, "f"));
  EXPECT_EQ(record(row).RequiredUnit, "F");
  ASSERT_TRUE(typed(row, kChanFormat, "135"));
  EXPECT_EQ(record(row).Precision, "F13.5");
  ASSERT_TRUE(typed(row, kChanInterpolation, "Closest"));
  EXPECT_EQ(record(row).AveMethod, asciicore::eClosest);
  // A user row takes an array size with an index part and loses it again.
  ASSERT_TRUE(typed(row, kChanDlisName, "wave[3]"));
  // The brackets alone give the user's row the size 1000, as no file has stated one; the plain
  // name sets it back to -1.
  EXPECT_EQ(record(row).Size, 1000);
  ASSERT_TRUE(typed(row, kChanDlisName, "WAVE"));
  EXPECT_EQ(record(row).Size, -1);
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(ChannelGridTest, TypedCellsAreChecked) {
  const int row = user_row();
  // Eight elements give the indexes 0 to 7, so X[9] is refused with that range. X[99999999999] is
  // beyond a 32-bit integer and gets the message about the form of the name, not the one about the
  // range.
  const int dlisRow = from_scan({.name = "X[3]", .size = 8});
  // The cases run in order on the same two rows, so an accepted text is what a later case starts
  // from. F11.0 fails while F12.0 passes: the lower bound weighs width and decimals together, not
  // the decimals alone.
  struct Case {
    int row;
    int kind;
    const char* text;
    const char* warning;  // "" when accepted
  } cases[] = {
      {row, kChanFormat, "F11.0", "Format must be at least F11.1"},
      {row, kChanFormat, "F11.1", ""},
      {row, kChanFormat, "F12.0", ""},
      {row, kChanFormat, "110", "Format must be at least F11.1"},
      {row, kChanFormat, "F1_.3", "F1_.3 is an invalid Format."},
      {row, kChanFormat, "F12", "F12 is an invalid Format."},
      {row, kChanUnit, "xyz", "XYZ is not a valid unit"},
      {row, kChanUnit, "gapi", ""},
      {row, kChanDisplayName, "A B", "Names cannot contain spaces"},
      {row, kChanDlisName, "A B", "Names cannot contain spaces"},
      {dlisRow, kChanDlisName, "Y[3]", "No changes allowed in name of an array channel"},
      {dlisRow, kChanDlisName, "X[3", "Array channel must be like Name[0] or Name[0 - 1] or Name[all]"},
      {dlisRow, kChanDlisName, "X[9]",
       "Array index for X must be >=0 and <=7. Only [number]  or [num - num] allowed after name"},
      {dlisRow, kChanDlisName, "X[99999999999]", "Array channel must be like Name[0] or Name[0 - 1] or Name[all]"},
      {dlisRow, kChanDlisName, "X[all]", ""},
      {dlisRow, kChanDlisName, "x[5]", ""},
  };
  for (const Case& c : cases) {
    const std::string before = shown(c.row, c.kind);
    model().clear_current();
    const bool accepted = typed(c.row, c.kind, c.text);
    EXPECT_EQ(accepted, *c.warning == '\0') << c.text;
    if (!accepted) {
      EXPECT_EQ(model().last_warning(), c.warning) << c.text;
      EXPECT_EQ(shown(c.row, c.kind), before) << c.text;  // the stored value stays
      model().cancel_edit();
    }
  }
  // The last texts to pass in these cells were gapi and x[5], both stored in upper case; the
  // refused ones left no trace.
  EXPECT_EQ(record(row).RequiredUnit, "GAPI");
  EXPECT_EQ(record(dlisRow).OtherName[0], "X[5]");
}

TEST_F(ChannelGridTest, TheUnitListOffersTheFamilyOfTheCellsUnit) {
  // The server's table names feet F.
  const int row = from_odf({.name = "DEPT", .lisUnit = "f"});
  const int none = from_odf({.name = "GR", .lisUnit = "NOUNIT"});
  ASSERT_TRUE(model().set_current(row, column(kChanUnit)));
  const std::string family = model().style(row, column(kChanUnit)).choices.value_or("");
  EXPECT_EQ(family, doc().Units().GetUnitFamilyText("F"));
  // The added line break lets M match as a whole line even when it comes first; a search for the
  // letter alone would also hit units that merely contain it.
  EXPECT_NE(("\n" + family).find("\nM\n"), std::string::npos);
  EXPECT_EQ(UnitChoiceIndex("IN\nF\nM\n", "f"), 1);
  EXPECT_EQ(UnitChoiceIndex("IN\nF\nM\n", "in"), 0);
  EXPECT_EQ(UnitChoiceIndex("IN\nF\nM\n", "X"), -1);
  ASSERT_TRUE(model().set_current(none, column(kChanUnit)));
  EXPECT_EQ(model().style(none, column(kChanUnit)).choices.value_or(""), "");
}

TEST_F(ChannelGridTest, TheRowFilterHidesByAvailabilityToolAndInclusion) {
  from_scan({.name = "A", .tool = "GR", .availability = "PRODUCER"});
  from_scan({.name = "B", .tool = "GR", .availability = "INTERNAL"});
  from_scan({.name = "C", .tool = "GR2", .availability = ""});
  from_scan({.name = "D", .tool = "GR", .availability = "CUSTOMER"});
  grid().ApplyRowFilter();
  // PRODUCER and INTERNAL channels are hidden at first; an empty availability does not hide a row,
  // so C stays beside the CUSTOMER channel D.
  EXPECT_EQ(visible(), "C;D;");
  // This setter is followed by ApplyRowFilter, whereas choosing a tool and toggling the included
  // rows below refilter by themselves.
  grid().SetShowProducerChannels(1);
  grid().ApplyRowFilter();
  EXPECT_EQ(visible(), "A;B;C;D;");
  frame().ChannelStrip().OnToolChosen("GR");  // exactly: GR2 is another tool
  EXPECT_EQ(visible(), "A;B;D;");
  frame().ChannelStrip().OnToolChosen("All Items");
  // Filtered rows are hidden, not removed, so row numbers hold throughout: row 3 is C whatever is
  // hidden above it.
  grid().GetRowRecord(3)->include = 1;
  grid().ToggleIncludedOnly();
  EXPECT_EQ(visible(), "C;");
  // The refresh drops the included-only choice but keeps producer channels shown, so A and B come
  // back too.
  grid().RefreshAfterScan();
  EXPECT_EQ(visible(), "A;B;C;D;");
}

TEST_F(ChannelGridTest, RemoveKeepsHiddenRowsAndSortingKeepsTheFilter) {
  for (const char* name : {"D", "B", "C", "A"}) from_scan({.name = name, .availability = "CUSTOMER"});
  from_scan({.name = "P", .availability = "PRODUCER"});
  grid().ApplyRowFilter();
  // P is hidden and sorts last. The filter has to hold after the rows change places, or P would
  // turn up among the visible ones.
  model().sort_rows(column(kChanDlisName), true);
  EXPECT_EQ(names(), "A;B;C;D;P;");
  EXPECT_EQ(visible(), "A;B;C;D;");
  // The selection spans D in row 4 and the hidden P in row 5; only D goes, so no row is lost that
  // the user cannot see.
  model().select_rows(4, 5, false);
  grid().RemoveSelectedRows();
  EXPECT_EQ(names(), "A;B;C;P;");
  EXPECT_FALSE(model().can_undo());
}

TEST_F(ChannelGridTest, TheFillHandleKeepsUnitsInTheirFamily) {
  const int feet = from_odf({.name = "DEPT", .lisUnit = "FT"});
  const int ohms = from_odf({.name = "RES", .lisUnit = "OHMM"});
  const int metres = from_odf({.name = "TVD", .lisUnit = "M"});
  const int unit = column(kChanUnit);
  EXPECT_FALSE(model().fill({feet, unit, feet, unit}, {feet, unit, ohms, unit}));
  EXPECT_EQ(window_.status.back(), "This unit, OHMM, is not convertable to FT.");
  EXPECT_EQ(shown(ohms, kChanUnit), "OHMM");
  // Upwards, from TVD over RES: the row at the dragged end is RES too.
  EXPECT_FALSE(model().fill({metres, unit, metres, unit}, {ohms, unit, metres, unit}));
  EXPECT_EQ(window_.status.back(), "This unit, OHMM, is not convertable to M.");
  EXPECT_FALSE(model().fill({ohms, unit, ohms, unit}, {ohms, unit, metres, unit}));
  EXPECT_EQ(window_.status.back(), "This unit, M, is not convertable to OHMM.");
  // Availability and Tool never fill; a fill wider than its source neither.
  for (int kind : {kChanAvailability, kChanTool}) {
    EXPECT_FALSE(model().fill({feet, column(kind), feet, column(kind)}, {feet, column(kind), ohms, column(kind)}));
  }
  const int format = column(kChanFormat);
  EXPECT_FALSE(model().fill({feet, format, feet, format}, {feet, format, ohms, format + 1}));
  // Format has no family to keep to, so this fill passes over the OHMM row that stopped the units.
  EXPECT_TRUE(model().fill({feet, format, feet, format}, {feet, format, metres, format}));
}

TEST_F(ChannelGridTest, SelectedRowsGetTheDarkerHeader) {
  from_odf({.name = "A"});
  from_odf({.name = "B"});
  model().select_rows(2, 2, false);
  // The header colours follow the selection through this hook, so it is run after each change and
  // before the styles are read.
  model().hooks().selection_changed();
  EXPECT_EQ(model().style(2, 0).interior, kSelectedHeaderBlue);
  EXPECT_EQ(model().style(1, 0).interior, kHeaderBlue);
  model().select_rows(1, 1, false);
  model().hooks().selection_changed();
  EXPECT_EQ(model().style(2, 0).interior, kHeaderBlue);
  EXPECT_EQ(model().style(1, 0).interior, kSelectedHeaderBlue);
}

TEST_F(ChannelGridTest, PrintingNamesTheGridAndTheTool) {
  grid().PreparePrint();
  EXPECT_EQ(model().print_header(), (std::vector<std::string>{"Channels", "Tool: All Items"}));
  // This test adds no channels, so the tool in the header comes from the strip's choice and not
  // from the rows.
  frame().ChannelStrip().OnToolChosen("DSN");
  grid().PreparePrint();
  EXPECT_EQ(model().print_header(), (std::vector<std::string>{"Channels", "Tool: DSN"}));
}

TEST_F(ChannelGridTest, IncludedRowsLockDuringAConversion) {
  // A row from an output description comes in included and a scanned one does not, so a single
  // lock call meets both cases.
  const int array = from_odf({.name = "X[2]", .size = 8});
  const int plain = from_scan({.name = "GR", .lisUnit = "GAPI"});
  grid().LockIncludedRows(1);
  for (int kind : {kChanUnit, kChanFormat, kChanInclude, kChanLongName, kChanDisplayName, kChanInterpolation,
                   kChanDlisName}) {
    EXPECT_TRUE(model().is_read_only(array, column(kind))) << kind;
    // Not included: only its DLIS name, read-only as a scanned plain name.
    EXPECT_EQ(model().is_read_only(plain, column(kind)), kind == kChanDlisName) << kind;
  }
  // Unlocking must give back both the editing and the white background, or the row would still
  // look locked after the conversion.
  grid().LockIncludedRows(0);
  EXPECT_FALSE(model().is_read_only(array, column(kChanUnit)));
  EXPECT_EQ(model().style(array, column(kChanUnit)).interior, kWhite);
}

}  // namespace
}  // namespace asciiout_test
