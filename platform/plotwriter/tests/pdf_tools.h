#pragma once
// Other programs' readings of the PDF files we write, for tests here and in
// the folders above: qpdf's check of a file's structure and pdftotext's
// text. Each gives none when its program is not installed, and the test
// skips (scripts/setup installs both).

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace plotwriter_test {

struct ToolRun {
  int exit_code = -1;  // -1: ended by a signal
  std::string output;  // standard output and standard error together
};

// Runs the program (looked up through PATH) with the arguments, without a
// shell; none when it cannot be started (not installed).
inline std::optional<ToolRun> run_tool(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return std::nullopt;
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_ends[1]);
  if (started != 0) {
    close(pipe_ends[0]);
    return std::nullopt;
  }
  ToolRun run;
  char buffer[4096];
  for (;;) {
    const ssize_t count = read(pipe_ends[0], buffer, sizeof buffer);
    if (count > 0) {
      run.output.append(buffer, static_cast<size_t>(count));
    } else if (count == 0 || errno != EINTR) {
      break;
    }
  }
  close(pipe_ends[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// `qpdf --check` of the file.
inline std::optional<ToolRun> qpdf_check(const std::string& path) {
  return run_tool({"qpdf", "--check", path});
}

// The text pdftotext reads from the file (UTF-8, pages ended by form
// feeds); none also when pdftotext fails.
inline std::optional<std::string> pdf_text(const std::string& path) {
  const std::optional<ToolRun> run = run_tool({"pdftotext", "-q", "-enc", "UTF-8", path, "-"});
  if (!run || run->exit_code != 0) return std::nullopt;
  return run->output;
}

}  // namespace plotwriter_test
