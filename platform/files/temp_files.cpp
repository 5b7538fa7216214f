/*
 * Makes temporary folders and files under random names and ties them to the interruption cleanup.
 * A PrivateTempDir owns its folder through path_ and cleanup_slot_ together: create() fills both,
 * a move hands both over, and remove(), which the destructor, create() and move assignment also go
 * through, empties both. make_temp_file registers nothing, so its caller must, as
 * probe_folder_writable does.
 */
#include "platform/files/temp_files.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/paths.h"
#include "platform/files/removed_if_interrupted.h"

namespace platform {

namespace {

// mkdtemp and mkstemp rewrite the template in place.
std::vector<char> name_template(const std::string& folder, std::string_view stem) {
  std::string text = join_path(folder, stem) + "XXXXXX";
  // The + 1 copies the ending zero too, which mkdtemp and mkostemp need to find the six X's at the
  // end.
  return std::vector<char>(text.c_str(), text.c_str() + text.size() + 1);
}

}  // namespace

std::string temp_root() {
  const char* root = getenv("TMPDIR");
  return root != nullptr && *root != '\0' ? root : "/tmp";
}

PrivateTempDir::~PrivateTempDir() { (void)remove(); }

PrivateTempDir::PrivateTempDir(PrivateTempDir&& other) noexcept
    : path_(std::exchange(other.path_, {})),
      cleanup_slot_(std::exchange(other.cleanup_slot_, -1)) {}

PrivateTempDir& PrivateTempDir::operator=(PrivateTempDir&& other) noexcept {
  // Without this test a move onto itself would delete the folder the object still owns.
  if (this != &other) {
    (void)remove();
    path_ = std::exchange(other.path_, {});
    cleanup_slot_ = std::exchange(other.cleanup_slot_, -1);
  }
  return *this;
}

FileStatus PrivateTempDir::create(std::string_view prefix) {
  FileStatus removed = remove();
  if (!removed.ok()) return removed;
  std::string root;
  FileStatus status = absolute_path(temp_root(), root);
  if (!status.ok()) return status;
  std::vector<char> name = name_template(root, std::string(prefix) + "-");
  // Made and registered before an interruption's cleanup looks.
  const InterruptCleanupHold hold;
  if (hold.late()) return FileStatus::from_errno(EINTR);
  if (mkdtemp(name.data()) == nullptr) return FileStatus::from_errno(errno);
  path_ = name.data();
  cleanup_slot_ = register_private_folder(path_);
  return FileStatus::success();
}

FileStatus PrivateTempDir::remove() {
  if (path_.empty()) return FileStatus::success();
  std::error_code error;
  std::filesystem::remove_all(path_, error);
  // On failure path_ and the slot stay, so remove() can be tried again and an interruption still
  // takes the folder.
  if (error) return FileStatus::from_errno(error.value());
  // Released only once the folder is gone, so an interruption halfway through the removal still
  // finishes it.
  unregister_cleanup(std::exchange(cleanup_slot_, -1));
  path_.clear();
  return FileStatus::success();
}

FileStatus make_temp_file(const std::string& folder, std::string_view prefix, File& file) {
  std::vector<char> name = name_template(folder, prefix);
  int descriptor = mkostemp(name.data(), O_CLOEXEC);
  if (descriptor < 0) return FileStatus::from_errno(errno);
  file = File::adopt(descriptor, name.data());
  return FileStatus::success();
}

FileStatus probe_folder_writable(const std::string& folder, std::string_view prefix) {
  const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (unnamed >= 0) {
    ::close(unnamed);
    return FileStatus::success();
  }
  // EISDIR: a system that does not know the flag; EOPNOTSUPP: a file system
  // that cannot make such a file.
  if (errno != EOPNOTSUPP && errno != EISDIR) return FileStatus::from_errno(errno);
  File probe;
  // Declared outside the hold's block, so the watch outlasts the hold and covers the file until
  // remove_file below has run.
  RemovedIfInterrupted watched;
  {
    // Made and registered before an interruption's cleanup looks.
    const InterruptCleanupHold hold;
    if (hold.late()) return FileStatus::from_errno(EINTR);
    FileStatus status = make_temp_file(folder, prefix, probe);
    if (!status.ok()) return status;
    watched.Watch(probe.path());
  }
  const std::string made = probe.path();
  static_cast<void>(probe.close());
  return remove_file(made);
}

}  // namespace platform
