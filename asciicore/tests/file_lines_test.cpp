// A text file walked line by line through a window of it: the same lines,
// starts and seeks as the whole text walked in memory, whatever the block.

#include "asciicore/file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "asciicore/tests/text_files.h"
#include "asciicore/text_lines.h"

namespace {

using asciicore::FileLines;
using asciicore::LineCursor;
using asciicore_test::TextFiles;

struct Walked {
  std::vector<std::string> lines;
  std::vector<uint64_t> starts;
  bool operator==(const Walked&) const = default;
};

// Every line left and where it starts, from a LineCursor or a FileLines.
template <typename Lines>
Walked walked(Lines& lines) {
  Walked walk;
  std::string_view line;
  for (uint64_t at = lines.position(); lines.next(line); at = lines.position()) {
    walk.lines.emplace_back(line);
    walk.starts.push_back(at);
  }
  return walk;
}

const std::string kTexts[] = {
    "",
    "\n",
    "one",
    "one\ntwo\n",
    "one\r\ntwo\r\n\r\nfour",
    "a CR\rinside\r\n\r\r\n\n",
    std::string(70, 'x') + "\r\n" + std::string(33, 'y') + "\nz\r",
};

TEST(FileLines, WalksAFileAsTheWholeTextIsWalkedWhateverTheBlock) {
  TextFiles files;
  for (const std::string& text : kTexts) {
    const std::string path = files.write("lines.txt", text);
    LineCursor cursor(text);
    const Walked expected = walked(cursor);
    for (const size_t block : {1, 2, 3, 7, 64, 1 << 16}) {
      SCOPED_TRACE(testing::Message()
                   << "text " << testing::PrintToString(text) << " block " << block);
      FileLines file(block);
      ASSERT_TRUE(file.open(path, platform::OpenMode::read).ok());
      EXPECT_EQ(walked(file), expected);
      EXPECT_EQ(file.position(), text.size());
      EXPECT_FALSE(file.failed());
      // Back to each start, last to first: the same line again.
      for (size_t k = expected.starts.size(); k-- > 0;) {
        file.seek(expected.starts[k]);
        std::string_view line;
        ASSERT_TRUE(file.next(line));
        EXPECT_EQ(line, expected.lines[k]);
      }
    }
  }
}

TEST(FileLines, ReadsARangeAndGoesOnFromItsEnd) {
  TextFiles files;
  const std::string text = "one\ntwo\r\nthree\nfour";
  const std::string path = files.write("lines.txt", text);
  FileLines file(2);
  ASSERT_TRUE(file.open(path, platform::OpenMode::read).ok());
  std::string bytes;
  ASSERT_TRUE(file.read(4, 15, bytes));
  EXPECT_EQ(bytes, "two\r\nthree\n");
  std::string_view line;
  ASSERT_TRUE(file.next(line));
  EXPECT_EQ(line, "four");
  // Beyond the end: not all there.
  EXPECT_FALSE(file.read(15, 30, bytes));
  EXPECT_TRUE(file.failed());
}

}  // namespace
