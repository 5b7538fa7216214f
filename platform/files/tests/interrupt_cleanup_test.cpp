// An interrupted writer, in a child process of the test: what the signal
// leaves of its registered files and how the process ends.

#include "platform/files/interrupt_cleanup.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/files/atomic_writer.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

constexpr char kFailedMarker[] = "RWWv1.0\n#FAILURE\n";

class InterruptCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.create("interrupt-test").ok()); }

  std::string path(const char* name) const { return platform::join_path(folder_.path(), name); }

  static void write(const std::string& name, const std::string& text) { std::ofstream(name) << text; }
  static std::string read(const std::string& name) {
    std::ifstream in(name);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs `work` in a child process; its exit status, or -1 when it did not
  // exit (a crash).
  static int in_child(const std::function<void()>& work) {
    pid_t child = fork();
    if (child == 0) {
      work();
      _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  // A writer's files: a temporary file, a marker that says "being written",
  // and a temporary file it has released again.
  void register_writer_files() {
    write(path("out.tmp"), "partial");
    write(path("out.dlis_smf"), "RWWv1.0\n");
    write(path("kept.tmp"), "kept");
    platform::register_temporary_file(path("out.tmp"));
    platform::register_failure_text(path("out.dlis_smf"), kFailedMarker);
    platform::unregister_cleanup(platform::register_temporary_file(path("kept.tmp")));
  }

  platform::PrivateTempDir folder_;
};

TEST_F(InterruptCleanupTest, EachSignalRemovesTheTemporaryFilesMarksTheMarkersFailedAndExits128PlusIt) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    SCOPED_TRACE(signal);
    EXPECT_EQ(in_child([&] {
                register_writer_files();
                platform::install_interrupt_cleanup();
                raise(signal);
              }),
              128 + signal);
    EXPECT_FALSE(std::filesystem::exists(path("out.tmp")));
    EXPECT_EQ(read(path("out.dlis_smf")), kFailedMarker);
    EXPECT_EQ(read(path("kept.tmp")), "kept");
  }
}

// A folder made for the outputs, registered before the files written into
// it: it goes once they are gone; one that holds another file stays.
TEST_F(InterruptCleanupTest, AMadeFolderGoesAfterItsFilesWhenNothingElseIsInIt) {
  EXPECT_EQ(in_child([&] {
              for (const char* folder : {"made", "kept"}) {
                std::filesystem::create_directory(path(folder));
                platform::register_made_folder(path(folder));
                write(path(folder) + "/.out.tmp", "partial");
                platform::register_temporary_file(path(folder) + "/.out.tmp");
              }
              write(path("kept") + "/other.dlis", "someone's");
              platform::install_interrupt_cleanup();
              raise(SIGPIPE);
            }),
            128 + SIGPIPE);
  EXPECT_FALSE(std::filesystem::exists(path("made")));
  EXPECT_FALSE(std::filesystem::exists(path("kept") + "/.out.tmp"));
  EXPECT_EQ(read(path("kept") + "/other.dlis"), "someone's");
}

TEST_F(InterruptCleanupTest, AnAtomicWritersTemporaryFileGoesAndTheTargetKeepsItsContent) {
  write(path("target"), "old");
  EXPECT_EQ(in_child([&] {
              platform::install_interrupt_cleanup();
              platform::AtomicWriter writer;
              if (!writer.open(path("target")).ok() || !writer.file().write("new", 3).ok()) _exit(1);
              raise(SIGINT);
            }),
            130);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 1);
  EXPECT_EQ(read(path("target")), "old");
}

TEST_F(InterruptCleanupTest, AFileRegisteredForRemovalAndForAFailureTextIsRemoved) {
  // The marker of a temporary file: its removal claimed before and after
  // the failure text its writer registers.
  for (const bool removalFirst : {true, false}) {
    SCOPED_TRACE(removalFirst);
    write(path("out.tmp_smf"), "RWWv1.0\n");
    EXPECT_EQ(in_child([&] {
                if (removalFirst) platform::register_temporary_file(path("out.tmp_smf"));
                platform::register_failure_text(path("out.tmp_smf"), kFailedMarker);
                if (!removalFirst) platform::register_temporary_file(path("out.tmp_smf"));
                platform::install_interrupt_cleanup();
                raise(SIGINT);
              }),
              130);
    EXPECT_FALSE(std::filesystem::exists(path("out.tmp_smf")));
  }
}

TEST_F(InterruptCleanupTest, AHangUpIgnoredAtTheStartStaysIgnored) {
  EXPECT_EQ(in_child([&] {
              signal(SIGHUP, SIG_IGN);
              register_writer_files();
              platform::install_interrupt_cleanup();
              raise(SIGHUP);
            }),
            0);
  EXPECT_EQ(read(path("out.tmp")), "partial");
  EXPECT_EQ(read(path("out.dlis_smf")), "RWWv1.0\n");
}

}  // namespace
