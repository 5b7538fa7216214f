// An interrupted writer, in a child process of the test: what the signal
// leaves of its registered files and how the process ends.

#include "platform/files/interrupt_cleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/files/atomic_writer.h"
#include "platform/files/failure_text_file.h"
#include "platform/files/paths.h"
#include "platform/files/removed_if_interrupted.h"
#include "platform/files/temp_files.h"
#include "platform/files/tests/system_call_gate.h"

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

  static int interrupted_while_opening(const std::function<void()>& write, unsigned open_flag,
                                       bool waitRunsOut);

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

// What a program does for each input in a thread of its own: a private
// folder, a file made in it and then registered, a listing registered
// before it is made, all released and removed again at the end.
void make_and_remove_documents(std::atomic<int>& made) {
  for (;;) {
    platform::PrivateTempDir folder;
    if (!folder.create("document").ok()) continue;
    platform::RemovedIfInterrupted watchedFolder;
    platform::RemovedIfInterrupted watchedFile;
    platform::RemovedIfInterrupted watchedListing;
    watchedFolder.WatchMadeFolder(folder.path());
    platform::File file;
    if (!platform::make_temp_file(folder.path(), "dlu", file).ok()) continue;
    watchedFile.Watch(file.path());
    const std::string listing = file.path() + ".html";
    watchedListing.Watch(listing);
    std::ofstream(listing) << "listing";
    ++made;
  }
}

// The signal taken by one thread while another makes and removes its
// temporary folders and files as fast as it can, caught at a different
// moment each round: nothing is left whatever the other thread was doing.
TEST_F(InterruptCleanupTest, AnotherThreadsTemporaryFolderGoesWhateverItWasDoing) {
  const std::string temp = path("temp");
  std::filesystem::create_directory(temp);
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(in_child([&] {
                setenv("TMPDIR", temp.c_str(), 1);
                platform::install_interrupt_cleanup();
                std::atomic<int> made = 0;
                std::thread(make_and_remove_documents, std::ref(made)).detach();
                while (made < 2) std::this_thread::yield();
                const auto until =
                    std::chrono::steady_clock::now() + std::chrono::microseconds(round * 37 % 300);
                while (std::chrono::steady_clock::now() < until) {
                }
                raise(SIGINT);
              }),
              130);
    ASSERT_TRUE(std::filesystem::is_empty(temp));
  }
}

// A thread making and registering a file under a hold keeps the cleanup
// waiting, so its file goes; a thread that registers a file after the
// cleanup has begun removes it at once and makes nothing more.
TEST_F(InterruptCleanupTest, TheCleanupWaitsForAFileBeingMadeAndOneRegisteredLaterGoesAtOnce) {
  EXPECT_EQ(in_child([&] {
              platform::install_interrupt_cleanup();
              std::atomic<bool> holding = false;
              std::thread([&] {
                const platform::InterruptCleanupHold hold;
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                write(path("held.tmp"), "partial");
                platform::register_temporary_file(path("held.tmp"));
              }).detach();
              std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                write(path("late.tmp"), "partial");
                platform::register_temporary_file(path("late.tmp"));
                write(path("after.tmp"), "never made");
              }).detach();
              while (!holding) std::this_thread::yield();
              raise(SIGINT);
            }),
            130);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 0);
}

// What a child ends with when the file `write` opens (its openat with
// `open_flag`) is being opened as the signal comes, taken by another
// thread: the open is stopped and the signal sent. The open is let go once
// the cleanup waits for the writer, or (`waitRunsOut`: its wait for a stuck
// writer run out) only once the cleanup is about to end the process, which
// then ends when the writer has done what it does. kNoGate when the system
// cannot stop calls.
constexpr int kNoGate = 77;

int InterruptCleanupTest::interrupted_while_opening(const std::function<void()>& write, unsigned open_flag,
                                                    bool waitRunsOut) {
  return in_child([&] {
    using platform_test::SystemCallGate;
    platform::install_interrupt_cleanup();
    std::atomic<int> takerGate = -2;
    std::atomic<int> writerGate = -2;
    std::thread taker([&] {
      takerGate = SystemCallGate::trap(
          platform_test::stopping({SYS_nanosleep, SYS_clock_nanosleep, SYS_exit_group}));
      for (;;) pause();
    });
    while (takerGate == -2) std::this_thread::yield();
    if (takerGate < 0) _exit(kNoGate);
    const pthread_t takerThread = taker.native_handle();
    taker.detach();
    std::thread([&] {
      writerGate = SystemCallGate::trap(platform_test::stopping({SYS_pause}, open_flag));
      if (writerGate < 0) _exit(kNoGate);
      write();
      for (;;) pause();
    }).detach();
    while (writerGate == -2) std::this_thread::yield();

    std::optional<SystemCallGate::Call> create;
    std::optional<SystemCallGate::Call> end;
    bool created = false;
    bool settled = false;
    const auto let_create_go = [&] {
      if (!create || created) return;
      SystemCallGate::let_go(writerGate, *create);
      created = true;
    };
    int gate = -1;
    SystemCallGate::Call call;
    while (SystemCallGate::next({takerGate, writerGate}, gate, call)) {
      if (gate == writerGate && call.number == SYS_openat && create) {
        SystemCallGate::let_go(writerGate, call);  // a later open of the writer's
      } else if (gate == writerGate && call.number == SYS_openat) {
        create = call;
        pthread_kill(takerThread, SIGINT);
      } else if (gate == writerGate) {
        settled = true;  // its pause, never answered
      } else if (call.number == SYS_exit_group) {
        end = call;
        let_create_go();
      } else {
        // The cleanup waits for a thread's hold.
        if (!waitRunsOut) let_create_go();
        SystemCallGate::let_go(takerGate, call);
      }
      if (end && settled) SystemCallGate::let_go(takerGate, *end);
    }
    _exit(1);
  });
}

TEST_F(InterruptCleanupTest, AWriterOpeningWhileTheCleanupRunsLeavesNoTemporaryFile) {
  for (const bool waitRunsOut : {false, true}) {
    SCOPED_TRACE(waitRunsOut);
    const int status = interrupted_while_opening(
        [&] {
          platform::AtomicWriter writer;
          (void)writer.open(path("target"));
        },
        O_EXCL, waitRunsOut);
    if (status == kNoGate) GTEST_SKIP() << "seccomp user notification unavailable";
    EXPECT_EQ(status, 130);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()), {}), 0);
  }
}

// A marker being written as the signal comes: whichever way the cleanup's
// wait for the writer ends, the marker is left saying the write failed,
// never saying it is running for a writer that is gone.
TEST_F(InterruptCleanupTest, AMarkerBeingWrittenWhileTheCleanupRunsIsLeftSayingTheWriteFailed) {
  for (const bool waitRunsOut : {false, true}) {
    SCOPED_TRACE(waitRunsOut);
    const int status = interrupted_while_opening(
        [&] {
          int slot = -1;
          (void)platform::write_failure_text_file(path("out.dlis_smf"), "RWWv1.0\n", kFailedMarker, slot);
        },
        O_TRUNC, waitRunsOut);
    if (status == kNoGate) GTEST_SKIP() << "seccomp user notification unavailable";
    EXPECT_EQ(status, 130);
    EXPECT_EQ(read(path("out.dlis_smf")), kFailedMarker);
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
