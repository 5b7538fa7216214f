// tailpane and tailpane98: the text file viewer. Built twice from this
// source; TAILPANE98 makes the build whose views behave as rich-edit
// controls did.

#include <QtDBus/QDBusConnection>
#include <QtWidgets/QApplication>

#include <iostream>
#include <string>
#include <vector>

#include "platform/files/interrupt_cleanup.h"
#include "platform/files/standard_output.h"
#include "platform/files/terminal_text.h"
#include "platform/ui/display_check.h"
#include "platform/ui/qt_text.h"
#include "tailpane/automation/automation_endpoint.h"
#include "tailpane/command_line.h"
#include "tailpane/main_frame.h"
#include "tailpane/service_file.h"
#include "tailpane/viewer_texts.h"
#include "tailpane/window/viewer_window.h"

namespace {

#ifdef TAILPANE98
constexpr tailpane::Build kBuild = tailpane::Build::tailpane98;
constexpr char kProgram[] = "tailpane98";
#else
constexpr tailpane::Build kBuild = tailpane::Build::tailpane;
constexpr char kProgram[] = "tailpane";
#endif

// Says the first switch of the line the viewer does not know, if any.
bool refused(const tailpane::CommandLine& line) {
  if (line.unknown_switches.empty()) return false;
  std::cerr << kProgram << ": \"" << platform::quoted_name(line.unknown_switches.front())
            << tailpane::texts::kUnknownSwitch;
  return true;
}

// The status of a run whose results could not be written to standard output.
constexpr int kStandardOutputNotWritten = 1;

int run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (tailpane::parse_command_line(arguments).help) {
    const char* lead = "usage: ";
    for (const char* line : tailpane::texts::kUsageLines) {
      std::cout << lead << kProgram << line << "\n";
      lead = "       ";
    }
    std::cout << tailpane::texts::kUsageNote;
    return 0;
  }
  // A switch of the viewer's own that it does not know is refused before a
  // display is needed; Qt's options are Qt's to take.
  if (refused(tailpane::parse_command_line(tailpane::without_qt_options(arguments)))) return 2;
  if (!platform::ui::has_display()) {
    std::cerr << kProgram << tailpane::texts::kNoDisplay;
    return 1;
  }
  QApplication qt(argc, argv);
  // The viewer ends when its main window closes, not when its last visible
  // window does: a viewer started for automation has none, and a message
  // box may be the only one.
  QApplication::setQuitOnLastWindowClosed(false);
  tailpane::prepare_viewer_application(kBuild);

  // Qt has taken its own options out of argv.
  const tailpane::CommandLine line =
      tailpane::parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
  if (refused(line)) return 2;

  tailpane::ViewerWindow window(kBuild);
  tailpane::CScrivletApp& viewer = window.application();
  tailpane::AutomationEndpoint endpoint(viewer);
  std::string problem;
  if (!endpoint.serve(QDBusConnection::sessionBus(), problem)) {
    std::cerr << kProgram << ": " << problem << "\n";
    if (line.automation) return 1;
  }

  if (!line.automation) {
    const std::string program = platform::ui::path_from_qt(QCoreApplication::applicationFilePath());
    platform::FileStatus registered = tailpane::write_service_file(program);
    if (!registered.ok())
      std::cerr << kProgram << ": " << platform::quoted_name(tailpane::service_file_path()) << ": "
                << registered.text << "\n";
    viewer.OpenCommandLineFiles(line);
    window.set_drop_handler(
        [&viewer](const std::vector<std::string>& paths) { viewer.open_files(paths); });
    viewer.ShowFirstTime(static_cast<int>(converters::kShowNormal));
  }
  const int code = QApplication::exec();
  viewer.on_exit();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  // Descriptors 0, 1 and 2 are open before any file is.
  platform::keep_standard_descriptors();
  // What the viewer writes (a copy saved as, its settings, its service
  // file) goes through a file beside the target; an interrupted viewer
  // leaves none of them.
  platform::install_interrupt_cleanup();
  return platform::end_standard_output(kProgram, run(argc, argv), kStandardOutputNotWritten);
}
