#pragma once
// tolis's conversion job: one use of wellio's DLIS-to-LIS converter, its
// calls in the order the converter needs them. The batch run calls it on
// the main thread, the window's conversion loop on a worker.

#include <cstdint>
#include <optional>
#include <string>

#include "converters/shell/appended_log.h"
#include "converters/shell/conversion_job.h"
#include "converters/shell/stop_asked.h"
#include "converters/tolis/wellio_routines.h"

namespace tolis {

class CConversionJob : public converters::ConversionJob {
 public:
  static constexpr int32_t kInputBlockSize = 16384;
  static constexpr int32_t kLargeBlockSize = 8192;
  static constexpr int32_t kSmallBlockSize = 1024;

  // `wellio` must outlive the job. With `append_log` (the window) every
  // output's log is appended to the log (converters::AppendedLog), else
  // the converter writes `log_path` itself (a batch run's one output: the
  // file beside its log's name, converters::BatchLog).
  CConversionJob(const std::string& log_path, const std::string& alias_path, int tif_flag,
                 int output_block_size, WellioRoutines& wellio, bool append_log = false);

  // The first input of an output: DLINIT (log, alias file), WRTLOG (-1, 6:
  // no library message on standard output), OPNLISO; when the output did
  // not open, converter status -15 and nothing converted, else CNVDLIS with
  // the first-input flag 1. Answers the converter status + 22.
  int Run(const std::string& input, const std::string& output) override;
  // A further input of the same output: CNVDLIS with the first-input flag 0.
  int Next(const std::string& input) override;
  // DLSTOP: the running CNVDLIS stops at its next look at the flag. Its own
  // status word, so the worker's are never written from this thread. A
  // stop asked before Run has opened the output (which clears the
  // converter's request) is asked again by Run once it has.
  int Stop() override;
  // CLOSLISO (trailers, output closed) into the output status word, which
  // it answers, then DLEND (log closed) into a word of its own.
  int Finish() override;
  std::string NamingRefusal() const override { return naming_refusal_; }

  // Whether the last Run's start opened the conversion log (and, appended,
  // whether its lines reached the log).
  bool LogOpened() const { return log_opened_; }

 private:
  bool log_opened_ = false;
  std::optional<converters::AppendedLog> appended_log_;
  std::string alias_path_;
  std::string log_path_;
  int32_t output_block_size_;
  int32_t input_block_size_ = kInputBlockSize;
  int32_t tif_flag_;
  int32_t conversion_status_ = 0;
  int32_t output_status_ = 0;
  converters::StopAsked stop_asked_;
  std::string naming_refusal_;
  WellioRoutines& wellio_;
};

}  // namespace tolis
