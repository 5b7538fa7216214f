#include "lasvet/window/window_program.h"

#include <QtWidgets/QApplication>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/settings.h"
#include "lasvet/window/certify_form.h"
#include "platform/ui/qt_text.h"

namespace lasvet {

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
