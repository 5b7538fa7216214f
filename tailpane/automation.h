#pragma once
// What automation clients may ask of a running viewer: seven methods, in
// the order of their dispatch ids 1 to 7, acting on the application (no
// client gets a document of its own). The bus endpoint only carries the
// calls; the answers are made here.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tailpane/viewer_application.h"

namespace tailpane {

struct AutomationMethod {
  int id;
  const char* name;
  bool takes_path;
  bool answers;  // a boolean result
};

// TailThisFile, ShowWindow, CloseAll, CloseFile, OpenFile, HideWindow,
// ActivateWindow.
const std::vector<AutomationMethod>& automation_methods();
const AutomationMethod* find_automation_method(const std::string& name);

struct AutomationAnswer {
  std::optional<bool> result;
  // Work for after the answer went out: failure reports, the Open dialog.
  std::function<void()> afterwards;
};

AutomationAnswer call_automation(CScrivletApp& application, const AutomationMethod& method,
                                 const std::string& path);

}  // namespace tailpane
