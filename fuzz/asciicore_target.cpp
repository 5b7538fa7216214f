// asciicore's DLIS input as asciiout reaches it, converted to LAS 2.0
// (asciicore_conversion.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/asciicore_conversion.h"
#include "fuzz/input_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input(data, size, "input.dlis");
  const std::vector<std::string> names = fuzz::load_with_asciicore(path);
  if (!names.empty()) fuzz::convert_with_asciicore(path, names, "LAS20", 1);
  return 0;
}
