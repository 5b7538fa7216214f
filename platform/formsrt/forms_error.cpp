/*
 * Turns failures into the runtime's numbered errors. An errno value or a caught exception is first
 * mapped to a number, and the FormsError constructor then looks up the text for it in one table.
 * Nothing is kept between calls, but mapping ENOENT asks the file system about the path's folder.
 */
#include "platform/formsrt/forms_error.h"

#include <errno.h>
#include <sys/stat.h>

#include <new>
#include <string>

#include "platform/files/paths.h"

namespace platform::formsrt {

namespace {

struct Description {
  int number;
  std::string_view text;
};

// The texts are string literals, so a view returned from this table stays valid for the whole run.
constexpr Description kDescriptions[] = {
    {kInvalidProcedureCall, "Invalid procedure call or argument"},
    {kOverflow, "Overflow"},
    {kOutOfMemory, "Out of memory"},
    {kSubscriptOutOfRange, "Subscript out of range"},
    {kTypeMismatch, "Type mismatch"},
    {kFileNotFound, "File not found"},
    {kBadFileMode, "Bad file mode"},
    {kInternalError, "Internal error"},
    {kFileAlreadyOpen, "File already open"},
    {kDeviceIoError, "Device I/O error"},
    {kDeviceUnavailable, "Device unavailable"},
    {kPermissionDenied, "Permission denied"},
    {kDiskNotReady, "Disk not ready"},
    {kPathFileAccessError, "Path/File access error"},
    {kPathNotFound, "Path not found"},
};

// Follows symbolic links, so a link to a folder counts. A failing stat, for whatever reason,
// counts as no folder.
bool isFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

// A number without a table entry still makes an error, whose description is empty.
FormsError::FormsError(int number)
    : std::runtime_error(std::string(error_description(number))), number_(number) {}

std::string_view error_description(int number) {
  for (const Description& description : kDescriptions) {
    if (description.number == number) return description.text;
  }
  return {};
}

FormsError error_from_errno(int code, std::string_view path) {
  switch (code) {
    case ENOENT:
      return FormsError(isFolder(parent_folder(path)) ? kFileNotFound : kPathNotFound);
    case ENOTDIR:
      return FormsError(kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EAGAIN:
      return FormsError(kPermissionDenied);
    case EBUSY:
    case ETXTBSY:
      return FormsError(kFileAlreadyOpen);
    case EBADF:
      return FormsError(kBadFileMode);
    case EIO:
      return FormsError(kDeviceIoError);
    case ENXIO:
    case ENODEV:
      return FormsError(kDeviceUnavailable);
    case ENOMEDIUM:
      return FormsError(kDiskNotReady);
    default:
      return FormsError(kPathFileAccessError);
  }
}

FormsError error_of(const std::exception& failure) {
  // Tested first so that an error raised with a number keeps it. The pointer form of dynamic_cast
  // gives null on a mismatch instead of throwing.
  if (const auto* error = dynamic_cast<const FormsError*>(&failure)) return *error;
  if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) return FormsError(kOutOfMemory);
  return FormsError(kInternalError);
}

}  // namespace platform::formsrt
