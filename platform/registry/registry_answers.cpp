/*
 * Folds the errno values of file calls into the few Windows numbers callers test for; several
 * share one, and unlisted ones become kIoFailed.
 */
#include "platform/registry/registry_answers.h"

#include <errno.h>

namespace platform::registry {

long answer_from_errno(int code) {
  switch (code) {
    case 0:
      return kSuccess;
    case ENOENT:
    case ENOTDIR:
      return kNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kAccessDenied;
    case ENOSPC:
    case EDQUOT:
      return kDiskFull;
    default:
      return kIoFailed;
  }
}

}  // namespace platform::registry
