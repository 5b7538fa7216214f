// tolis's conversion job on a wellio double: the converter's calls in
// order, with their arguments, and the positions they answer.

#include "converters/tolis/conversion_job.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converters/tolis/tests/recording_wellio.h"

namespace tolis {
namespace {

using Calls = std::vector<std::string>;

TEST(TolisConversionJob, RunStartsTheConverterOpensTheOutputAndConvertsTheFirstInput) {
  test::RecordingWellio wellio(false);
  wellio.statuses["CNVDLIS"] = 11;
  CConversionJob job("run.log", "my.alias", 1, CConversionJob::kSmallBlockSize, wellio);
  EXPECT_EQ(job.Run("in.dlis", "out.tap"), 33);
  EXPECT_EQ(wellio.calls, (Calls{"DLINIT run.log my.alias", "WRTLOG -1 6", "OPNLISO out.tap 1024 1",
                                 "CNVDLIS in.dlis 16384 1"}));
}

TEST(TolisConversionJob, AnOutputThatDoesNotOpenGivesPosition7WithoutConverting) {
  test::RecordingWellio wellio(false);
  wellio.statuses["OPNLISO"] = 3;
  CConversionJob job("run.log", "my.alias", 0, CConversionJob::kLargeBlockSize, wellio);
  EXPECT_EQ(job.Run("in.dlis", "/missing/out.lis"), 7);
  EXPECT_EQ(wellio.count("CNVDLIS"), 0);
}

TEST(TolisConversionJob, NextConvertsWithoutTheFirstInputFlagAndFinishClosesOutputThenLog) {
  test::RecordingWellio wellio(false);
  CConversionJob job("run.log", "my.alias", 0, CConversionJob::kLargeBlockSize, wellio);
  EXPECT_EQ(job.Run("a.dlis", "out.lis"), 22);
  EXPECT_EQ(job.Next("b.dlis"), 22);
  wellio.statuses["DLSTOP"] = 0;
  EXPECT_EQ(job.Stop(), 0);
  wellio.statuses["CLOSLISO"] = 4;
  wellio.statuses["DLEND"] = 0;
  EXPECT_EQ(job.Finish(), 4);  // CLOSLISO's status; DLEND's does not hide it
  EXPECT_EQ(wellio.calls, (Calls{"DLINIT run.log my.alias", "WRTLOG -1 6", "OPNLISO out.lis 8192 0",
                                 "CNVDLIS a.dlis 16384 1", "CNVDLIS b.dlis 16384 0", "DLSTOP",
                                 "CLOSLISO", "DLEND"}));
}

// An Abort that comes while the worker is still starting the row reaches
// the job before the output is open, whose opening clears the converter's
// request: the run asks for the stop again once the output is open, so the
// converter stops before its first logical file instead of converting the
// whole input.
TEST(TolisConversionJob, AStopAskedBeforeTheOutputIsOpenIsAskedAgainOnceItIs) {
  test::RecordingWellio wellio(false);
  CConversionJob job("run.log", "my.alias", 0, CConversionJob::kLargeBlockSize, wellio);
  EXPECT_EQ(job.Stop(), 0);
  job.Run("in.dlis", "out.lis");
  EXPECT_EQ(wellio.calls, (Calls{"DLSTOP", "DLINIT run.log my.alias", "WRTLOG -1 6",
                                 "OPNLISO out.lis 8192 0", "DLSTOP", "CNVDLIS in.dlis 16384 1"}));
}

// A log whose close failed (it lost lines on a full disk) is not reported as
// the run's log; one that closed is.
TEST(TolisConversionJob, ALogWhoseCloseFailedIsNotTheRunsLog) {
  for (const int32_t log_end : {0, 3}) {
    SCOPED_TRACE(log_end);
    test::RecordingWellio wellio(false);
    wellio.statuses["DLEND"] = log_end;
    CConversionJob job("run.log", "my.alias", 0, CConversionJob::kLargeBlockSize, wellio);
    job.Run("in.dlis", "out.lis");
    job.Finish();
    EXPECT_EQ(job.LogOpened(), log_end == 0);
  }
}

}  // namespace
}  // namespace tolis
