#pragma once
// Runs one of the suite's programs as a process, the way a user's shell
// starts it: its words, the environment given (nothing else), standard
// output and error kept in files of the test's folder.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace suite_test {

struct ProgramRun {
  bool exited = false;  // false: killed by a signal, or never started
  int code = -1;
  std::string out;
  std::string err;
};

inline std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// `running`, when given, is asked every millisecond while the program runs
// (with its process id) until it answers true. A program still running
// after two minutes is killed.
inline ProgramRun run_program(const std::vector<std::string>& words, const std::vector<std::string>& environment,
                              const std::filesystem::path& folder,
                              const std::function<bool(pid_t)>& running = nullptr) {
  std::vector<std::string> arguments = words;
  std::vector<char*> argv;
  for (std::string& word : arguments) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables = environment;
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  const std::string out = (folder / "stdout.txt").string();
  const std::string err = (folder / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProgramRun run;
  if (spawned != 0) return run;
  int status = 0;
  bool asked = running == nullptr;
  // A limit against a hang, not a measure of speed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  for (;;) {
    pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) return run;
    if (std::chrono::steady_clock::now() > give_up) kill(child, SIGKILL);
    if (!asked) asked = running(child);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  run.exited = WIFEXITED(status);
  run.code = run.exited ? WEXITSTATUS(status) : -1;
  run.out = file_text(out);
  run.err = file_text(err);
  return run;
}

}  // namespace suite_test
