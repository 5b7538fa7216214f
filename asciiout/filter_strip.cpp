/*
 * Keeps the state of the strip above a selection grid and reports the user's changes through
 * hooks, each of which may be unset. Values set by the program change the state without calling a
 * hook.
 */
#include "asciiout/filter_strip.h"

namespace asciiout {

namespace {
constexpr char kAllItems[] = "All Items";
}  // namespace

void FilterStrip::SetShowAbsents(int value) {
  if (channels_) showAbsent_ = value != 0;
}

void FilterStrip::AddTools(const std::vector<std::string>& tools) {
  for (const std::string& tool : tools) {
    if (tool.empty()) continue;
    const std::string entry = tool + "\n";
    // Whole lines only: "GR" is not found inside "XGR\n".
    if (("\n" + choices_).find("\n" + entry) == std::string::npos) choices_ += entry;
  }
  toolFilter_.clear();
}

std::string FilterStrip::ToolCellText() const { return toolFilter_.empty() ? kAllItems : toolFilter_; }

void FilterStrip::OnToolChosen(const std::string& text) {
  // An empty filter is what the cell shows as "All Items", so choosing that again is no change and
  // the grid is not filtered anew.
  if (toolFilter_.empty() && text == kAllItems) return;
  if (text == toolFilter_) return;
  toolFilter_ = text == kAllItems ? std::string() : text;
  if (hooks_.refilter) hooks_.refilter();
}

void FilterStrip::OnShowIncludedClicked() {
  if (readOnly_) return;
  if (hooks_.toggleIncluded) hooks_.toggleIncluded();
}

void FilterStrip::StoreShowAbsent(bool show) {
  if (!channels_ || readOnly_) return;
  showAbsent_ = show;
  if (hooks_.modified) hooks_.modified();
}

}  // namespace asciiout
