/*
 * Runs this program again as a child process and carries a block of raw bytes back through a pipe.
 * The write end survives execv, and its number reaches the child as an argument.
 */
#include "bench/process_apart.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace bench {

bool run_apart(const char* child_switch, const std::vector<std::string>& arguments,
               void* figures, std::size_t size) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  const std::string descriptor = std::to_string(pipe_ends[1]);
  const char* self = "/proc/self/exe";
  std::vector<const char*> argv{self, child_switch, descriptor.c_str()};
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_ends[0]);
    execv(self, const_cast<char* const*>(argv.data()));
    _exit(127);
  }
  // With this end left open here, read would wait without end for a child that exits without
  // writing.
  close(pipe_ends[1]);
  bool whole = false;
  if (child > 0) {
    whole = read(pipe_ends[0], figures, size) == static_cast<ssize_t>(size);
    waitpid(child, nullptr, 0);
  }
  close(pipe_ends[0]);
  return whole;
}

bool send_figures(const char* descriptor, const void* figures, std::size_t size) {
  return write(std::atoi(descriptor), figures, size) == static_cast<ssize_t>(size);
}

}  // namespace bench
