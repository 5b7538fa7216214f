/*
 * Looks up a method name in a fixed table and carries out that entry on the application. A caller
 * finds the entry first, then hands it with a path to call_automation. What comes back is the
 * client's result, if the method has one, and any work to run after the reply.
 */
#include "tailpane/automation.h"

namespace tailpane {

namespace {

enum MethodId {
  kTailThisFile = 1,
  kShowWindowMethod,
  kCloseAll,
  kCloseFile,
  kOpenFile,
  kHideWindow,
  kActivateWindow
};

}  // namespace

const std::vector<AutomationMethod>& automation_methods() {
  // Built once and never changed, so pointers from find_automation_method stay valid. The last
  // flag must match call_automation: ShowWindow and HideWindow have false because their cases set
  // no result.
  static const std::vector<AutomationMethod> methods = {
      {kTailThisFile, "TailThisFile", true, true},
      {kShowWindowMethod, "ShowWindow", false, false},
      {kCloseAll, "CloseAll", false, true},
      {kCloseFile, "CloseFile", true, true},
      {kOpenFile, "OpenFile", true, true},
      {kHideWindow, "HideWindow", false, false},
      {kActivateWindow, "ActivateWindow", true, true},
  };
  return methods;
}

const AutomationMethod* find_automation_method(const std::string& name) {
  for (const AutomationMethod& method : automation_methods()) {
    if (name == method.name) return &method;
  }
  return nullptr;
}

AutomationAnswer call_automation(CScrivletApp& application, const AutomationMethod& method,
                                 const std::string& path) {
  AutomationAnswer answer;
  CScrivletApp::ReportsHeld held(application);
  switch (method.id) {
    case kTailThisFile:
    case kOpenFile:
      if (path.empty()) {
        // The Open dialog comes after the answer, so the client does not
        // wait on the user.
        answer.result = true;
        answer.afterwards = [&application] { application.OnFileOpen(); };
        return answer;
      }
      answer.result = application.OpenDocumentFile(path) != nullptr;
      break;
    case kShowWindowMethod:
      application.ShowWindow();
      break;
    case kCloseAll:
      application.OnCloseAll();
      answer.result = true;
      break;
    case kCloseFile:
      answer.result = application.CloseDocument(path);
      break;
    case kHideWindow:
      application.HideWindow();
      break;
    case kActivateWindow:
      answer.result = application.ActivateDocument(path);
      break;
  }
  std::vector<std::string> reports = held.take();
  if (!reports.empty()) {
    // The reports move into the closure because they are local to this call; the application is
    // captured by reference and must outlive the deferred work.
    answer.afterwards = [&application, reports = std::move(reports)] {
      application.show_reports(reports);
    };
  }
  return answer;
}

}  // namespace tailpane
