#include "platform/registry/registry_key.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/files/atomic_writer.h"
#include "platform/files/file_system.h"
#include "platform/files/xdg_folders.h"
#include "platform/registry/ini_document.h"
#include "platform/registry/key_file_reading.h"
#include "platform/registry/registry_answers.h"

namespace platform::registry {

namespace {

// A write holds the lock for the time it takes to rewrite a small file; a
// holder that keeps it far longer has stopped, and we give up rather than
// hang with it.
constexpr std::chrono::milliseconds kLockWaitLimit{10000};
constexpr std::chrono::milliseconds kLockPause{10};

// The user's settings are nobody else's business; the machine's are read by
// every user.
mode_t root_mode(Root root) { return root == Root::user ? 0700 : 0755; }

// The exclusive lock on a root folder that every write of the root takes.
class FolderLock {
 public:
  ~FolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);  // closing releases the lock
  }

  long acquire(const std::string& folder) {
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return answer_from_errno(errno);
    Clock& clock = current_clock();
    const auto limit = clock.monotonic() + kLockWaitLimit;
    while (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return answer_from_errno(errno);
      if (clock.monotonic() >= limit) return kLockViolation;
      clock.sleep(kLockPause);
    }
    return kSuccess;
  }

 private:
  int descriptor_ = -1;
};

// Reads the key's file as it is now: no file (none found, or gone before it
// was opened) reads as an empty document.
long read_current(const KeyLocation& location, std::shared_ptr<const IniDocument>& document) {
  static const auto empty = std::make_shared<const IniDocument>();
  document = empty;
  std::string file = find_key_file(location);
  if (file.empty()) return kSuccess;
  long answer = read_key_file_remembered(file, document);
  return answer == kNotFound ? kSuccess : answer;
}

// What a change of a key's file is given: the file as read (empty when
// there is none) and whether it exists. It says whether there is anything
// to write; an answer other than kSuccess stops the write.
using FileChange = std::function<long(IniDocument& document, bool exists, bool& changed)>;

// Reads, changes and writes back the key's file under the root's lock.
long change_key_file(Root root, const KeyLocation& location, const FileChange& change) {
  if (location.is_root_key()) return kAccessDenied;  // no file holds its values
  FileStatus made = make_folders(location.folder, root_mode(root));
  if (!made.ok()) return answer_from_errno(made.code);
  FolderLock lock;
  long answer = lock.acquire(location.folder);
  if (answer != kSuccess) return answer;
  std::string path = find_key_file(location);
  const bool exists = !path.empty();
  IniDocument document;
  if (exists) {
    answer = read_key_file(path, document);
    if (answer != kSuccess) return answer;
  } else {
    path = new_key_file(location);
  }
  bool changed = false;
  answer = change(document, exists, changed);
  if (answer != kSuccess || !changed) return answer;
  forget_remembered_parse();
  return answer_from_errno(atomic_replace(path, document.text()).code);
}

}  // namespace

long Key::open(Root root, std::string_view path) {
  open_ = false;
  long answer = locate_key(root, path, location_);
  if (answer != kSuccess) return answer;
  if (location_.is_root_key()) {
    if (!file_exists(location_.folder)) return kNotFound;
  } else {
    std::string file = find_key_file(location_);
    if (file.empty()) return kNotFound;
    std::shared_ptr<const IniDocument> document;
    answer = read_key_file_remembered(file, document);
    if (answer != kSuccess) return answer;
    if (!document->holds_key(location_.section)) return kNotFound;
  }
  root_ = root;
  open_ = true;
  return kSuccess;
}

long Key::create(Root root, std::string_view path) {
  open_ = false;
  long answer = locate_key(root, path, location_);
  if (answer == kNotFound || (answer == kSuccess && location_.is_root_key())) return kAccessDenied;
  if (answer != kSuccess) return answer;
  answer = change_key_file(root, location_, [this](IniDocument& document, bool exists, bool& changed) {
    // A new file is written even for the file key alone: the key then
    // exists, as it does after a create on Windows.
    changed = !exists || !document.holds_key(location_.section);
    document.section(location_.section);
    return kSuccess;
  });
  if (answer != kSuccess) return answer;
  root_ = root;
  open_ = true;
  return kSuccess;
}

long Key::query(std::string_view name, Value& value) const {
  if (!open_) return kNotFound;
  std::shared_ptr<const IniDocument> document;
  long answer = read_current(location_, document);
  if (answer != kSuccess) return answer;
  const IniSection* section = document->find_section(location_.section);
  const Value* found = section == nullptr ? nullptr : section->find(name);
  if (found == nullptr) return kNotFound;
  value = *found;
  return kSuccess;
}

long Key::set(std::string_view name, const Value& value) {
  if (!open_) return kNotFound;
  return change_key_file(root_, location_, [&](IniDocument& document, bool, bool& changed) {
    document.section(location_.section).set(name, value);
    changed = true;
    return kSuccess;
  });
}

long Key::remove_value(std::string_view name) {
  if (!open_) return kNotFound;
  return change_key_file(root_, location_, [&](IniDocument& document, bool, bool& changed) {
    const IniSection* section = document.find_section(location_.section);
    if (section == nullptr || section->find(name) == nullptr) return kNotFound;
    changed = document.section(location_.section).remove(name);
    return kSuccess;
  });
}

long Key::enum_key(size_t index, std::string& name) const {
  if (!open_) return kNotFound;
  std::vector<std::string> names;
  if (location_.is_root_key()) {
    long answer = list_key_files(location_.folder, names);
    if (answer != kSuccess && answer != kNotFound) return answer;
  } else {
    std::shared_ptr<const IniDocument> document;
    long answer = read_current(location_, document);
    if (answer != kSuccess) return answer;
    names = document->subkey_names(location_.section);
  }
  if (index >= names.size()) return kNoMoreItems;
  name = names[index];
  return kSuccess;
}

long Key::enum_value(size_t index, std::string& name, Value& value) const {
  if (!open_) return kNotFound;
  std::shared_ptr<const IniDocument> document;
  long answer = read_current(location_, document);
  if (answer != kSuccess) return answer;
  const IniSection* section = document->find_section(location_.section);
  if (section == nullptr || index >= section->values.size()) return kNoMoreItems;
  name = section->values[index].name;
  value = section->values[index].value;
  return kSuccess;
}

long delete_key(Root root, std::string_view path) {
  KeyLocation location;
  long answer = locate_key(root, path, location);
  if (answer != kSuccess) return answer;
  if (location.is_root_key()) return kAccessDenied;
  // Looked for first so that deleting a missing key makes no folder.
  if (find_key_file(location).empty()) return kNotFound;
  if (!location.section.empty()) {
    return change_key_file(root, location, [&location](IniDocument& document, bool, bool& changed) {
      changed = document.remove_key(location.section);
      return changed ? kSuccess : kNotFound;
    });
  }
  FolderLock lock;
  answer = lock.acquire(location.folder);
  if (answer != kSuccess) return answer;
  std::vector<std::string> files = find_key_files(location);
  if (files.empty()) return kNotFound;
  forget_remembered_parse();
  for (const std::string& file : files) {
    FileStatus removed = remove_file(file);
    if (!removed.ok() && removed.code != ENOENT) return answer_from_errno(removed.code);
  }
  return kSuccess;
}

}  // namespace platform::registry
