#include "platform/files/atomic_writer.h"

#include <errno.h>
#include <limits.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

class AtomicWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.create("atomic-test").ok()); }

  std::string path(const char* name) const { return platform::join_path(folder_.path(), name); }

  std::string make_file(const char* name, const std::string& content) {
    platform::File file;
    EXPECT_TRUE(file.open(path(name), platform::OpenMode::write).ok());
    EXPECT_TRUE(file.write(content.data(), content.size()).ok());
    return path(name);
  }

  static std::string read_all(const std::string& name) {
    platform::File file;
    EXPECT_TRUE(file.open(name, platform::OpenMode::read).ok()) << name;
    std::string content(1 << 16, '\0');
    size_t done = 0;
    EXPECT_TRUE(file.read(content.data(), content.size(), done).ok());
    content.resize(done);
    return content;
  }

  // The names in the folder, so that a leftover temporary file shows.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
      found.push_back(entry.path().filename().string());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  platform::PrivateTempDir folder_;
};

using Names = std::vector<std::string>;

TEST_F(AtomicWriterTest, ReplaceWritesTheNewContent) {
  struct Case {
    const char* old_content;  // nullptr: no target yet
    std::string new_content;
  };
  const Case cases[] = {
      {nullptr, "~Version\nVERS. 2.0\n"},
      {"old header\r\nold data\r\n", "new"},
      {"old", ""},
      {"old", std::string(40000, 'x')},
  };
  for (const Case& c : cases) {
    std::string target = path("well.las");
    std::filesystem::remove(target);
    if (c.old_content != nullptr) make_file("well.las", c.old_content);

    platform::FileStatus status = platform::atomic_replace(target, c.new_content);
    ASSERT_TRUE(status.ok()) << status.text;
    EXPECT_EQ(read_all(target), c.new_content);
    EXPECT_EQ(names(), Names{"well.las"});
  }
}

TEST_F(AtomicWriterTest, AReplacedFileKeepsItsPermissions) {
  std::string target = make_file("well.las", "old");
  ASSERT_EQ(chmod(target.c_str(), 0640), 0);
  ASSERT_TRUE(platform::atomic_replace(target, "new").ok());
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(AtomicWriterTest, AnUncommittedWriterLeavesTheOldContent) {
  std::string target = make_file("well.las", "old content");
  {
    platform::AtomicWriter writer;
    ASSERT_TRUE(writer.open(target).ok());
    ASSERT_TRUE(writer.file().write("half of the new", 15).ok());
    EXPECT_EQ(names().size(), 2u);  // the temporary file sits beside the target
    EXPECT_EQ(read_all(target), "old content");
  }
  EXPECT_EQ(read_all(target), "old content");
  EXPECT_EQ(names(), Names{"well.las"});
}

TEST_F(AtomicWriterTest, AWriteFailingHalfWayLeavesTheOldContent) {
  std::string target = make_file("well.las", "old content");
  // The process may write files of at most 1000 bytes: the write fails with
  // EFBIG part of the way through, as on a full disk.
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit old_limit;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  struct rlimit limit = old_limit;
  limit.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

  platform::FileStatus status = platform::atomic_replace(target, std::string(5000, 'n'));

  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &old_limit), 0);
  EXPECT_EQ(status.code, EFBIG);
  EXPECT_EQ(status.text, "File too large");
  EXPECT_EQ(read_all(target), "old content");
  EXPECT_EQ(names(), Names{"well.las"});
}

TEST_F(AtomicWriterTest, AFailingRenameLeavesNothingBehind) {
  std::string target = path("taken");
  ASSERT_EQ(mkdir(target.c_str(), 0700), 0);
  std::string inside = platform::join_path(target, "file");
  platform::File file;
  ASSERT_TRUE(file.open(inside, platform::OpenMode::write).ok());

  platform::FileStatus status = platform::atomic_replace(target, "new");
  EXPECT_EQ(status.code, EISDIR);
  EXPECT_EQ(names(), Names{"taken"});
  EXPECT_EQ(read_all(inside), "");
}

