/*
 * Adds tool names not yet listed, keeping their order, and resets the tool filter to all items.
 */
#include "asciiout/selection_panes.h"

#include <algorithm>

namespace asciiout {

void SelectionPaneStandIn::AddTools(const std::vector<std::string>& tools) {
  for (const std::string& tool : tools) {
    if (std::find(tools_.begin(), tools_.end(), tool) == tools_.end()) tools_.push_back(tool);
  }
  toolFilter_.clear();
}

}  // namespace asciiout
