#include "platform/files/interrupt_cleanup.h"

#include <fcntl.h>
#include <signal.h>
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
enum class Cleanup : unsigned char { remove, rewrite, remove_empty_folder };

struct Slot {
  std::atomic<int> state;
  Cleanup cleanup;
  std::size_t text_length;
  char path[kPathRoom];
  char text[kTextRoom];
};

struct CleanupTable {
  Slot slots[kSlots];
};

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

void rewrite_file(const Slot& slot) {
  int descriptor = ::open(slot.path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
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
// Every rewrite comes before every removal: a file registered for both (the
// marker of a temporary file, which its writer would have say failed) is
// removed, whatever the order its slots were claimed in. Folders go after
// every file.
extern "C" void on_interrupt(int signal) {
  bool removes[kSlots] = {};
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = table().slots[index];
    int armed = kArmed;
    if (!slot.state.compare_exchange_strong(armed, kTaken)) continue;
    if (slot.cleanup == Cleanup::rewrite) {
      rewrite_file(slot);
    } else {
      removes[index] = true;
    }
  }
  for (int index = 0; index < kSlots; ++index) {
    if (removes[index] && table().slots[index].cleanup == Cleanup::remove) ::unlink(table().slots[index].path);
  }
  // Folders last, once the files in them are gone; one that holds more
  // stays.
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
  for (int index = 0; index < kSlots; ++index) {
    Slot& slot = table().slots[index];
    int free = kFree;
    if (!slot.state.compare_exchange_strong(free, kFilling)) continue;
    std::memcpy(slot.path, absolute.c_str(), absolute.size() + 1);
    slot.cleanup = cleanup;
    slot.text_length = text.size();
    if (!text.empty()) std::memcpy(slot.text, text.data(), text.size());
    slot.state.store(kArmed);
    return index;
  }
  return -1;
}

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

void unregister_cleanup(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  int armed = kArmed;
  table().slots[slot].state.compare_exchange_strong(armed, kFree);
}

}  // namespace platform
