/*
 * Runs listing jobs on one thread that hosts the process layer. PostJob queues a heap copy of the
 * request, main_process takes it off the queue, and take_job either starts a process for it or
 * parks it behind the running job of the same lister. The map of waiting jobs, under its mutex, is
 * what keeps jobs of one lister in turn. Start must see the first pass of the loop before it
 * succeeds, and Stop ends the loop and joins the thread.
 */
#include "dlispeek/lister_thread.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "dlispeek/dlispeek_texts.h"
#include "dlispeek/image.h"
#include "dlispeek/listing/listing_job.h"
#include "dlispeek/op_dlis/odl_heap.h"
#include "dlispeek/op_dlis/odl_lock.h"
#include "platform/clock/clock.h"
#include "platform/osshim/processes.h"
#include "platform/threads/thread_event.h"
#include "platform/threads/thread_messages.h"
#include "platform/utilbase/heap.h"
#include "platform/valtypes/atoms.h"
#include "wellio/foundation/message_levels.h"
#include "wellio/startup/library_startup.h"

// Owned jointly by the ListerThread and the thread's own lambda, so a thread that Stop had to
// detach still finds its queue and events alive.
struct ListerThread::State {
  explicit State(DluReportTarget& frame) : main_frame(frame) {}

  DluReportTarget& main_frame;
  platform::ThreadMessageQueue queue;
  platform::ThreadEvent started;  // set on every pass of the loop
  platform::ThreadEvent ended;
  bool start_failed = false;      // written before `started` is set
  bool abandoned = false;         // a stop did not see the thread end
  std::thread thread;
  DluReportTarget* previous_target = nullptr;

  // The jobs waiting for a job of the same lister to end, by lister; a
  // lister has an entry while one of its jobs runs.
  std::mutex jobs_mutex;
  std::map<DluSekLister*, std::deque<ListingRequest>> waiting;
};

void StartListingLibraries() {
  // The static's initializer runs once, and a concurrent caller waits for it to end. yx_Init comes
  // before the image, whose atom names valtypes binds.
  static const bool started = [] {
    platform::yx_Init();
    platform::pkg_ActivateImage(&dlispeek_image);
    int32_t status = 0;
    wellio::LISINI(wellio::kQuietStartUp, status);
    // Hides wellio's "BAD INDEX TYPE %C1 FOR FRAME OBJECT %C2 LU %I3".
    wellio::MODLVL(0x61173, -1, status);
    odl_Heap = platform::utl_CreateHeap_("ODL Heap", __FILE__, __LINE__);
    odl_Lock = odl_SemCreate();
    return true;
  }();
  (void)started;
}

