#pragma once
// Whether the output's disk has room for a conversion's output, judged by
// the size of its input.
//
// A batch run (no message boxes) prints what it finds on its console; a
// window program asks the user instead, and only the user's Yes (abort)
// stops it.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/files/file_status.h"
#include "platform/ui/message_boxes.h"

namespace converters {

// How free space is learnt; empty: platform::free_space_bytes (tests answer
// for themselves).
using FreeSpaceQuery = std::function<platform::FileStatus(const std::string& path, uint64_t& bytes)>;

// The bytes an ordinary user may still write on the disk that holds `path`
// (which need not exist yet). On failure the system's text goes to the
// console in a batch run (no boxes), else to a box captioned "Error"; false.
bool GetDiskFreeBytes(const std::string& path, uint64_t& free_bytes, std::ostream& console,
                      platform::ui::MessageBoxes* boxes, const FreeSpaceQuery& query = {});

// What CheckOutputDiskSpace answers.
enum DiskSpaceAnswer : int {
  kDiskSpaceGoOn = 1,
  kDiskSpaceStop = 0,
  kDiskSpaceUnknown = -1,    // batch: the free space could not be learnt
  kInputNotOpened = -2,      // batch: the input could not be opened
};

// 1 when the output folder's disk has more free bytes than the input holds
// (as many is not enough), or when the user chose to go on; else one of the
// other answers. `boxes` null: a batch run, printing to `console`.
int CheckOutputDiskSpace(const std::string& input, const std::string& output, std::ostream& console,
                         platform::ui::MessageBoxes* boxes, const FreeSpaceQuery& query = {});

}  // namespace converters
