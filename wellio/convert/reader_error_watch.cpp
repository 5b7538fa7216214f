#include "wellio/convert/reader_error_watch.h"

#include <string>

#include "wellio/convert/conversion_log.h"
#include "wellio/convert/convert_texts.h"
#include "wellio/convert/converter_state.h"
#include "wellio/foundation/dispatch_table.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/message_catalogue.h"
#include "wellio/foundation/message_formatter.h"
#include "wellio/foundation/message_levels.h"

namespace wellio {
namespace {

constexpr int32_t kPassSignalOn = 7;
constexpr int32_t kWarningLevel = 2;
constexpr int32_t kErrorSeverity = 3;
constexpr int32_t kFatalSeverity = 5;

// The facilities that read the input's records: values, frames and sets.
// The object store and logical I/O are not among them: the converter
// makes its output's objects through the one and asks the other for
// logical files the unit may not hold (the end of its walk through them).
bool is_reading_facility(int32_t facility) {
  constexpr int32_t kValues = 5;
  constexpr int32_t kFrames = 6;
  constexpr int32_t kSets = 10;
  return facility == kValues || facility == kFrames || facility == kSets;
}

// Whether the signal's code is an error of an input reader.
bool is_reader_error(int32_t code) {
  const int32_t severity = severity_of(code);
  if (severity != kErrorSeverity && severity != kFatalSeverity) return false;
  if (message_number(code) >= kMessageCount || message_level(message_number(code)) < kWarningLevel)
    return false;
  return is_reading_facility(facility_of(code));
}

// Counts the error and logs the reader's message (the library's lines of
// it, as a listing shows them); the signal goes on to the handlers after
// this one, which format it anew.
int32_t note_reader_error(const PackedArgs& args, int32_t& code, std::string_view routine,
                          std::string_view types, const ArgWords&) {
  if (converter_state().inputReadingDepth == 0 || !is_reader_error(code)) return kPassSignalOn;
  ++converter_state().inputReadErrors;
  int32_t ignored = 0;
  FMTMSG(args, code, routine, types, facility_name(facility_of(code)),
         catalogue_text(message_number(code)), ignored);
  const LineBuffer& lines = line_buffer();
  for (int32_t k = 0; k < lines.count; ++k) {
    log_line(std::string(convert_texts::kInputReadError) +
             std::string(without_trailing_blanks(lines.line(k))));
  }
  return kPassSignalOn;
}

}  // namespace

ReaderErrorWatch::ReaderErrorWatch() {
  int32_t ignored = 0;
  ADDHDW(0, note_reader_error, 0, ignored);
}

ReaderErrorWatch::~ReaderErrorWatch() {
  int32_t ignored = 0;
  DELHDW(0, note_reader_error, 0, ignored);
}

ReadingInput::ReadingInput() { ++converter_state().inputReadingDepth; }

ReadingInput::~ReadingInput() { --converter_state().inputReadingDepth; }

}  // namespace wellio
