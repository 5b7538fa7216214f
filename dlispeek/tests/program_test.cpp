// The program run as a process: a batch list written to an HTML and a QVF
// output ends with 0, a list with an input that does not exist with 1.

#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "dlispeek/tests/app_fixtures.h"

extern char** environ;

namespace dlispeek_test {
namespace {

class ProgramTest : public AppTest {
 protected:
  // The program's exit code with these words.
  int run(std::vector<std::string> words) {
    words.insert(words.begin(), DLISPEEK_PROGRAM);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }
  void write_list(const std::string& text) {
    testsupport::write_file(path_of("list.txt"), testsupport::Bytes(text.begin(), text.end()));
  }
};

TEST_F(ProgramTest, ABatchListEndsWithZeroOnlyWhenEveryPairWasSaved) {
  const std::string lis = input("run1.lis", testsupport::unencapsulated(listing_test::lis_reel()));
  const std::string dlis = input("run2.dlis", listing_test::dlis_storage_set());
  write_list(lis + " " + path_of("run1.html") + "\n\"" + dlis + "\" " + path_of("run2.qvf") + "\n");
  EXPECT_EQ(run({"-os", path_of("list.txt")}), 0);
  EXPECT_NE(file_text(path_of("run1.html")).find("Verification Listing"), std::string::npos);
  EXPECT_EQ(file_text(path_of("run2.qvf")).rfind("%PDF", 0), 0u);

  write_list(dlis + " " + path_of("again.html") + "\n" + path_of("missing.dlis") + " " + path_of("missing.html") + "\n");
  EXPECT_EQ(run({"-os", path_of("list.txt"), "-h"}), 1);
  EXPECT_TRUE(std::filesystem::exists(path_of("again.html")));
  EXPECT_FALSE(std::filesystem::exists(path_of("missing.html")));
}

}  // namespace
}  // namespace dlispeek_test
