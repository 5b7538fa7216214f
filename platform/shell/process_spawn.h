#pragma once
// Starting other programs without a shell, and waiting for them within a
// limit.
//
// A program gets its arguments as a vector, never as a command line, so no
// text of ours or of a file can become a command. It inherits descriptors 0
// to 2 and nothing else, this process's environment, an empty signal mask
// and default signal handling, and it runs in a session of its own, so a
// Ctrl-C in the terminal that started us does not reach it.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/files/file_status.h"

namespace platform {

// Starts arguments[0], looked up through PATH, with the arguments. ENOENT
// when there is no such program.
FileStatus start_program(const std::vector<std::string>& arguments, pid_t& child);

enum class ChildEnd {
  exited,   // `code` is the exit status
  killed,   // `code` is the signal
  running,  // still running when the limit was reached
  unknown,  // reaped elsewhere (SIGCHLD ignored): how it ended is lost
};

struct ChildState {
  ChildEnd end = ChildEnd::unknown;
  int code = 0;
};

// Waits for the child at most `limit` by current_clock(), looking again
// after short pauses; a FixedClock runs through the limit at once.
ChildState wait_for_child(pid_t child, std::chrono::milliseconds limit);

// Leaves a child that still runs to a thread of its own, which reaps it when
// it ends, so it leaves no zombie behind.
void reap_later(pid_t child);

}  // namespace platform
