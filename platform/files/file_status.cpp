#include "platform/files/file_status.h"

#include <string.h>

namespace platform {

namespace {

// strerror_r comes in two shapes: the GNU one returns the text (which may or
// may not be in our buffer), the XSI one fills the buffer and returns 0.
[[maybe_unused]] const char* chosen_text(const char* result, const char*) { return result; }
[[maybe_unused]] const char* chosen_text(int result, const char* buffer) {
  return result == 0 ? buffer : "Unknown error";
}

}  // namespace

FileStatus FileStatus::from_errno(int code) { return FileStatus{code, error_text(code)}; }

std::string error_text(int code) {
  if (code <= 0) return {};
  char buffer[256] = {};
  return chosen_text(strerror_r(code, buffer, sizeof buffer), buffer);
}

}  // namespace platform
