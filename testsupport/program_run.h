#pragma once
// Running a built program as a user does, for tests: its words, its exit
// status as a shell sees it, and what it wrote on standard output and
// standard error. A test that interrupts a program, or looks at it while
// it runs, starts it and waits for it later.

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  // The exit status, or -1 when the program did not start or did not exit
  // by itself (a signal).
  int status = -1;
  // The signal that ended it, or 0.
  int signal = 0;
  std::string out;
  std::string err;
};

// How a program is started besides its words and its folder.
struct ProgramStart {
  // Its whole environment ("NAME=value" each); none: this process's.
  std::optional<std::vector<std::string>> environment;
  // Signals it starts with blocked (it takes one sent to it once it
  // unblocks it), besides those blocked here. Signals ignored here stay
  // ignored there.
  std::vector<int> blocked_signals;
};

// A program started with an empty standard input and its standard output
// and error going to files of its own; not yet waited for. A program still
// running when the object goes is killed and reaped.
class StartedProgram {
 public:
  StartedProgram(const std::vector<std::string>& arguments, const std::string& folder, const ProgramStart& start);
  ~StartedProgram();
  StartedProgram(StartedProgram&&) noexcept;
  StartedProgram& operator=(StartedProgram&&) noexcept;

  // False when the program could not be started.
  bool started() const;
  // Its process id (0 when it did not start).
  pid_t pid() const;
  // True once it has ended (it is reaped then); never waits.
  bool ended();
  // Sends it `signal_number`; false when it is not running.
  bool signal(int signal_number);
  // Waits until it ends, at most `limit` (a guard against a hang: it is
  // killed then, and the run's status is -1), and gives what it did.
  ProgramRun wait(std::chrono::milliseconds limit = std::chrono::minutes(2));

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Starts `arguments` (the program's path first) in `folder`.
StartedProgram start_program(const std::vector<std::string>& arguments, const std::string& folder,
                             const ProgramStart& start = {});

// Runs `arguments` (the program's path first) in `folder`, with this
// process's environment and an empty standard input, and waits for it.
ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder);

}  // namespace testsupport
