/*
 * Checks the marker file that tells readers of a data file how its writer is getting on. A writer
 * descriptor creates, extends or deletes that file, and a reader descriptor works out its answer
 * from the data file, the marker and the process the marker names. Every test gets its own
 * temporary folder, brings the files into some state by hand or through a writer, and then asks a
 * reader. Where the writer has to be dead, a process is forked and ended, so that the marker names
 * a real process number.
 */
#include "wellio/record_io/rww_marker.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/clock/fixed_clock.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/rww_marker_writer.h"

namespace rww {
namespace {

namespace fs = std::filesystem;

// Frees a descriptor when the test ends.
struct Marker {
  explicit Marker(const fs::path& path, int32_t mode) : marker(smf_NewMarker(path.c_str(), mode)) {}
  // A copy would free the same descriptor a second time when it goes out of scope.
  Marker(const Marker&) = delete;
  Marker& operator=(const Marker&) = delete;
  ~Marker() { smf_FreeMarker(marker); }
  SmfMarker* marker;
};

class RwwMarkerTest : public ::testing::Test {
 protected:
  fs::path data() const { return folder.path() / "well.dlis"; }
  fs::path marker_file() const { return folder.path() / "well.dlis_smf"; }
  void make_data() { testsupport::write_file(data(), {1, 2, 3}); }
  void make_marker(std::string_view text) {
    testsupport::write_file(marker_file(), testsupport::text_bytes(text));
  }

  // Makes a new reader for each question, so an answer cannot come from a state seen earlier. The
  // start value -1 shows up in the comparison if the call succeeds without writing an answer.
  int32_t reader_state() {
    Marker reader(data(), kReader);
    int32_t answer = -1;
    EXPECT_TRUE(smf_GetReaderState(reader.marker, &answer));
    return answer;
  }

