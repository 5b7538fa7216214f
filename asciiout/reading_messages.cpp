/*
 * Runs a file-opening callback with standard error pointed at a memory file, then restores it and
 * prints only lines not shown before. The set of shown lines lives in the object, so calls must
 * share one instance for repeats to be dropped.
 */
#include "asciiout/reading_messages.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>

namespace asciiout {

namespace {

// Writes all of `text` to the descriptor, as far as it takes it.
void write_all(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(descriptor, text.data(), text.size());
    if (written <= 0) return;
    text.remove_prefix(static_cast<size_t>(written));
  }
}

}  // namespace

void ReadingMessages::Once(const std::function<void()>& open) {
  std::cerr.flush();
  std::fflush(stderr);
  const int caught = memfd_create("asciiout-reading-messages", MFD_CLOEXEC);
  const int saved = caught < 0 ? -1 : ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // Without a working redirection the callback still runs, only unfiltered.
  if (saved < 0 || ::dup2(caught, STDERR_FILENO) < 0) {
    if (saved >= 0) ::close(saved);
    if (caught >= 0) ::close(caught);
    open();
    return;
  }
  open();
  // Buffered text must reach the memory file before standard error is switched back, or it would
  // bypass the filter.
  std::cerr.flush();
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  std::string text;
  char block[4096];
  if (::lseek(caught, 0, SEEK_SET) == 0) {
    for (ssize_t got; (got = ::read(caught, block, sizeof block)) > 0;)
      text.append(block, static_cast<size_t>(got));
  }
  ::close(caught);
  std::string fresh;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    const std::string line = text.substr(start, next - start);
    // A line repeated within one call is also dropped.
    if (shown_.insert(line).second) fresh += line;
    start = next;
  }
  write_all(STDERR_FILENO, fresh);
}

}  // namespace asciiout
