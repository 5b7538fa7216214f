/*
 * Drives a named pipe and a disk file as output destinations against real files in a private
 * folder. The fixture swaps the program's clock for one whose sleeps pass at once and call a hook,
 * so a test can play the pipe's reader in the middle of Open's waiting, on one thread. The tests
 * then compare the pauses, the time slept, the captured output and what is left in the folder.
 */
#include "dlispeek/op_qvf/destinations.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dlispeek/op_qvf/tests/op_qvf_setup.h"
#include "platform/clock/fixed_clock.h"
#include "platform/osshim/processes.h"

namespace op_qvf_test {
namespace {

using std::chrono::milliseconds;

// A fixed clock that also calls `on_sleep` with the number of the pause.
class PauseClock final : public platform::Clock {
 public:
  platform::WallTime now() const override { return clock_.now(); }
  milliseconds monotonic() const override { return clock_.monotonic(); }
  void sleep(milliseconds duration) override {
    clock_.sleep(duration);
    ++pauses;
    if (on_sleep) on_sleep(pauses);
  }

  int pauses = 0;
  std::function<void(int)> on_sleep;

 private:
  platform::FixedClock clock_;
};

class DestinationTest : public OpQvfTest {
 protected:
  // The pause is set outside the fixture and outlives it, so it goes back to 1000 ms for a later
  // test in the same process.
  ~DestinationTest() override {
    qvf_SetPipeConnectPause(milliseconds(1000));
    if (reader >= 0) close(reader);
  }

  // The reader's end of the FIFO (non-blocking).
  void open_reader() { reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK); }

  // Ends at 0 when no writer is left, or at -1 when a writer is connected but nothing waits, so it
  // cannot hang.
  std::string read_all() {
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = read(reader, buffer, sizeof buffer)) > 0;) text.append(buffer, count);
    return text;
  }

  PauseClock clock;
  // Declared after the clock it refers to, so it is also destroyed before it.
  platform::ScopedClockOverride clock_override{clock};
  const std::string fifo = in_folder("listing.pipe");
  int reader = -1;
};

TEST_F(DestinationTest, APipeWaitsForItsReaderBetweenAttempts) {
  qvf_SetPipeConnectPause(milliseconds(250));
  // The attempts before and between the first three pauses find no reader; the fourth connects,
  // after 3 * 250 = 750 ms.
  clock.on_sleep = [this](int pause) {
    if (pause == 3) open_reader();
  };
  QvfNamedPipe pipe;
  ASSERT_TRUE(pipe.Open(fifo));
  EXPECT_EQ(clock.pauses, 3);
  EXPECT_EQ(clock.monotonic(), milliseconds(750));
  EXPECT_EQ(output.text(), " Created pipe " + fifo + ".\n");
  EXPECT_EQ(pipe.kind(), kQvfNamedPipe);
  EXPECT_GE(pipe.handle(), 0);
  struct stat made {};
  ASSERT_EQ(stat(fifo.c_str(), &made), 0);
  EXPECT_TRUE(S_ISFIFO(made.st_mode));
  EXPECT_EQ(made.st_mode & 0777, 0600U) << "only its user may read it";

  EXPECT_TRUE(pipe.Write("%PDF", 4));
  EXPECT_EQ(fcntl(pipe.handle(), F_GETFL) & O_NONBLOCK, 0) << "writes block once connected";
  EXPECT_TRUE(pipe.Close());
  // The open reader keeps the FIFO's bytes readable after its writer has closed and its name is
  // gone.
  EXPECT_EQ(read_all(), "%PDF");
  EXPECT_FALSE(std::filesystem::exists(fifo)) << "the FIFO it made is gone";
}

TEST_F(DestinationTest, APipeGivesUpAfterSixtyAttempts) {
  qvf_SetPipeConnectPause(milliseconds(250));
  QvfNamedPipe pipe;
  EXPECT_FALSE(pipe.Open(fifo));
  // As many pauses as attempts: the last failed attempt is followed by a pause too.
  EXPECT_EQ(clock.pauses, kPipeConnectAttempts);
  EXPECT_EQ(clock.monotonic(), milliseconds(kPipeConnectAttempts * 250));
  EXPECT_EQ(output.text(), " Created pipe " + fifo + ".\n\n Client failed to connect to pipe ... ");
  EXPECT_FALSE(pipe.Write("x", 1));
  EXPECT_FALSE(pipe.Close());
  EXPECT_FALSE(std::filesystem::exists(fifo));
}

TEST_F(DestinationTest, AReaderThatLeavesMakesWritesFail) {
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  open_reader();
  QvfNamedPipe pipe;
  ASSERT_TRUE(pipe.Open(fifo)) << "a FIFO of ours is taken as it is";
  EXPECT_EQ(clock.pauses, 0);
  close(reader);
  // Keeps the destructor from closing the same number twice.
  reader = -1;
  EXPECT_FALSE(pipe.Write("lost", 4)) << "no signal ends the program";
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE merely blocked during the write would still be pending here and strike once
  // unblocked.
  EXPECT_EQ(sigismember(&pending, SIGPIPE), 0);
  EXPECT_TRUE(pipe.Close());
  EXPECT_TRUE(std::filesystem::exists(fifo)) << "not made by the destination";
}

TEST_F(DestinationTest, APipeNameTakenByAFileIsRefused) {
  testsupport::write_file(fifo, {'k', 'e', 'e', 'p'});
  QvfNamedPipe pipe;
  EXPECT_FALSE(pipe.Open(fifo));
  EXPECT_EQ(output.text(), " Can not create Named pipe " + fifo + "\n");
  EXPECT_FALSE(pipe.Close());
  EXPECT_EQ(text_of(fifo), "keep");
  EXPECT_EQ(clock.pauses, 0);
}

TEST_F(DestinationTest, ADiskFileWhoseWritesFailedSaysSoInItsMarker) {
  const std::string path = in_folder("listing.qvf");
  QvfDiskFile file;
  ASSERT_TRUE(file.Open(path));
  EXPECT_EQ(text_of(path + "_smf").substr(0, 4), "RWWv");
  // A file size limit, with its signal ignored (each test case runs in a
  // process of its own).
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Only the soft limit drops, so it can be raised again without privilege; 2000 bytes cannot fit
  // under 1000.
  const rlimit small{1000, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string bytes(2000, 'x');
  const bool written = file.Write(bytes.data(), bytes.size());
  // The limit holds for the whole process, so it is lifted before Close and before an expectation
  // can print.
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_FALSE(written);
  EXPECT_TRUE(file.Close()) << "the file itself closes";
  // After a failed write the marker outlives Close and carries the failure line; after a clean one
  // it is removed.
  const std::string marker = text_of(path + "_smf");
  EXPECT_NE(marker.find("\n#FAILURE"), std::string::npos) << marker;
}

// Gives 1 only when open, write and close all succeed; `path` must point to a string that outlives
// the call.
int32_t list_into(void* path) {
  QvfDiskFile file;
  const bool opened = file.Open(*static_cast<const std::string*>(path));
  const bool written = file.Write("in a process", 12);
  return opened && written && file.Close() ? 1 : 0;
}

TEST_F(DestinationTest, ADiskFileIsWrittenFromAProcessOfTheLayer) {
  std::string path = in_folder("process.qvf");
  EXPECT_EQ(platform::sek_InitProcesses(list_into, &path), 1);
  EXPECT_EQ(text_of(path), "in a process");
  EXPECT_FALSE(std::filesystem::exists(path + "_smf"));
}

}  // namespace
}  // namespace op_qvf_test
