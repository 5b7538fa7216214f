#pragma once
// A list file of names, one a line (a "@LIST" input of the converters):
// each line read whole, as long as a path may be, a carriage return before
// its line end dropped. A longer line is no name the system takes; it is
// told apart, with its number, so that the reader can refuse it instead of
// opening what a cut part of it names.

#include <istream>
#include <string>

namespace platform {

enum class ListLine {
  name,      // `line` holds the line
  too_long,  // the line is longer than a path may be (kLongestPath); passed over
  end,       // no line is left
};

class ListLines {
 public:
  explicit ListLines(std::istream& list) : list_(list) {}

  // The next line into `line`.
  ListLine next(std::string& line);
  // The number of the line read last, from 1.
  int number() const { return number_; }

 private:
  std::istream& list_;
  int number_ = 0;
};

}  // namespace platform
