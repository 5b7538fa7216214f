// The parameter grid: merging a scan into included and not-included rows,
// rows from an output description, the user's edits of names and units,
// the grey unit cell, and handing out the included parameters.

#include <gtest/gtest.h>

#include "asciiout/grid_rows.h"
#include "asciiout/par_view.h"
#include "asciiout/tests/window_fixtures.h"

namespace asciiout_test {
namespace {

using asciiout::CParView;
using platform::ComPtr;

// Parameters are built as server objects and added to the grid as a scan or an output description
// would add them. The tests then edit, filter, fill or remove rows and read both the shown cells
// and the row's record. A row is found again by its DLIS name, and whether it is included decides
// how much a later scan may change. The grid's edits go to the record, while the object the row
// was added with keeps its data.
class ParameterGridTest : public WindowTest {
 protected:
  CParView& grid() { return frame().Parameters(); }

  static ComPtr<asciicore::IasciioutParam> param(const std::string& dlisName, const std::string& lisUnit,
                                                 const std::string& description, const std::string& required = "") {
    ComPtr<asciicore::IasciioutParam> made;
    // The helper returns a value, and the ASSERT macros work only in functions that return void,
    // so a failure is recorded here without ending the test.
    EXPECT_EQ(asciiout::MakeServerObject(asciiout::AsciicoreObjects(), asciicore::CLSID_Param, made),
              platform::S_OK);
    asciicore::Parameter record;
    record.OtherName[0] = dlisName;
    record.LISUnit = lisUnit;
    record.Description = description;
    record.RequiredUnit = required;
    HRESULT hr = platform::E_FAIL;
    made->SetParam(&record, &hr);
    return made;
  }
  // A row from an output description, and one from a scan.
  int from_odf(ComPtr<asciicore::IasciioutParam> p) { return grid().AddParameter(p, 1, 0, 1, 0); }
  // A row added with these flags counts as coming from the file and is not included, while
  // from_odf gives an included one. Most tests below rest on that difference.
  int from_scan(ComPtr<asciicore::IasciioutParam> p) { return grid().AddParameter(p, 1, 1, 0, 1); }

