#pragma once
// OutputSettings: the logic of the one-row settings strip above the file
// table (output style, Wrap Lines, Index Step and its units or step zones,
// index direction, index format), kept consistent with each other. The
// strip's widgets draw its cells and hand it the user's typing, commits and
// clicks; the document, the file table and the conversions reach it as
// LasSettingsPane. What the strip would post to itself or to the file
// table waits in a queue until DeliverPosted runs it, after the call that
// raised it has finished.

#include <functional>
#include <string>
#include <vector>

#include "asciiout/selection_panes.h"
#include "asciiout/zone_grid.h"

namespace asciiout {

class CD2lDoc;

// The numbers of the messages the window's views exchange.
enum ViewMessage : int {
  kToggleShowIncluded = 149,
  kOutputStyleChanged = 154,
  kIndexUnitsChanged = 155,
  kCommitCurrentCell = 156,
  kCheckIndexFormat = 157,
  kDeleteZoneRows = 32919,
  kZoom100 = 32920,
  kZoomIn = 32921,
  kZoomOut = 32922,
};

// Whether the index format "TTd" is F10.0 to F17.9 with at least
// `decimals` decimals.
bool IndexFormatFits(const std::string& digits, int decimals);

class OutputSettings final : public LasSettingsPane {
 public:
  // The value cells by column; the others are labels.
  enum Column {
    kStyleColumn = 2,
    kWrapColumn = 3,
    kStepColumn = 5,
    kUnitsColumn = 7,
    kDirectionLabelColumn = 8,
    kDirectionColumn = 9,
    kFormatColumn = 11,
  };
  // Runs the zones dialog over the grid, modal: false when cancelled.
  using ZonesDialog = std::function<bool(ZoneGrid&)>;

  explicit OutputSettings(CD2lDoc& doc);

  // ---- LasSettingsPane
  void SetIndexDirection(int direction) override { direction_ = direction; }
  int GetIndexDirection() const override { return direction_; }
  int GetZonesOn() const override { return zoned_; }
  int GetWrap() const override { return wrap_; }
  void SetWrap(int wrap, bool disable) override;
  void SetStepRate(double step, const std::string& units) override;
  // The step of the family whose key the units are, whole ("0.1524 (6 in)");
  // "" for other units.
  std::string GetStepText() const override;
  // A program's store of the step cell: a text beginning with z turns the
  // zones on without the dialog.
  void SetStepText(const std::string& text) override;
  std::string GetIndexUnits() const override { return units_; }
  void SetIndexKind(int depth) override;
  void SetStyle(bool canadian, const std::string& code) override;
  std::string GetStyle(int& canadian) const override;
  std::string GetIndexFormatDigits() const override { return format_; }
  void SetIndexFormatDigits(const std::string& digits) override { Store(kFormatColumn, digits); }
  void LockSettings(int lock) override { readOnly_ = lock != 0; }
  bool CommitEdit() override;

  // ---- the cells
  // What a cell shows, and its drop-down's choices ("\n" after each).
  std::string CellText(int column) const;
  std::string Choices(int column) const;
  bool IsReadOnly(int column) const;
  bool WrapApplies() const { return wrapApplies_ != 0; }
  // The style name's code ("" for an unknown name) and Canadian flag; an
  // empty name is the style cell's.
  std::string GetFormatCode(const std::string& name, int& canadian) const;

  // ---- the user
  // The current cell's text changed while it is edited (`listOpen` while
  // its choice list shows).
  void OnTextChanged(int column, const std::string& text, bool listOpen = false);
  bool HasPendingEdit() const { return editing_; }
  // "" when `text` may be stored in the cell, else the message.
  std::string Validate(int column, const std::string& text) const;
  // The store of a cell's value: checked first for the step and format
  // (a refusal is shown in a box and stores nothing).
  bool StoreCell(int column, const std::string& text);
  // The Index Step cell's drop-down button was pressed.
  void OnDropDownPressed() { suppressNextClick_ = true; }
  // A click on a cell ended: true when it opened the zones dialog.
  bool OnCellClicked(int column);

  // The index format raised to at least `decimals` decimals, its width
  // kept in 10 to 17.
  void CorrectIndexFormat(int decimals);

  // ---- posted calls and the zones dialog
  const std::vector<int>& Posted() const { return posted_; }
  // Runs the posted calls in order (and those they post).
  void DeliverPosted();
  // Called once for every post, so the window can schedule DeliverPosted.
  void SetPostHook(std::function<void()> hook) { postHook_ = std::move(hook); }
  void SetZonesDialog(ZonesDialog dialog) { zonesDialog_ = std::move(dialog); }

 private:
  void Post(int message);
  // The program's store of a cell, unchecked.
  void Store(int column, const std::string& text);
  // The step of the family the units hold the key of (time, feet, meters).
  std::string* FamilyStep(const std::string& units);
  const std::string* FamilyStep(const std::string& units) const;
  void StoreStyle(const std::string& text);
  void StoreStep(const std::string& text);
  void StoreUnits(const std::string& text);
  void SetFamilyStep(const std::string& text, const std::string& units);
  void RunZonesDialog();
  int StepDecimals() const;
  void Modified();

  CD2lDoc& doc_;
  ZonesDialog zonesDialog_;
  std::function<void()> postHook_;
  std::vector<int> posted_;
  std::string format_ = "101";
  std::string code_ = "LAS20";
  int canadian_ = 0;
  std::string units_;
  std::string depthUnit_ = "F";
  std::string secondsStep_ = "1.0";
  std::string feetStep_ = "0.5";
  std::string metersStep_ = "1.0";
  int wrapApplies_ = 1;
  int savedWrap_ = 1;
  int wrap_ = 0;
  bool wrapReadOnly_ = false;
  int direction_ = 0;
  int zoned_ = 0;
  bool suppressNextClick_ = false;
  bool readOnly_ = false;
  bool editing_ = false;
  int editColumn_ = 0;
  std::string editText_;
};

}  // namespace asciiout
