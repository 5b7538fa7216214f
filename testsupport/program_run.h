#pragma once
// Running a built program as a user does, for tests: its words, its exit
// status as a shell sees it, and what it wrote on standard output and
// standard error.

#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
  // The exit status, or -1 when the program did not start or did not exit
  // by itself (a signal).
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `arguments` (the program's path first) in `folder`, with this
// process's environment and an empty standard input, and waits for it.
ProgramRun run_program(const std::vector<std::string>& arguments, const std::string& folder);

}  // namespace testsupport
