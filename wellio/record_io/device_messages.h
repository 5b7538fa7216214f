#pragma once
// How the device layer reports a problem with a device: one of the system
// messages (chosen by severity) with the device's name as argument 2 and the
// problem's text as argument 3, under the reporting routine's name.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files/file_status.h"
#include "wellio/foundation/export.h"
#include "wellio/record_io/device_control.h"

namespace wellio {

// Severity 0, 2, 3 and 4 have messages of their own; 1, 5, 6 and 7 share the
// information message. A full condition code given as severity reports with
// its own severity. Gives the signal's result; the device routines ignore it
// and answer their own status.
WELLIO_API int32_t dls_DisplayApplMessage(const char* routine, FileControlBlock* fcb,
                                          int32_t severity, const char* text);

// The same for callers with texts at hand.
int32_t report_device(std::string_view routine, const FileControlBlock& fcb, int32_t severity,
                      std::string_view text);

// The system's text for a failed file operation; empty when there is none.
std::string dls_SystemErrorText(const platform::FileStatus& failure);

// The system's text for a failure, or `fallback` when the system has none.
std::string system_text_or(const platform::FileStatus& failure, std::string_view fallback);

// `format` with each %d replaced by the next number.
std::string with_numbers(std::string_view format, std::initializer_list<int64_t> numbers);

}  // namespace wellio
