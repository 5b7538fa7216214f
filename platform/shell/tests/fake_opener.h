#pragma once
// An xdg-open of our own, first on PATH for one test: it writes down what it
// was given (its pid, its arguments and what its descriptors lead to) and
// ends as the test says: with the status in FAKE_EXIT, killed by a signal
// ("kill"), or only once the file named by FAKE_RELEASE exists.

#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/files/xdg_folders.h"

namespace platform::test_support {

inline constexpr char kFakeOpenerScript[] = R"sh(#!/bin/sh
{
  echo "pid $$"
  for argument in "$@"; do echo "arg $argument"; done
  for descriptor in /proc/$$/fd/*; do echo "fd $(readlink "$descriptor")"; done
} >> "$FAKE_RECORD"
if [ -n "$FAKE_RELEASE" ]; then
  while [ ! -e "$FAKE_RELEASE" ]; do sleep 0.05; done
fi
if [ "$FAKE_EXIT" = kill ]; then kill -9 $$; fi
exit "${FAKE_EXIT:-0}"
)sh";

inline void write_text_file(const std::string& path, const std::string& text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

class FakeOpener {
 public:
  // Puts the opener into `folder`/bin and that folder first on PATH; it
  // exits with 0 until told otherwise.
  explicit FakeOpener(const std::string& folder)
      : bin_(folder + "/bin"),
        record_(folder + "/opener-record"),
        path_("PATH", bin_ + ":/usr/bin:/bin"),
        record_variable_("FAKE_RECORD", record_),
        exit_(std::in_place, "FAKE_EXIT", "0") {
    if (!make_folders(bin_, 0700).ok()) throw std::runtime_error("cannot make " + bin_);
    write_text_file(bin_ + "/xdg-open", kFakeOpenerScript, 0755);
  }

  void exit_with(const std::string& status) { exit_.emplace("FAKE_EXIT", status); }

  bool started() const { return file_exists(record_); }

  // The recorded lines that start with `prefix`, without it.
  std::vector<std::string> recorded(const std::string& prefix) const {
    std::ifstream in(record_);
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind(prefix, 0) == 0) found.push_back(line.substr(prefix.size()));
    }
    return found;
  }
  std::vector<std::string> arguments() const { return recorded("arg "); }

 private:
  std::string bin_;
  std::string record_;
  ScopedEnvironment path_;
  ScopedEnvironment record_variable_;
  std::optional<ScopedEnvironment> exit_;
};

}  // namespace platform::test_support
