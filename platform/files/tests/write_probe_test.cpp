#include "platform/files/write_probe.h"

#include <errno.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"

namespace {

// A file that takes more bytes, a device that takes none, a file that is
// not there: the probe answers the write's refusal only, and a file keeps
// its bytes.
TEST(WriteProbeTest, AnswersOnlyTheSystemsRefusal) {
  platform::PrivateTempDir folder;
  ASSERT_TRUE(folder.create("write-probe-test").ok());
  const std::string written = platform::join_path(folder.path(), "out.las");
  {
    platform::File file;
    ASSERT_TRUE(file.open(written, platform::OpenMode::write).ok());
    ASSERT_TRUE(file.write("rows", 4).ok());
  }
  struct Case {
    std::string path;
    int code;
    std::string text;
  };
  const Case cases[] = {
      {written, 0, ""},
      {"/dev/full", ENOSPC, "No space left on device"},
      {platform::join_path(folder.path(), "gone.las"), 0, ""},
  };
  for (const Case& c : cases) {
    const platform::FileStatus probed = platform::probe_one_more_byte(c.path);
    EXPECT_EQ(probed.code, c.code) << c.path;
    EXPECT_EQ(probed.text, c.text) << c.path;
  }
  platform::File file;
  ASSERT_TRUE(file.open(written, platform::OpenMode::read).ok());
  char bytes[8] = {};
  size_t done = 0;
  ASSERT_TRUE(file.read(bytes, sizeof bytes, done).ok());
  EXPECT_EQ(std::string(bytes, done), "rows");
}

}  // namespace
