#pragma once
// The rules the channel and the parameter grids share: the checks of typed
// names, units and formats, which units a unit cell's list offers, whether
// the fill handle may carry a unit over another, the printed header, and
// the darker row headers of the selected rows.

#include <string>

#include "asciiout/units_and_zones.h"
#include "platform/ui/cell_style.h"
#include "platform/ui/grid_model.h"

namespace asciiout {

// Display and DLIS names: blanks around are dropped; a blank inside
// refuses the text. The warning, or "" when the text passes.
std::string CheckTypedName(std::string& text);
// A unit is upper-cased and must be one the units object knows.
std::string CheckTypedUnit(std::string& text, const UnitsAndZones& units);
// A format typed as "F12.4" or as its three digits "124" ("_" for a digit
// not filled): at least F11.1. A passing text becomes the three digits.
std::string CheckTypedFormat(std::string& text);

// A unit cell: the required unit in bold blue, else the file's unit; the
// cell the user is at (and only that one, where the list can open) offers
// the family of the unit shown or being typed.
void StyleUnitCell(platform::ui::CellStyle& style, const std::string& requiredUnit,
                   const std::string& fileUnit, const platform::ui::GridModel& grid, int row, int column,
                   const UnitsAndZones& units);

// The position of the first unit of a family list (one unit a line) that
// begins with `text`, letter case ignored; -1 when none does.
int UnitChoiceIndex(const std::string& familyText, const std::string& text);

// Whether `unit` may be filled over a row holding `otherUnit`: refused when
// `unit` is not empty and not in the family of `otherUnit`; the refusal
// text goes into `refusal`.
bool UnitFillAllowed(const std::string& unit, const std::string& otherUnit, const UnitsAndZones& units,
                     std::string& refusal);

// The row at the dragged end of a fill over `target` from `source`.
int DraggedEndRow(const platform::ui::CellRange& source, const platform::ui::CellRange& target);
int OtherEndRow(const platform::ui::CellRange& source, const platform::ui::CellRange& target);

// The printed header: the grid's title, then the tool the strip filters
// by ("All Items" for none).
void SetSelectionPrintHeader(platform::ui::GridModel& grid, const std::string& title, const std::string& tool);

// The headers of the selected rows get the darker blue, the others the
// light one; `highlighted` says whether any carries the darker one.
void HighlightSelectedRowHeaders(platform::ui::GridModel& grid, bool& highlighted);

}  // namespace asciiout
