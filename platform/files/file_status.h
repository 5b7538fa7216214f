#pragma once
// The outcome of a file operation: the system's error number and its text.
//
// Callers that report a failure in a message of their own take the text from
// here, so every message about a system failure shows the same wording.

#include <string>

namespace platform {

struct [[nodiscard]] FileStatus {
  int code = 0;      // errno value; 0 is success
  std::string text;  // the system's text for `code`; empty on success

  bool ok() const { return code == 0; }

  static FileStatus success() { return {}; }
  static FileStatus from_errno(int code);
};

// The system's text for an error number ("No such file or directory"); empty
// for 0 and negative numbers, which name no error.
std::string error_text(int code);

}  // namespace platform
