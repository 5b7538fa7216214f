#pragma once
// The converter programs' exit-code tables: a row a command line, run
// through the program's whole run (as main runs it) in the test's process,
// with a free-space answer of the row's own.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "converters/shell/disk_space.h"

namespace converters_test {

// `{F}` in a word or text stands for the test's folder.
struct ProgramCase {
  const char* name;
  std::vector<std::string> words;
  int code;
  // The last text on standard output (converted, help, window), else on
  // standard error.
  std::string outEnding;
  std::vector<std::string> made{};  // files the run must leave
  uint64_t freeBytes = uint64_t{1} << 40;
};

inline void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

inline std::string case_name(const ::testing::TestParamInfo<ProgramCase>& info) { return info.param.name; }

inline std::string expand(std::string text, const std::filesystem::path& folder) {
  const std::string at = "{F}";
  for (std::size_t k; (k = text.find(at)) != std::string::npos;) text.replace(k, at.size(), folder.string());
  return text;
}

// What the rows' window runs answer: the window was opened (and closed).
inline constexpr int kWindowRan = 99;

// The program's run: words, standard output, standard error, the free
// space.
using ProgramRun = std::function<int(const std::vector<std::string>&, std::ostream&, std::ostream&,
                                     const converters::FreeSpaceQuery&)>;

inline void expect_case(const ProgramCase& c, const std::filesystem::path& folder, const ProgramRun& run) {
  std::vector<std::string> words;
  for (const std::string& word : c.words) words.push_back(expand(word, folder));
  std::ostringstream out;
  std::ostringstream err;
  const uint64_t free = c.freeBytes;
  const int code = run(words, out, err, [free](const std::string&, uint64_t& bytes) {
    bytes = free;
    return platform::FileStatus::success();
  });
  EXPECT_EQ(code, c.code) << out.str() << err.str();
  const bool ended_well = c.code == 0 || c.code == 43 || c.code == kWindowRan;
  const std::string& ending = ended_well ? out.str() : err.str();
  EXPECT_TRUE(ending.ends_with(expand(c.outEnding, folder))) << ending;
  for (const std::string& file : c.made) EXPECT_TRUE(std::filesystem::exists(expand(file, folder))) << file;
}

}  // namespace converters_test
