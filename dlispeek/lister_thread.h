#pragma once
// The lister thread: every listing of the program runs on this one OS
// thread, which hosts the process layer (platform/osshim). Its first
// process starts the libraries of the static-data layer (valtypes, the
// image, wellio, the listing heap and the ODL lock) and then serves the
// thread's message queue: each WM_DLU_LIST becomes a process "List DLIS"
// of priority 4 that runs one listing job (listing_job.h). The jobs report
// to the main frame (lister_reports.h); the lister never touches a widget.
//
// A job carries the writer, the levels and the job flag it was posted
// with, and the lister hands them to the document's DluSekLister only as
// the job starts: the window thread never changes a lister while one of its
// jobs runs. Jobs of one document never overlap: a job posted while
// another of the same lister is queued or running waits for it and starts
// when it ends, in the order posted; jobs of different documents run
// interleaved.
//
// WM_DLU_QUIT (the end of a batch) makes the lister wait two seconds on the
// clock and then post WM_DLU_QUIT back to the main frame.

#include <chrono>
#include <cstdint>
#include <memory>

#include "dlispeek/listing/lister_reports.h"

class CListingWriter;
class DluSekLister;

inline constexpr uint32_t WM_DLU_LIST = 0x8001;
inline constexpr uint32_t WM_DLU_LIST2 = 0x8002;
inline constexpr uint32_t WM_DLU_QUIT = 0x8014;

// Starts the libraries of the static-data layer once for the process (the
// lister thread's first process calls it; a later call does nothing).
void StartListingLibraries();

// One listing job as a document posts it.
struct ListingRequest {
  DluSekLister* lister = nullptr;
  CListingWriter* writer = nullptr;
  int32_t channels = 1;
  int32_t parameters = 1;
  int8_t job_flag = 1;
  // The job frees the model, closing the input, before it reports its
  // end: the last job of a batch document, which is closed then.
  bool release_input = false;
};

class ListerThread {
 public:
  // How long the lister waits before it answers WM_DLU_QUIT.
  static constexpr std::chrono::milliseconds kQuitDelay{2000};
  // How long the start-up and the end wait for the thread.
  static constexpr std::chrono::milliseconds kStartLimit{60000};
  static constexpr std::chrono::milliseconds kStopLimit{120000};

  // `main_frame` receives the jobs' reports and the answer to WM_DLU_QUIT
  // while the thread runs (it is the process's report target then).
  explicit ListerThread(DluReportTarget& main_frame);
  // Stops the thread (Stop with kStopLimit). When it does not end in time
  // the program cannot go on safely: the error is printed and the process
  // ends with 1.
  ~ListerThread();
  ListerThread(const ListerThread&) = delete;
  ListerThread& operator=(const ListerThread&) = delete;

  // Starts the thread and waits until it serves its messages (the
  // libraries, the heap and the lock exist then); false when it could not
  // start or did not get there within the limit.
  bool Start(std::chrono::milliseconds limit = kStartLimit);

  // Posts WM_DLU_LIST with the job (may be called before Start: the job
  // then waits in the queue).
  void PostJob(const ListingRequest& request);
  // Posts WM_DLU_QUIT.
  void PostQuit();

  // Ends the message loop and waits for the running and queued jobs and
  // the thread to end; false when the limit passed first (the thread is
  // then left running, detached).
  bool Stop(std::chrono::milliseconds limit = kStopLimit);

  struct State;

 private:
  std::shared_ptr<State> state_;
};
