#include "tailpane/tail_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "tailpane/tests/viewer_fakes.h"

namespace {

using tailpane::UpdateOutcome;
using tailpane::test::append_file;
using tailpane::test::write_file;

// Records what the document hands on.
class RecordingSink : public tailpane::DocumentSink {
 public:
  void show_status_text(const std::string& text) override { statuses.push_back(text); }
  void set_view_text(std::string text) override {
    ++full_reads;
    shown = std::move(text);
  }
  void append_view_text(std::string_view text) override {
    appended.emplace_back(text);
    shown += text;
  }

  std::vector<std::string> statuses;
  std::vector<std::string> appended;
  std::string shown;
  int full_reads = 0;
};

class TailDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.create("tail-document").ok());
    path_ = folder_.path() + "/run.log";
  }

  void open_with(const std::string& bytes) {
    write_file(path_, bytes);
    platform::FileStatus failure;
    ASSERT_TRUE(document_.open(path_, failure)) << failure.text;
  }

  UpdateOutcome update() {
    platform::FileStatus failure;
    return document_.update(failure);
  }

  platform::PrivateTempDir folder_;
  std::string path_;
  RecordingSink sink_;
  tailpane::CScrivletDoc document_{sink_};
};

TEST_F(TailDocumentTest, AFullReadShowsTheWholeFileAndSaysWhatItReads) {
  open_with("first\nsecond\n");
  EXPECT_EQ(sink_.shown, "first\nsecond\n");
  EXPECT_EQ(document_.size(), 13);
  EXPECT_EQ(document_.path(), path_);
  EXPECT_EQ(sink_.statuses, (std::vector<std::string>{"Reading " + path_}));
}

TEST_F(TailDocumentTest, GrowthIsReadFromTheOldSizeOnAndNothingElse) {
  // Files shorter and longer than the tail that is checked before growth.
  for (const int64_t old_size : {int64_t{1000}, int64_t{100000}}) {
    SCOPED_TRACE(old_size);
    RecordingSink sink;
    tailpane::CScrivletDoc document(sink);
    write_file(path_, std::string(static_cast<size_t>(old_size), 'a'));
    platform::FileStatus failure;
    ASSERT_TRUE(document.open(path_, failure));
    for (const char letter : {'b', 'c'}) {
      const std::string growth(100, letter);
      append_file(path_, growth);
      EXPECT_EQ(document.update(failure), UpdateOutcome::appended);
      ASSERT_FALSE(sink.appended.empty());
      EXPECT_EQ(sink.appended.back(), growth);
    }
    EXPECT_EQ(document.size(), old_size + 200);
    EXPECT_EQ(sink.full_reads, 1);
    // Nothing new: nothing read.
    EXPECT_EQ(document.update(failure), UpdateOutcome::quiet);
    EXPECT_EQ(sink.appended.size(), 2u);
  }
}

TEST_F(TailDocumentTest, ARewriteOfTheSameSizeInPlaceShowsNothing) {
  open_with("aaaa\n");
  int descriptor = ::open(path_.c_str(), O_WRONLY);
  ASSERT_GE(descriptor, 0);
  ASSERT_EQ(::write(descriptor, "bbbb\n", 5), 5);
  ::close(descriptor);
  EXPECT_EQ(update(), UpdateOutcome::quiet);
  EXPECT_EQ(sink_.shown, "aaaa\n");
}

TEST_F(TailDocumentTest, AFileThatShrankOrWasReplacedIsReadWhole) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    std::string shown;
  };
  const Case cases[] = {
      {"truncated", [](const std::string& path) { write_file(path, "new\n"); }, "new\n"},
      {"emptied", [](const std::string& path) { write_file(path, ""); }, ""},
      // Emptied and written again past the old size between two looks: the
      // same file, larger, yet what stood before the old size is gone.
      {"truncated and grown",
       [](const std::string& path) { write_file(path, "a new run, longer than the old one\n"); },
       "a new run, longer than the old one\n"},
      // Written again with only its first byte changed before it grew.
      {"truncated and grown with the old last line",
       [](const std::string& path) { write_file(path, "x123456789\n0123456789\n"); },
       "x123456789\n0123456789\n"},
      // A new file renamed over the old one, larger than before: read whole,
      // not appended.
      {"replaced",
       [](const std::string& path) {
         write_file(path + ".new", "0123456789 replaced and larger\n");
         ASSERT_EQ(std::rename((path + ".new").c_str(), path.c_str()), 0);
       },
       "0123456789 replaced and larger\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSink sink;
    tailpane::CScrivletDoc document(sink);
    write_file(path_, "0123456789\n");
    platform::FileStatus failure;
    ASSERT_TRUE(document.open(path_, failure));
    c.change(path_);
    EXPECT_EQ(document.update(failure), UpdateOutcome::reread);
    EXPECT_EQ(sink.full_reads, 2);
    EXPECT_TRUE(sink.appended.empty());
    EXPECT_EQ(sink.shown, c.shown);
    EXPECT_EQ(document.size(), static_cast<int64_t>(c.shown.size()));
  }
}

