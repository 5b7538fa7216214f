#pragma once
// The destinations of a QVF output channel (out_channel.h): a disk file,
// announced to readers by its read-while-write marker ("<path>_smf") while
// it is written, or a named pipe a reading program connects to.
//
// A named pipe is a FIFO: the destination makes it (mode 0600) or takes
// one of ours that is there, and opens it for writing without blocking
// until a reader has opened it (ENXIO: none yet), asking again after each
// pause (qvf_SetPipeConnectPause) at most kPipeConnectAttempts times, then
// writes blocking. A reader that goes away makes writes fail (the signal
// such a write raises is taken in, never delivered). A FIFO the destination
// made is removed when it closes. Anything else at the name (a file, a FIFO
// of another user) is refused.
//
// Every blocking call leaves the process layer while it blocks
// (sek_ThrDisconnect / sek_ThrReconnect), so the other listings run on.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/file.h"
#include "wellio/record_io/rww_marker.h"

inline constexpr int32_t kQvfDiskFile = 1;
inline constexpr int32_t kQvfNamedPipe = 2;

// How often a named pipe asks for a reader before it gives up.
inline constexpr int32_t kPipeConnectAttempts = 60;

// The pause between a named pipe's attempts: one second unless a test
// shortens it. Gives the pause before.
std::chrono::milliseconds qvf_SetPipeConnectPause(std::chrono::milliseconds pause);

class QvfDestination {
 public:
  virtual ~QvfDestination() = default;
  QvfDestination(const QvfDestination&) = delete;
  QvfDestination& operator=(const QvfDestination&) = delete;

  // True when the destination is open for writing; a destination that
  // failed to open takes writes and closes all the same (both fail).
  virtual bool Open(std::string_view name) = 0;
  virtual bool Close() = 0;
  // True when all the bytes were written.
  bool Write(const void* bytes, size_t count);

  int32_t kind() const { return kind_; }
  const std::string& name() const { return name_; }
  // The open descriptor, -1 when there is none.
  int handle() const { return file_.descriptor(); }

 protected:
  explicit QvfDestination(int32_t kind) : kind_(kind) {}
  // Closes the descriptor; false when there was none or the close failed.
  bool CloseDescriptor();

  int32_t kind_;
  std::string name_;
  platform::File file_;
  bool write_failed_ = false;
};

class QvfDiskFile final : public QvfDestination {
 public:
  QvfDiskFile() : QvfDestination(kQvfDiskFile) {}
  ~QvfDiskFile() override;
  // Puts the marker in its writing state and makes the file (replacing
  // one that is there); a file that cannot be made takes the marker away.
  bool Open(std::string_view path) override;
  // Closes the file; the marker goes (done), or says the write failed when
  // a write or the close failed.
  bool Close() override;

 private:
  rww::SmfMarker* marker_ = nullptr;
};

class QvfNamedPipe final : public QvfDestination {
 public:
  QvfNamedPipe() : QvfDestination(kQvfNamedPipe) {}
  // Makes the FIFO and waits for a reader (see above).
  bool Open(std::string_view name) override;
  // Closes the pipe (the reader sees its end) and removes a FIFO it made.
  bool Close() override;

 private:
  bool made_ = false;  // the FIFO is ours to remove
};
