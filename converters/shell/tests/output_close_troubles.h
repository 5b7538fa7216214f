#pragma once
// The converter programs' batch runs over an output whose close goes wrong,
// in the test's process, with the program's wellio routines standing in
// around the real close: a folder put under the output's name just before
// the close (the rename of the finished output is refused, as when the
// folder is made read-only during the conversion), or a close that says it
// failed after the output took its name (as when its trailers could not be
// written). Either run ends with 53 and the line that says why, never the
// success line, and leaves no temporary file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "converters/shell/tests/program_process.h"

namespace converters_test {

enum class CloseTrouble { folderUnderTheName, closeFails };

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
  const std::vector<Case> cases = {
      {CloseTrouble::folderUnderTheName,
       named + " was not kept: the finished file could not be given its name (Is a directory).\n"},
      {CloseTrouble::closeFails, named + " was not finished: the converter could not close it (status " +
                                     std::to_string(failed_status) + ", see the conversion log).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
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
  }
}

}  // namespace converters_test
