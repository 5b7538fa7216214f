/*
 * Checks probe_append_access on real files in a temporary folder made anew for each test: which
 * paths it accepts, which errno value it gives as code, and that the files stay as they were.
 * Tests make plain files through the fixture and use system calls for links, FIFOs, locks and
 * modes, then probe by path.
 */
#include "platform/formsrt/append_probe.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include <gtest/gtest.h>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"

namespace {

using platform::formsrt::probe_append_access;

class AppendProbe : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test builds paths on a folder
  // that was not made.
  void SetUp() override { ASSERT_TRUE(folder_.create("append-probe").ok()); }

  // EXPECT is used because ASSERT needs a function returning void; after a failed write the path
  // is still returned and the test goes on.
  std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = folder_.path() + "/" + name;
    platform::File file;
    EXPECT_TRUE(file.open(path, platform::OpenMode::write).ok());
    EXPECT_TRUE(file.write(text.data(), text.size()).ok());
    return path;
  }

  platform::PrivateTempDir folder_;
};

TEST_F(AppendProbe, AnOrdinaryFilePassesAndStaysAsItWas) {
  const std::string path = writeFile("well.las", "~Version\r\n");
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  ASSERT_TRUE(probe_append_access(path).ok());
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(after.st_size, before.st_size);
  // The size alone would miss a rewrite of equal length, and whole seconds would miss a write
  // within the same second.
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  const std::string link = folder_.path() + "/link.las";
  ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
  EXPECT_TRUE(probe_append_access(link).ok());
}

TEST_F(AppendProbe, WhatIsNoRegularFileIsRefusedWithoutBeingOpened) {
  const std::string missing = folder_.path() + "/missing.las";
  const std::string fifo = folder_.path() + "/pipe.las";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    int code;
  };
  // A FIFO opened for writing with no reader would block here.
  const Case cases[] = {
      {missing, ENOENT}, {folder_.path(), EISDIR}, {fifo, EINVAL}, {"/dev/null", EINVAL}};
  for (const Case& c : cases) EXPECT_EQ(probe_append_access(c.path).code, c.code) << c.path;
  EXPECT_NE(access(missing.c_str(), F_OK), 0) << "the probe made the missing file";
}

TEST_F(AppendProbe, AFileAnotherOpenFileHoldsALockOnFails) {
  const std::string path = writeFile("locked.las", "~Version\r\n");
  const int holder = open(path.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  // Zeroing matters beyond the fields set below: the F_OFD commands demand that l_pid is 0.
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 2;
  lock.l_len = 1;
  // An open file description owns this lock, not the process, so it can conflict with a lock this
  // same process asks for through another descriptor. Being shared, it conflicts only with an
  // exclusive lock that covers byte 2.
  ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &lock), 0);
  EXPECT_EQ(probe_append_access(path).code, EAGAIN);
  // Closing the description's only descriptor drops the lock, so the same file now passes.
  close(holder);
  EXPECT_TRUE(probe_append_access(path).ok());
}

TEST_F(AppendProbe, AReadOnlyFileFails) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write any file";
  const std::string path = writeFile("readonly.las", "~Version\r\n");
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(probe_append_access(path).code, EACCES);
}

}  // namespace
