/*
 * Starts a program with posix_spawn, its output going to two temporary files, and reads them back
 * when it has ended. ended() polls and reaps the child, and signal(), wait() and the destructor
 * ask it first, so that they do not signal a process id already known to be reaped. The stored
 * wait status marks the child as gone, and wait() turns it into an exit status or a signal number.
 */
#include "testsupport/program_run.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testsupport {

namespace {

std::string contents_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file of the program's output, named by mkstemp and removed when the
// run is read.
class CapturedStream {
 public:
  CapturedStream() {
    std::string pattern = std::string(getenv("TMPDIR") != nullptr ? getenv("TMPDIR") : "/tmp") + "/run-XXXXXX";
    // mkstemp writes the final name over the X's in `pattern` and creates the file. The descriptor
    // is closed because the child opens the file by name. On failure the path stays empty, and the
    // constructor of StartedProgram then starts nothing.
    const int fd = mkstemp(pattern.data());
    if (fd >= 0) {
      close(fd);
      path_ = pattern;
    }
  }
  ~CapturedStream() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The pointers lead into the strings' own buffers, so `words` must outlive them and stay
// unchanged. The closing null marks the end of the list, as argv and envp require.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

struct StartedProgram::State {
  CapturedStream out;
  CapturedStream err;
  // Stays 0 when nothing was started, which is what started() tests.
  pid_t child = 0;
  // Set once the child is reaped: waitpid's status, or -1 when how it
  // ended is not known (killed at the limit, reaped elsewhere).
  std::optional<int> wait_status;
};

StartedProgram::StartedProgram(const std::vector<std::string>& arguments, const std::string& folder,
                               const ProgramStart& start)
    : state_(std::make_unique<State>()) {
  if (arguments.empty() || state_->out.path().empty() || state_->err.path().empty()) return;
  std::vector<std::string> words = arguments;
  std::vector<char*> argv = pointers_to(words);
  std::vector<std::string> variables = start.environment.value_or(std::vector<std::string>());
  std::vector<char*> envp = pointers_to(variables);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, state_->out.path().c_str(), O_WRONLY | O_TRUNC, 0);
  posix_spawn_file_actions_addopen(&actions, 2, state_->err.path().c_str(), O_WRONLY | O_TRUNC, 0);
  // The actions run in the child in the order they were added. With the folder changed last, a
  // relative TMPDIR still leads to the files created here.
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  if (!start.blocked_signals.empty()) {
    sigset_t blocked;
    // With a null new set this call just reads the current mask. The child's mask is replaced as a
    // whole, so the signals already blocked here must be in it too.
    pthread_sigmask(SIG_SETMASK, nullptr, &blocked);
    for (int signal_number : start.blocked_signals) sigaddset(&blocked, signal_number);
    posix_spawnattr_setsigmask(&attributes, &blocked);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  }
  pid_t child = 0;
  // posix_spawn returns an error number instead of setting errno, and does not search PATH. The id
  // is kept on success alone.
  const int spawned = posix_spawn(&child, argv[0], &actions, &attributes, argv.data(),
                                  start.environment ? envp.data() : environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned == 0) state_->child = child;
}

StartedProgram::~StartedProgram() {
  // A moved-from object has no state, so that test must come before started(), which reads through
  // the pointer.
  if (state_ == nullptr || !started() || ended()) return;
  ::kill(state_->child, SIGKILL);
  int status = 0;
  // Waiting again after an interrupted call makes sure the killed child is reaped and does not
  // stay a zombie.
  while (waitpid(state_->child, &status, 0) < 0 && errno == EINTR) {
  }
}

StartedProgram::StartedProgram(StartedProgram&&) noexcept = default;
StartedProgram& StartedProgram::operator=(StartedProgram&&) noexcept = default;

bool StartedProgram::started() const { return state_->child != 0; }

pid_t StartedProgram::pid() const { return state_->child; }

bool StartedProgram::ended() {
  if (!started()) return true;
  if (state_->wait_status) return true;
  int status = 0;
  pid_t reaped = 0;
  // WNOHANG makes waitpid return 0 while the child runs; neither test below then matches, and the
  // status stays unset.
  while ((reaped = waitpid(state_->child, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  if (reaped == state_->child) state_->wait_status = status;
  // Reaped elsewhere: nothing is known of how it ended.
  if (reaped < 0) state_->wait_status = -1;
  return state_->wait_status.has_value();
}

bool StartedProgram::signal(int signal_number) {
  return started() && !ended() && ::kill(state_->child, signal_number) == 0;
}

ProgramRun StartedProgram::wait(std::chrono::milliseconds limit) {
  ProgramRun run;
  if (!started()) return run;
  const auto give_up = std::chrono::steady_clock::now() + limit;
  while (!ended()) {
    // The limit is looked at after ended() has said no, so a program that has finished is not
    // killed or reported as hung, however late it is noticed.
    if (std::chrono::steady_clock::now() > give_up) {
      ::kill(state_->child, SIGKILL);
      int status = 0;
      while (waitpid(state_->child, &status, 0) < 0 && errno == EINTR) {
      }
      // With -1 both tests below are skipped: the run reports status -1 and signal 0 although
      // SIGKILL was sent. What the program wrote before that is still read.
      state_->wait_status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int status = *state_->wait_status;
  // An exit with code 3 gives status 3 and signal 0; an end by SIGTERM gives status -1 and signal
  // 15.
  if (status != -1 && WIFEXITED(status)) run.status = WEXITSTATUS(status);
  if (status != -1 && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  run.out = contents_of(state_->out.path());
  run.err = contents_of(state_->err.path());
  return run;
}

StartedProgram start_program(const std::vector<std::string>& arguments, const std::string& folder,
                             const ProgramStart& start) {
  return StartedProgram(arguments, folder, start);
}

ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder) {
  // The temporary lives until the end of this statement, so the output is read into the result
  // before its files are removed.
  return start_program(arguments, folder).wait();
}

}  // namespace testsupport
