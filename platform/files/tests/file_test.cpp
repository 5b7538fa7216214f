/*
 * Checks File, which owns one descriptor, on real files in a private folder, and the texts that go
 * with errno values. Calls answer with a FileStatus, while counts, positions and sizes come back
 * through reference arguments, and the tests look at both. The fixture's helpers write and read
 * through File too, so a broken open, read or write fails many tests at once. The closing tests
 * follow the descriptor's number through moves, a second open and adoption, and ask fcntl whether
 * it is still open.
 */
#include "platform/files/file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

using platform::File;
using platform::FileStatus;
using platform::OpenMode;
using platform::Whence;

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder_.create("file-test").ok()); }

  std::string path(const char* name) const { return platform::join_path(folder_.path(), name); }

  // Writes `content` into a new file and returns its path.
  std::string make_file(const char* name, const std::string& content) {
    File file;
    EXPECT_TRUE(file.open(path(name), OpenMode::write).ok());
    EXPECT_TRUE(file.write(content.data(), content.size()).ok());
    return path(name);
  }

  // Makes a single read of at most 1024 bytes, so longer content would come back cut. It opens the
  // file anew and starts at offset 0, wherever a File the test still holds stands.
  std::string read_all(const std::string& name) {
    File file;
    EXPECT_TRUE(file.open(name, OpenMode::read).ok());
    std::string content(1024, '\0');
    size_t done = 0;
    EXPECT_TRUE(file.read(content.data(), content.size(), done).ok());
    content.resize(done);
    return content;
  }

  platform::PrivateTempDir folder_;
};

