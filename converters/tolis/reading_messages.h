#pragma once
// The reading library's messages on standard error while tolis looks into
// its input before converting it: its open, then the channel list the
// alias check reads. The library opens the input anew for each (twice for
// a name without an extension, which it first tries as it is) and says the
// warnings of the storage-unit label and the file header each time: a
// label value changed in the input was said three times over.
//
// While a ReadingMessages lives, the library's standard error (stdio's
// stderr, which it prints through) is held. Each reading's lines are said
// when it ends, but for the copies of the first reading's lines that a
// later reading starts with: each warning of the label and the file header
// is said once, and what a later reading says beyond them is said too.

#include <cstdio>
#include <string>

namespace tolis {

class ReadingMessages {
 public:
  ReadingMessages();
  // Ends the reading under way and gives stdio's stderr back.
  ~ReadingMessages();
  ReadingMessages(const ReadingMessages&) = delete;
  ReadingMessages& operator=(const ReadingMessages&) = delete;

  // Says the lines of the reading that just ended on the standard error
  // the library had before.
  void EndReading();

 private:
  std::FILE* saved_;
  std::string first_;  // the first reading's lines
  bool first_done_ = false;
};

}  // namespace tolis
