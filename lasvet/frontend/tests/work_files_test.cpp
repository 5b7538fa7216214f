/*
 * Runs the work folder, copy and tail helpers on real files. The first test asks for the folder
 * twice and checks the other paths against it. The second writes one source file and uses it for a
 * copy, a failing copy and a tail, so its steps depend on their order.
 */
#include "lasvet/frontend/work_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

using namespace lasvet;

std::string contentOf(const std::string& path) {
  const testsupport::Bytes bytes = testsupport::read_file(path);
  return std::string(bytes.begin(), bytes.end());
}

TEST(WorkFiles, TheWorkFolderIsPrivateAndStaysForTheRun) {
  const std::string folder = workFolder();
  ASSERT_FALSE(folder.empty());
  struct stat info;
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(workFolder(), folder);
  EXPECT_EQ(repairCopyPath(), folder + "/templas.~#~");
  EXPECT_EQ(workFilePath("un_wrapped_temp~.las"), folder + "/un_wrapped_temp~.las");
}

TEST(WorkFiles, ACopyReplacesItsTargetWholeOrNotAtAll) {
  platform::PrivateTempDir temp;
  ASSERT_TRUE(temp.create("work-files").ok());
  // Larger than one block of the copy.
  std::string big(3 * 1024 * 1024 + 17, '\0');
  // The pattern repeats every 251 bytes, which divides no power of two, so a lost or repeated
  // block would shift the bytes and fail the comparison.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  const std::string source = temp.path() + "/source";
  const std::string target = temp.path() + "/target";
  std::ofstream(source, std::ios::binary) << big;
  std::ofstream(target) << "old";
  // Under the common umask 022 a new file gets 0644, so finding 0604 later shows that the target's
  // mode was kept.
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);

  EXPECT_TRUE(replaceWithCopy(source, target).ok());
  EXPECT_EQ(contentOf(target), big);
  struct stat info;
  ASSERT_EQ(stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0604u);

  std::ofstream(target) << "old";
  EXPECT_EQ(replaceWithCopy(temp.path() + "/missing", target).code, ENOENT);
  EXPECT_EQ(contentOf(target), "old");

  // A tail from an offset.
  platform::File out;
  ASSERT_TRUE(out.open(temp.path() + "/tail", platform::OpenMode::write).ok());
  // The offset counts from 0: 3145728 skips three whole MiB and leaves the last 17 bytes.
  ASSERT_TRUE(appendFileTail(source, 3 * 1024 * 1024, out).ok());
  ASSERT_TRUE(out.close().ok());
  EXPECT_EQ(contentOf(temp.path() + "/tail"), big.substr(3 * 1024 * 1024));
}

}  // namespace
