/*
 * Sends text to the newest capture, or to stdout when there is none; one mutex guards the choice,
 * the write and the captured text. Captures are chained through previous_, so they must be
 * destroyed in the reverse order of their making.
 */
#include "platform/utilbase/standard_output.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "platform/utilbase/c_locale_format.h"

namespace platform {

namespace {

std::mutex& output_mutex() {
  static std::mutex mutex;
  return mutex;
}

StandardOutputCapture* active_capture = nullptr;

}  // namespace

void print_to_standard_output(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const auto text = utilbase_detail::format_in_c_locale(format, arguments);
  va_end(arguments);
  // A refused format prints nothing.
  if (text) write_to_standard_output(*text);
}

void write_to_standard_output(std::string_view text) {
  std::lock_guard<std::mutex> guard(output_mutex());
  if (active_capture != nullptr) {
    active_capture->text_.append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

StandardOutputCapture::StandardOutputCapture() {
  std::lock_guard<std::mutex> guard(output_mutex());
  previous_ = active_capture;
  active_capture = this;
}

StandardOutputCapture::~StandardOutputCapture() {
  std::lock_guard<std::mutex> guard(output_mutex());
  active_capture = previous_;
}

std::string StandardOutputCapture::text() const {
  std::lock_guard<std::mutex> guard(output_mutex());
  // Copied under the lock, since other threads may still be appending.
  return text_;
}

}  // namespace platform
