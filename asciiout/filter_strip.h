#pragma once
// FilterStrip: the logic of the one-row strip above a selection grid: the
// tool filter ("All Items" first, then the tools of the scanned files),
// "Show only included" and, above the channel grid only, "Show Absent
// Values". The grid below is filtered again through `refilter`; a click on
// "Show only included" goes to the grid through `toggleIncluded`.

#include <functional>
#include <string>
#include <vector>

#include "asciiout/selection_panes.h"

namespace asciiout {

class FilterStrip final : public SelectionPane {
 public:
  struct Hooks {
    std::function<void()> refilter;
    std::function<void()> toggleIncluded;
    // Storing Show Absent Values marks the document modified.
    std::function<void()> modified;
  };

  // `channels`: the strip above the channel grid (it has Show Absent Values).
  FilterStrip(bool channels, Hooks hooks) : channels_(channels), hooks_(std::move(hooks)) {}

  // ---- SelectionPane
  void SetShowAbsents(int value) override;
  int GetShowAbsents() override { return channels_ && showAbsent_ ? 1 : 0; }
  // Adds each new non-empty name; the filter goes back to "All Items"
  // without filtering the grid again.
  void AddTools(const std::vector<std::string>& tools) override;
  std::string GetToolFilter() const override { return toolFilter_; }
  void SetIncludedOnly(int value) override { includedOnly_ = value; }
  int GetIncludedOnly() const override { return includedOnly_; }
  void LockSettings(int lock) override { readOnly_ = lock != 0; }
  bool CommitEdit() override { return true; }

  // ---- the cells and the user
  // The tool cell's choices: "All Items\n" and each tool with "\n".
  const std::string& ToolChoices() const { return choices_; }
  std::string ToolCellText() const;
  bool IsReadOnly() const { return readOnly_; }
  bool HasShowAbsent() const { return channels_; }
  void OnToolChosen(const std::string& text);
  // A click on "Show only included".
  void OnShowIncludedClicked();
  // The user's store of Show Absent Values.
  void StoreShowAbsent(bool show);

 private:
  bool channels_;
  Hooks hooks_;
  std::string choices_ = "All Items\n";
  std::string toolFilter_;
  int includedOnly_ = 0;
  bool showAbsent_ = false;
  bool readOnly_ = false;
};

}  // namespace asciiout
