#include "lasvet/rules/window_actions.h"

#include "lasvet/rules/run_state.h"
#include "platform/shell/desktop_open.h"

namespace lasvet {

void setMousePointer(int16_t pointer) { runState().host->setMousePointer(pointer); }

void shellOpenFile(const std::string& path) {
  if (platform::open_with_desktop(path) == platform::DesktopOpen::no_program) {
    runState().host->showOpenWithChoice(path);
  }
}

}  // namespace lasvet
