#pragma once
// What an interrupted run leaves behind. A program that writes files calls
// install_interrupt_cleanup() once at its start; from then on SIGINT,
// SIGTERM and SIGHUP, and SIGPIPE (a write to a pipe nobody reads any
// more, such as standard output into `| head`), remove every temporary
// file registered here (every AtomicWriter's, without more ado), rewrite
// every registered file that must say the write failed (a read-while-write
// marker), and end the process with 128 + the signal. A file registered
// both ways is removed. A signal the program was started with ignored
// (nohup) stays ignored, and a program that catches a signal
// itself later (to close its window) keeps its own handling. SIGXFSZ is
// ignored: a write past the file-size limit fails (EFBIG) and the program's
// failure path cleans up, as for a full disk.
//
// The handler may do no more than unlink, open, write and _exit, so
// everything it needs is made when a file is registered: a fixed table of
// slots, each with its path (and its text) copied in, claimed and released
// through atomic states without locks. When every slot is taken a file is
// not registered and an interruption leaves it (the table is far larger
// than the number of files a program writes at once).
//
// The handler runs in whichever thread takes the signal while the other
// threads go on. So it first waits (a second at most) for every thread
// that is making and registering a file under an InterruptCleanupHold; a
// registration that comes once the cleanup has begun (or after the handler
// stopped waiting for a thread stuck in its hold) removes (or rewrites) its
// file at once, and its thread then waits for the process to end instead
// of making more; and a private folder (register_private_folder)
// goes with whatever is in it by then, files made after its slot was
// passed over included. A second signal while the cleanup runs waits for
// the first one's end.
//
// Each shared library of ours holds its own copy of this static library; the
// table is one for the whole process all the same (interrupt_cleanup.cpp).

#include <signal.h>

#include <string>
#include <string_view>

namespace platform {

// Puts the handlers in place.
void install_interrupt_cleanup();

// A slot, -1 when none: give it back once the file needs no cleaning.
int register_temporary_file(const std::string& path);
// `failed_text` is what the file must hold once the write is known to have
// failed.
int register_failure_text(const std::string& path, std::string_view failed_text);
// A folder the run made for its outputs: removed after the files, when it
// is empty then.
int register_made_folder(const std::string& path);
// A temporary folder private to this process: removed with everything in
// it, by this process only (a child forked after the registration leaves
// it to its parent).
int register_private_folder(const std::string& path);
// Releases a slot; nothing for -1.
void unregister_cleanup(int slot);

// Holds an interruption's cleanup off while this thread makes a file and
// registers it, so that the file is registered before the cleanup looks at
// the slots or never made: the interrupt signals wait in this thread
// meanwhile, and a handler in another thread waits until the hold ends.
// A hold that begins after the cleanup has is `late()`: its thread makes
// nothing. Once the cleanup has begun, a hold ending waits for the
// process's end. Holds nest; the outermost one counts.
class InterruptCleanupHold {
 public:
  InterruptCleanupHold();
  ~InterruptCleanupHold();
  InterruptCleanupHold(const InterruptCleanupHold&) = delete;
  InterruptCleanupHold& operator=(const InterruptCleanupHold&) = delete;

  bool late() const { return late_; }

 private:
  bool outermost_ = false;
  bool late_ = false;
  sigset_t previous_mask_{};
};

}  // namespace platform