  testsupport::TempFolder folder;
};

TEST_F(RwwMarkerTest, DescriptorNeedsAPathAndAKnownMode) {
  EXPECT_EQ(smf_NewMarker(nullptr, kReader), nullptr);
  EXPECT_EQ(smf_NewMarker("", kWriter), nullptr);
  EXPECT_EQ(smf_NewMarker("well.dlis", 2), nullptr);
  smf_FreeMarker(nullptr);
  Marker reader(data(), kReader);
  ASSERT_NE(reader.marker, nullptr);
  int32_t first = 0, second = 0, third = 0;
  EXPECT_TRUE(smf_GetReaderWords(reader.marker, &first, &second, &third));
  // A new reader starts with the words 0, -1, 0; the -1 in the middle is what ReaderWordsBySetMask
  // later finds untouched.
  EXPECT_EQ(std::vector<int32_t>({first, second, third}), std::vector<int32_t>({0, -1, 0}));
}

TEST_F(RwwMarkerTest, MarkerIsTheDataPathWithSmfAppended) {
  Marker writer(data(), kWriter);
  ASSERT_TRUE(smf_MarkerPath(writer.marker));
  EXPECT_EQ(writer.marker->markerPath, marker_file().string());
  // The first line names this process as its writer.
  const std::optional<MarkerWriter> self = this_writer();
  ASSERT_TRUE(self.has_value());
  EXPECT_EQ(self->pid, static_cast<uint64_t>(getpid()));
  const std::string first = "RWWv1.0" + writer_words(*self) + "\n";
  EXPECT_TRUE(first.starts_with("RWWv1.0 pid=" + std::to_string(getpid()) + " start="));
  // Writing starts the marker with the first line alone. A failure keeps that line and adds its
  // own below it, so the marker still names the writer afterwards.
  ASSERT_TRUE(smf_SetWriterState(writer.marker, kWriting));
  EXPECT_EQ(testsupport::read_file(marker_file()), testsupport::text_bytes(first));
  ASSERT_TRUE(smf_SetWriterState(writer.marker, kFailed));
  EXPECT_EQ(testsupport::read_file(marker_file()), testsupport::text_bytes(first + "#FAILURE\n"));
}

TEST_F(RwwMarkerTest, ReaderSeesWhatTheWriterSays) {
  // Without the data file every answer would be kNoDataFile, whatever the marker says.
  make_data();
  Marker writer(data(), kWriter);
  struct Case {
    int32_t state;
    int32_t answer;
  };
  // One writer passes through the states in this order. Done deletes the marker, so the failure
  // that follows has to create it again and still be read as a failure.
  for (Case c :
       {Case{kWriting, kBeingWritten}, Case{kDone, kComplete}, Case{kFailed, kWriteFailed}}) {
    SCOPED_TRACE(c.state);
    ASSERT_TRUE(smf_SetWriterState(writer.marker, c.state));
    EXPECT_EQ(reader_state(), c.answer);
  }
  EXPECT_FALSE(smf_SetWriterState(writer.marker, 4));
}

// Puts two questions to the same files. smf_GetReaderState tells a failed write from a running
// one, while smf_QueryMarker answers kBeingWritten for both.
TEST_F(RwwMarkerTest, ReaderAnswersFromTheFiles) {
  struct Case {
    const char* what;
    bool data;
    const char* marker;  // nullptr: none
    int32_t state;
    int32_t query;
  };
  // The failure line counts only below a proper first line: "RWW 1.0" followed by #FAILURE reads
  // as being written. An empty marker also reads as being written, and a marker without its data
  // file counts for nothing.
  const std::vector<Case> cases = {
      {"no data file, no marker", false, nullptr, kNoDataFile, kNoDataFile},
      {"no data file, a marker", false, "RWWv1.0\n", kNoDataFile, kNoDataFile},
      {"data file alone", true, nullptr, kComplete, kComplete},
      {"running write", true, "RWWv1.0\n", kBeingWritten, kBeingWritten},
      {"failed write", true, "RWWv1.0\n#FAILURE\n", kWriteFailed, kBeingWritten},
      {"failed write with CR LF", true, "RWWv1.0\r\n#FAILURE\r\n", kWriteFailed, kBeingWritten},
      {"first line not ours", true, "RWW 1.0\n#FAILURE\n", kBeingWritten, kBeingWritten},
      {"empty marker", true, "", kBeingWritten, kBeingWritten},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the case before left behind; removing a file that does not exist is no error, so
    // the first round passes too.
    fs::remove(data());
    fs::remove(marker_file());
    if (c.data) make_data();
    if (c.marker != nullptr) make_marker(c.marker);
    EXPECT_EQ(reader_state(), c.state);
    Marker reader(data(), kReader);
    int32_t answer = -1;
    EXPECT_TRUE(smf_QueryMarker(reader.marker, &answer));
    EXPECT_EQ(answer, c.query);
  }
}

// A process that has ended: its number, reaped unless asked.
pid_t ended_process(bool reaped = true) {
  // The child leaves through _exit, which skips the test program's exit handlers and its copied
  // output buffers. Unreaped, its number stays taken in the process table until the caller waits
  // for it; once reaped, the system may hand the number out again.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  if (reaped) waitpid(child, nullptr, 0);
  return child;
}

// A marker is stale only if it names this host and its process can be shown to be gone: no such
// process running, another start, or another boot. In doubt it stands, and the reader goes on
// answering kBeingWritten.
TEST_F(RwwMarkerTest, AMarkerWhoseWriterIsGoneFromThisHostIsStale) {
  const std::optional<MarkerWriter> self = this_writer();
  if (!self) GTEST_SKIP() << "the system does not tell who this process is";
  auto words = [](uint64_t pid, uint64_t start, const std::string& boot, const std::string& host) {
    return "RWWv1.0" + writer_words({pid, start, boot, host}) + "\n";
  };
  const pid_t ended = ended_process();
  const pid_t unreaped = ended_process(false);
  struct Case {
    const char* what;
    std::string marker;
    int32_t state;
  };
  // Each stale case departs from the living process in one respect, such as the same number with
  // start + 1. A process number says nothing about another host, so a different or absent host
  // leaves the marker in force. A recorded failure outlasts its writer: it is still kWriteFailed
  // after the process has ended.
  const std::vector<Case> cases = {
      {"this process", words(self->pid, self->start, self->boot, self->host), kBeingWritten},
      {"an ended process", words(ended, 1, self->boot, self->host), kComplete},
      {"an ended process not yet reaped", words(unreaped, 1, self->boot, self->host), kComplete},
      {"a later process of the same number",
       words(self->pid, self->start + 1, self->boot, self->host), kComplete},
      {"a boot before the system restarted",
       words(self->pid, self->start, "earlier-boot", self->host), kComplete},
      {"a writer on another host", words(ended, 1, self->boot, self->host + "-other"),
       kBeingWritten},
      {"a writer that names no host",
       "RWWv1.0 pid=" + std::to_string(ended) + " start=1 boot=" + self->boot + "\n",
       kBeingWritten},
      {"a number that is none",
       "RWWv1.0 pid=x start=1 boot=" + self->boot + " host=" + self->host + "\n", kBeingWritten},
      {"a writer without words", "RWWv1.0\n", kBeingWritten},
      {"an ended writer's failure", words(ended, 1, self->boot, self->host) + "#FAILURE\n",
       kWriteFailed},
  };
  make_data();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_marker(c.marker);
    EXPECT_EQ(reader_state(), c.state);
    Marker reader(data(), kReader);
    int32_t answer = -1;
    EXPECT_TRUE(smf_QueryMarker(reader.marker, &answer));
    EXPECT_EQ(answer, c.state == kComplete ? kComplete : kBeingWritten);
  }
  // Reaped only now, because the case of the unreaped process needs its number still listed while
  // the loop runs.
  waitpid(unreaped, nullptr, 0);
}

TEST_F(RwwMarkerTest, AWriterThatDiesLeavesAFileThatReadsAsComplete) {
  if (!this_writer()) GTEST_SKIP() << "the system does not tell who this process is";
  make_data();
  const pid_t writer = fork();
  // The child neither reports kDone nor frees its descriptor, so the marker stays as a crash would
  // leave it. A failed check in the child would not reach the parent's test, so the outcome
  // travels in the exit status.
  if (writer == 0) {
    SmfMarker* marker = smf_NewMarker(data().c_str(), kWriter);
    _exit(marker != nullptr && smf_SetWriterState(marker, kWriting) ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_EQ(status, 0);
  // The marker is still there, so the answer below comes from finding its writer gone and not from
  // a missing file.
  EXPECT_TRUE(fs::exists(marker_file()));
  EXPECT_EQ(reader_state(), kComplete);
}

TEST_F(RwwMarkerTest, EachRoleIsRefusedTheOthersRoutines) {
  make_data();
  Marker writer(data(), kWriter);
  Marker reader(data(), kReader);
  int32_t answer = -1;
  EXPECT_FALSE(smf_GetReaderState(writer.marker, &answer));
  EXPECT_FALSE(smf_QueryMarker(writer.marker, &answer));
  EXPECT_FALSE(smf_GetReaderState(nullptr, &answer));
  // Refused calls leave the caller's variable as it was.
  EXPECT_EQ(answer, -1);
  EXPECT_FALSE(smf_SetWriterState(reader.marker, kWriting));
  EXPECT_FALSE(smf_SetWriterState(nullptr, kWriting));
  // The refused reader must not have created a marker on the way.
  EXPECT_FALSE(fs::exists(marker_file()));
  EXPECT_FALSE(smf_SetReaderWords(writer.marker, 7, 1, 2, 3));
  EXPECT_FALSE(smf_GetReaderWords(writer.marker, nullptr, nullptr, nullptr));
}

TEST_F(RwwMarkerTest, ReaderWordsBySetMask) {
  Marker reader(data(), kReader);
  // Mask 5 is 1 + 4, so the first and third words are set and 20 is dropped. A null pointer in the
  // call below skips that word.
  EXPECT_TRUE(smf_SetReaderWords(reader.marker, 5, 10, 20, 30));
  int32_t first = 0, third = 0;
  EXPECT_TRUE(smf_GetReaderWords(reader.marker, &first, nullptr, &third));
  EXPECT_EQ(first, 10);
  EXPECT_EQ(third, 30);
  EXPECT_EQ(reader.marker->readerWords[1], -1);
}

TEST_F(RwwMarkerTest, RelativePathStaysInTheFolderItWasMadeIn) {
  const fs::path previous = fs::current_path();
  const fs::path a = folder.path() / "a";
  const fs::path b = folder.path() / "b";
  fs::create_directories(a);
  fs::create_directories(b);
  fs::current_path(a);
  // The path is relative and the working folder changes before the first marker is written, so the
  // descriptor has to hold on to folder a. The checks that follow are EXPECT, not ASSERT, so a
  // failure still reaches the last line, which restores the working folder shared by the whole
  // process.
  SmfMarker* writer = smf_NewMarker("run.dlis", kWriter);
  fs::current_path(b);
  EXPECT_TRUE(smf_SetWriterState(writer, kWriting));
  EXPECT_TRUE(fs::exists(a / "run.dlis_smf"));
  EXPECT_FALSE(fs::exists(b / "run.dlis_smf"));
  EXPECT_EQ(fs::current_path(), b);
  EXPECT_TRUE(smf_SetWriterState(writer, kDone));
  EXPECT_FALSE(fs::exists(a / "run.dlis_smf"));
  smf_FreeMarker(writer);
  fs::current_path(previous);
}

TEST_F(RwwMarkerTest, MarkerThatCannotBeDeletedIsGivenUpOnAfterTheLimit) {
  // A folder in the marker's place cannot be deleted as a file.
  fs::create_directories(marker_file());
  // Pauses between the attempts only move this clock, which starts at zero, so the limit is
  // reached without real waiting.
  platform::FixedClock clock;
  platform::ScopedClockOverride use(clock);
  Marker writer(data(), kWriter);
  EXPECT_FALSE(smf_SetWriterState(writer.marker, kDone));
  EXPECT_GE(clock.monotonic(), kDeleteLimit);
}

}  // namespace
}  // namespace rww
