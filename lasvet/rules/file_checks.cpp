#include "lasvet/rules/file_checks.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string_view>

#include "lasvet/rules/path_routines.h"
#include "lasvet/rules/rules_texts.h"
#include "platform/files/file.h"
#include "platform/formsrt/append_probe.h"
#include "platform/formsrt/forms_error.h"
#include "platform/formsrt/text_rules.h"

namespace lasvet {

namespace {

using platform::formsrt::error_from_errno;
using platform::formsrt::FormsError;

constexpr size_t kWindowBytes = 4096;
constexpr unsigned char kLastAsciiByte = 127;
constexpr std::string_view kCrLfPair = "\r\n";
constexpr std::string_view kLineFeed = "\n";

// The outcome slots of group 1.
enum Slot : size_t { kExists, kSize, kAccess, kTermination, kAscii, kExtension };

// The errors of the file-access family get their own prefix.
bool isFileAccessError(int number) {
  static constexpr int kFileAccessErrors[] = {
      platform::formsrt::kFileNotFound,      platform::formsrt::kBadFileMode,
      platform::formsrt::kFileAlreadyOpen,   platform::formsrt::kDeviceIoError,
      platform::formsrt::kDeviceUnavailable, platform::formsrt::kPermissionDenied,
      platform::formsrt::kDiskNotReady,      platform::formsrt::kPathFileAccessError,
      platform::formsrt::kPathNotFound};
  return std::find(std::begin(kFileAccessErrors), std::end(kFileAccessErrors), number) !=
         std::end(kFileAccessErrors);
}

std::string errorFinding(int number, std::string_view description) {
  std::string finding(isFileAccessError(number) ? texts::kAccessErrorPrefix
                                                : texts::kUnexpectedErrorPrefix);
  finding += description;
  finding += ' ';
  finding += std::to_string(number);
  return finding;
}

// The number and description of whatever a check raised; a failure that is
// no runtime error has no number.
std::string errorFinding(const std::exception& error) {
  if (const auto* forms = dynamic_cast<const FormsError*>(&error))
    return errorFinding(forms->number(), forms->description());
  return errorFinding(0, error.what());
}

void throwIfFailed(const platform::FileStatus& status, const std::string& path) {
  if (!status.ok()) throw error_from_errno(status.code, path);
}

// The first min(size, 4096) bytes, and the last 4096 of a file at least
// that long (the head again for a smaller one).
void readHeadAndTail(const std::string& path, std::string& head, std::string& tail) {
  platform::File file;
  throwIfFailed(file.open(path, platform::OpenMode::read), path);
  int64_t size = 0;
  throwIfFailed(file.size(size), path);
  auto readWindow = [&](std::string& window) {
    window.assign(std::min<int64_t>(size, kWindowBytes), '\0');
    size_t done = 0;
    throwIfFailed(file.read(window.data(), window.size(), done), path);
    // A file that shrank meanwhile gives a shorter window.
    window.resize(done);
  };
  readWindow(head);
  if (size < static_cast<int64_t>(kWindowBytes)) {
    tail = head;
    return;
  }
  throwIfFailed(file.seek(size - static_cast<int64_t>(kWindowBytes)), path);
  readWindow(tail);
}

// What the whole file holds that the windows may miss.
struct ByteFaults {
  bool loneLineFeed = false;  // an LF without a CR before it
  bool nonAscii = false;      // a byte above 127
};

// Reads the whole file in blocks, keeping nothing but the last byte of the
// block before, and stops once both faults are found.
ByteFaults findByteFaults(const std::string& path) {
  constexpr size_t kBlockBytes = 256 * 1024;
  platform::File file;
  throwIfFailed(file.open(path, platform::OpenMode::read), path);
  std::unique_ptr<char[]> block(new char[kBlockBytes]);
  ByteFaults faults;
  char before = '\0';
  while (!(faults.loneLineFeed && faults.nonAscii)) {
    size_t done = 0;
    throwIfFailed(file.read(block.get(), kBlockBytes, done), path);
    if (done == 0) break;
    const std::string_view bytes(block.get(), done);
    if (!faults.nonAscii) {
      faults.nonAscii = std::any_of(bytes.begin(), bytes.end(),
                                    [](char c) { return static_cast<unsigned char>(c) > kLastAsciiByte; });
    }
    for (size_t at = bytes.find('\n'); !faults.loneLineFeed && at != std::string_view::npos;
         at = bytes.find('\n', at + 1)) {
      faults.loneLineFeed = (at == 0 ? before : bytes[at - 1]) != '\r';
    }
    before = bytes.back();
  }
  return faults;
}

// Whether the first `separator` of the window stands alone: it is not when
// a CR comes right before it or an LF right after it (CR CR LF, CR LF LF,
// and for a lone LF the CR LF pair). No separator at all is clean.
bool isClean(std::string_view window, std::string_view separator) {
  const size_t at = window.find(separator);
  if (at == std::string_view::npos) return true;
  const char before = at > 0 ? window[at - 1] : '\0';
  const size_t next = at + separator.size();
  const char after = next < window.size() ? window[next] : '\0';
  return before != '\r' && after != '\n';
}

}  // namespace

int16_t checkLineTermination(const std::string& path, std::string& termination, std::string& ascii,
                             std::string& errorText) {
  try {
    std::string head;
    std::string tail;
    readHeadAndTail(path, head, tail);
    // Only the head is searched for NUL bytes, and no other byte counts.
    if (head.find('\0') != std::string::npos) {
      ascii = texts::kNotPureAscii;
      return 1;
    }
    bool crLfWindows = false;
    if (head.find(kCrLfPair) != std::string::npos) {
      if (!isClean(tail, kCrLfPair)) return 0;
      crLfWindows = isClean(head, kCrLfPair);
    }
    if (!crLfWindows) {
      if (!isClean(tail, kLineFeed)) return 0;
      termination = texts::kUnixLineEnds;
    }
    // The windows decide the texts; the whole file decides whether the
    // file passes: a lone LF deeper in would join lines (only CR ends one),
    // and no byte of the file may lie outside ASCII.
    const ByteFaults faults = findByteFaults(path);
    if (faults.loneLineFeed) termination = texts::kUnixLineEnds;
    if (faults.nonAscii) ascii = texts::kNotPureAscii;
    return termination.empty() && ascii.empty() ? -1 : 1;
  } catch (const FormsError& error) {
    errorText = error.description() + std::string(texts::kErrorNumberMark) +
                std::to_string(error.number());
    return error.number() == platform::formsrt::kFileAlreadyOpen ? 1 : 0;
  } catch (const std::exception& error) {
    errorText = error.what();
    return 0;
  }
}

int16_t checkFileGroup(const std::string& path, GroupOutcomes& outcomes) {
  try {
    if (fileExists(path)) {
      outcomes[kExists].clear();
      struct stat info;
      if (stat(path.c_str(), &info) != 0) throw error_from_errno(errno, path);
      if (info.st_size <= 0) {
        outcomes[kSize] = texts::kZeroBytes;
      } else {
        throwIfFailed(platform::formsrt::probe_append_access(path), path);
        outcomes[kSize].clear();
      }
    } else {
      // Linux has no hidden attribute: what exists but is no regular file
      // takes that finding.
      struct stat info;
      if (!path.empty() && stat(path.c_str(), &info) == 0) {
        outcomes[kAccess] = texts::kHiddenAttribute;
      } else {
        outcomes[kAccess].clear();
        outcomes[kExists] = texts::kFileMissing;
      }
    }
  } catch (const std::exception& error) {
    outcomes[kAccess] = errorFinding(error);
    return 1;
  }
  if (!outcomes[kExists].empty() || !outcomes[kSize].empty() || !outcomes[kAccess].empty())
    return 1;

  outcomes[kTermination].clear();
  outcomes[kAscii].clear();
  std::string errorText;
  if (checkLineTermination(path, outcomes[kTermination], outcomes[kAscii], errorText) == 0) {
    // No error is pending here: the finding has an empty description and 0.
    outcomes[kAccess] = errorFinding(0, {});
    return 1;
  }

  const std::string_view name(path);
  if (name.size() <= texts::kLasExtension.size()) {
    outcomes[kExtension] = texts::kIllegalFileName;
  } else if (!platform::formsrt::equals_nocase(name.substr(name.size() - texts::kLasExtension.size()),
                                                texts::kLasExtension)) {
    outcomes[kExtension] = texts::kWrongExtension;
  } else {
    outcomes[kExtension].clear();
  }
  for (size_t slot = kExists; slot <= kExtension; ++slot) {
    if (!outcomes[slot].empty()) return 1;
  }
  return -1;
}

}  // namespace lasvet