// A file never takes the place of a pipe or a device (as root a save to
// /dev/null would have replaced it); the device is made only as root.
TEST_F(AtomicWriterTest, APipeOrADeviceUnderTheNameStays) {
  const std::string pipe = path("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string device = path("full");
  const bool withDevice = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
  for (const std::string& target : {pipe, device}) {
    if (target == device && !withDevice) continue;
    SCOPED_TRACE(target);
    platform::FileStatus status = platform::atomic_replace(target, "new");
    EXPECT_EQ(status.code, EEXIST);
    EXPECT_EQ(status.text, "it is a device, a pipe or a socket, which no file replaces");
    struct stat info;
    ASSERT_EQ(lstat(target.c_str(), &info), 0);
    EXPECT_FALSE(S_ISREG(info.st_mode));
  }
  EXPECT_EQ(names(), withDevice ? (Names{"full", "pipe"}) : Names{"pipe"});
}

TEST_F(AtomicWriterTest, AMissingFolderIsReported) {
  platform::FileStatus status = platform::atomic_replace(path("no/such/well.las"), "new");
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_EQ(names(), Names{});
}

TEST_F(AtomicWriterTest, ACopyReplacesTheTargetWholeOrLeavesItAsItWas) {
  const std::string content(200000, 'x');  // more than one block of the copy
  const std::string source = make_file("pages.pdf", content);
  const std::string target = make_file("well.pdf", "old");
  const auto holds_content = [&] {
    std::ifstream in(target, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {}) == content;
  };
  platform::AtomicCopyStatus copied = platform::atomic_copy(source, target);
  EXPECT_TRUE(copied.status.ok()) << copied.status.text;
  EXPECT_TRUE(holds_content());

  copied = platform::atomic_copy(path("missing.pdf"), target);
  EXPECT_EQ(copied.status.code, ENOENT);
  EXPECT_TRUE(copied.in_source);
  EXPECT_TRUE(holds_content());

  copied = platform::atomic_copy(source, path("no/such/well.pdf"));
  EXPECT_EQ(copied.status.code, ENOENT);
  EXPECT_FALSE(copied.in_source);
  EXPECT_EQ(names(), (Names{"pages.pdf", "well.pdf"}));
}

TEST_F(AtomicWriterTest, CommitNeedsAnOpenWriter) {
  platform::AtomicWriter writer;
  EXPECT_EQ(writer.commit().code, EBADF);

  std::string target = make_file("well.las", "old");
  ASSERT_TRUE(writer.open(target).ok());
  ASSERT_TRUE(writer.file().write("new", 3).ok());
  ASSERT_TRUE(writer.commit().ok());
  EXPECT_EQ(writer.commit().code, EBADF);
  EXPECT_EQ(read_all(target), "new");
  EXPECT_EQ(names(), Names{"well.las"});
}

// A name as long as a folder entry's may be: the temporary name beside it,
// which adds ".tmp-PID-N", must stay within the limit with room for a
// marker beside it ("_smf"), or the output could not be made at all; a cut
// keeps whole UTF-8 characters.
TEST_F(AtomicWriterTest, ANameAtTheLengthLimitIsWrittenThroughATemporaryNameWithinIt) {
  std::string accented;
  while (accented.size() + 2 <= 250) accented += "\xC3\xA9";  // é, two bytes each
  // The cut falls inside an é in one of the two accented names, whatever
  // the length of the process id.
  const std::string targets[] = {std::string(255, 'w'), accented + ".las", "x" + accented + ".las",
                                 std::string(240, 'w') + ".las"};
  for (const std::string& name : targets) {
    SCOPED_TRACE(name.size());
    const std::string target = platform::join_path(folder_.path(), name);
    platform::AtomicWriter writer;
    const platform::FileStatus opened = writer.open(target);
    ASSERT_TRUE(opened.ok()) << opened.text;
    const std::string temporary = platform::file_name(writer.file().path());
    EXPECT_LE(temporary.size() + 4, std::size_t{NAME_MAX});
    const std::size_t suffix = temporary.find(".tmp-");
    ASSERT_NE(suffix, std::string::npos);
    ASSERT_GT(suffix, 1u);
    EXPECT_NE(static_cast<unsigned char>(temporary[suffix - 1]), 0xC3) << "an é cut in two";
    ASSERT_TRUE(writer.file().write("new", 3).ok());
    ASSERT_TRUE(writer.commit().ok());
    EXPECT_EQ(read_all(target), "new");
    EXPECT_EQ(names(), Names{name});
    std::filesystem::remove(target);
  }
}

// Another run writing the same target is seen by its temporary file while
// it runs; this process's own writer and a file left by a process that is
// gone (killed outright) are not another run.
TEST_F(AtomicWriterTest, AnotherRunningWriterOfTheTargetIsSeenByItsTemporaryFile) {
  const std::string target = path("out.lis");
  {
    platform::AtomicWriter own;
    ASSERT_TRUE(own.open(target).ok());
    EXPECT_EQ(platform::AtomicWriter::live_temporary_file(target), "");
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    platform::AtomicWriter other;
    const char answer = other.open(target).ok() ? 'y' : 'n';
    static_cast<void>(write(ready[1], &answer, 1));
    for (;;) pause();
  }
  char answer = '\0';
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  close(ready[0]);
  close(ready[1]);
  ASSERT_EQ(answer, 'y');
  const std::string seen = platform::AtomicWriter::live_temporary_file(target);
  EXPECT_TRUE(seen.starts_with(path((".out.lis.tmp-" + std::to_string(writer) + "-").c_str()))) << seen;
  EXPECT_EQ(platform::AtomicWriter::live_temporary_file(path("other.lis")), "") << "another target";
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_TRUE(std::filesystem::exists(seen)) << "left by the killed writer";
  EXPECT_EQ(platform::AtomicWriter::live_temporary_file(target), "");
}

}  // namespace
