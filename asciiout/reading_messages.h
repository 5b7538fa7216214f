#pragma once
// The reading library tells what it makes of a damaged file (a label value
// it replaced, a record it passed over) on standard error each time the
// file is opened, and a batch run opens its input several times: to check
// it, to analyse it for the conversion, to name its logical files. The
// opens go through here, and each line of theirs is shown once a run (a
// damaged label's warning came three or four times).

#include <functional>
#include <set>
#include <string>

namespace asciiout {

class ReadingMessages {
 public:
  // Runs `open` with standard error caught, then shows the lines it wrote
  // there that no open showed before. Where standard error cannot be
  // caught, `open` writes to it as it would.
  void Once(const std::function<void()>& open);

 private:
  std::set<std::string> shown_;
};

}  // namespace asciiout
