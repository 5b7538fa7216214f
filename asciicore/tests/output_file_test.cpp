// A conversion's output written by a thread of its own: every line whole
// and in order over many blocks (also lines handed over already ended), each position where its line starts, and a
// block the system refuses reported by the close; the marker beside it
// under an interruption.

#include "asciicore/output_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/interrupt_cleanup.h"
#include "testsupport/fixtures.h"

namespace asciicore {
namespace {

TEST(OutputFile, LinesOfManyBlocksComeOutWholeInOrderAtTheirPositions) {
  testsupport::TempFolder folder;
  const std::string path = (folder.path() / "rows.las").string();
  OutputFile output;
  ASSERT_TRUE(output.open(path));
  std::string expected;
  // Lines of many lengths, more than every pending block holds, with a
  // flush of the caller's among them, and every tenth a run of lines
  // already ended (once more than a block holds).
  for (int k = 0; expected.size() < (kPendingBlocks + 3) * kOutputBlockBytes; ++k) {
    const std::string line = std::to_string(k) + std::string(static_cast<size_t>(k % 97), 'x');
    ASSERT_EQ(output.position(), static_cast<int64_t>(expected.size()));
    if (k % 10 == 0) {
      // Once lines of more than a block.
      const size_t count = k == 500 ? kOutputBlockBytes / (line.size() + kLineEnd.size()) + 1
                                    : static_cast<size_t>(k % 300);
      std::string lines;
      for (size_t n = 0; n < count; ++n) lines += line + std::string(kLineEnd);
      ASSERT_TRUE(output.write_text(lines));
      expected += lines;
    } else {
      ASSERT_TRUE(output.write_line(line));
      expected += line;
      expected += kLineEnd;
    }
    if (k == 1000) {
      ASSERT_TRUE(output.flush());
    }
  }
  ASSERT_TRUE(output.close());
  const testsupport::Bytes written = testsupport::read_file(path);
  EXPECT_EQ(std::string(written.begin(), written.end()), expected);
  EXPECT_FALSE(std::filesystem::exists(path + "_smf"));
}

TEST(OutputFile, ABlockTheSystemRefusesFailsTheClose) {
  testsupport::TempFolder folder;
  const std::filesystem::path path = folder.path() / "full.las";
  std::error_code error;
  std::filesystem::create_symlink("/dev/full", path, error);
  if (error) GTEST_SKIP() << "no link to /dev/full";
  OutputFile output;
  ASSERT_TRUE(output.open(path.string()));
  const std::string line(100, 'x');
  for (size_t written = 0; written < 2 * kOutputBlockBytes; written += line.size()) {
    output.write_line(line);
  }
  EXPECT_FALSE(output.close());
  EXPECT_FALSE(output.is_open());
}

// Ctrl-C while the output is open takes its marker with it (the output is
// a temporary file its caller removes); once the output is closed, a file
// of the marker's name is someone else's and stays.
TEST(OutputFile, AnInterruptionTakesTheMarkerOfAnOpenOutputOnly) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed" : "open");
    testsupport::TempFolder folder;
    const std::string path = (folder.path() / "out.las").string();
    const std::string marker = path + "_smf";
    const pid_t child = fork();
    if (child == 0) {
      platform::install_interrupt_cleanup();
      OutputFile output;
      if (!output.open(path) || !std::filesystem::exists(marker) || !output.write_line("~A"))
        _exit(1);
      if (closed) {
        if (!output.close()) _exit(1);
        std::ofstream(marker) << "someone's";
      }
      raise(SIGINT);
      _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);
    EXPECT_EQ(std::filesystem::exists(marker), closed);
  }
}

}  // namespace
}  // namespace asciicore
