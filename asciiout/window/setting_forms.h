#pragma once
// The forms of asciiout's settings: the one-row strip above the file table
// (OutputSettings), the strips above the two selection grids (FilterStrip),
// the step zones dialog (ZoneGrid) and the options dialog
// (ExtensionOptions). They only draw the logic's cells and hand it what the
// user does; `changed` runs after each hand-over so the window can redraw.

#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

#include "asciiout/extension_options.h"
#include "asciiout/filter_strip.h"
#include "asciiout/output_settings.h"
#include "asciiout/zone_grid.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace asciiout {

// A combo box that tells when its drop-down button opens its list.
class DropDownCombo final : public QComboBox {
 public:
  DropDownCombo(std::function<void()> pressed, QWidget* parent) : QComboBox(parent), pressed_(std::move(pressed)) {}
  void showPopup() override {
    if (pressed_) pressed_();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> pressed_;
};

class SettingsStripForm final : public QWidget {
 public:
  SettingsStripForm(OutputSettings& settings, std::function<void()> changed, QWidget* parent = nullptr);
  // Shows the logic's cells again.
  void Refresh();

  QComboBox* StyleBox() const { return style_; }
  QCheckBox* WrapBox() const { return wrap_; }
  DropDownCombo* StepBox() const { return step_; }
  QComboBox* UnitsBox() const { return units_; }
  QComboBox* DirectionBox() const { return direction_; }
  QLineEdit* FormatEdit() const { return format_; }

 protected:
  // A click on the Index Step cell's text.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Store(int column, const std::string& text);
  // The user's choice of units goes the way of typing: a unit of the
  // depth or time family is committed by the posted calls (which convert
  // the file table's rows), any other is refused.
  void ChooseUnits(const std::string& text);
  void Changed();

  OutputSettings& settings_;
  std::function<void()> changed_;
  bool refreshing_ = false;
  QComboBox* style_;
  QCheckBox* wrap_;
  DropDownCombo* step_;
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
// The options dialog over the extensions, modal; OK saves them. Its Help
// (button 1033, F1) runs `help`.
bool RunOptionsDialog(ExtensionOptions& options, std::function<void()> help, QWidget* parent);

}  // namespace asciiout
