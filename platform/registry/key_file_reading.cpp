/*
 * Reads a key file through one descriptor: the same open file is checked, identified and then
 * read, so all three concern one inode even if the path is replaced meanwhile. A single parse is
 * kept for the whole process under `remembered_mutex`, which is held for the lookup and for the
 * store but not while reading and parsing. Two threads may thus parse at once, and the later store
 * replaces the earlier. Callers share the parse through a pointer to const.
 */
#include "platform/registry/key_file_reading.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <mutex>

#include "platform/clock/clock.h"
#include "platform/files/file.h"
#include "platform/registry/registry_answers.h"

namespace platform::registry {

namespace {

constexpr size_t kReadBlock = 64 * 1024;

// What tells one state of a file from another.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modified_ns = 0;
  int64_t changed_ns = 0;

  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

int64_t nanoseconds(const timespec& time) {
  return int64_t{time.tv_sec} * 1000000000 + time.tv_nsec;
}

FileIdentity identity_of(const struct stat& info) {
  return {info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim),
          nanoseconds(info.st_ctim)};
}

// Whether the file's last change lies far enough back that a later change
// gets other times.
bool settled(const FileIdentity& identity) {
  // The later of the two times counts: modified at 10.0 s, changed at 12.0 s and read at 13.5 s
  // gives a limit of 11.5 s, so the file is not settled. A time ahead of the clock is unsettled
  // too.
  const WallTime now = current_clock().now();
  const int64_t now_ns = now.seconds * 1000000000 + int64_t{now.milliseconds} * 1000000;
  const int64_t settled_age_ns = std::chrono::nanoseconds(kSettledAge).count();
  const int64_t last_change_ns = std::max(identity.modified_ns, identity.changed_ns);
  return last_change_ns <= now_ns - settled_age_ns;
}

struct RememberedParse {
  std::string path;
  FileIdentity identity;
  std::shared_ptr<const IniDocument> document;
};

std::mutex remembered_mutex;
RememberedParse remembered;

// Opens the key file without waiting for a pipe's writer (the flag does
// not change how a plain file reads) and refuses anything but a plain file.
long open_key_file(const std::string& path, File& file, struct stat& info) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return answer_from_errno(errno);
  file = File::adopt(descriptor, path);
  if (fstat(descriptor, &info) != 0) return answer_from_errno(errno);
  if (!S_ISREG(info.st_mode)) return kIoFailed;
  return kSuccess;
}

long parse_open_file(File& file, IniDocument& document) {
  FileStatus status;
  std::string text;
  // Starts at a full block so that the loop is entered; a block that comes back short ends it. A
  // file of exactly 65536 bytes needs a second round, which reads 0 bytes.
  size_t done = kReadBlock;
  while (done == kReadBlock) {
    size_t before = text.size();
    text.resize(before + kReadBlock);
    status = file.read(text.data() + before, kReadBlock, done);
    if (!status.ok()) return answer_from_errno(status.code);
    // Cuts the text back to the bytes that arrived, or the zero bytes added by the growth above
    // would reach the parser.
    text.resize(before + done);
  }
  document = IniDocument::parse(text);
  return kSuccess;
}

}  // namespace

long read_key_file(const std::string& path, IniDocument& document) {
  File file;
  struct stat info;
  long answer = open_key_file(path, file, info);
  if (answer != kSuccess) return answer;
  return parse_open_file(file, document);
}

long read_key_file_remembered(const std::string& path,
                              std::shared_ptr<const IniDocument>& document) {
  File file;
  struct stat info;
  long answer = open_key_file(path, file, info);
  if (answer != kSuccess) return answer;
  // Taken before the text is read: if a write lands during the read, the parse is filed under the
  // older identity, which the next call's fstat no longer matches.
  const FileIdentity identity = identity_of(info);
  {
    std::lock_guard<std::mutex> guard(remembered_mutex);
    if (remembered.document != nullptr && remembered.path == path &&
        remembered.identity == identity) {
      document = remembered.document;
      return kSuccess;
    }
  }
  auto parsed = std::make_shared<IniDocument>();
  answer = parse_open_file(file, *parsed);
  if (answer != kSuccess) return answer;
  // Shares the pointer before the move below empties `parsed`.
  document = parsed;
  if (settled(identity)) {
    std::lock_guard<std::mutex> guard(remembered_mutex);
    remembered = {path, identity, std::move(parsed)};
  }
  return kSuccess;
}

void forget_remembered_parse() {
  std::lock_guard<std::mutex> guard(remembered_mutex);
  // Callers that still hold the document keep it alive.
  remembered = {};
}

}  // namespace platform::registry
