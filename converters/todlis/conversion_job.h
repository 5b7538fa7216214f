#pragma once
// todlis's conversion job: one use of wellio's LIS-to-DLIS converter. The
// batch run calls it on the main thread (Run, Close), the window's
// conversion loop on a worker.

#include <cstdint>
#include <optional>
#include <string>

#include "converters/shell/appended_log.h"
#include "converters/shell/conversion_job.h"
#include "converters/shell/stop_asked.h"
#include "converters/todlis/wellio_routines.h"

namespace todlis {

class CConversionJob : public converters::ConversionJob {
 public:
  static constexpr int32_t kInputBlockSize = 16384;

  // `wellio` must outlive the job. With `append_log` (the window) every
  // output's log is appended to the log (converters::AppendedLog), else
  // the converter writes `log_path` itself (a batch run's one output: the
  // file beside its log's name, converters::BatchLog).
  CConversionJob(const std::string& log_path, WellioRoutines& wellio, bool append_log = false);

  // LDINIT (the log; its status is not looked at: without a log the
  // conversion still runs), WRTLOG (-1, 6: no library message on standard
  // output), OPNDLOT; when the output did not open, converter status -15
  // and nothing converted, else CNVLIS. Answers the converter status + 22.
  int Run(const std::string& input, const std::string& output) override;
  // CNVLIS: a further input appended to the open output.
  int Next(const std::string& input) override;
  // LDSTOP: the running CNVLIS stops at its next look at the flag. Its own
  // status word, so the worker's are never written from this thread. A
  // stop asked before Run has opened the output (which clears the
  // converter's request) is asked again by Run once it has.
  int Stop() override;
  // CLOSDLOT, then LDEND; the status of CLOSDLOT.
  int Close();
  int Finish() override { return Close(); }
  std::string NamingRefusal() const override { return naming_refusal_; }

  // Whether the last Run's start opened the conversion log (and, appended,
  // whether its lines reached the log).
  bool LogOpened() const { return log_opened_; }

 private:
  bool log_opened_ = false;
  std::optional<converters::AppendedLog> appended_log_;
  std::string log_path_;
  int32_t input_block_size_ = kInputBlockSize;
  int32_t conversion_status_ = 0;
  int32_t output_status_ = 0;
  converters::StopAsked stop_asked_;
  std::string naming_refusal_;
  WellioRoutines& wellio_;
};

}  // namespace todlis
