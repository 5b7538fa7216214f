#include "framesrv/engine/v66_unit_warnings.h"

#include <sys/stat.h>

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

namespace framesrv {
namespace {

// A process opens a handful of inputs; a file with a fault in every record
// must not make the memory grow without end.
constexpr size_t kMostWarningsRemembered = 4096;

struct WarningsGiven {
  std::mutex lock;
  std::unordered_set<std::string> keys;
};

WarningsGiven& warnings_given() {
  static WarningsGiven given;
  return given;
}

// The unit's identity and the warning as one key.
std::string key_of(const v66_UnitIdentity& unit, std::string_view warning) {
  std::string key(sizeof unit, '\0');
  std::memcpy(key.data(), &unit, sizeof unit);
  key.append(warning);
  return key;
}

}  // namespace

std::optional<v66_UnitIdentity> v66_IdentifyUnit(int descriptor) {
  struct stat status {};
  if (descriptor < 0 || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    return std::nullopt;
  }
  v66_UnitIdentity unit;
  unit.device = static_cast<uint64_t>(status.st_dev);
  unit.inode = static_cast<uint64_t>(status.st_ino);
  unit.size = static_cast<int64_t>(status.st_size);
  unit.modified_seconds = static_cast<int64_t>(status.st_mtim.tv_sec);
  unit.modified_nanoseconds = static_cast<int64_t>(status.st_mtim.tv_nsec);
  return unit;
}

bool v66_FirstWarningOnUnit(const v66_UnitIdentity& unit, std::string_view warning) {
  std::string key = key_of(unit, warning);
  WarningsGiven& given = warnings_given();
  const std::lock_guard<std::mutex> held(given.lock);
  if (given.keys.count(key) != 0) return false;
  if (given.keys.size() < kMostWarningsRemembered) given.keys.insert(std::move(key));
  return true;
}

}  // namespace framesrv
