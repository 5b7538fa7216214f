/*
 * Holds the checks and cell styling for selection grids. The CheckTyped functions return an empty
 * string for accepted text and a message otherwise, and may rewrite the text to its stored form.
 * The fill and unit functions rely on GetUnitFamilyText, which gives one unit per line.
 */
#include "asciiout/selection_rules.h"

#include <algorithm>
#include <optional>
#include <cstdlib>
#include <sstream>

#include "asciiout/grid_rows.h"
#include "asciiout/window_texts.h"
#include "converters/shell/text_format.h"
#include "platform/formsrt/text_rules.h"

namespace asciiout {

namespace {

using platform::formsrt::to_upper;
using platform::formsrt::trim;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Outer spaces are trimmed in place and only inner ones refused: " GR " becomes "GR", while "GR 1"
// gets the message.
std::string CheckTypedName(std::string& text) {
  text = std::string(trim(text));
  return text.find(' ') == std::string::npos ? std::string() : texts::kNamesWithoutSpaces;
}

std::string CheckTypedUnit(std::string& text, const UnitsAndZones& units) {
  text = to_upper(text);
  return units.CheckUnits(text) ? std::string() : text + texts::kNotValidUnit;
}

// Accepts "124" or "F12.4" and stores "124" for both. An underscore counts as an unfilled
// position: "12_" has the right shape but is still refused as invalid.
std::string CheckTypedFormat(std::string& text) {
  std::string masked = text;
  const bool digits = masked.size() == 3 && std::all_of(masked.begin(), masked.end(), [](char c) {
    return is_digit(c) || c == '_';
  });
  if (digits) masked = "F" + masked.substr(0, 2) + "." + masked.substr(2);
  const bool shaped = masked.size() == 5 && (masked[0] == 'F' || masked[0] == 'f') && masked[3] == '.';
  for (size_t k : {1u, 2u, 4u}) {
    if (!shaped || !(is_digit(masked[k]) || masked[k] == '_')) return masked + texts::kInvalidFormat;
  }
  if (masked.find('_') != std::string::npos) return masked + texts::kInvalidFormat;
  // Width and decimals are compared as one number: "111" reads as 11.1 and passes, "110" reads as
  // 11.0 and is too small.
  if (std::strtod(masked.c_str() + 1, nullptr) < 11.1) return texts::kFormatTooSmall;
  text = masked.substr(1, 2) + masked.substr(4, 1);
  return {};
}

// Takes the first line that begins with the text, ignoring case; -1 if there is none.
int UnitChoiceIndex(const std::string& familyText, const std::string& text) {
  std::istringstream lines(familyText);
  std::string line;
  for (int index = 0; std::getline(lines, line); ++index) {
    if (platform::formsrt::starts_with_nocase(line, text)) return index;
  }
  return -1;
}

bool UnitFillAllowed(const std::string& unit, const std::string& otherUnit, const UnitsAndZones& units,
                     std::string& refusal) {
  // A row without a unit has nothing to conflict with, so the fill is allowed.
  if (unit.empty()) return true;
  std::istringstream lines(units.GetUnitFamilyText(otherUnit));
  std::string line;
  while (std::getline(lines, line)) {
    if (line == unit) return true;
  }
  refusal = converters::format_text(texts::kNotConvertable, unit.c_str(), otherUnit.c_str());
  return false;
}

// The end that moved is the one where target and source differ: source 2 to 5 with target 2 to 8
// gives 8, with target 1 to 5 it gives 1.
int DraggedEndRow(const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
  return source.top == target.top ? target.bottom : target.top;
}

int OtherEndRow(const platform::ui::CellRange& source, const platform::ui::CellRange& target) {
  return source.top == target.top ? target.top : target.bottom;
}

void SetSelectionPrintHeader(platform::ui::GridModel& grid, const std::string& title, const std::string& tool) {
  grid.set_print_header({title, texts::kToolHeader + (tool.empty() ? std::string(texts::kAllItems) : tool)});
}

void HighlightSelectedRowHeaders(platform::ui::GridModel& grid, bool& highlighted) {
  const bool undo = grid.undo_enabled();
  grid.set_undo_enabled(false);
  grid.hold_redraw();
  platform::ui::CellStyle light;
  light.interior = kHeaderBlue;
  // Old dark headers are lightened before the new ones are painted, as the earlier selection is
  // not remembered.
  if (highlighted) {
    for (int row = 1; row <= grid.row_count(); ++row) grid.set_cell_style(row, 0, light);
    highlighted = false;
  }
  platform::ui::CellStyle dark;
  dark.interior = kSelectedHeaderBlue;
  for (const platform::ui::RowRange& range : grid.selected_rows()) {
    for (int row = std::max(range.first, 1); row <= std::min(range.last, grid.row_count()); ++row) {
      grid.set_cell_style(row, 0, dark);
      highlighted = true;
    }
  }
  grid.release_redraw();
  grid.set_undo_enabled(undo);
}

void StyleUnitCell(platform::ui::CellStyle& style, const std::string& requiredUnit,
                   const std::string& fileUnit, const platform::ui::GridModel& grid, int row, int column,
                   const UnitsAndZones& units) {
  if (!requiredUnit.empty()) {
    style.value = requiredUnit;
    style.weight = platform::ui::kWeightBold;
    style.text_colour = kBlue;
  } else {
    style.value = fileUnit;
    style.weight = platform::ui::kWeightNormal;
  }
  const std::optional<platform::ui::CellPos>& current = grid.current();
  // Only the current cell gets a choice list, built from the text being typed while an edit is
  // open, so it follows the typing.
  if (current && current->row == row && current->column == column) {
    const std::string text = grid.editing() ? grid.edit_text() : style.value_or_empty();
    style.choices = units.GetUnitFamilyText(platform::formsrt::to_upper(text));
  }
}

}  // namespace asciiout
