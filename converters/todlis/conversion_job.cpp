/*
 * Runs one session of the converter: Run starts the log, opens the output and converts the first
 * input, Next adds inputs to that output, and Close ends the output and then the log. The status
 * members carry over from call to call, and Stop, which may come from another thread, leaves them
 * alone.
 */
#include "converters/todlis/conversion_job.h"

#include <string_view>

#include "converters/shell/converter_name.h"
#include "converters/shell/converter_status.h"

namespace todlis {

namespace {

constexpr int32_t kStandardOutput = -1;
constexpr int32_t kLevelNone = 6;
// What the converter's start writes into the log's name when it could not
// open the log.
constexpr std::string_view kLogNotOpenedName = "*";

}  // namespace

CConversionJob::CConversionJob(const std::string& log_path, WellioRoutines& wellio, bool append_log)
    : log_path_(log_path), wellio_(wellio) {
  if (append_log) appended_log_.emplace(log_path);
}

int CConversionJob::Run(const std::string& input, const std::string& output) {
  // A local copy, because LDINIT may overwrite the name it is given; `log_path_` stays intact.
  std::string log_name = appended_log_ ? appended_log_->Begin() : log_path_;
  wellio_.LDINIT(wellio::FixedText(log_name), conversion_status_);
  log_opened_ = wellio::FixedText(log_name).trimmed() != kLogNotOpenedName && !log_name.empty();
  int32_t scratch = 0;
  wellio_.WRTLOG(kStandardOutput, kLevelNone, scratch);
  wellio_.OPNDLOT(converters::ConverterName(output), output_status_);
  if (output_status_ != 0) {
    // Replaces the status LDINIT left, which would otherwise be answered as the result of a
    // conversion that never began.
    conversion_status_ = converters::kOutputNotOpened;
  } else {
    if (stop_asked_.asked_before_open()) wellio_.LDSTOP(scratch);
    wellio_.CNVLIS(converters::ConverterName(input), input_block_size_, conversion_status_);
  }
  return converters::StatusPosition(conversion_status_);
}

int CConversionJob::Next(const std::string& input) {
  wellio_.CNVLIS(converters::ConverterName(input), input_block_size_, conversion_status_);
  return converters::StatusPosition(conversion_status_);
}

int CConversionJob::Stop() {
  // Noted before LDSTOP: the other way round, Run could open the output, clearing the request, and
  // check the note before it was made, and the stop would be lost.
  stop_asked_.note();
  int32_t stop_status = 0;
  wellio_.LDSTOP(stop_status);
  return stop_status;
}

int CConversionJob::Close() {
  wellio_.CLOSDLOT(output_status_);
  naming_refusal_ = wellio_.OutputNamingRefusal();
  // A log that lost lines as it was closed (a full disk) is no log to point at.
  int32_t log_status = 0;
  wellio_.LDEND(log_status);
  if (log_status != 0) log_opened_ = false;
  // The appended log is completed only after LDEND has ended cleanly, and its own answer then
  // decides LogOpened.
  if (appended_log_ && log_opened_) log_opened_ = appended_log_->End();
  return output_status_;
}

}  // namespace todlis
