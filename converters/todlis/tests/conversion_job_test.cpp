// todlis's conversion job on a wellio double: the converter's calls in
// order and the positions they answer.

#include "converters/todlis/conversion_job.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace todlis {
namespace {

using Calls = std::vector<std::string>;

class RecordingWellio : public WellioRoutines {
 public:
  Calls calls;
  std::map<std::string, int32_t> statuses;

  void LDINIT(wellio::FixedText log_name, int32_t& status) override {
    note("LDINIT " + std::string(log_name.data(), log_name.length()), status);
  }
  void WRTLOG(const int32_t& destination, const int32_t& level, int32_t& status) override {
    note("WRTLOG " + std::to_string(destination) + " " + std::to_string(level), status);
  }
  void OPNDLOT(std::string_view output_name, int32_t& status) override {
    note("OPNDLOT " + std::string(output_name), status);
  }
  void CNVLIS(std::string_view input_name, const int32_t& block_size, int32_t& status) override {
    note("CNVLIS " + std::string(input_name) + " " + std::to_string(block_size), status);
  }
  void LDSTOP(int32_t& status) override { note("LDSTOP", status); }
  void CLOSDLOT(int32_t& status) override { note("CLOSDLOT", status); }
  void LDEND(int32_t& status) override { note("LDEND", status); }

 private:
  void note(const std::string& call, int32_t& status) {
    calls.push_back(call);
    const auto found = statuses.find(call.substr(0, call.find(' ')));
    status = found == statuses.end() ? 0 : found->second;
  }
};

TEST(TodlisConversionJob, RunStartsTheConverterOpensTheOutputAndConvertsTheInput) {
  RecordingWellio wellio;
  wellio.statuses["CNVLIS"] = -12;
  CConversionJob job("run.log", wellio);
  EXPECT_EQ(job.Run("in.lis", "out.dlis"), 10);
  EXPECT_EQ(job.Next("more.lis"), 10);
  EXPECT_EQ(wellio.calls, (Calls{"LDINIT run.log", "WRTLOG -1 6", "OPNDLOT out.dlis",
                                 "CNVLIS in.lis 16384", "CNVLIS more.lis 16384"}));
}

TEST(TodlisConversionJob, CloseAfterAFailedRunStillClosesTheOutputAndTheLog) {
  RecordingWellio wellio;
  wellio.statuses["OPNDLOT"] = 3;
  wellio.statuses["LDEND"] = 5;
  CConversionJob job("run.log", wellio);
  EXPECT_EQ(job.Run("in.lis", "/missing/out.dlis"), 7);
  EXPECT_EQ(job.Stop(), 0);
  wellio.statuses["CLOSDLOT"] = 4;
  EXPECT_EQ(job.Close(), 4);  // CLOSDLOT's status; LDEND's is dropped
  EXPECT_EQ(wellio.calls, (Calls{"LDINIT run.log", "WRTLOG -1 6", "OPNDLOT /missing/out.dlis",
                                 "LDSTOP", "CLOSDLOT", "LDEND"}));
}

// An Abort that comes while the worker is still starting the row reaches
// the job before the output is open, whose opening clears the converter's
// request: the run asks for the stop again once the output is open.
TEST(TodlisConversionJob, AStopAskedBeforeTheOutputIsOpenIsAskedAgainOnceItIs) {
  RecordingWellio wellio;
  CConversionJob job("run.log", wellio);
  EXPECT_EQ(job.Stop(), 0);
  job.Run("in.lis", "out.dlis");
  EXPECT_EQ(wellio.calls, (Calls{"LDSTOP", "LDINIT run.log", "WRTLOG -1 6", "OPNDLOT out.dlis",
                                 "LDSTOP", "CNVLIS in.lis 16384"}));
}

// A log whose close failed (it lost lines on a full disk) is not reported as
// the run's log; one that closed is.
TEST(TodlisConversionJob, ALogWhoseCloseFailedIsNotTheRunsLog) {
  for (const int32_t log_end : {0, 3}) {
    SCOPED_TRACE(log_end);
    RecordingWellio wellio;
    wellio.statuses["LDEND"] = log_end;
    CConversionJob job("run.log", wellio);
    job.Run("in.lis", "out.dlis");
    job.Close();
    EXPECT_EQ(job.LogOpened(), log_end == 0);
  }
}

}  // namespace
}  // namespace todlis
