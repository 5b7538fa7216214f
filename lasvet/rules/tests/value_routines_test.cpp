/*
 * Tests the small helpers for ranges, letters, frequency counts and sorting. Most are judged by
 * their arguments alone, but mostFrequentIndex remembers its previous result, so tests of it call
 * initTables first and the order of their cases matters.
 */
#include "lasvet/rules/value_routines.h"

#include <gtest/gtest.h>

#include "lasvet/rules/run_state.h"

namespace {

using namespace lasvet;

TEST(ValueRoutines, IsBetweenTakesTheBoundsInEitherOrder) {
  struct Case {
    double bound1, bound2, value;
    bool between;
  };
  const Case cases[] = {
      {65, 90, 65, true}, {65, 90, 90, true}, {90, 65, 77, true},
      {65, 90, 97, false}, {65, 90, 64.5, false}, {-1, -1, -1, true},
  };
  for (const Case& c : cases) EXPECT_EQ(isBetween(c.bound1, c.bound2, c.value), c.between) << c.value;

  // The text form ignores letter case: "F" lies between "a" and "M", and "M" equals the bound "m",
  // which belongs to the range.
  EXPECT_TRUE(isBetween("a", "M", "F"));
  EXPECT_TRUE(isBetween("M", "a", "f"));
  EXPECT_TRUE(isBetween("a", "m", "M"));
  EXPECT_FALSE(isBetween("a", "m", "n"));
}

TEST(ValueRoutines, IsLetterLooksAtTheFirstCharacter) {
  struct Case {
    const char* text;
    bool letter;
  };
  // "@", "[", "`" and "{" are the direct neighbours of A, Z, a and z in ASCII, so a bound that is
  // off by one shows here.
  const Case cases[] = {
      {"A", true}, {"z9", true}, {"US", true}, {"1A", false}, {"", false},
      {"@", false}, {"[", false}, {"`", false}, {"{", false}, {"\xe9", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isLetter(c.text), c.letter) << c.text;
}

TEST(ValueRoutines, MostFrequentIndex) {
  initTables();
  struct Case {
    std::vector<std::string> array;
    int16_t index;
    int32_t count;
  };
  // In {"M", "ft", "M", "FT", "m"} index 2 wins: its "M" matches elements 0, 2 and 4, a count of
  // 3, against 2 for "ft". Keep {"x", "y"} just before the empty cases: its result, 1, is what
  // they return.
  const Case cases[] = {
      // Element 0 is a partner, never a candidate; the first of equal
      // counts wins; letter case does not count.
      {{"", "FT", "M", "ft"}, 1, 2},
      {{"M", "FT", "m", "x"}, 2, 2},
      {{"M", "ft", "M", "FT", "m"}, 2, 3},
      {{"x", "y"}, 1, 1},
      // Every candidate empty: the previous result with a count of 0.
      {{"M", "", ""}, 1, 0},
      {{"M"}, 1, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that a count of 0 was really written.
    int32_t count = -1;
    EXPECT_EQ(mostFrequentIndex(c.array, count), c.index);
    EXPECT_EQ(count, c.count);
  }
}

TEST(ValueRoutines, MostFrequentIndexBeforeAnyResult) {
  initTables();
  int32_t count = -1;
  // The value that initTables leaves as the previous result, returned because no candidate has any
  // text.
  EXPECT_EQ(mostFrequentIndex({"M", "", ""}, count), 32766);
  EXPECT_EQ(count, 0);
}

TEST(ValueRoutines, MostFrequentIndexStaysWithinSixteenBits) {
  initTables();
  std::vector<std::string> array(40000);
  array[0] = array[1] = "z";
  // These three would win with a count of 3, but they lie above 32767, the largest index an
  // int16_t can return.
  array[33000] = array[34000] = array[35000] = "w";
  int32_t count = 0;
  // The three "w" count as partners only: their indexes do not fit.
  EXPECT_EQ(mostFrequentIndex(array, count), 1);
  EXPECT_EQ(count, 2);
}

TEST(ValueRoutines, SortArrayAscends) {
  std::vector<std::string> texts = {"b", "A", "c", "a", "B"};
  sortArray(texts);
  // Equal texts keep their order: only pairs out of order are exchanged.
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "a", "b", "B", "c"}));

  std::vector<double> numbers = {10, 9, 100, -1, 9};
  sortArray(numbers);
  EXPECT_EQ(numbers, (std::vector<double>{-1, 9, 9, 10, 100}));

  // Fully reversed input, where every pair is out of order.
  std::vector<double> reversed;
  for (int i = 50; i > 0; --i) reversed.push_back(i);
  sortArray(reversed);
  for (size_t i = 0; i < reversed.size(); ++i) EXPECT_EQ(reversed[i], static_cast<double>(i + 1));

  std::vector<std::string> one = {"x"};
  sortArray(one);
  EXPECT_EQ(one, std::vector<std::string>{"x"});
  std::vector<std::string> none;
  sortArray(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
