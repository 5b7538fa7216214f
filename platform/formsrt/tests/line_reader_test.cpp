#include "platform/formsrt/line_reader.h"

#include <errno.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "platform/random/random_source.h"

namespace {

using platform::formsrt::LineReader;

struct Line {
  int64_t position;
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
};

std::ostream& operator<<(std::ostream& out, const Line& line) {
  return out << line.position << ":'" << line.text << "'";
}

class LineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(temp_.create("lines").ok()); }

  std::string file_with(const std::string& bytes) {
    std::string path = temp_.path() + "/file" + std::to_string(files_++);
    platform::File file;
    EXPECT_TRUE(file.open(path, platform::OpenMode::write).ok());
    EXPECT_TRUE(file.write(bytes.data(), bytes.size()).ok());
    return path;
  }

  // Each line copied, or looked at through a view.
  static std::vector<Line> all_lines(LineReader& reader, bool viewed = false) {
    std::vector<Line> lines;
    std::string text;
    std::string_view view;
    while (true) {
      int64_t position = reader.position();
      if (viewed ? !reader.read_line(view) : !reader.read_line(text)) break;
      lines.push_back({position, viewed ? std::string(view) : text});
    }
    return lines;
  }

  platform::PrivateTempDir temp_;
  int files_ = 0;
};

// Every case is read with blocks of many sizes, so that each line end falls
// on a block boundary somewhere: a CR LF pair split between two blocks is
// still one line end.
TEST_F(LineReaderTest, LinesEndAtCrOrCrLfAndALoneLfStaysInside) {
  struct Case {
    std::string bytes;
    std::vector<Line> lines;
    int64_t end_position;
  };
  const Case cases[] = {
      {"a\r\nb\rc\nd", {{1, "a"}, {4, "b"}, {6, "c\nd"}}, 9},
      {"", {}, 1},
      {"\r\n", {{1, ""}}, 3},
      {"only", {{1, "only"}}, 5},
      {"x\r", {{1, "x"}}, 3},
      {"\r\r\n\r", {{1, ""}, {2, ""}, {4, ""}}, 5},
      {"\n\n", {{1, "\n\n"}}, 3},
      {"~Version\r\nVERS.  2.0 : x\r\n", {{1, "~Version"}, {11, "VERS.  2.0 : x"}}, 27},
      {std::string("nul\0byte\r\n\xff", 11), {{1, std::string("nul\0byte", 8)}, {11, "\xff"}}, 12},
  };
  for (const Case& c : cases) {
    const std::string path = file_with(c.bytes);
    for (size_t block : {1u, 2u, 3u, 5u, 64u}) {
      for (bool viewed : {false, true}) {
        LineReader reader(block);
        ASSERT_TRUE(reader.open(path).ok());
        EXPECT_EQ(all_lines(reader, viewed), c.lines) << "block " << block << (viewed ? " viewed" : "");
        EXPECT_EQ(reader.position(), c.end_position) << "block " << block;
        EXPECT_TRUE(reader.at_end());
        EXPECT_TRUE(reader.status().ok());
      }
    }
  }
}

TEST_F(LineReaderTest, SeekGoesToAPositionAndReadingGoesOnFromThere) {
  const std::string path = file_with("a\r\nb\rc\nd");
  LineReader reader(2);
  ASSERT_TRUE(reader.open(path).ok());
  ASSERT_TRUE(reader.seek(4).ok());
  EXPECT_EQ(all_lines(reader), (std::vector<Line>{{4, "b"}, {6, "c\nd"}}));
  ASSERT_TRUE(reader.seek(1).ok());
  EXPECT_FALSE(reader.at_end());
  std::string line;
  ASSERT_TRUE(reader.read_line(line));
  EXPECT_EQ(line, "a");
  // Between the CR and the LF of a pair the LF opens a line of its own.
  ASSERT_TRUE(reader.seek(3).ok());
  EXPECT_EQ(all_lines(reader), (std::vector<Line>{{3, "\nb"}, {6, "c\nd"}}));
  // Past the end there is nothing to read, and that is no failure.
  ASSERT_TRUE(reader.seek(100).ok());
  EXPECT_TRUE(reader.at_end());
  EXPECT_FALSE(reader.read_line(line));
  EXPECT_TRUE(reader.status().ok());
  EXPECT_EQ(reader.seek(0).code, EINVAL);
  EXPECT_EQ(reader.position(), 100);
}

