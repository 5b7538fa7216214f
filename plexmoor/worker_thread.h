#pragma once
// The views' worker threads and the words they share with the window
// thread.
//
// A view runs one worker at a time: a scan or the copy of one logical
// file. The worker reports through the row's state and the job words and
// wakes the window's local loop; the window thread reads the row only
// after the job state says the worker finished. After an abort the window
// waits for the worker a limited time; a worker that outlives the wait is
// left to end on its own (its job's files and marker are closed by the
// last owner of the job, the worker) and clears the job's flag when it
// ends.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace plexmoor {

// The job state: idle, an abort asked by the window thread, the worker
// finished.
enum JobState : int { kJobIdle = 0, kJobAborting = -1, kJobFinished = 1 };

// The words a view shares with its worker (each written by one side at a
// time).
struct JobWords {
  std::atomic<int> jobState{kJobIdle};
  // The stop word and the record counter of a whole-file copy
  // (Rp66File::CopyFileA).
  std::atomic<int> copyStopFlag{0};
  std::atomic<int> recordCounter{0};
  // What the Progress cell shows: percent, or thousands of records or
  // frames.
  std::atomic<int> progressValue{0};
};

class WorkerThread {
 public:
  WorkerThread() = default;
  // Joins a thread that was neither waited for nor left.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Runs `body` on a new thread of below-normal priority. What `body`
  // holds goes when it has run.
  void Start(std::function<void()> body);
  // Waits for the thread to end, at most `limit` on the clock in force,
  // which is polled (a test's fixed clock runs through the limit at once):
  // true when it ended (and was joined).
  bool WaitForEnd(std::chrono::milliseconds limit);
  // Waits for a thread that has finished its work (or is about to).
  void Join();
  // The thread is left to end on its own; `lateEnd` runs on it when it
  // ends, or at once here when it has ended already.
  void Abandon(std::function<void()> lateEnd);

 private:
  struct State;
  std::shared_ptr<State> state_;
  std::thread thread_;
};

}  // namespace plexmoor
