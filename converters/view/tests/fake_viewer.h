#pragma once
// A dlispeek of our own, the viewer the programs start for one test (named
// by the launcher's override variable, so neither the build's real
// dlispeek beside the test programs nor one on PATH is started): it writes
// its arguments, one a line, into a FIFO the test reads, so the test waits
// for the start without sleeping.

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "converters/shell/viewer_launcher.h"
#include "platform/files/file_system.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"
#include "platform/shell/tests/fake_opener.h"

namespace converters_test {

// Opened for reading and writing, the FIFO never holds the viewer up, even
// when no test reads it any more.
inline constexpr char kFakeViewerScript[] = R"sh(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument"; done 1<> "$VIEWER_FIFO"
)sh";

class FakeViewer {
 public:
  explicit FakeViewer(const std::string& folder)
      : bin_(folder + "/viewer-bin"),
        fifo_(folder + "/viewer-fifo"),
        viewer_(converters::kViewerOverrideVariable, bin_ + "/dlispeek"),
        fifo_variable_("VIEWER_FIFO", fifo_) {
    if (!platform::make_folders(bin_, 0700).ok() || mkfifo(fifo_.c_str(), 0600) != 0) {
      throw std::runtime_error("cannot make the fake viewer in " + folder);
    }
    platform::test_support::write_text_file(bin_ + "/dlispeek", kFakeViewerScript, 0755);
    // Open before any start, so a viewer's write never waits for us.
    reader_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  }
  ~FakeViewer() {
    if (reader_ >= 0) close(reader_);
  }
  FakeViewer(const FakeViewer&) = delete;
  FakeViewer& operator=(const FakeViewer&) = delete;

  // The arguments of the next viewer started; empty when none wrote within
  // the limit (a guard against a hang, not a measure).
  std::vector<std::string> next_arguments(
      std::chrono::milliseconds limit = std::chrono::seconds(30)) {
    std::string text;
    pollfd watched{reader_, POLLIN, 0};
    while (poll(&watched, 1, static_cast<int>(limit.count())) > 0) {
      char buffer[4096];
      const ssize_t got =
          (watched.revents & POLLIN) != 0 ? read(reader_, buffer, sizeof buffer) : 0;
      if (got > 0) {
        text.append(buffer, static_cast<size_t>(got));
      } else if ((watched.revents & POLLHUP) != 0) {
        break;  // the viewer wrote everything and went
      }
    }
    // A reader that saw a writer go answers "hung up" at once from then on:
    // the next start is read through a fresh one.
    close(reader_);
    reader_ = open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::string bin_;
  std::string fifo_;
  platform::test_support::ScopedEnvironment viewer_;
  platform::test_support::ScopedEnvironment fifo_variable_;
  int reader_ = -1;
};

}  // namespace converters_test
