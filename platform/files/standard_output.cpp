#include "platform/files/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/files/file_status.h"
#include "platform/files/terminal_text.h"

namespace platform {
namespace {

// Descriptor 1 or 2 as the programs write to it: what they print made safe
// for a terminal (a name holding bytes of another encoding or control
// bytes shows them as \xHH), written whole, the first failure's errno
// kept; once a write failed every later one fails at once. std::iostream
// and stdio write through it from any thread.
class CheckedDescriptor {
 public:
  explicit CheckedDescriptor(int descriptor) : descriptor_(descriptor) {}

  // The first failure's errno, 0 while every write went through.
  int failure() const { return failure_.load(); }
  void fail(int error) {
    int none = 0;
    failure_.compare_exchange_strong(none, error);
  }

  // Writes the bytes; false once any write failed.
  bool write(const char* bytes, size_t size) { return write_whole(safe_.Take(std::string_view(bytes, size))); }
  // Writes what is held of a character cut between two writes.
  bool finish() { return write_whole(safe_.Rest()); }

 private:
  bool write_whole(const std::string& text) {
    const char* next = text.data();
    const char* const end = next + text.size();
    while (failure() == 0 && next < end) {
      const ssize_t written = ::write(descriptor_, next, static_cast<size_t>(end - next));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        fail(written < 0 ? errno : EIO);
        break;
      }
      next += written;
    }
    return failure() == 0;
  }

  const int descriptor_;
  TerminalBytes safe_;
  std::atomic<int> failure_{0};
};

// Made once and never destroyed: std::cout and std::cerr may be flushed at
// the very end of the process, after every static object is gone.
CheckedDescriptor& checked_descriptor(int descriptor) {
  static CheckedDescriptor* one = new CheckedDescriptor(STDOUT_FILENO);
  static CheckedDescriptor* two = new CheckedDescriptor(STDERR_FILENO);
  return descriptor == STDOUT_FILENO ? *one : *two;
}

// An std::ostream's buffer over a checked descriptor; `size` 0 writes
// each piece at once (standard error).
class CheckedBuffer : public std::streambuf {
 public:
  CheckedBuffer(CheckedDescriptor& descriptor, size_t size) : descriptor_(descriptor), buffer_(size, '\0') {
    reset();
  }

 protected:
  int_type overflow(int_type c) override {
    if (!write_out()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (pptr() != epptr()) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
      return c;
    }
    const char one = traits_type::to_char_type(c);
    return descriptor_.write(&one, 1) ? c : traits_type::eof();
  }
  std::streamsize xsputn(const char* bytes, std::streamsize size) override {
    if (buffer_.empty()) return descriptor_.write(bytes, static_cast<size_t>(size)) ? size : 0;
    return std::streambuf::xsputn(bytes, size);
  }
  int sync() override { return write_out() ? 0 : -1; }

 private:
  void reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
  bool write_out() {
    const bool written = descriptor_.write(pbase(), static_cast<size_t>(pptr() - pbase()));
    reset();
    return written;
  }

  CheckedDescriptor& descriptor_;
  std::string buffer_;
};

// stdio's stream over a checked descriptor: the reading libraries print
// their messages through stdio (a library's console unit), so a failure of
// theirs counts as one of std::cout's. Line-buffered as stdio's own stdout
// was on a terminal, so their lines keep their order with the program's
// flushed results.
std::FILE* checked_stdio_stream(CheckedDescriptor& descriptor) {
  cookie_io_functions_t functions{};
  functions.write = [](void* cookie, const char* bytes, size_t size) -> ssize_t {
    // A failure makes stdio mark the stream failed and stop.
    return static_cast<CheckedDescriptor*>(cookie)->write(bytes, size) ? static_cast<ssize_t>(size) : -1;
  };
  std::FILE* stream = fopencookie(&descriptor, "w", functions);
  if (stream != nullptr) std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
  return stream;
}

}  // namespace

void keep_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1) continue;
    if (descriptor == STDOUT_FILENO) checked_descriptor(STDOUT_FILENO).fail(EBADF);
    // open() gives the lowest free number: the one closed.
    static_cast<void>(::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY));
  }
  // As much as stdio held for a file or a pipe: progress lines reach a
  // reader as soon as they did before.
  static CheckedBuffer* const output = new CheckedBuffer(checked_descriptor(STDOUT_FILENO), 4096);
  static CheckedBuffer* const errors = new CheckedBuffer(checked_descriptor(STDERR_FILENO), 0);
  std::cout.rdbuf(output);
  std::cerr.rdbuf(errors);
  // A terminal shows each result as it comes.
  if (::isatty(STDOUT_FILENO) == 1) std::cout.setf(std::ios::unitbuf);
  // glibc's stdout and stderr are variables a program may set; nothing was
  // written through the old streams yet, which stay open unused.
  if (std::FILE* checked = checked_stdio_stream(checked_descriptor(STDOUT_FILENO))) stdout = checked;
  if (std::FILE* checked = checked_stdio_stream(checked_descriptor(STDERR_FILENO))) {
    std::setvbuf(checked, nullptr, _IONBF, 0);
    stderr = checked;
  }
}

int end_standard_output(std::string_view program, int status, int failure_status) {
  CheckedDescriptor& output = checked_descriptor(STDOUT_FILENO);
  std::fflush(stdout);
  std::cout.flush();
  output.finish();
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR) output.fail(errno);
  const int failure = output.failure();
  if (failure != 0) {
    std::cerr << program << ": standard output could not be written: " << error_text(failure) << '\n';
  }
  std::fflush(stderr);
  checked_descriptor(STDERR_FILENO).finish();
  return failure == 0 ? status : failure_status;
}

}  // namespace platform
