#include "platform/osshim/processes.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <tuple>

#include "platform/clock/clock.h"
#include "platform/osshim/layer.h"

namespace platform {

int32_t sek_DefaultStackSize = 8 * 1024 * 1024;

namespace osshim {
namespace {

// The longest the timer thread sleeps before it looks again, so a deadline
// set while it sleeps is met at most this late.
constexpr milliseconds kTimerSlice{10};
// Process stacks are at least this big (the sanitizers' frames are large)
// and a whole number of these.
constexpr size_t kStackUnit = 256 * 1024;

std::atomic<int32_t> last_id{0};
thread_local Process* this_thread_process = nullptr;
thread_local int32_t own_id = 0;

int32_t new_id() { return ++last_id; }

milliseconds clock_now() { return current_clock().monotonic(); }

// Lines up every waiting process whose deadline has passed, earliest first.
void wake_expired(Lock& lock) {
  Layer& l = layer();
  const milliseconds now = clock_now();
  std::vector<Process*> due;
  for (const auto& p : l.live) {
    if (p->deadline && *p->deadline <= now) due.push_back(p.get());
  }
  std::sort(due.begin(), due.end(), [](const Process* a, const Process* b) {
    return std::tie(*a->deadline, a->wait_number) < std::tie(*b->deadline, b->wait_number);
  });
  for (Process* p : due) wake(*p, 0, lock);
}

void give_up_token(Process& process, Lock& lock) {
  Layer& l = layer();
  wake_expired(lock);
  l.token.pass_on(process.seat, lock);
  l.timer_wakeup.notify_one();
}

std::optional<milliseconds> earliest_deadline(const Layer& l) {
  std::optional<milliseconds> earliest;
  for (const auto& p : l.live) {
    if (p->deadline && (!earliest || *p->deadline < *earliest)) earliest = p->deadline;
  }
  return earliest;
}

bool is_live_process(const Layer& l, int32_t id) {
  return std::any_of(l.live.begin(), l.live.end(), [id](const auto& p) { return p->id == id; });
}

// Called when no process runs, none is ready, none waits for a time and
// none is disconnected: a wait without limit for a lock that a process of
// the layer holds can then never end. The longest such wait, or null.
Process* hopeless_wait(Layer& l) {
  if (l.disconnected > 0) return nullptr;
  Process* longest = nullptr;
  for (const auto& p : l.live) {
    if (p->waiting != Waiting::lock || p->deadline) continue;
    const auto state = l.locks.find(p->waited_for);
    if (state == l.locks.end() || !is_live_process(l, state->second->owner)) continue;
    if (longest == nullptr || p->wait_number < longest->wait_number) longest = p.get();
  }
  return longest;
}

void join_ended(Lock& lock) {
  Layer& l = layer();
  while (!l.ended.empty()) {
    std::unique_ptr<Process> process = std::move(l.ended.back());
    l.ended.pop_back();
    lock.unlock();
    if (process->thread) pthread_join(*process->thread, nullptr);
    process.reset();
    lock.lock();
  }
}

// Moves time on while every process waits: wakes processes whose deadline
// has passed, sleeps the clock towards the next deadline, ends hopeless
// waits, and joins the threads of ended processes.
void timer_loop() {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  for (;;) {
    join_ended(lock);
    if (l.stopping) return;
    if (!l.token.is_free(lock)) {
      l.timer_wakeup.wait(lock);
      continue;
    }
    wake_expired(lock);
    if (!l.token.is_free(lock)) continue;
    if (const auto next = earliest_deadline(l)) {
      const milliseconds pause = std::min(*next - clock_now(), kTimerSlice);
      lock.unlock();
      current_clock().sleep(pause);
      lock.lock();
      continue;
    }
    if (Process* hopeless = hopeless_wait(l)) {
      wake(*hopeless, 0, lock);
      continue;
    }
    l.timer_wakeup.wait(lock);
  }
}

// Releases what the process holds and hands the token on; the process's
// record goes with its thread's join.
void end_process(Process& process, Lock& lock) {
  Layer& l = layer();
  for (auto& [handle, state] : l.locks) {
    if (state->owner == process.id) hand_on_lock(*state, lock);
  }
  give_up_token(process, lock);
  const auto it = std::find_if(l.live.begin(), l.live.end(),
                               [&process](const auto& p) { return p.get() == &process; });
  l.ended.push_back(std::move(*it));
  l.live.erase(it);
  if (l.live.empty()) l.all_ended.notify_all();
  l.timer_wakeup.notify_one();
}

// A procedure must not let an exception out: it ends the program, as it
// would on any thread.
int32_t run_procedure(const Process& process) noexcept {
  return process.procedure(process.argument);
}

void* process_thread(void* raw) {
  auto* process = static_cast<Process*>(raw);
  this_thread_process = process;
  Layer& l = layer();
  Lock lock(l.token.mutex());
  l.token.await_turn(process->seat, lock);
  lock.unlock();
  run_procedure(*process);
  lock.lock();
  end_process(*process, lock);
  this_thread_process = nullptr;
  return nullptr;
}

Process* find_live(Layer& l, int32_t id) {
  for (const auto& p : l.live) {
    if (p->id == id) return p.get();
  }
  return nullptr;
}

}  // namespace

// Never destroyed: a program may end while its lister thread still hosts a
// layer, and the layer's threads must not see its state go.
Layer& layer() {
  static Layer* instance = new Layer;
  return *instance;
}

Process* running_process(const Lock& lock) {
  Process* p = this_thread_process;
  return p != nullptr && layer().token.holds(p->seat, lock) ? p : nullptr;
}

int32_t caller_id() {
  if (this_thread_process != nullptr) return this_thread_process->id;
  if (own_id == 0) own_id = new_id();
  return own_id;
}

int32_t wait_here(Process& process, Lock& lock, Waiting what, int32_t handle,
                  std::optional<milliseconds> deadline) {
  Layer& l = layer();
  process.waiting = what;
  process.waited_for = handle;
  process.deadline = deadline;
  process.wait_number = ++l.waits_begun;
  process.wake_result = 0;
  give_up_token(process, lock);
  l.token.await_turn(process.seat, lock);
  return process.wake_result;
}

bool wait_as_process(milliseconds duration) {
  Lock lock(layer().token.mutex());
  Process* p = running_process(lock);
  if (p == nullptr) return false;
  wait_here(*p, lock, Waiting::time, 0, clock_now() + std::max(duration, milliseconds(0)));
  return true;
}

void wake(Process& process, int32_t result, Lock& lock) {
  Layer& l = layer();
  if (process.waiting == Waiting::nothing) return;
  if (process.waiting == Waiting::lock) {
    const auto state = l.locks.find(process.waited_for);
    if (state != l.locks.end()) std::erase(state->second->waiters, &process);
  } else if (process.waiting == Waiting::event) {
    const auto state = l.events.find(process.waited_for);
    if (state != l.events.end()) std::erase(state->second->waiters, &process);
  }
  process.waiting = Waiting::nothing;
  process.deadline.reset();
  process.wake_result = result;
  l.token.line_up(process.seat, lock);
}

}  // namespace osshim

using namespace osshim;

int32_t sek_InitProcesses(sek_Procedure procedure, void* argument) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  if (l.running || procedure == nullptr) return -1;
  l.running = true;
  l.stopping = false;
  try {
    l.timer_thread = std::thread(timer_loop);
  } catch (const std::system_error&) {
    l.running = false;
    return -1;
  }
  auto first = std::make_unique<Process>();
  first->id = new_id();
  first->name = "main";
  first->procedure = procedure;
  first->argument = argument;
  Process* process = first.get();
  l.live.push_back(std::move(first));
  this_thread_process = process;
  l.token.line_up(process->seat, lock);  // the token is free: it runs at once
  lock.unlock();
  const int32_t result = run_procedure(*process);
  lock.lock();
  end_process(*process, lock);
  this_thread_process = nullptr;
  l.all_ended.wait(lock, [&l] { return l.live.empty(); });
  l.stopping = true;
  l.timer_wakeup.notify_one();
  std::thread timer = std::move(l.timer_thread);
  lock.unlock();
  timer.join();
  lock.lock();
  l.running = false;
  return result;
}

