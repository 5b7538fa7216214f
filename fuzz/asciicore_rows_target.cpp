// asciicore's conversion of a DLIS file's frames into the rows of the
// output styles the LAS 2.0 target leaves out: LAS 1.2 and 3.0, and the
// tab-, comma- and blank-delimited ASCII files, wrapped or not. Which one
// follows from the input's bytes, so that each is reached without a byte
// given up to it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "fuzz/asciicore_conversion.h"
#include "fuzz/input_file.h"

namespace {

constexpr std::array<const char*, 5> kStyles = {"LAS12", "LAS30", "SSTAB", "SSCOM", "SSSPACE"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string path = fuzz::write_input(data, size, "input.dlis");
  const std::vector<std::string> names = fuzz::load_with_asciicore(path);
  if (names.empty()) return 0;
  const unsigned sum = std::accumulate(data, data + size, 0u);
  fuzz::convert_with_asciicore(path, names, kStyles[sum % kStyles.size()],
                               static_cast<int32_t>(sum / kStyles.size() % 2));
  return 0;
}
