// The lister thread: its start-up handshake, its answer to WM_DLU_QUIT,
// and its jobs: each document gets only its own reports, and the jobs of
// one document run one after the other.

#include "dlispeek/lister_thread.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dlispeek/op_dlis/odl_heap.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "dlispeek/tests/app_fixtures.h"
#include "platform/threads/thread_event.h"
#include "wellio/startup/library_startup.h"

namespace dlispeek_test {
namespace {

// The quit answer's arrival on the clock.
class QuitWatch final : public DluReportTarget {
 public:
  explicit QuitWatch(platform::Clock& clock) : clock_(clock) {}
  void PostReport(uint32_t message, CDluDoc*, int32_t) override {
    if (message != WM_DLU_QUIT) return;
    arrival = clock_.monotonic();
    arrived.set();
  }
  platform::Clock& clock_;
  std::chrono::milliseconds arrival{-1};
  platform::ThreadEvent arrived;
};

// The libraries, the heap and the lock are made once a process, by its
// first lister: the start is watched in a process of its own (the test
// program run again for this test alone), whatever ran before in this one.
// It tells on standard error what it found wrong.
TEST(ListerThread, StartReturnsOnceTheLibrariesTheHeapAndTheLockExist) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string wrong;
        {
          platform::StandardOutputCapture output;
          QuitWatch target(platform::current_clock());
          if (odl_Lock != nullptr || odl_Heap != nullptr) wrong += "made before the start; ";
          ListerThread lister(target);
          if (!lister.Start()) wrong += "the start failed; ";
          if (odl_Lock == nullptr || odl_Heap == nullptr) wrong += "not made when Start returned; ";
          // wellio refuses a second start-up.
          int32_t status = 0;
          wellio::LISINI(wellio::kQuietStartUp, status);
          if (status != 858498) wrong += "wellio started again; ";
          if (lister.Start()) wrong += "a second start was taken; ";
          if (!lister.Stop()) wrong += "the stop failed; ";
        }
        std::fputs(wrong.c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(wrong.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST(ListerThread, QuitReachesTheMainFrameTwoSecondsAfterItWasPosted) {
  platform::StandardOutputCapture output;
  platform::FixedClock clock;
  platform::ScopedClockOverride clock_override(clock);
  QuitWatch target(clock);
  ListerThread lister(target);
  ASSERT_TRUE(lister.Start());
  const std::chrono::milliseconds posted = clock.monotonic();
  lister.PostQuit();
  ASSERT_TRUE(target.arrived.wait_for(kHangGuard));
  EXPECT_EQ(target.arrival - posted, std::chrono::milliseconds(2000));
}

TEST_F(AppTest, TwoDocumentsGetOnlyTheirOwnReports) {
  start_lister();
  CDluDoc* first = app.OpenDocumentFile(input("first.dlis", listing_test::dlis_storage_set()));
  CDluDoc* second = app.OpenDocumentFile(input("second.dlis", odl_test::dlis_unit({listing_test::storage_set_second_file()})));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  run_until_idle();
  // The storage set has two logical files, the single file one.
  EXPECT_EQ(recorder.messages_of(first),
            (std::vector<uint32_t>{WM_DLU_STATIC_SCAN, WM_DLU_FRAME_SCAN, WM_DLU_FRAME_SCAN,
                                   WM_DLU_LIST_DONE}));
  EXPECT_EQ(recorder.messages_of(second),
            (std::vector<uint32_t>{WM_DLU_STATIC_SCAN, WM_DLU_FRAME_SCAN, WM_DLU_LIST_DONE}));
  EXPECT_EQ(recorder.seen().size(), 7u);
  // Each listing names its own input.
  EXPECT_NE(file_text(first->GetListingPath()).find("first.dlis"), std::string::npos);
  EXPECT_EQ(file_text(first->GetListingPath()).find("second.dlis"), std::string::npos);
  EXPECT_NE(file_text(second->GetListingPath()).find("second.dlis"), std::string::npos);
  EXPECT_EQ(first->GetTitle(), "first.dlis");
  EXPECT_EQ(second->GetTitle(), "second.dlis");
}

TEST_F(AppTest, ARefreshAskedTwiceDuringAListingRunsTwiceInTurn) {
  // Posted before the lister runs, so all three jobs are queued together.
  app.SetLister(&lister);
  CDluDoc* document = app.OpenDocumentFile(input("run1.dlis", listing_test::dlis_storage_set()));
  ASSERT_NE(document, nullptr);
  document->PostListingJob(1);
  document->PostListingJob(1);
  EXPECT_EQ(document->QueuedJobs(), 3);
  EXPECT_EQ(document->GetState(), kDocumentWaiting);
  start_lister();
  run_until_idle();
  const std::vector<uint32_t> run = {WM_DLU_STATIC_SCAN, WM_DLU_FRAME_SCAN, WM_DLU_FRAME_SCAN,
                                     WM_DLU_LIST_DONE};
  std::vector<uint32_t> three_runs;
  for (int k = 0; k < 3; ++k) three_runs.insert(three_runs.end(), run.begin(), run.end());
  EXPECT_EQ(recorder.messages_of(document), three_runs);
  EXPECT_EQ(document->QueuedJobs(), 0);
  EXPECT_EQ(document->GetState(), kDocumentIdle);
  EXPECT_NE(file_text(document->GetListingPath()).find("Verification Listing"), std::string::npos);
}

}  // namespace
}  // namespace dlispeek_test
