/*
 * Loads a device library at run time and filters the devices it lists down to the tape drives of
 * one computer. EnumLocalTapeDrives takes the first candidate path that yields the enumeration
 * function, then passes that function and this machine's name to ListTapeDrives. The array and the
 * count belong to the caller, and a failed binding leaves both untouched.
 */
#include "converters/tape/local_tape_drives.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "converters/shell/shell_texts.h"
#include "converters/tape/tape_module.h"
#include "platform/files/paths.h"
#include "platform/utilbase/search_path.h"

namespace converters {

namespace {

// A library that loads but lacks the export is passed over as well, so a later candidate can still
// serve.
DvxEnumDeviceInfoFunction bind_enumerator(const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    // Never closed: the strings the library hands out live as long as it.
    void* library = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) continue;
    if (void* function = dlsym(library, kDeviceEnumerator)) {
      return reinterpret_cast<DvxEnumDeviceInfoFunction>(function);
    }
  }
  return nullptr;
}

// Equal without regard to ASCII letter case, whatever the locale.
bool same_computer(std::string_view first, std::string_view second) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  // The sizes must match first: std::equal reads as many characters of `second` as `first` has.
  return first.size() == second.size() &&
         std::equal(first.begin(), first.end(), second.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

std::vector<std::string> DeviceLibraryCandidates() {
  std::vector<std::string> candidates;
  const std::string folder = platform::program_folder();
  if (!folder.empty()) {
    candidates.push_back(platform::join_path(folder, kDeviceLibraryFile));
    candidates.push_back(platform::join_path(platform::join_path(platform::parent_folder(folder), "lib"),
                                             kDeviceLibraryFile));
  }
  candidates.emplace_back(kDeviceLibraryFile);
  return candidates;
}

std::string LocalComputerName() {
  // gethostname need not terminate a name it cuts off; the zeroed extra byte, kept out of the
  // length passed, does.
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

bool EnumLocalTapeDrives(std::span<TapeDriveEntry> entries, int& count, platform::ui::MessageBoxes& boxes,
                         const std::vector<std::string>& library_candidates) {
  DvxEnumDeviceInfoFunction enumerate = bind_enumerator(library_candidates);
  if (enumerate == nullptr) {
    boxes.show(kDeviceLibraryMissing, kDeviceLibraryMissingCaption, platform::ui::BoxButtons::ok,
               platform::ui::BoxIcon::warning);
    return false;
  }
  return ListTapeDrives(enumerate, LocalComputerName(), entries, count);
}

bool ListTapeDrives(DvxEnumDeviceInfoFunction enumerate, std::string_view computer,
                    std::span<TapeDriveEntry> entries, int& count) {
  DvxDeviceInfo_t info{};
  // `index` counts devices and `count` entries, so they drift apart with each device skipped. A
  // negative count ends the loop before it is cast to size_t.
  for (int index = 0; count >= 0 && static_cast<size_t>(count) < entries.size() && enumerate(index, &info) == 0;
       ++index) {
    // The null tests come before same_computer, which makes a string_view of the pointer.
    if ((info.device_class & DvxClassTape) == 0 || info.computer == nullptr || info.device == nullptr ||
        !same_computer(info.computer, computer)) {
      continue;
    }
    TapeDriveEntry& entry = entries[static_cast<size_t>(count)];
    const size_t path_length = std::strlen(info.device);
    // At most 15 characters and the NUL fit. A device skipped here uses up no entry, because
    // `count` rises only after the copy.
    if (path_length == 0 || path_length >= sizeof entry.device) continue;
    std::memcpy(entry.device, info.device, path_length + 1);
    CopyCompactBlanks(entry.description, info.type != nullptr ? info.type : "", sizeof entry.description);
    ++count;
  }
  return count > 0;
}

}  // namespace converters
