// A list of names read line by line: every line whole up to the longest
// path, a longer one told apart with its number, line ends of either kind.

#include "platform/files/list_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/files/paths.h"

namespace list_lines_test {

TEST(ListLines, EachLineIsReadWholeAndALineLongerThanAPathIsToldApart) {
  const std::string longest(platform::kLongestPath, 'p');
  const std::string longer(platform::kLongestPath + 1, 'q');
  std::istringstream list(std::string(300, 'a') + "\r\n" + longest + "\n" + longer + "\n\nlast");
  platform::ListLines lines(list);
  std::string line;
  EXPECT_EQ(lines.next(line), platform::ListLine::name);
  EXPECT_EQ(line, std::string(300, 'a'));
  EXPECT_EQ(lines.next(line), platform::ListLine::name);
  EXPECT_EQ(line, longest);
  EXPECT_EQ(lines.next(line), platform::ListLine::too_long);
  EXPECT_EQ(lines.number(), 3);
  EXPECT_EQ(line, "");
  EXPECT_EQ(lines.next(line), platform::ListLine::name);
  EXPECT_EQ(line, "");
  EXPECT_EQ(lines.next(line), platform::ListLine::name);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(lines.number(), 5);
  EXPECT_EQ(lines.next(line), platform::ListLine::end);
}

}  // namespace list_lines_test
