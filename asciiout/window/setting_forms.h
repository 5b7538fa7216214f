#pragma once
// The forms of asciiout's settings: the one-row strip above the file table
// (OutputSettings), the strips above the two selection grids (FilterStrip),
// the step zones dialog (ZoneGrid) and the options dialog
// (ExtensionOptions). They only draw the logic's cells and hand it what the
// user does; `changed` runs after each hand-over so the window can redraw.

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

#include "asciiout/extension_options.h"
#include "asciiout/filter_strip.h"
#include "asciiout/output_settings.h"
#include "asciiout/zone_grid.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace asciiout {

class SettingsStripForm final : public QWidget {
 public:
  SettingsStripForm(OutputSettings& settings, std::function<void()> changed, QWidget* parent = nullptr);
  // Shows the logic's cells again.
  void Refresh();

  QComboBox* StyleBox() const { return style_; }
  QCheckBox* WrapBox() const { return wrap_; }
  QComboBox* StepBox() const { return step_; }
  QComboBox* UnitsBox() const { return units_; }
  QComboBox* DirectionBox() const { return direction_; }
  QLineEdit* FormatEdit() const { return format_; }

 private:
  void Store(int column, const std::string& text);

  OutputSettings& settings_;
  std::function<void()> changed_;
  bool refreshing_ = false;
  QComboBox* style_;
  QCheckBox* wrap_;
  QComboBox* step_;
  QComboBox* units_;
  QLabel* directionLabel_;
  QComboBox* direction_;
  QLineEdit* format_;
};

class FilterStripForm final : public QWidget {
 public:
  FilterStripForm(FilterStrip& strip, std::function<void()> changed, QWidget* parent = nullptr);
  void Refresh();

  QComboBox* ToolBox() const { return tool_; }
  QCheckBox* IncludedBox() const { return included_; }
  // Null above the parameter grid.
  QCheckBox* AbsentBox() const { return absent_; }

 private:
  FilterStrip& strip_;
  std::function<void()> changed_;
  bool refreshing_ = false;
  QComboBox* tool_;
  QCheckBox* included_;
  QCheckBox* absent_ = nullptr;
};

// The "Index Step Zones" dialog over the grid, modal; false when cancelled.
bool RunZonesDialog(ZoneGrid& grid, QWidget* parent);
// The options dialog over the extensions, modal; OK saves them.
bool RunOptionsDialog(ExtensionOptions& options, QWidget* parent);

}  // namespace asciiout
