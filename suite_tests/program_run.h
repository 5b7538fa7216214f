#pragma once
// Runs one of the suite's programs as a process, the way a user's shell
// starts it: its words, the environment given (nothing else), in the
// test's folder (testsupport/program_run.h).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/program_run.h"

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
  testsupport::ProgramStart start;
  start.environment = environment;
  testsupport::StartedProgram program = testsupport::start_program(words, folder.string(), start);
  ProgramRun run;
  if (!program.started()) return run;
  bool asked = running == nullptr;
  // A limit against a hang, not a measure of speed.
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!program.ended() && std::chrono::steady_clock::now() < give_up) {
    if (!asked) asked = running(program.pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const testsupport::ProgramRun ended = program.wait(std::chrono::milliseconds(0));
  run.exited = ended.status >= 0;
  run.code = ended.status;
  run.out = ended.out;
  run.err = ended.err;
  return run;
}

}  // namespace suite_test
