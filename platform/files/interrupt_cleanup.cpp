#include "platform/files/interrupt_cleanup.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

#include "platform/files/paths.h"

namespace platform {
namespace {

constexpr int kSlots = 64;
constexpr std::size_t kPathRoom = 4096;  // PATH_MAX, with its terminating zero
constexpr std::size_t kTextRoom = 512;

// A slot's life: free -> filling (its registrar copies the path in) ->
// armed -> free again when released, or taken by the handler, after which
// nothing else touches it.
enum SlotState : int { kFree = 0, kFilling, kArmed, kTaken };

// What the handler does with a slot's path.
enum class Cleanup : unsigned char { remove, rewrite, remove_empty_folder, remove_private_folder };

struct Slot {
  std::atomic<int> state;
  Cleanup cleanup;
  pid_t owner;  // the process that registered the slot
  std::size_t text_length;
  char path[kPathRoom];
  char text[kTextRoom];
};

struct CleanupTable {
  Slot slots[kSlots];
  // The signal whose cleanup has begun, 0 before.
  std::atomic<int> interrupted;
  // Threads inside an InterruptCleanupHold.
  std::atomic<int> holds;
};

// How long the handler waits for the holds of other threads to end, in
// steps of a millisecond: a thread stuck in a file system does not keep the
// process from ending.
constexpr int kHoldWaitSteps = 1000;
// How often a private folder is emptied when another thread made a file in
// it meanwhile, and how deep its subfolders go.
constexpr int kPrivateFolderRounds = 20;
constexpr int kPrivateFolderDepth = 8;

static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

// The one table of the process. Our shared libraries each link a copy of
// this library, so the table is reached through this function alone, which
// is exported (default visibility) and called through the dynamic linker:
// every copy's calls go to the first definition the process has (the
// program's own, which the linker exports because a shared library defines
// the same name).
__attribute__((visibility("default"))) void* interrupt_cleanup_table() {
  static CleanupTable table;
  return &table;
}

namespace {

CleanupTable& table() { return *static_cast<CleanupTable*>(interrupt_cleanup_table()); }

// `created`: made when it is not there.
void rewrite_file(const Slot& slot, bool created) {
  int descriptor =
      ::open(slot.path, O_WRONLY | O_TRUNC | O_CLOEXEC | (created ? O_CREAT : 0), 0666);
  if (descriptor < 0) return;
  std::size_t done = 0;
  while (done < slot.text_length) {
    ssize_t wrote = ::write(descriptor, slot.text + done, slot.text_length - done);
    if (wrote <= 0) break;
    done += static_cast<std::size_t>(wrote);
  }
  ::close(descriptor);
}

// Only async-signal-safe calls from here on.

// Removes everything in the open folder `folder`, subfolders `depth` deep.
void empty_folder(int folder, int depth) {
  alignas(dirent64) char entries[4096];
  for (;;) {
    const ssize_t length = ::getdents64(folder, entries, sizeof entries);
    if (length <= 0) return;
    for (ssize_t at = 0; at < length;) {
      const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
      at += entry->d_reclen;
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
      if (::unlinkat(folder, name, 0) == 0 || errno != EISDIR || depth == 0) continue;
      const int inner = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (inner < 0) continue;
      empty_folder(inner, depth - 1);
      ::close(inner);
      ::unlinkat(folder, name, AT_REMOVEDIR);
    }
  }
}

// Removes a private folder with everything in it, again while another
// thread has made a file in it meanwhile.
void remove_private_folder(const char* path) {
  for (int round = 0; round < kPrivateFolderRounds; ++round) {
    const int folder = ::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) return;
    empty_folder(folder, kPrivateFolderDepth);
    ::close(folder);
    if (::rmdir(path) == 0 || errno != ENOTEMPTY) return;
  }
}

// What a registration that came after the cleanup had begun does at once
// for its path. A rewrite makes no file: one registered for removal as
// well may be gone already.
void clean_late(const Slot& slot) {
  switch (slot.cleanup) {
    case Cleanup::remove:
      ::unlink(slot.path);
      break;
    case Cleanup::rewrite:
      rewrite_file(slot, false);
      break;
    case Cleanup::remove_empty_folder:
      ::rmdir(slot.path);
      break;
    case Cleanup::remove_private_folder:
      remove_private_folder(slot.path);
      break;
  }
}

// A thread whose work is over since the process is ending (in the handler
// of a second signal, or after a hold, with the interrupt signals blocked):
// it waits here for the cleanup's _exit.
[[noreturn]] void wait_for_the_end() {
  for (;;) ::pause();
}

void wait_for_holds() {
  const timespec step{0, 1'000'000};
  for (int waited = 0; waited < kHoldWaitSteps && table().holds.load() > 0; ++waited)
    ::nanosleep(&step, nullptr);
}

// Every rewrite comes before every removal: a file registered for both (the
// marker of a temporary file, which its writer would have say failed) is
// removed, whatever the order its slots were claimed in. Folders go after
// every file; a private folder is another process's when it was registered
// before a fork.
extern "C" void on_interrupt(int signal) {
  int none = 0;
  if (!table().interrupted.compare_exchange_strong(none, signal)) wait_for_the_end();
  wait_for_holds();
  bool removes[kSlots] = {};
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = table().slots[index];
    int armed = kArmed;
    if (!slot.state.compare_exchange_strong(armed, kTaken)) continue;
    if (slot.cleanup == Cleanup::rewrite) {
      rewrite_file(slot, true);
    } else {
      removes[index] = true;
    }
  }
  for (int index = 0; index < kSlots; ++index) {
    if (removes[index] && table().slots[index].cleanup == Cleanup::remove) ::unlink(table().slots[index].path);
  }
  // Folders last, once the files in them are gone; one that holds more
  // stays.
  const pid_t process = ::getpid();
  for (int index = 0; index < kSlots; ++index) {
    const Slot& slot = table().slots[index];
    if (removes[index] && slot.cleanup == Cleanup::remove_private_folder && slot.owner == process) {
      remove_private_folder(slot.path);
    }
  }
  for (int index = 0; index < kSlots; ++index) {
    if (removes[index] && table().slots[index].cleanup == Cleanup::remove_empty_folder) {
      ::rmdir(table().slots[index].path);
    }
  }
  ::_exit(128 + signal);
}

// SIGPIPE: standard output is a pipe whose reader has gone (`| head`); the
// run ends there, as the default action would end it, but leaves nothing.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

int claim(const std::string& path, Cleanup cleanup, std::string_view text) {
  std::string absolute;
  if (!absolute_path(path, absolute).ok()) return -1;
  if (absolute.size() >= kPathRoom || text.size() > kTextRoom) return -1;
  const InterruptCleanupHold hold;
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = table().slots[index];
    int free = kFree;
    if (!slot.state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slot.path, absolute.c_str(), absolute.size() + 1);
    slot.cleanup = cleanup;
    slot.owner = ::getpid();
    slot.text_length = text.size();
    if (!text.empty()) std::memcpy(slot.text, text.data(), text.size());
    slot.state.store(kArmed);
    // The cleanup began before this hold, or stopped waiting for it (a
    // thread stuck longer than the wait) and may have passed the slot:
    // whichever of the two takes the armed slot cleans its path. The slot
    // is armed before the state is read, and the handler sets the state
    // before it reads the slots, so one of them sees the other.
    if (table().interrupted.load() != 0) {
      int armed = kArmed;
      if (slot.state.compare_exchange_strong(armed, kTaken)) {
        clean_late(slot);
        slot.state.store(kFree);
      }
      return -1;
    }
    return index;
  }
  return -1;
}

