/*
 * Opens, writes and closes the two kinds of destination, disk files and FIFOs. Both share Write
 * and CloseDescriptor, which step out of the process layer around the blocking call. A failed
 * write is remembered for the life of the object, and a disk file's Close turns that into the
 * final state of its marker. A pipe instead remembers whether it made the FIFO, which decides
 * whether Close removes it.
 */
#include "dlispeek/op_qvf/destinations.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

#include "dlispeek/op_qvf/op_qvf_texts.h"
#include "platform/osshim/processes.h"
#include "platform/utilbase/standard_output.h"

namespace {

namespace texts = op_qvf_texts;

// One value for all pipes, atomic so that it can be exchanged while another thread is waiting for
// a reader.
std::atomic<int64_t> pipe_connect_pause_ms{1000};

// The calling process leaves the process layer while the object lives.
class Disconnected {
 public:
  Disconnected() : token_(platform::sek_ThrDisconnect()) {}
  ~Disconnected() { platform::sek_ThrReconnect(token_); }
  Disconnected(const Disconnected&) = delete;
  Disconnected& operator=(const Disconnected&) = delete;

 private:
  int32_t token_;
};

// Writes with SIGPIPE held back for this thread: a pipe without a reader
// gives EPIPE, and the signal the write raised is taken in here instead of
// ending the program.
bool write_without_sigpipe(platform::File& file, const void* bytes, size_t count) {
  sigset_t pipe_signal;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &previous);
  sigset_t pending;
  sigpending(&pending);
  // A SIGPIPE that was pending before the write is not this write's, so it is left for whoever it
  // belongs to.
  const bool already_pending = sigismember(&pending, SIGPIPE) == 1;
  const platform::FileStatus status = file.write(bytes, count);
  if (status.code == EPIPE && !already_pending) {
    // A zero timeout takes the signal if it is there and does not wait for one; an interrupted
    // call is repeated.
    const timespec no_wait{};
    while (sigtimedwait(&pipe_signal, nullptr, &no_wait) < 0 && errno == EINTR) {
    }
  }
  // The old mask comes back only after the signal has been taken, as unblocking earlier would
  // deliver it.
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return status.ok();
}

}  // namespace

std::chrono::milliseconds qvf_SetPipeConnectPause(std::chrono::milliseconds pause) {
  return std::chrono::milliseconds(pipe_connect_pause_ms.exchange(pause.count()));
}

bool QvfDestination::Write(const void* bytes, size_t count) {
  bool written = false;
  if (file_.is_open()) {
    Disconnected blocking;
    written = write_without_sigpipe(file_, bytes, count);
  }
  // Writing to a destination that is not open counts as a failure too. The flag is not cleared by
  // later writes that succeed.
  if (!written) write_failed_ = true;
  return written;
}

bool QvfDestination::CloseDescriptor() {
  if (!file_.is_open()) return false;
  Disconnected blocking;
  return file_.close().ok();
}

// ---- Disk files ----

QvfDiskFile::~QvfDiskFile() { rww::smf_FreeMarker(marker_); }

bool QvfDiskFile::Open(std::string_view path) {
  name_ = path;
  marker_ = rww::smf_NewMarker(name_.c_str(), rww::kWriter);
  // The marker says writing before the file is made, so the file does not appear ahead of its
  // announcement.
  rww::smf_SetWriterState(marker_, rww::kWriting);
  platform::FileStatus status;
  {
    Disconnected blocking;
    status = file_.open(name_, platform::OpenMode::write);
  }
  if (!status.ok()) {
    // No writer will come: readers must not wait for one.
    rww::smf_SetWriterState(marker_, rww::kDone);
    rww::smf_FreeMarker(marker_);
    marker_ = nullptr;
    platform::print_to_standard_output(texts::kDiskOpenFailed, name_.c_str());
    return false;
  }
  platform::print_to_standard_output(texts::kDiskOpened, name_.c_str());
  return true;
}

bool QvfDiskFile::Close() {
  const bool closed = CloseDescriptor();
  if (marker_ != nullptr) {
    // One failed write among many is enough for the failed state, even when the close went well.
    // The state must be set before the marker is freed.
    rww::smf_SetWriterState(marker_, closed && !write_failed_ ? rww::kDone : rww::kFailed);
    rww::smf_FreeMarker(marker_);
    marker_ = nullptr;
  }
  return closed;
}

// ---- Named pipes ----

bool QvfNamedPipe::Open(std::string_view name) {
  name_ = name;
  struct stat there {};
  // lstat looks at the name itself, so a symbolic link to a FIFO is refused as well.
  if (lstat(name_.c_str(), &there) == 0) {
    // Only a FIFO of ours is taken; anything else stays as it is.
    if (!S_ISFIFO(there.st_mode) || there.st_uid != geteuid()) {
      platform::print_to_standard_output(texts::kPipeNotCreated, name_.c_str());
      return false;
    }
  } else if (name_.empty() || mkfifo(name_.c_str(), S_IRUSR | S_IWUSR) != 0) {
    platform::print_to_standard_output(texts::kPipeNotCreated, name_.c_str());
    return false;
  } else {
    // Set only when mkfifo succeeded here; a FIFO that was already there survives Close.
    made_ = true;
  }
  platform::print_to_standard_output(texts::kPipeCreated, name_.c_str());

  int descriptor = -1;
  for (int32_t attempt = 0; attempt < kPipeConnectAttempts; ++attempt) {
    descriptor = open(name_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    // ENXIO means no reader yet and is worth another try; any other error ends the loop at once.
    if (descriptor >= 0 || errno != ENXIO) break;
    platform::sek_Dismiss();
    // With 60 attempts and the usual 1000 ms, the wait comes to about a minute.
    platform::sek_ProcessWait(0, static_cast<int32_t>(pipe_connect_pause_ms.load()));
  }
  // The name could have changed hands since lstat, so the kind is checked again on what was really
  // opened.
  struct stat opened {};
  if (descriptor >= 0 && (fstat(descriptor, &opened) != 0 || !S_ISFIFO(opened.st_mode))) {
    close(descriptor);
    descriptor = -1;
  }
  if (descriptor < 0) {
    platform::write_to_standard_output(texts::kNoClient);
    // The made_ flag stays set, so a later Close still removes the FIFO, though it returns false
    // for want of a descriptor.
    return false;
  }
  file_ = platform::File::adopt(descriptor, name_);
  // Non-blocking mode was for the open alone; left on, a full pipe would refuse bytes instead of
  // waiting for the reader.
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    platform::write_to_standard_output(texts::kPipeNotWaiting);
  }
  return true;
}

bool QvfNamedPipe::Close() {
  bool closed = CloseDescriptor();
  if (made_) {
    // unlink stands first in the expression so that the FIFO is removed even when the close
    // failed.
    closed = unlink(name_.c_str()) == 0 && closed;
    made_ = false;
  }
  return closed;
}