int32_t sek_CreateProcessWithStack(sek_Procedure procedure, const char* name, void* argument,
                                   int32_t priority, int32_t stack_size) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  if (!l.running || l.stopping || procedure == nullptr) return 0;
  auto process = std::make_unique<Process>();
  process->id = new_id();
  process->name = name != nullptr ? name : "";
  process->procedure = procedure;
  process->argument = argument;
  process->seat.priority = priority;

  const size_t wanted = stack_size > 0 ? static_cast<size_t>(stack_size) : 0;
  const size_t units = std::max<size_t>(1, (wanted + kStackUnit - 1) / kStackUnit);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return 0;
  pthread_attr_setstacksize(&attributes, units * kStackUnit);
  pthread_t thread;
  const int created = pthread_create(&thread, &attributes, process_thread, process.get());
  pthread_attr_destroy(&attributes);
  if (created != 0) return 0;
  // The new thread waits for the mutex, then for its turn.
  process->thread = thread;
  Process* p = process.get();
  l.live.push_back(std::move(process));
  l.token.line_up(p->seat, lock);
  return p->id;
}

void sek_SetPriority(int32_t process, int32_t priority) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  Process* p = process == 0 ? this_thread_process : find_live(l, process);
  if (p != nullptr) p->seat.priority = priority;
}

void sek_Dismiss() {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  Process* p = running_process(lock);
  if (p == nullptr) return;
  wake_expired(lock);
  l.token.step_back(p->seat, lock);
}

void sek_ProcessWait(int32_t seconds, int32_t milliseconds) {
  const std::chrono::milliseconds duration(
      std::max<int64_t>(0, int64_t{seconds} * 1000 + milliseconds));
  if (!wait_as_process(duration)) current_clock().sleep(duration);
}

int32_t sek_GetProcId() { return caller_id(); }

const char* sek_ProcessName() {
  return this_thread_process != nullptr ? this_thread_process->name.c_str() : "";
}

int32_t sek_ThrDisconnect() {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  Process* p = running_process(lock);
  if (p == nullptr) return 0;
  p->disconnected = true;
  ++l.disconnected;
  give_up_token(*p, lock);
  return p->id;
}

void sek_ThrReconnect(int32_t token) {
  Layer& l = layer();
  Lock lock(l.token.mutex());
  Process* p = this_thread_process;
  if (p == nullptr || token == 0 || token != p->id || !p->disconnected) return;
  p->disconnected = false;
  --l.disconnected;
  l.token.line_up(p->seat, lock);
  l.token.await_turn(p->seat, lock);
}

}  // namespace platform
