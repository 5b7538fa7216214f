#pragma once
// The process layer's shared state, for the files of this folder only.
// Everything here is guarded by the run token's mutex.

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/osshim/processes.h"
#include "platform/threads/run_token.h"

namespace platform::osshim {

using Lock = RunToken::Lock;
using std::chrono::milliseconds;

enum class Waiting { nothing, time, lock, event };

struct Process {
  int32_t id = 0;
  std::string name;
  sek_Procedure procedure = nullptr;
  void* argument = nullptr;
  RunToken::Seat seat;
  std::optional<pthread_t> thread;  // none for the layer's first process
  bool disconnected = false;

  Waiting waiting = Waiting::nothing;
  int32_t waited_for = 0;                // the lock or event handle
  std::optional<milliseconds> deadline;  // on the clock's monotonic time
  int64_t wait_number = 0;               // waits begun earlier have lower numbers
  int32_t wake_result = 0;
};

struct LockState {
  int32_t owner = 0;
  std::deque<Process*> waiters;
};

struct EventState {
  bool set = false;
  std::vector<Process*> waiters;
};

struct Layer {
  RunToken token;
  bool running = false;
  bool stopping = false;
  std::vector<std::unique_ptr<Process>> live;
  std::vector<std::unique_ptr<Process>> ended;  // threads still to be joined
  int32_t disconnected = 0;
  int64_t waits_begun = 0;
  std::condition_variable timer_wakeup;
  std::condition_variable all_ended;
  std::thread timer_thread;
  // Locks and events outlive layers: a program makes its locks once.
  int32_t last_handle = 0;
  std::map<int32_t, std::shared_ptr<LockState>> locks;
  std::map<int32_t, std::shared_ptr<EventState>> events;
};

Layer& layer();

// The calling thread's process when it runs in the layer (holds the token),
// else null.
Process* running_process(const Lock& lock);

// The calling thread's process id: its process's, or one of its own for a
// thread outside the layer.
int32_t caller_id();

// The running process waits until woken (or its deadline passes, which
// wakes it with 0); returns the wake result.
int32_t wait_here(Process& process, Lock& lock, Waiting what, int32_t handle,
                  std::optional<milliseconds> deadline);

// Lets the running process wait `duration` as a process; false (at once)
// when the caller is no running process.
bool wait_as_process(milliseconds duration);

// Ends a process's wait with `result` and lines it up to run.
void wake(Process& process, int32_t result, Lock& lock);

// Hands a freed lock to the process that has waited longest, or leaves it
// free.
void hand_on_lock(LockState& state, Lock& lock);

// A new lock or event in `table`: its handle (never 0, never reused).
template <class State>
int32_t add_state(std::map<int32_t, std::shared_ptr<State>>& table) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  const int32_t handle = ++l.last_handle;
  table.emplace(handle, std::make_shared<State>());
  return handle;
}

// Forgets a lock or event; the processes still waiting for it end their
// wait with `result`.
template <class State>
void remove_state(std::map<int32_t, std::shared_ptr<State>>& table, int32_t handle,
                  int32_t result) {
  Lock lock(layer().token.mutex());
  const auto found = table.find(handle);
  if (found == table.end()) return;
  const std::shared_ptr<State> state = found->second;
  table.erase(found);
  for (Process* waiter : state->waiters) wake(*waiter, result, lock);
}

}  // namespace platform::osshim
