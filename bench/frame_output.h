#pragma once
// Writing frames for the frame benchmark: a DLIS or a LIS output unit of
// one logical file with a frame type of a double depth and eight floats
// (LIS: nine LIS 68 channels), every channel bound to caller storage, and
// about the size asked for written frame by frame through FMWRIT.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

struct Writing {
  std::size_t frames = 0;
  std::size_t file_bytes = 0;
  int32_t status = 0;  // the first failure, 0 when none
  double seconds = 0;
};

// Writes about `megabytes` MB of frames to a new unit at `path`; the time
// counts the frames and the closing of the unit.
Writing write_frames(const std::string& path, std::size_t megabytes, bool lis);

}  // namespace bench
