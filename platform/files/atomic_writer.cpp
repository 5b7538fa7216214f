#include "platform/files/atomic_writer.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <utility>

#include "platform/files/file_system.h"
#include "platform/files/interrupt_cleanup.h"
#include "platform/files/paths.h"

namespace platform {

namespace {

constexpr char kNoFileReplacesIt[] = "it is a device, a pipe or a socket, which no file replaces";

// Names are tried until one is free; far more tries than live writers.
constexpr int kNameTries = 1000;

std::atomic<unsigned> temp_counter{0};

// What a writer may put beside its temporary file, named as it with a
// suffix: a read-while-write marker ("_smf").
constexpr std::size_t kRoomBeside = 4;

// ".NAME.tmp-PID-N". A target whose name is near the longest a folder entry
// may have (NAME_MAX bytes) gives up the end of its name in the temporary
// one (cut between two UTF-8 characters, not inside one), so that the
// temporary name and a marker beside it stay within the limit: the
// target's own name may use all of it.
std::string temp_name_for(const std::string& target, pid_t writer, unsigned number) {
  const std::string suffix = ".tmp-" + std::to_string(writer) + '-' + std::to_string(number);
  std::string kept = file_name(target);
  const std::size_t room = NAME_MAX - kRoomBeside - 1 - suffix.size();
  if (kept.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
    kept.resize(cut);
  }
  return join_path(parent_folder(target), "." + kept + suffix);
}

// The process id and number of a temporary name's suffix ("-PID-N" after
// its last ".tmp"); false when the name has no such suffix.
bool read_temp_suffix(const std::string& name, pid_t& writer, unsigned& number) {
  const std::size_t at = name.rfind(".tmp-");
  if (at == std::string::npos) return false;
  unsigned long long values[2] = {0, 0};
  std::size_t k = at + 5;
  for (int part = 0; part < 2; ++part) {
    const std::size_t begin = k;
    while (k < name.size() && name[k] >= '0' && name[k] <= '9' && k - begin < 10)
      values[part] = values[part] * 10 + static_cast<unsigned>(name[k++] - '0');
    if (k == begin || (part == 0 && (k == name.size() || name[k++] != '-'))) return false;
  }
  if (k != name.size() || values[0] == 0 || values[0] > INT_MAX || values[1] > UINT_MAX) return false;
  writer = static_cast<pid_t>(values[0]);
  number = static_cast<unsigned>(values[1]);
  return true;
}

// Makes a finished rename survive a crash. Some file systems cannot sync a
// folder; the new content is in place either way, so that is not a failure.
void sync_folder(const std::string& folder) {
  int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  (void)fsync(descriptor);
  ::close(descriptor);
}

}  // namespace

AtomicWriter::~AtomicWriter() { discard(); }

FileStatus AtomicWriter::open(const std::string& target, Existing existing) {
  discard();
  if (file_name(target).empty()) return FileStatus::from_errno(EISDIR);
  // The rename would put a file in place of a device, a pipe or a socket:
  // as root, a save to /dev/null would leave the system without it.
  struct stat named;
  if (lstat(target.c_str(), &named) == 0 &&
      (S_ISCHR(named.st_mode) || S_ISBLK(named.st_mode) || S_ISFIFO(named.st_mode) || S_ISSOCK(named.st_mode))) {
    return FileStatus{EEXIST, kNoFileReplacesIt};
  }
  FileStatus status = make_registered_temporary(target);
  if (!status.ok()) return status;
  target_ = target;
  existing_ = existing;

  struct stat info;
  if (lstat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
      fchmod(temp_.descriptor(), info.st_mode & 07777) != 0) {
    status = FileStatus::from_errno(errno);
    discard();
    return status;
  }
  return FileStatus::success();
}

// Made and then registered under one hold, so an interruption's cleanup
// either waits for both and removes the file, or began before and nothing
// is made. A name taken already is a leftover of an earlier process of our
// process id.
FileStatus AtomicWriter::make_registered_temporary(const std::string& target) {
  const InterruptCleanupHold hold;
  if (hold.late()) return FileStatus::from_errno(EINTR);
  FileStatus status;
  for (int tries = 0; tries < kNameTries; ++tries) {
    const std::string name = temp_name_for(target, getpid(), temp_counter++);
    status = temp_.open(name, OpenMode::create_new);
    if (status.ok()) {
      cleanup_slot_ = register_temporary_file(name);
      break;
    }
    if (status.code != EEXIST) break;
  }
  return status;
}

FileStatus AtomicWriter::commit() {
  if (!temp_.is_open()) return FileStatus::from_errno(EBADF);
  FileStatus status = temp_.sync();
  if (status.ok()) status = temp_.close();
  if (status.ok() && existing_ == Existing::kept) {
    status = rename_without_replacing(temp_.path(), target_);
  } else if (status.ok() && rename(temp_.path().c_str(), target_.c_str()) != 0) {
    status = FileStatus::from_errno(errno);
  }
  if (!status.ok()) {
    discard();
    return status;
  }
  unregister_cleanup(cleanup_slot_);
  cleanup_slot_ = -1;
  sync_folder(parent_folder(target_));
  target_.clear();
  return FileStatus::success();
}

void AtomicWriter::discard() {
  if (target_.empty()) return;
  (void)temp_.close();
  unlink(temp_.path().c_str());
  unregister_cleanup(cleanup_slot_);
  cleanup_slot_ = -1;
  target_.clear();
}

std::string AtomicWriter::live_temporary_file(const std::string& target) {
  const std::string folder = parent_folder(target);
  DIR* entries = opendir(folder.c_str());
  if (entries == nullptr) return {};
  std::string found;
  while (const dirent* entry = readdir(entries)) {
    const std::string name = entry->d_name;
    pid_t writer = 0;
    unsigned number = 0;
    if (name.front() != '.' || !read_temp_suffix(name, writer, number) || writer == getpid()) continue;
    const std::string path = join_path(folder, name);
    // A name left by a process that is gone (killed outright) stops no one.
    if (temp_name_for(target, writer, number) == path && (kill(writer, 0) == 0 || errno == EPERM)) {
      found = path;
      break;
    }
  }
  closedir(entries);
  return found;
}

FileStatus atomic_replace(const std::string& target, std::string_view bytes) {
  AtomicWriter writer;
  FileStatus status = writer.open(target);
  if (status.ok()) status = writer.file().write(bytes.data(), bytes.size());
  if (status.ok()) status = writer.commit();
  return status;
}

AtomicCopyStatus atomic_copy(const std::string& source, const std::string& target) {
  File in;
  FileStatus status = in.open(source, OpenMode::read);
  if (!status.ok()) return {std::move(status), true};
  AtomicWriter out;
  status = out.open(target);
  if (!status.ok()) return {std::move(status), false};
  char block[65536];
  for (;;) {
    size_t got = 0;
    status = in.read(block, sizeof block, got);
    if (!status.ok()) return {std::move(status), true};
    if (got == 0) break;
    status = out.file().write(block, got);
    if (!status.ok()) return {std::move(status), false};
  }
  return {out.commit(), false};
}

}  // namespace platform