// Whether this thread is inside a hold (the outermost one counts).
thread_local bool holding = false;

}  // namespace

void install_interrupt_cleanup() {
  // Bound now, so the handler's first call does not go through the dynamic
  // linker's lookup.
  (void)table();
  struct sigaction action {};
  action.sa_handler = on_interrupt;
  sigemptyset(&action.sa_mask);
  for (int signal : kInterrupts) sigaddset(&action.sa_mask, signal);
  for (int signal : kInterrupts) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
  // A write past the file-size limit (ulimit -f) fails with EFBIG rather
  // than ending the process, so the program's own failure path says why and
  // removes what it was writing.
  ::signal(SIGXFSZ, SIG_IGN);
}

int register_temporary_file(const std::string& path) { return claim(path, Cleanup::remove, {}); }

int register_failure_text(const std::string& path, std::string_view failed_text) {
  return claim(path, Cleanup::rewrite, failed_text);
}

int register_made_folder(const std::string& path) { return claim(path, Cleanup::remove_empty_folder, {}); }

int register_private_folder(const std::string& path) {
  return claim(path, Cleanup::remove_private_folder, {});
}

void unregister_cleanup(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  int armed = kArmed;
  table().slots[slot].state.compare_exchange_strong(armed, kFree);
}

// Signals blocked first: the handler cannot then run in this thread and
// wait for a hold it interrupted. The count goes up before the cleanup's
// state is read, and the handler sets that state before it reads the
// count, so one of the two always sees the other.
InterruptCleanupHold::InterruptCleanupHold() {
  if (holding) return;
  sigset_t interrupts;
  sigemptyset(&interrupts);
  for (int signal : kInterrupts) sigaddset(&interrupts, signal);
  ::pthread_sigmask(SIG_BLOCK, &interrupts, &previous_mask_);
  outermost_ = true;
  holding = true;
  table().holds.fetch_add(1);
  late_ = table().interrupted.load() != 0;
}

InterruptCleanupHold::~InterruptCleanupHold() {
  if (!outermost_) return;
  table().holds.fetch_sub(1);
  if (table().interrupted.load() != 0) wait_for_the_end();
  holding = false;
  ::pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
}

}  // namespace platform