TEST(ErrorText, GivesTheSystemsTextAndNothingForNoError) {
  struct Case {
    int code;
    const char* text;
  };
  // 0 and -1 are no errors; strerror would still give a text for them, where an empty one is
  // expected here.
  const Case cases[] = {
      {ENOENT, "No such file or directory"},
      {ENOSPC, "No space left on device"},
      {EISDIR, "Is a directory"},
      {EEXIST, "File exists"},
      {0, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(platform::error_text(c.code), c.text) << c.code;
  }
  FileStatus status = FileStatus::from_errno(ENOENT);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(status.code, ENOENT);
  EXPECT_EQ(status.text, "No such file or directory");
  EXPECT_TRUE(FileStatus::success().ok());
}

TEST_F(FileTest, OpeningAMissingFileGivesTheErrnoAndItsText) {
  // Only the modes that do not create a file can fail this way; the others are tried in
  // ModesThatCreateMakeAMissingFile.
  for (OpenMode mode : {OpenMode::read, OpenMode::read_write}) {
    File file;
    FileStatus status = file.open(path("missing.dlis"), mode);
    EXPECT_EQ(status.code, ENOENT);
    EXPECT_EQ(status.text, "No such file or directory");
    EXPECT_FALSE(file.is_open());
  }
}

TEST_F(FileTest, OpeningAFolderIsRefused) {
  File file;
  // Linux lets a folder be opened for reading and fails only the later read, so this refusal has
  // to be made as part of the open.
  FileStatus status = file.open(folder_.path(), OpenMode::read);
  EXPECT_EQ(status.code, EISDIR);
  EXPECT_EQ(status.text, "Is a directory");
  EXPECT_FALSE(file.is_open());
}

TEST_F(FileTest, EachOpenModeTreatsAnExistingFileItsOwnWay) {
  struct Case {
    OpenMode mode;
    int open_code;        // errno of the open
    std::string content;  // the file after writing "XY" at the start
  };
  const Case cases[] = {
      {OpenMode::write, 0, "XY"},                // truncated on open
      {OpenMode::read_write, 0, "XYcdef"},       // kept, overwritten in place
      {OpenMode::append, 0, "abcdefXY"},         // kept, written at the end
      {OpenMode::create_new, EEXIST, "abcdef"},  // refused
  };
  for (const Case& c : cases) {
    // Made again for each case, since the case before may have changed the content.
    std::string name = make_file("old.dat", "abcdef");
    File file;
    FileStatus status = file.open(name, c.mode);
    ASSERT_EQ(status.code, c.open_code);
    if (status.ok()) {
      // Matters for append: the seek succeeds, yet the write still lands at the end, giving
      // "abcdefXY" and not "XYcdef".
      ASSERT_TRUE(file.seek(0).ok());
      ASSERT_TRUE(file.write("XY", 2).ok());
      ASSERT_TRUE(file.close().ok());
    }
    EXPECT_EQ(read_all(name), c.content);
  }
}

TEST_F(FileTest, ModesThatCreateMakeAMissingFile) {
  for (OpenMode mode : {OpenMode::write, OpenMode::append, OpenMode::create_new}) {
    std::string name = path("new.dat");
    // Clears what the round before left, as create_new would answer EEXIST. In the first round
    // there is nothing to remove, so the result is not checked.
    unlink(name.c_str());
    File file;
    ASSERT_TRUE(file.open(name, mode).ok());
    EXPECT_EQ(file.path(), name);
    ASSERT_TRUE(file.write("new", 3).ok());
    ASSERT_TRUE(file.close().ok());
    EXPECT_EQ(read_all(name), "new");
  }
}

TEST_F(FileTest, AReadComesUpShortOnlyAtTheEnd) {
  std::string name = make_file("data.dat", "0123456789");
  File file;
  ASSERT_TRUE(file.open(name, OpenMode::read).ok());
  char buffer[8];
  size_t done = 0;
  ASSERT_TRUE(file.read(buffer, 4, done).ok());
  EXPECT_EQ(std::string(buffer, done), "0123");
  // Asks for 8 bytes at position 4 of 10 and gets 6, still with success. The end of the file is no
  // error either: the next read succeeds with 0 bytes, so a caller has to look at `done`.
  ASSERT_TRUE(file.read(buffer, 8, done).ok());
  EXPECT_EQ(std::string(buffer, done), "456789");
  ASSERT_TRUE(file.read(buffer, 8, done).ok());
  EXPECT_EQ(done, 0u);
}

TEST_F(FileTest, SeekTellAndSizeFollowEachOther) {
  std::string name = make_file("data.dat", "0123456789");
  File file;
  ASSERT_TRUE(file.open(name, OpenMode::read).ok());
  struct Case {
    int64_t offset;
    Whence whence;
    int64_t position;
  };
  // The cases share one File, so their order counts: 4, then 4 + 3 = 7, then 7 - 2 = 5. The two
  // from the end use the size: 10 - 1 = 9 and 10 + 5 = 15.
  const Case cases[] = {
      {4, Whence::start, 4}, {3, Whence::current, 7}, {-2, Whence::current, 5},
      {-1, Whence::end, 9},  {5, Whence::end, 15},
  };
  // The last case lies past the end: allowed, and a read there finds nothing.
  for (const Case& c : cases) {
    ASSERT_TRUE(file.seek(c.offset, c.whence).ok());
    int64_t position = -1;
    ASSERT_TRUE(file.tell(position).ok());
    EXPECT_EQ(position, c.position);
  }
  char byte;
  // Starts at 1 so that the 0 below shows the read set it.
  size_t done = 1;
  ASSERT_TRUE(file.read(&byte, 1, done).ok());
  EXPECT_EQ(done, 0u);
  int64_t size = 0;
  ASSERT_TRUE(file.size(size).ok());
  // Seeking to 15 did not make the file longer; only a write there would.
  EXPECT_EQ(size, 10);

  FileStatus status = file.seek(-1, Whence::start);
  EXPECT_EQ(status.code, EINVAL);
}

TEST_F(FileTest, PositionsPastFourGibibytesWork) {
  // This is 5368709123; cut to 32 bits it would be 1073741827, and the position and size checked
  // below would come out wrong.
  const int64_t far = (int64_t{5} << 30) + 3;  // beyond any 32-bit offset
  File file;
  ASSERT_TRUE(file.open(path("sparse.dat"), OpenMode::create_new).ok());
  ASSERT_TRUE(file.seek(far).ok());
  FileStatus written = file.write("TAIL", 4);
  // A file system with a small size limit or too little room is no fault of File, so these two
  // codes skip the test; any other error fails it.
  if (written.code == EFBIG || written.code == ENOSPC) {
    GTEST_SKIP() << "this file system refuses a sparse 5 GiB file: " << written.text;
  }
  ASSERT_TRUE(written.ok()) << written.text;

  int64_t value = 0;
  ASSERT_TRUE(file.tell(value).ok());
  EXPECT_EQ(value, far + 4);
  ASSERT_TRUE(file.size(value).ok());
  EXPECT_EQ(value, far + 4);

  char buffer[6] = {};
  size_t done = 0;
  // The size is far + 4, so this lands on far - 2: two bytes of the hole, which read as zeros,
  // then the four written.
  ASSERT_TRUE(file.seek(-6, Whence::end).ok());
  ASSERT_TRUE(file.read(buffer, sizeof buffer, done).ok());
  // The length is given because a string built from the literal alone would end at its first zero
  // byte.
  EXPECT_EQ(std::string(buffer, done), std::string("\0\0TAIL", 6));

  ASSERT_TRUE(file.truncate(far + 2).ok());
  ASSERT_TRUE(file.size(value).ok());
  EXPECT_EQ(value, far + 2);
}

TEST_F(FileTest, TruncateCutsAndExtendsWithZeros) {
  std::string name = make_file("data.dat", "0123456789");
  File file;
  ASSERT_TRUE(file.open(name, OpenMode::read_write).ok());
  ASSERT_TRUE(file.truncate(4).ok());
  EXPECT_EQ(read_all(name), "0123");
  // Growing from 4 to 6 must not bring back the old "45"; the new bytes are zeros.
  ASSERT_TRUE(file.truncate(6).ok());
  EXPECT_EQ(read_all(name), std::string("0123\0\0", 6));
}

TEST_F(FileTest, AFullDeviceFailsTheWriteWithItsText) {
  File file;
  // Linux fails every write to this device with ENOSPC. The 100 bytes would fit in a stream's
  // buffer and fail only at a flush, so the error coming from write itself shows that nothing is
  // held back.
  FileStatus opened = file.open("/dev/full", OpenMode::write);
  if (!opened.ok()) GTEST_SKIP() << "/dev/full: " << opened.text;
  std::vector<char> data(100, 'x');
  size_t written = 99;
  FileStatus status = file.write(data.data(), data.size(), written);
  EXPECT_EQ(status.code, ENOSPC);
  EXPECT_EQ(status.text, "No space left on device");
  EXPECT_EQ(written, 0u);
}

TEST_F(FileTest, AClosedFileRefusesEverythingButClose) {
  File file;
  char buffer[4];
  size_t done = 0;
  int64_t value = 0;
  EXPECT_EQ(file.read(buffer, 4, done).code, EBADF);
  EXPECT_EQ(file.write(buffer, 4).code, EBADF);
  EXPECT_EQ(file.seek(0).code, EBADF);
  EXPECT_EQ(file.tell(value).code, EBADF);
  EXPECT_EQ(file.size(value).code, EBADF);
  EXPECT_EQ(file.truncate(0).code, EBADF);
  EXPECT_EQ(file.sync().code, EBADF);
  // Closing what is not open succeeds, so close may be called without asking is_open first.
  EXPECT_TRUE(file.close().ok());
}

TEST_F(FileTest, SyncAndCloseSucceedOnAWrittenFile) {
  File file;
  ASSERT_TRUE(file.open(path("data.dat"), OpenMode::write).ok());
  ASSERT_TRUE(file.write("abc", 3).ok());
  EXPECT_TRUE(file.sync().ok());
  EXPECT_TRUE(file.close().ok());
  EXPECT_FALSE(file.is_open());
}

TEST_F(FileTest, OwnershipMovesAndTheDescriptorClosesOnce) {
  std::string name = make_file("data.dat", "abc");
  File first;
  ASSERT_TRUE(first.open(name, OpenMode::read).ok());
  int descriptor = first.descriptor();

  File second = std::move(first);
  // The moved-from object is read on purpose: if it still held the number, both destructors would
  // close it.
  EXPECT_FALSE(first.is_open());
  EXPECT_EQ(second.descriptor(), descriptor);
  EXPECT_EQ(second.path(), name);

  File third;
  third = std::move(second);
  EXPECT_EQ(third.descriptor(), descriptor);
  ASSERT_TRUE(third.close().ok());
  // F_GETFD fails on a number that is not open. Nothing has been opened since the close, so the
  // number cannot have been given out again.
  EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);  // really closed
}

