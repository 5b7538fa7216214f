#include "converters/tolis/conversion_job.h"

#include <string_view>

#include "converters/shell/converter_name.h"
#include "converters/shell/converter_status.h"

namespace tolis {

namespace {

constexpr int32_t kStandardOutput = -1;
constexpr int32_t kLevelNone = 6;
// What the converter's start writes into the log's name when it could not
// open the log.
constexpr std::string_view kLogNotOpenedName = "*";

}  // namespace

CConversionJob::CConversionJob(const std::string& log_path, const std::string& alias_path,
                               int tif_flag, int output_block_size, WellioRoutines& wellio,
                               bool append_log)
    : alias_path_(alias_path),
      log_path_(log_path),
      output_block_size_(output_block_size),
      tif_flag_(tif_flag),
      wellio_(wellio) {
  if (append_log) appended_log_.emplace(log_path);
}

int CConversionJob::Run(const std::string& input, const std::string& output) {
  // DLINIT may write "*" into the name when the log cannot be opened: a
  // copy, so the job's own path stays.
  std::string log_name = appended_log_ ? appended_log_->Begin() : log_path_;
  wellio_.DLINIT(wellio::FixedText(log_name), alias_path_, conversion_status_);
  log_opened_ = wellio::FixedText(log_name).trimmed() != kLogNotOpenedName && !log_name.empty();
  int32_t scratch = 0;
  wellio_.WRTLOG(kStandardOutput, kLevelNone, scratch);
  wellio_.OPNLISO(converters::ConverterName(output), output_block_size_, tif_flag_, output_status_);
  if (output_status_ != 0) {
    conversion_status_ = converters::kOutputNotOpened;
  } else {
    if (stop_asked_.asked_before_open()) wellio_.DLSTOP(scratch);
    const int32_t first_input = 1;
    wellio_.CNVDLIS(converters::ConverterName(input), input_block_size_, first_input, conversion_status_);
  }
  return converters::StatusPosition(conversion_status_);
}

int CConversionJob::Next(const std::string& input) {
  const int32_t first_input = 0;
  wellio_.CNVDLIS(converters::ConverterName(input), input_block_size_, first_input, conversion_status_);
  return converters::StatusPosition(conversion_status_);
}

int CConversionJob::Stop() {
  stop_asked_.note();
  int32_t stop_status = 0;
  wellio_.DLSTOP(stop_status);
  return stop_status;
}

int CConversionJob::Finish() {
  wellio_.CLOSLISO(output_status_);
  naming_refusal_ = wellio_.OutputNamingRefusal();
  // The log's end has a word of its own: written into the output status it
  // hid a close that failed (an output that did not take its name). A log
  // that lost lines as it was closed (a full disk) is no log to point at.
  int32_t log_status = 0;
  wellio_.DLEND(log_status);
  if (log_status != 0) log_opened_ = false;
  if (appended_log_ && log_opened_) log_opened_ = appended_log_->End();
  return output_status_;
}

}  // namespace tolis