  std::string shown(int row, int id) { return grid().Grid().value(row, grid().FindColumn(id)); }
  bool read_only(int row, int id) { return grid().Grid().style(row, grid().FindColumn(id)).is_read_only(); }
  bool typed(int row, int id, const std::string& text) {
    platform::ui::GridModel& model = grid().Grid();
    // Each step runs only if the one before succeeded. The comma sets the text and passes on just
    // the result of end_edit, so false can mean a cell that cannot be edited as well as a refused
    // text.
    return model.set_current(row, grid().FindColumn(id)) && model.begin_edit() &&
           (model.set_edit_text(text), model.end_edit());
  }
};

TEST_F(ParameterGridTest, AScanKeepsAnIncludedRowsDataAndFillsOnlyAnEmptyUnit) {
  const int row = from_odf(param("BHT", "", "the user's"));
  grid().GetParamRow(row)->record.Name = "Temp";
  // The same row number comes back because the DLIS name matches. The row is included, so only its
  // empty unit is taken from the file.
  EXPECT_EQ(from_scan(param("BHT", "DEGF", "from the file")), row);
  EXPECT_EQ(grid().Grid().row_count(), 1);
  EXPECT_EQ(shown(row, asciiout::kParLongName), "the user's");
  EXPECT_EQ(shown(row, asciiout::kParDisplayName), "Temp");
  EXPECT_EQ(shown(row, asciiout::kParUnit), "DEGF");

  // A unit the user chose stays.
  const int chosen = from_odf(param("MUD", "", "", "G/C3"));
  // The scan brings two other units, LB/G and KG/M3, and neither replaces the required unit the
  // row already has.
  from_scan(param("MUD", "LB/G", "", "KG/M3"));
  EXPECT_EQ(shown(chosen, asciiout::kParUnit), "G/C3");
}

TEST_F(ParameterGridTest, AScanReplacesARowThatIsNotIncluded) {
  const int row = from_scan(param("BHT", "DEGF", "first"));
  // The second scan lands in the same row. As the row is not included, its description and unit
  // are both overwritten.
  EXPECT_EQ(from_scan(param("BHT", "DEGC", "second")), row);
  EXPECT_EQ(shown(row, asciiout::kParLongName), "second");
  EXPECT_EQ(shown(row, asciiout::kParUnit), "DEGC");
  EXPECT_EQ(grid().GetParamRow(row)->fromDlis, 1);
  EXPECT_TRUE(read_only(row, asciiout::kParDlisName));
  EXPECT_EQ(grid().Grid().style(row, grid().FindColumn(asciiout::kParDlisName)).interior, asciiout::kGrey);
}

TEST_F(ParameterGridTest, RowsFromAnOutputDescriptionAreIncludedAndEditable) {
  const int row = from_odf(param("BHT", "DEGF", ""));
  EXPECT_EQ(shown(row, asciiout::kParInclude), "1");
  EXPECT_FALSE(read_only(row, asciiout::kParDlisName));
  EXPECT_TRUE(doc().IsModified());
}

TEST_F(ParameterGridTest, TypedNamesAndUnitsAreStoredUpperCased) {
  const int row = from_odf(param("BHT", "DEGF", ""));
  // Blanks around the name are dropped before it is stored. The display name further down is
  // trimmed too, but keeps its case.
  ASSERT_TRUE(typed(row, asciiout::kParDlisName, "  bht2 "));
  EXPECT_EQ(grid().GetParamRow(row)->record.OtherName[0], "BHT2");
  ASSERT_TRUE(typed(row, asciiout::kParUnit, "degc"));
  EXPECT_EQ(grid().GetParamRow(row)->record.RequiredUnit, "DEGC");
  const platform::ui::CellStyle unit = grid().Grid().style(row, grid().FindColumn(asciiout::kParUnit));
  EXPECT_EQ(unit.value, "DEGC");
  // A unit that was typed stands out in bold blue.
  EXPECT_EQ(unit.weight, platform::ui::kWeightBold);
  EXPECT_EQ(unit.text_colour, asciiout::kBlue);
  ASSERT_TRUE(typed(row, asciiout::kParDisplayName, " Bottom "));
  EXPECT_EQ(grid().GetParamRow(row)->record.Name, "Bottom");
  // The row's own object keeps what it was added with.
  asciicore::Parameter held;
  grid().GetParamRow(row)->param->GetParam(&held);
  EXPECT_EQ(held.OtherName[0], "BHT");
}

TEST_F(ParameterGridTest, AFileParameterWithoutUnitGetsAGreyReadOnlyUnitCell) {
  const int row = from_scan(param("NOUNIT", "", ""));
  EXPECT_TRUE(read_only(row, asciiout::kParUnit));
  EXPECT_EQ(grid().Grid().style(row, grid().FindColumn(asciiout::kParUnit)).interior, asciiout::kGrey);
  // A row made without a parameter object has no unit either, but it does not come from a file, so
  // its unit cell stays open for typing.
  const int typedRow = grid().AddParameter({}, 1, 0, 0, 0);
  EXPECT_FALSE(read_only(typedRow, asciiout::kParUnit));
}

TEST_F(ParameterGridTest, IncludedParametersAreHandedOutAsNewObjects) {
  from_scan(param("A", "F", ""));
  // The list starts with one null entry, so the empty list expected below shows that the call
  // clears what was there even when it has nothing to hand out.
  platform::UnknownList params{ComPtr<platform::IUnknown>()};
  EXPECT_EQ(grid().GetIncludedParams(params), 0);
  EXPECT_TRUE(params.empty());

  const int row = from_scan(param("B", "F", ""));
  grid().Grid().select_rows(row, row, false);
  grid().IncludeSelected();
  ASSERT_EQ(grid().GetIncludedParams(params), 1);
  ComPtr<asciicore::IasciioutParam> handed;
  ASSERT_EQ(params[0].query(handed), platform::S_OK);
  asciicore::Parameter record;
  handed->GetParam(&record);
  EXPECT_EQ(record.OtherName[0], "B");
  // The row keeps its own object, and the one handed out is a different one filled with the same
  // parameter.
  EXPECT_FALSE(handed == grid().GetParamRow(row)->param);
}

TEST_F(ParameterGridTest, IncludeCommandsChangeOnlyVisibleRows) {
  from_scan(param("A", "F", ""));
  from_scan(param("B", "F", ""));
  grid().Grid().set_rows_hidden(1, 1, true);
  // The selection spans both rows, but row 1 is hidden, so only row 2 becomes included.
  grid().Grid().select_rows(1, 2, false);
  grid().IncludeSelected();
  EXPECT_EQ(grid().GetParamRow(1)->include, 0);
  EXPECT_EQ(grid().GetParamRow(2)->include, 1);
}

TEST_F(ParameterGridTest, TypedNamesAndUnitsAreCheckedButNoFormat) {
  const int row = from_odf(param("BHT", "DEGF", ""));
  // A text with spaces is refused as a name but accepted as a description, even one that begins
  // like a format. The warning quotes XYZ for a typed xyz, so the upper-casing comes before the
  // check.
  struct Case {
    int id;
    const char* text;
    const char* warning;  // "" when accepted
  } cases[] = {
      {asciiout::kParDisplayName, "A B", "Names cannot contain spaces"},
      {asciiout::kParDlisName, "B HT", "Names cannot contain spaces"},
      {asciiout::kParUnit, "xyz", "XYZ is not a valid unit"},
      {asciiout::kParUnit, "degc", ""},
      {asciiout::kParLongName, "F11.0 and blanks", ""},
  };
  for (const Case& c : cases) {
    const std::string before = shown(row, c.id);
    // Each case starts with no current cell, so that typed() has to enter the cell anew.
    grid().Grid().clear_current();
    const bool accepted = typed(row, c.id, c.text);
    EXPECT_EQ(accepted, *c.warning == '\0') << c.text;
    if (!accepted) {
      EXPECT_EQ(grid().Grid().last_warning(), c.warning) << c.text;
      EXPECT_EQ(shown(row, c.id), before) << c.text;
      // The refused text is dropped here, before the next case moves to another cell.
      grid().Grid().cancel_edit();
    }
  }
}

TEST_F(ParameterGridTest, TheFilterHasNoAvailabilityAndRemoveKeepsHiddenRows) {
  for (const char* name : {"A", "B", "C"}) from_odf(param(name, "", ""));
  // Only B has a tool. Without a tool filter the rows lacking one are shown too, and choosing DSN
  // hides them.
  grid().GetParamRow(2)->record.Tool = "DSN";
  grid().ApplyRowFilter();
  EXPECT_FALSE(grid().Grid().is_row_hidden(1));
  frame().ParameterStrip().OnToolChosen("DSN");
  EXPECT_TRUE(grid().Grid().is_row_hidden(1));  // no tool: hidden by a tool filter
  EXPECT_FALSE(grid().Grid().is_row_hidden(2));
  grid().Grid().select_rows(1, 3, false);
  // All three rows are selected, but A and C are hidden by the filter and survive. Only B goes,
  // and C moves up from row 3 to row 2.
  grid().RemoveSelectedRows();
  ASSERT_EQ(grid().Grid().row_count(), 2);
  EXPECT_EQ(grid().GetParamRow(1)->record.OtherName[0], "A");
  EXPECT_EQ(grid().GetParamRow(2)->record.OtherName[0], "C");
}

TEST_F(ParameterGridTest, FillsPrintingAndTheUnitList) {
  const int feet = from_odf(param("KB", "F", ""));
  const int degrees = from_odf(param("BHT", "DEGF", ""));
  grid().GetParamRow(degrees)->record.Tool = "DSN";
  const int unit = grid().FindColumn(asciiout::kParUnit);
  // The first range is the source and the second the rows to fill. F cannot go into the DEGF row
  // because the two units do not convert, so the fill is refused and the reason goes to the status
  // line.
  EXPECT_FALSE(grid().Grid().fill({feet, unit, feet, unit}, {feet, unit, degrees, unit}));
  EXPECT_EQ(window_.status.back(), "This unit, DEGF, is not convertable to F.");
  const int tool = grid().FindColumn(asciiout::kParTool);
  // The tool cannot be filled at all here, whereas the description below may be copied freely.
  EXPECT_FALSE(grid().Grid().fill({degrees, tool, degrees, tool}, {feet, tool, degrees, tool}));
  const int name = grid().FindColumn(asciiout::kParLongName);
  EXPECT_TRUE(grid().Grid().fill({feet, name, feet, name}, {feet, name, degrees, name}));

  grid().PreparePrint();
  EXPECT_EQ(grid().Grid().print_header(), (std::vector<std::string>{"Parameters", "Tool: All Items"}));

  ASSERT_TRUE(grid().Grid().set_current(degrees, unit));
  EXPECT_EQ(grid().Grid().style(degrees, unit).choices.value_or(""), doc().Units().GetUnitFamilyText("DEGF"));
  // The comparison above would also hold if both texts were empty, so this makes sure that the
  // list really offers a unit of the family.
  EXPECT_NE(grid().Grid().style(degrees, unit).choices.value_or("").find("DEGC\n"), std::string::npos);
  EXPECT_EQ(grid().Grid().style(feet, unit).choices, std::nullopt);  // not the current cell
}

}  // namespace
}  // namespace asciiout_test