TEST_F(LineReaderTest, FailuresAreReportedNotTakenForTheEnd) {
  LineReader reader;
  EXPECT_EQ(reader.open(temp_.path() + "/missing").code, ENOENT);
  std::string line = "old";
  EXPECT_FALSE(reader.read_line(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.at_end());

  // A folder cannot be opened for lines.
  EXPECT_EQ(reader.open(temp_.path()).code, EISDIR);
}

TEST_F(LineReaderTest, LongLinesCrossManyBlocks) {
  const std::string long_line(100000, 'x');
  const std::string path = file_with(long_line + "\r\n" + long_line);
  for (bool viewed : {false, true}) {
    LineReader reader(4096);
    ASSERT_TRUE(reader.open(path).ok());
    EXPECT_EQ(all_lines(reader, viewed), (std::vector<Line>{{1, long_line}, {100003, long_line}}));
  }
}

TEST_F(LineReaderTest, ALineHoldingAByteIsFoundAsLineByLineReadingFindsIt) {
  // Seeded texts of letters, tildes, CRs and LFs, read with blocks of many
  // sizes: the lines holding "~", and where the reader stands after each,
  // are those that reading every line finds.
  platform::SeededRandom random(5);
  const std::string alphabet = "aaaa~\r\n";
  for (int i = 0; i < 300; ++i) {
    std::string bytes;
    const uint64_t length = random.below(40);
    for (uint64_t at = 0; at < length; ++at) bytes += alphabet[random.below(alphabet.size())];
    const std::string path = file_with(bytes);
    for (size_t block : {1u, 2u, 3u, 5u, 64u}) {
      // Each line with the position after it.
      std::vector<Line> expected;
      LineReader every(block);
      ASSERT_TRUE(every.open(path).ok());
      std::string text;
      while (every.read_line(text)) {
        if (text.find('~') != std::string::npos) expected.push_back({every.position(), text});
      }
      std::vector<Line> found;
      LineReader holding(block);
      ASSERT_TRUE(holding.open(path).ok());
      std::string_view view;
      while (holding.read_line_holding('~', view)) found.push_back({holding.position(), std::string(view)});
      EXPECT_EQ(found, expected) << "[" << bytes << "] block " << block;
      EXPECT_EQ(view, "");
      EXPECT_TRUE(holding.status().ok());
      EXPECT_TRUE(holding.at_end());
    }
  }
}

TEST_F(LineReaderTest, ViewsAndCopiesMix) {
  // Lines of every length around a block of 8 bytes: some lie in a block,
  // some cross into the next, some end with a CR at a block's last byte.
  std::string bytes;
  std::vector<Line> expected;
  for (size_t length = 0; length < 20; ++length) {
    expected.push_back({static_cast<int64_t>(bytes.size()) + 1, std::string(length, static_cast<char>('a' + length))});
    bytes += expected.back().text + (length % 3 == 0 ? "\r" : "\r\n");
  }
  const std::string path = file_with(bytes);
  LineReader reader(8);
  ASSERT_TRUE(reader.open(path).ok());
  std::string copy;
  std::string_view view;
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(reader.position(), expected[i].position) << i;
    if (i % 2 == 0) {
      ASSERT_TRUE(reader.read_line(view)) << i;
      EXPECT_EQ(view, expected[i].text) << i;
      EXPECT_TRUE(reader.status().ok());
    } else {
      ASSERT_TRUE(reader.read_line(copy)) << i;
      EXPECT_EQ(copy, expected[i].text) << i;
    }
  }
  EXPECT_FALSE(reader.read_line(view));
  EXPECT_EQ(view, "");
  // After a seek a view reads on from the new place.
  ASSERT_TRUE(reader.seek(expected[5].position).ok());
  ASSERT_TRUE(reader.read_line(view));
  EXPECT_EQ(view, expected[5].text);
}

TEST_F(LineReaderTest, ALineLongerThanTheLongestKeptIsCutAndItsLengthTold) {
  // Lines around the longest kept (4 bytes), read with blocks of many sizes,
  // copied and viewed: each is cut, its length counts whole, and the next
  // line starts where it should.
  const std::string path = file_with("abc\r\nabcd\rabcdefghij\r\n\r0123456789\n~x");
  const std::vector<Line> kept = {{1, "abc"}, {6, "abcd"}, {11, "abcd"}, {23, ""}, {24, "0123"}};
  const int64_t lengths[] = {3, 4, 10, 0, 13};
  for (size_t block : {1u, 2u, 3u, 5u, 64u}) {
    for (bool viewed : {false, true}) {
      SCOPED_TRACE("block " + std::to_string(block) + (viewed ? " viewed" : ""));
      LineReader reader(block, 4);
      ASSERT_TRUE(reader.open(path).ok());
      EXPECT_EQ(reader.line_length(), 0);
      std::string text;
      std::string_view view;
      for (size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(reader.position(), kept[i].position) << i;
        ASSERT_TRUE(viewed ? reader.read_line(view) : reader.read_line(text)) << i;
        EXPECT_EQ(viewed ? std::string(view) : text, kept[i].text) << i;
        EXPECT_EQ(reader.line_length(), lengths[i]) << i;
      }
      EXPECT_TRUE(reader.at_end());
      EXPECT_EQ(reader.position(), 37);

      // A line holding the byte past the part kept is found, and cut.
      LineReader holding(block, 4);
      ASSERT_TRUE(holding.open(path).ok());
      ASSERT_TRUE(holding.read_line_holding('~', view));
      EXPECT_EQ(view, "0123");
      EXPECT_EQ(holding.line_length(), 13);
      EXPECT_FALSE(holding.read_line_holding('~', view));
    }
  }
}

}  // namespace
