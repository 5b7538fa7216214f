#include "asciiout/selection_panes.h"

#include <algorithm>

#include "converters/shell/text_format.h"

namespace asciiout {

void LasSettingsStandIn::SetStepRate(double step, const std::string& units) {
  units_ = units;
  const std::string text = converters::format_text("%.13g", step);
  if (text != stepText_) stepText_ = text;
}

void SelectionPaneStandIn::AddTools(const std::vector<std::string>& tools) {
  for (const std::string& tool : tools) {
    if (std::find(tools_.begin(), tools_.end(), tool) == tools_.end()) tools_.push_back(tool);
  }
  toolFilter_.clear();
}

}  // namespace asciiout