namespace {

constexpr int32_t kListerPriority = 4;

struct JobStart {
  ListerThread::State* state;
  ListingRequest request;
};

void run_request(const ListingRequest& request) {
  request.lister->SetWriter(request.writer);
  request.lister->SetLevels(request.channels, request.parameters, request.job_flag);
  request.lister->SetReleaseInput(request.release_input);
  request.lister->Run();
}

// A job process: runs its job, then each job of the same lister that was
// posted meanwhile, in turn.
int32_t job_process(void* argument) {
  // Takes ownership of the JobStart that take_job allocated; the request is copied out, since
  // later jobs replace it.
  std::unique_ptr<JobStart> start(static_cast<JobStart*>(argument));
  ListingRequest request = start->request;
  ListerThread::State& state = *start->state;
  for (;;) {
    run_request(request);
    // One lock covers both the empty test and the erase. A job posted meanwhile either lands in
    // the deque before the test and is run here, or finds no entry and gets a process of its own,
    // so none is lost.
    std::lock_guard<std::mutex> hold(state.jobs_mutex);
    auto found = state.waiting.find(request.lister);
    if (found->second.empty()) {
      state.waiting.erase(found);
      return 1;
    }
    request = found->second.front();
    found->second.pop_front();
  }
}

void take_job(ListerThread::State& state, const ListingRequest& request) {
  {
    std::lock_guard<std::mutex> hold(state.jobs_mutex);
    // Tests and marks the lister as busy in one step. Posting A1, A2, B1 for listers A and B
    // starts processes for A1 and B1, while A2 waits in A's deque.
    auto [entry, added] = state.waiting.try_emplace(request.lister);
    if (!added) {
      entry->second.push_back(request);
      return;
    }
  }
  platform::sek_CreateProcessWithStack(job_process, "List DLIS", new JobStart{&state, request},
                                       kListerPriority, platform::sek_DefaultStackSize);
}

int32_t main_process(void* argument) {
  auto& state = *static_cast<ListerThread::State*>(argument);
  try {
    platform::sek_SetPriority(0, kListerPriority);
    StartListingLibraries();
    for (;;) {
      const int32_t token = platform::sek_ThrDisconnect();
      // Reached only after the libraries have started, so the first set tells Start that they are
      // ready.
      state.started.set();
      const platform::ThreadMessage message = state.queue.get();
      platform::sek_ThrReconnect(token);
      if (message.message == platform::kQuitMessage) break;
      if (message.message == WM_DLU_LIST || message.message == WM_DLU_LIST2) {
        // The message carries ownership of the request; take_job copies what it needs, so the
        // original is freed at the end of this block.
        std::unique_ptr<ListingRequest> request(reinterpret_cast<ListingRequest*>(message.wparam));
        take_job(state, *request);
      } else if (message.message == WM_DLU_QUIT) {
        // The delay runs in the message loop itself, so no further message is taken until it is
        // over.
        platform::current_clock().sleep(ListerThread::kQuitDelay);
        state.main_frame.PostReport(WM_DLU_QUIT, nullptr, 0);
      }
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s%s\n", dlispeek_texts::kListerFailed, failure.what());
  }
  return 1;
}

// Deletes the jobs of the messages still queued.
void drop_queued(platform::ThreadMessageQueue& queue) {
  platform::ThreadMessage message;
  // A zero wait only polls: the loop ends as soon as the queue is empty.
  while (queue.get_for(message, std::chrono::milliseconds(0))) {
    if (message.message == WM_DLU_LIST || message.message == WM_DLU_LIST2) {
      delete reinterpret_cast<ListingRequest*>(message.wparam);
    }
  }
}

}  // namespace

ListerThread::ListerThread(DluReportTarget& main_frame) : state_(std::make_shared<State>(main_frame)) {}

ListerThread::~ListerThread() {
  if (!Stop()) {
    std::fprintf(stderr, "%s", dlispeek_texts::kListerDidNotEnd);
    // _Exit runs no destructors or exit handlers, which could destroy objects the detached thread
    // still uses.
    std::_Exit(1);
  }
  // Stop has returned true, so no lister thread reads the queue any more. This also frees jobs
  // posted to a thread that was never started.
  drop_queued(state_->queue);
}

bool ListerThread::Start(std::chrono::milliseconds limit) {
  if (state_->thread.joinable()) return false;
  state_->previous_target = dlu_SetReportTarget(&state_->main_frame);
  state_->thread = std::thread([state = state_] {
    if (platform::sek_InitProcesses(main_process, state.get()) < 0) {
      state->start_failed = true;
      state->started.set();
    }
    state->ended.set();
  });
  return state_->started.wait_for(limit) && !state_->start_failed;
}

void ListerThread::PostJob(const ListingRequest& request) {
  state_->queue.post({WM_DLU_LIST, reinterpret_cast<uintptr_t>(new ListingRequest(request)), 0});
}

void ListerThread::PostQuit() { state_->queue.post({WM_DLU_QUIT, 0, 0}); }

bool ListerThread::Stop(std::chrono::milliseconds limit) {
  // Once abandoned, the thread can no longer be joined, so each later call fails at once without
  // waiting again.
  if (state_->abandoned) return false;
  if (!state_->thread.joinable()) return true;
  state_->queue.post_quit();
  if (!state_->ended.wait_for(limit)) {
    state_->abandoned = true;
    state_->thread.detach();
    return false;
  }
  state_->thread.join();
  // Put back only after the join, so that the last jobs can still report to the main frame.
  dlu_SetReportTarget(state_->previous_target);
  return true;
}
