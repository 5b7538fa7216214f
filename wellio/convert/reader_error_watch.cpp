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
#include "wellio/readwrite/lis_static_records.h"
#include "wellio/readwrite/readwrite_codes.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"

namespace wellio {
namespace {

constexpr int32_t kPassSignalOn = 7;
constexpr int32_t kWarningLevel = 2;
constexpr int32_t kErrorSeverity = 3;
constexpr int32_t kFatalSeverity = 5;
constexpr int32_t kValues = 5;

// The facilities that read the input's records: values, frames and sets.
// The object store and logical I/O are not among them: the converter
// makes its output's objects through the one and asks the other for
// logical files the unit may not hold (the end of its walk through them).
bool is_reading_facility(int32_t facility) {
  constexpr int32_t kFrames = 6;
  constexpr int32_t kSets = 10;
  return facility == kValues || facility == kFrames || facility == kSets;
}

// Whether a listing of the library's messages shows the signal as an
// error: severity E or F, a message of at least warning level.
bool is_reported_error(int32_t code) {
  const int32_t severity = severity_of(code);
  if (severity != kErrorSeverity && severity != kFatalSeverity) return false;
  return message_number(code) < kMessageCount &&
         message_level(message_number(code)) >= kWarningLevel;
}

// Of the LIS table reader only a damaged component block (a header or
// value the record's end cuts, a header of no kind a table holds): its
// other errors also stand for a table of no rows, which files hold and
// which converts as an empty table.
bool is_damaged_component(int32_t code) {
  return message_number(code) == message_number(readwrite_codes::kComponentBlockError);
}

// Whether the LIS input's current record is encrypted (a type-42 table or
// a record flagged so): its bytes are no components to be read, so what
// the table reader finds amiss in them is no damage.
bool current_record_encrypted() {
  constexpr int32_t kEncryptedTable = 42;
  const LuRow* row = lu_row(converter_state().inputLu);
  if (row == nullptr || row->descriptor <= 0) return false;
  const int32_t record = current_lis_record(row->descriptor);
  if (record == 0) return false;
  return at(record, lr_words::kType) == kEncryptedTable ||
         has(record, lr_words::kFlags, lr_flags::kEncrypted);
}

// A data format specification that does not describe the frames its data
// records hold: the datum blocks ended at one that could not be read or
// whose representation code is none the frames can hold, or the channel
// sizes do not add up to the frame size the record states. Its reader
// warns and goes on with the channels before (the sum as the frame size),
// so every frame would be read from the wrong bytes.
bool is_format_mismatch(int32_t code) {
  for (const int32_t mismatch :
       {readwrite_codes::kInvalidChannelCode, readwrite_codes::kDatumBlockUnread,
        readwrite_codes::kChannelSizesDiffer}) {
    if (facility_of(code) == facility_of(mismatch) &&
        message_number(code) == message_number(mismatch))
      return true;
  }
  return false;
}

// An error of the DLIS readers: from a facility that reads the input.
bool is_dlis_reader_error(int32_t code) {
  return is_reported_error(code) && is_reading_facility(facility_of(code));
}

// An error of the LIS static records' readers: a value that could not be
// read or a damaged component, outside encrypted records; and a data format
// specification that does not describe its frames. The sets'
// facility also reports a file trailer whose set it could not make, which
// no listing of such files calls damage, and the converter does not stop
// on it.
bool is_lis_reader_error(int32_t code) {
  if (is_format_mismatch(code)) return true;
  if (!is_reported_error(code)) return false;
  if (facility_of(code) != kValues && !is_damaged_component(code)) return false;
  return !current_record_encrypted();
}

// Counts the error and logs the reader's message (the library's lines of
// it, as a listing shows them); the signal goes on to the handlers after
// this one, which format it anew.
void note_reader_error(const PackedArgs& args, int32_t code, std::string_view routine,
                       std::string_view types) {
  ++converter_state().inputReadErrors;
  int32_t ignored = 0;
  FMTMSG(args, code, routine, types, facility_name(facility_of(code)),
         catalogue_text(message_number(code)), ignored);
  const LineBuffer& lines = line_buffer();
  for (int32_t k = 0; k < lines.count; ++k) {
    log_line(std::string(convert_texts::kInputReadError) +
             std::string(without_trailing_blanks(lines.line(k))));
  }
}

int32_t note_dlis_reader_error(const PackedArgs& args, int32_t& code, std::string_view routine,
                               std::string_view types, const ArgWords&) {
  if (converter_state().inputReadingDepth > 0 && is_dlis_reader_error(code))
    note_reader_error(args, code, routine, types);
  return kPassSignalOn;
}

int32_t note_lis_reader_error(const PackedArgs& args, int32_t& code, std::string_view routine,
                              std::string_view types, const ArgWords&) {
  if (converter_state().inputReadingDepth > 0 && is_lis_reader_error(code))
    note_reader_error(args, code, routine, types);
  return kPassSignalOn;
}

}  // namespace

ReaderErrorWatch::ReaderErrorWatch(WatchedInput input)
    : handler_(input == WatchedInput::kLis ? note_lis_reader_error : note_dlis_reader_error) {
  int32_t ignored = 0;
  ADDHDW(0, handler_, 0, ignored);
}

ReaderErrorWatch::~ReaderErrorWatch() {
  int32_t ignored = 0;
  DELHDW(0, handler_, 0, ignored);
}

ReadingInput::ReadingInput() { ++converter_state().inputReadingDepth; }

ReadingInput::~ReadingInput() { --converter_state().inputReadingDepth; }

}  // namespace wellio