TEST_F(TailDocumentTest, ADeletedFileEndsTheTailingAndLaterUpdatesDoNothing) {
  open_with("text\n");
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  platform::FileStatus failure;
  EXPECT_EQ(document_.update(failure), UpdateOutcome::failed);
  EXPECT_EQ(failure.code, ENOENT);
  EXPECT_FALSE(document_.tailing());
  // Even when the file comes back, the document does not resume.
  write_file(path_, "text\nmore\n");
  EXPECT_EQ(document_.update(failure), UpdateOutcome::skipped);
  EXPECT_EQ(sink_.shown, "text\n");
}

TEST_F(TailDocumentTest, AFileThatCannotBeOpenedGivesNoDocumentAndItsReason) {
  platform::FileStatus failure;
  EXPECT_FALSE(document_.open(folder_.path() + "/missing.log", failure));
  EXPECT_EQ(failure.code, ENOENT);
  EXPECT_FALSE(document_.open(folder_.path(), failure));
  EXPECT_EQ(failure.code, EISDIR);
  // An empty path: false, with no failure to report.
  EXPECT_FALSE(document_.open("", failure));
  EXPECT_TRUE(failure.ok());
  EXPECT_EQ(sink_.full_reads, 0);
  EXPECT_EQ(document_.update(failure), UpdateOutcome::skipped);
}

// A pipe is looked at, never opened: opening one waits for a writer, and
// the viewer would stand still. The test holds the pipe open itself (a
// read-write end does not wait), so a viewer that opens it does not hang
// here but shows an empty "file".
TEST_F(TailDocumentTest, APipeIsRefusedAtTheStartAndWhenItReplacesTheFile) {
  const std::string pipe_path = folder_.path() + "/pipe.log";
  ASSERT_EQ(mkfifo(pipe_path.c_str(), 0600), 0);
  const int held = ::open(pipe_path.c_str(), O_RDWR);
  ASSERT_GE(held, 0);
  platform::FileStatus failure;
  EXPECT_FALSE(document_.open(pipe_path, failure));
  EXPECT_EQ(failure.text, "It is a pipe, not a file.");
  EXPECT_EQ(sink_.full_reads, 0);

  open_with("text\n");
  ASSERT_EQ(std::remove(path_.c_str()), 0);
  ASSERT_EQ(std::rename(pipe_path.c_str(), path_.c_str()), 0);
  EXPECT_EQ(document_.update(failure), UpdateOutcome::failed);
  EXPECT_EQ(failure.text, "It is a pipe, not a file.");
  EXPECT_EQ(sink_.shown, "text\n");
  ::close(held);
}

TEST_F(TailDocumentTest, ANulByteHidesNothingAndIsCounted) {
  open_with(std::string("ab\0cd\n", 6));
  EXPECT_EQ(sink_.shown, std::string("ab\0cd\n", 6));
  append_file(path_, std::string("\0\0tail\n", 7));
  EXPECT_EQ(update(), UpdateOutcome::appended);
  EXPECT_EQ(document_.size(), 13);
  EXPECT_EQ(sink_.shown.size(), 13u);
}

TEST_F(TailDocumentTest, TheLastWriteTimeIsThatOfTheFullRead) {
  write_file(path_, "a\n");
  const timespec times[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
  platform::FileStatus failure;
  ASSERT_TRUE(document_.open(path_, failure));
  EXPECT_EQ(document_.last_write(), 1000);
  append_file(path_, "b\n");
  EXPECT_EQ(update(), UpdateOutcome::appended);
  EXPECT_EQ(document_.last_write(), 1000);
}

// Files of the kernel's own file systems report a size their reading does
// not give; the document counts what it read, so it never skips or reads a
// byte twice when the file goes on growing.
TEST_F(TailDocumentTest, TheSizeAdvancesByTheBytesActuallyRead) {
  const std::string path = "/sys/devices/system/cpu/online";
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || status.st_size <= 64)
    GTEST_SKIP() << "no such file here";
  platform::FileStatus failure;
  ASSERT_TRUE(document_.open(path, failure)) << failure.text;
  ASSERT_LT(document_.size(), status.st_size);
  EXPECT_EQ(document_.size(), static_cast<int64_t>(sink_.shown.size()));
  EXPECT_EQ(document_.update(failure), UpdateOutcome::quiet);
  EXPECT_EQ(document_.size(), static_cast<int64_t>(sink_.shown.size()));
}

TEST(FileIdentityTest, BirthTimesCountWhereBothHaveOne) {
  tailpane::FileIdentity a{1, 2, true, 100, 5};
  tailpane::FileIdentity b = a;
  EXPECT_TRUE(tailpane::same_identity(a, b));
  b.birth_nanoseconds = 6;
  EXPECT_FALSE(tailpane::same_identity(a, b));
  b.has_birth = false;
  EXPECT_TRUE(tailpane::same_identity(a, b));
  b.inode = 3;
  EXPECT_FALSE(tailpane::same_identity(a, b));
}

}  // namespace
