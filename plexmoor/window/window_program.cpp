#include "plexmoor/window/window_program.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QtCore/QSocketNotifier>
#include <QtWidgets/QApplication>

#include <memory>
#include <string>

#include "platform/ui/program_identity.h"
#include "platform/ui/qt_text.h"
#include "plexmoor/application.h"
#include "plexmoor/command_line.h"
#include "plexmoor/plexmoor_texts.h"
#include "plexmoor/window/plexmoor_window.h"

namespace plexmoor {

namespace {

// The signals that end the program, handed from their handler to the
// window thread through a pipe.
int signalPipe[2] = {-1, -1};

extern "C" void on_end_signal(int) {
  const char ended = 1;
  // Nothing to do when the pipe is full: a close is on its way already.
  (void)!::write(signalPipe[1], &ended, 1);
}

// Makes the pipe and the handlers, and takes the signals the starter may
// have blocked, so a signal that came before is delivered now.
bool catch_end_signals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  struct sigaction action = {};
  action.sa_handler = on_end_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigset_t ends;
  sigemptyset(&ends);
  for (const int signal : {SIGTERM, SIGINT}) {
    ::sigaction(signal, &action, nullptr);
    sigaddset(&ends, signal);
  }
  ::pthread_sigmask(SIG_UNBLOCK, &ends, nullptr);
  return true;
}

}  // namespace

void PreparePlexmoorApplication() {
  platform::ui::set_program_identity(texts::kProgramTitle,
                                     platform::ui::lettered_program_icon(QStringLiteral("PM"), QColor(0, 118, 128)));
}

int RunWindowProgram(CPlexmoorApp& app, const CPlexmoorCommandLineInfo& commandLine, int argc,
                     char** argv) {
  QApplication qt(argc, argv);
  PreparePlexmoorApplication();
  int code = 0;
  {
    PlexmoorWindow window(app);
    std::unique_ptr<QSocketNotifier> ends;
    if (catch_end_signals()) {
      ends = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
      QObject::connect(ends.get(), &QSocketNotifier::activated, &window, [&window] {
        char ended = 0;
        while (::read(signalPipe[0], &ended, 1) == 1) {
        }
        // A dialog's loop ends too once the window closed.
        if (window.close()) QApplication::exit(0);
      });
    }
    window.show();
    window.Frame().StartWindow(commandLine);
    // A close that came during the start-up (a signal while a dialog
    // showed) leaves nothing to run.
    if (window.isVisible()) code = QApplication::exec();
  }
  return app.ExitInstance(code);
}

}  // namespace plexmoor
