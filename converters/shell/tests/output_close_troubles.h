#pragma once
// The converter programs' batch runs over an output whose close goes wrong,
// in the test's process, with the program's wellio routines standing in
// around the real close: a folder put under the output's name just before
// the close (the rename of the finished output is refused, as when the
// folder is made read-only during the conversion), a file put under the
// name that the system keeps from being replaced (the rename is refused
// while the folder takes files; the system's reason is what the converter's
// close met), or a close that says it failed after the output took its name
// (as when its trailers could not be written). Each run ends with 53 and the
// line that says why, never the success line, and leaves no temporary file.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "converters/shell/tests/program_process.h"

namespace converters_test {

enum class CloseTrouble { folderUnderTheName, fileKeptUnderTheName, closeFails };

// Sets or clears the file's immutable flag (no rename may replace it); false
// when the file system or the user's rights do not allow it.
inline bool set_immutable(const std::filesystem::path& file, bool immutable) {
  const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  int flags = 0;
  bool set = ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  if (set) {
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    set = ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(descriptor);
  return set;
}

// Whether files in `folder` can be made immutable (as root on most local
// file systems).
inline bool immutable_files_in(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "immutable-probe";
  std::ofstream(probe).put('x');
  const bool can = set_immutable(probe, true);
  if (can) set_immutable(probe, false);
  std::filesystem::remove(probe);
  return can;
}

// What a program's stand-in routines do around their real close.
class CloseStandIn {
 public:
  // `failed_status`: what a close that fails answers.
  CloseStandIn(CloseTrouble trouble, std::filesystem::path output, int32_t failed_status)
      : trouble_(trouble), output_(std::move(output)), failed_status_(failed_status) {}

  // Runs the real close (`close`) between what the trouble does before and
  // after it.
  void around(int32_t& status, const std::function<void(int32_t&)>& close) const {
    if (trouble_ == CloseTrouble::folderUnderTheName) std::filesystem::create_directory(output_);
    if (trouble_ == CloseTrouble::fileKeptUnderTheName) {
      std::ofstream(output_).put('x');
      set_immutable(output_, true);
    }
    close(status);
    if (trouble_ == CloseTrouble::closeFails) status = failed_status_;
  }

 private:
  CloseTrouble trouble_;
  std::filesystem::path output_;
  int32_t failed_status_;
};

// A batch run in the test's process: its result and what it printed.
struct BatchRun {
  int code = 0;
  std::string out;
  std::string err;
};

// Runs `run` (the program's run as main runs it, on the two streams).
inline BatchRun run_batch(const std::function<int(std::ostream& out, std::ostream& err)>& run) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = run(out, err);
  return {code, out.str(), err.str()};
}

// Each trouble in turn: `run` converts into `output` (named `role` in the
// program's texts, "/lis output file") in `folder` with routines standing
// in as the stand-in says; a close that fails answers `failed_status`.
inline void expect_close_troubles(const std::filesystem::path& folder, const std::string& role,
                                  const std::filesystem::path& output, int32_t failed_status,
                                  const std::function<BatchRun(const CloseStandIn&)>& run) {
  struct Case {
    CloseTrouble trouble;
    std::string err;
  };
  const std::string named = "The " + role + " " + output.string();
  // What came under the name while the run converted is left alone, a
  // folder or a file alike: the rename that never replaces says so.
  const std::vector<Case> cases = {
      {CloseTrouble::folderUnderTheName,
       named + " was not kept: the finished file could not be given its name (File exists).\n"},
      {CloseTrouble::fileKeptUnderTheName,
       named + " was not kept: the finished file could not be given its name (File exists).\n"},
      {CloseTrouble::closeFails, named + " was not finished: the converter could not close it (status " +
                                     std::to_string(failed_status) + ", see the conversion log).\n"},
  };
  const bool immutable_files = immutable_files_in(folder);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    if (c.trouble == CloseTrouble::fileKeptUnderTheName && !immutable_files) {
      std::cout << "No immutable files here: the rename the system refuses is not tried.\n";
      continue;
    }
    const BatchRun result = run(CloseStandIn(c.trouble, output, failed_status));
    EXPECT_EQ(result.code, 53);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(result.out.find("Successful"), std::string::npos) << result.out;
    EXPECT_EQ(temporary_files(folder), std::vector<std::string>{});
    if (c.trouble == CloseTrouble::folderUnderTheName) {
      // The folder in the way is as it was.
      EXPECT_TRUE(std::filesystem::is_empty(output));
      std::filesystem::remove(output);
    }
    if (c.trouble == CloseTrouble::fileKeptUnderTheName) {
      // The file in the way is as it was.
      set_immutable(output, false);
      EXPECT_EQ(file_text(output), "x");
      std::filesystem::remove(output);
    }
  }
}

}  // namespace converters_test
