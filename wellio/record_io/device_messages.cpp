/*
 * Turns a device problem into one signal: the severity picks the system message, and the device's
 * path and the problem's text go with it as arguments. Both reporting entries end in
 * report_device, the pointer-taking one after replacing null arguments. The other helpers prepare
 * the text beforehand.
 */
#include "wellio/record_io/device_messages.h"

#include "wellio/foundation/signal.h"
#include "wellio/record_io/record_io_codes.h"

namespace wellio {
namespace {

namespace codes = record_io_codes;

// The low three bits alone decide, so a full condition code works too: 66612 & 7 is 4 and selects
// kSystemBadError.
int32_t message_for(int32_t severity) {
  switch (severity & 7) {
    case 0:
      return codes::kSystemSuccess;
    case 2:
      return codes::kSystemWarning;
    case 3:
      return codes::kSystemError;
    case 4:
      return codes::kSystemBadError;
    default:
      return codes::kSystemInformation;
  }
}

// A string_view must not be built from a null pointer.
std::string_view text_or_empty(const char* text) { return text == nullptr ? "" : text; }

}  // namespace

int32_t report_device(std::string_view routine, const FileControlBlock& fcb, int32_t severity,
                      std::string_view text) {
  return SIGNLICC(GETEDT(), message_for(severity), routine, "ICC ", 0, fcb.path, text);
}

int32_t dls_DisplayApplMessage(const char* routine, FileControlBlock* fcb, int32_t severity,
                               const char* text) {
  static const FileControlBlock no_device;
  return report_device(text_or_empty(routine), fcb == nullptr ? no_device : *fcb, severity,
                       text_or_empty(text));
}

std::string dls_SystemErrorText(const platform::FileStatus& failure) { return failure.text; }

std::string system_text_or(const platform::FileStatus& failure, std::string_view fallback) {
  std::string text = dls_SystemErrorText(failure);
  return text.empty() ? std::string(fallback) : text;
}

std::string with_numbers(std::string_view format, std::initializer_list<int64_t> numbers) {
  std::string text;
  auto next = numbers.begin();
  // Once the numbers run out, a further %d is copied as it stands, and surplus numbers are
  // dropped: "%d of %d" with {7} gives "7 of %d".
  for (size_t at = 0; at < format.size(); ++at) {
    if (format.substr(at, 2) == "%d" && next != numbers.end()) {
      text += std::to_string(*next++);
      ++at;
    } else {
      text += format[at];
    }
  }
  return text;
}

}  // namespace wellio
