#include "platform/shell/process_spawn.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/clock/clock.h"

extern char** environ;

namespace platform {

namespace {

constexpr std::chrono::milliseconds kWaitPause{20};

// posix_spawn's attributes and descriptor actions, given back on every way
// out.
class SpawnSetup {
 public:
  SpawnSetup() {
    attributes_ok_ = posix_spawnattr_init(&attributes_) == 0;
    actions_ok_ = posix_spawn_file_actions_init(&actions_) == 0;
  }
  ~SpawnSetup() {
    if (attributes_ok_) posix_spawnattr_destroy(&attributes_);
    if (actions_ok_) posix_spawn_file_actions_destroy(&actions_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  int prepare() {
    if (!attributes_ok_ || !actions_ok_) return ENOMEM;
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    int error = posix_spawnattr_setsigmask(&attributes_, &none);
    if (error == 0) error = posix_spawnattr_setsigdefault(&attributes_, &all);
    if (error == 0) {
      error = posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                         POSIX_SPAWN_SETSID);
    }
    // Descriptors opened without close-on-exec, by us or by a library,
    // stay with us.
    if (error == 0) error = posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
    return error;
  }

  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* actions() const { return &actions_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t actions_;
  bool attributes_ok_ = false;
  bool actions_ok_ = false;
};

}  // namespace

FileStatus start_program(const std::vector<std::string>& arguments, pid_t& child) {
  child = -1;
  if (arguments.empty() || arguments.front().empty()) return FileStatus::from_errno(ENOENT);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  SpawnSetup setup;
  int error = setup.prepare();
  if (error == 0) {
    error = posix_spawnp(&child, argv[0], setup.actions(), setup.attributes(), argv.data(), environ);
  }
  if (error != 0) {
    child = -1;
    return FileStatus::from_errno(error);
  }
  return FileStatus::success();
}

ChildState wait_for_child(pid_t child, std::chrono::milliseconds limit) {
  Clock& clock = current_clock();
  const auto limit_at = clock.monotonic() + limit;
  while (true) {
    int status = 0;
    pid_t answer = waitpid(child, &status, WNOHANG);
    if (answer == child) {
      if (WIFEXITED(status)) return {ChildEnd::exited, WEXITSTATUS(status)};
      return {ChildEnd::killed, WIFSIGNALED(status) ? WTERMSIG(status) : 0};
    }
    if (answer < 0 && errno != EINTR) return {ChildEnd::unknown, 0};
    if (answer == 0) {
      if (clock.monotonic() >= limit_at) return {ChildEnd::running, 0};
      clock.sleep(kWaitPause);
    }
  }
}

void reap_later(pid_t child) {
  std::thread([child] {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

}  // namespace platform
