// wellio's reading of a DLIS storage set.

#include <cstddef>
#include <cstdint>

#include "fuzz/input_file.h"
#include "fuzz/wellio_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::read_with_wellio(fuzz::write_input(data, size, "input.dlis"));
  return 0;
}