TEST_F(FileTest, OpeningAgainClosesTheFileBefore) {
  std::string first_name = make_file("first.dat", "1");
  std::string second_name = make_file("second.dat", "2");
  File file;
  ASSERT_TRUE(file.open(first_name, OpenMode::read).ok());
  int first_descriptor = file.descriptor();
  ASSERT_TRUE(file.open(second_name, OpenMode::read).ok());
  EXPECT_EQ(file.path(), second_name);
  char byte = 0;
  size_t done = 0;
  ASSERT_TRUE(file.read(&byte, 1, done).ok());
  EXPECT_EQ(byte, '2');
  // POSIX hands out the lowest free number, so the second open may get the first one's number
  // back. fcntl would then find the new file, so the check makes sense only when the numbers
  // differ.
  if (file.descriptor() != first_descriptor) {
    EXPECT_EQ(fcntl(first_descriptor, F_GETFD), -1);
  }
}

TEST_F(FileTest, AdoptTakesOverADescriptor) {
  std::string name = make_file("data.dat", "abc");
  int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(descriptor, 0);
  {
    // From here the File owns the descriptor and closes it at the end of this block, so the caller
    // must not close it as well.
    File file = File::adopt(descriptor, name);
    EXPECT_EQ(file.path(), name);
    char buffer[4];
    size_t done = 0;
    ASSERT_TRUE(file.read(buffer, sizeof buffer, done).ok());
    EXPECT_EQ(std::string(buffer, done), "abc");
  }
  EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
}

}  // namespace
