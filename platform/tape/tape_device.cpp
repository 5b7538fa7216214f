/*
 * Turns tape codes and errno values into the failure results of the tape interface. A system error
 * is first mapped to a tape code, then its action and the system's message become the detail for
 * tape_failure, which puts the code's name in front. Nothing is kept between calls, so they need
 * no order.
 */
#include "platform/tape/tape_device.h"

#include <cerrno>
#include <system_error>

namespace platform {

std::string_view tape_code_name(TapeCode code) {
  switch (code) {
    case TapeCode::ok:
      return "ok";
    case TapeCode::early_warning:
      return "early warning of end of medium";
    case TapeCode::file_mark:
      return "file mark";
    case TapeCode::end_of_data:
      return "end of data";
    case TapeCode::end_of_medium:
      return "end of medium";
    case TapeCode::beginning_of_medium:
      return "beginning of medium";
    case TapeCode::media_changed:
      return "media changed";
    case TapeCode::bus_reset:
      return "bus reset";
    case TapeCode::no_medium:
      return "no medium";
    case TapeCode::not_ready:
      return "not ready";
    case TapeCode::busy:
      return "device in use";
    case TapeCode::write_protected:
      return "write protected";
    case TapeCode::read_only:
      return "opened for reading only";
    case TapeCode::block_too_large:
      return "block too large";
    case TapeCode::invalid_argument:
      return "invalid argument";
    case TapeCode::not_open:
      return "not open";
    case TapeCode::no_device:
      return "no such device";
    case TapeCode::not_a_tape:
      return "not a tape";
    case TapeCode::damaged_image:
      return "damaged tape image";
    case TapeCode::device_error:
      return "device error";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. Without a default
  // label the compiler can warn when a new code has no name here.
  return "unknown tape code";
}

TapeResult tape_failure(TapeCode code, std::string_view detail, std::size_t count) {
  std::string text(tape_code_name(code));
  if (!detail.empty()) {
    text += ": ";
    text += detail;
  }
  return {code, count, std::move(text)};
}

TapeResult system_failure(int error, std::string_view action) {
  TapeCode code = TapeCode::device_error;
  switch (error) {
    case ENOSPC:
      code = TapeCode::end_of_medium;
      break;
    case ENOMEDIUM:
      code = TapeCode::no_medium;
      break;
    case EBUSY:
    case EWOULDBLOCK:
      code = TapeCode::busy;
      break;
    case EROFS:
      code = TapeCode::write_protected;
      break;
    case ENOENT:
    case ENXIO:
    case ENODEV:
      code = TapeCode::no_device;
      break;
    default:
      break;
  }
  // The text grows from both sides: ENOSPC with the action "write" gives "end of medium: write: "
  // followed by the system's message. An unmapped number keeps device_error, and the message still
  // tells which error it was.
  std::string detail(action);
  detail += ": ";
  detail += std::system_category().message(error);
  return tape_failure(code, detail);
}

}  // namespace platform
