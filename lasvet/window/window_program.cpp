#include "lasvet/window/window_program.h"

#include <QtWidgets/QApplication>

#include <cstdlib>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/settings.h"
#include "lasvet/window/certify_form.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

bool hasDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return true;
  }
  return false;
}

int runWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName(platform::ui::to_qt(std::string(frontend_texts::kProgramTitle)));
  initTables();
  loadSettings();
  runState().batchMode = false;
  CertifyForm form;
  form.show();
  return QApplication::exec();
}

}  // namespace lasvet
