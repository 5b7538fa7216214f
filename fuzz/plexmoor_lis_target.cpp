// plexmoor's extract of the logical files of a LIS input.

#include <cstddef>
#include <cstdint>

#include "fuzz/plexmoor_extract.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::extract_with_plexmoor(data, size, fuzz::PlexmoorInput::lis);
  return 0;
}
