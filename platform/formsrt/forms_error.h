#pragma once
// The forms runtime's run-time errors: a number and a short description.
//
// The programs written for the runtime tell failures apart by these numbers
// (a file-access failure against any other, a file already open) and show
// both in their findings and logs, so every failure a routine raises in the
// runtime's manner is a FormsError. File failures are mapped from errno.
// Routines that catch their own failures catch it (with every other
// exception); the others let it reach their caller.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::formsrt {

inline constexpr int kInvalidProcedureCall = 5;  // an argument outside what a routine takes
inline constexpr int kOverflow = 6;
inline constexpr int kOutOfMemory = 7;
inline constexpr int kSubscriptOutOfRange = 9;
inline constexpr int kTypeMismatch = 13;  // a text that is not a number where one must be
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileMode = 54;
inline constexpr int kFileAlreadyOpen = 55;
inline constexpr int kInternalError = 51;  // a failure that has no number of its own
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
inline constexpr int kPathFileAccessError = 75;
inline constexpr int kPathNotFound = 76;

class FormsError : public std::runtime_error {
 public:
  // The error with its short description ("Permission denied").
  explicit FormsError(int number);

  int number() const { return number_; }
  std::string description() const { return what(); }

 private:
  int number_;
};

// The short description of an error number; empty for a number that is none
// of the above.
std::string_view error_description(int number);

// The runtime's error for a failed file operation on `path`: ENOENT is "file
// not found" when the path's folder exists and "path not found" when it does
// not (ENOTDIR too); EACCES, EPERM, EROFS and a held lock (EAGAIN) are
// "permission denied"; EBUSY and ETXTBSY "file already open"; EBADF "bad
// file mode"; EIO "device I/O error"; ENXIO and ENODEV "device unavailable";
// ENOMEDIUM "disk not ready"; every other number "path/file access error".
FormsError error_from_errno(int code, std::string_view path);

// The runtime's error for any failure that reached a handler: a FormsError
// as it is, a failed allocation "out of memory", anything else "internal
// error".
FormsError error_of(const std::exception& failure);

}  // namespace platform::formsrt
