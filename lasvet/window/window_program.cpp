/*
 * Starts the window program: the Qt application comes first, then its identity, the tables and the
 * settings, and last the main form and the event loop.
 */
#include "lasvet/window/window_program.h"

#include <QtWidgets/QApplication>

#include "lasvet/frontend/frontend_texts.h"
#include "lasvet/rules/run_state.h"
#include "lasvet/rules/settings.h"
#include "lasvet/window/certify_form.h"
#include "platform/ui/program_identity.h"

namespace lasvet {

void prepareApplication() {
  platform::ui::set_program_identity(std::string(frontend_texts::kProgramTitle),
                                     platform::ui::lettered_program_icon(QStringLiteral("LV"), QColor(160, 32, 48)));
}

int runWindow(int argc, char** argv) {
  QApplication application(argc, argv);
  prepareApplication();
  initTables();
  loadSettings();
  runState().batchMode = false;
  // Declared after the application, the form is destroyed before it.
  CertifyForm form;
  form.show();
  return QApplication::exec();
}

}  // namespace lasvet
