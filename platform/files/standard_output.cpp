#include "platform/files/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/files/file_status.h"

namespace platform {
namespace {

// std::cout's buffer: whole writes to descriptor 1, the first failure's
// errno kept; once a write failed every later one fails at once.
class DescriptorOneBuffer : public std::streambuf {
 public:
  DescriptorOneBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }

  // The first failure's errno, 0 while every write went through.
  int failure() const { return failure_; }
  void fail(int error) {
    if (failure_ == 0) failure_ = error;
  }

 protected:
  int_type overflow(int_type c) override {
    if (!write_out()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return write_out() ? 0 : -1; }

 private:
  bool write_out() {
    const char* next = pbase();
    while (failure_ == 0 && next < pptr()) {
      const ssize_t written = ::write(STDOUT_FILENO, next, static_cast<size_t>(pptr() - next));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        fail(written < 0 ? errno : EIO);
        break;
      }
      next += written;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return failure_ == 0;
  }

  // As much as stdio held for a file or a pipe: progress lines reach a
  // reader as soon as they did before.
  char buffer_[4096];
  int failure_ = 0;
};

// Made once and never destroyed: std::cout may be flushed at the very end
// of the process, after every static object is gone.
DescriptorOneBuffer& descriptor_one_buffer() {
  static DescriptorOneBuffer* buffer = new DescriptorOneBuffer;
  return *buffer;
}

}  // namespace

void keep_standard_descriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (::fcntl(descriptor, F_GETFD) != -1) continue;
    if (descriptor == STDOUT_FILENO) descriptor_one_buffer().fail(EBADF);
    // open() gives the lowest free number: the one closed.
    static_cast<void>(::open("/dev/null", descriptor == 0 ? O_RDONLY : O_WRONLY));
  }
  std::cout.rdbuf(&descriptor_one_buffer());
  // A terminal shows each result as it comes.
  if (::isatty(STDOUT_FILENO) == 1) std::cout.setf(std::ios::unitbuf);
}

int end_standard_output(std::string_view program, int status, int failure_status) {
  DescriptorOneBuffer& buffer = descriptor_one_buffer();
  std::cout.flush();
  if (::close(STDOUT_FILENO) != 0 && errno != EINTR) buffer.fail(errno);
  if (buffer.failure() == 0) return status;
  std::cerr << program << ": standard output could not be written: " << error_text(buffer.failure()) << '\n';
  return failure_status;
}

}  // namespace platform
