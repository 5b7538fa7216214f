#pragma once
// What the system says of this process's mappings, for tests of memory asked
// to take large pages.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace wellio {
namespace large_page_mappings {

// The bytes of [start, start + bytes) that lie in mappings asked to take
// large pages (the "hg" flag of /proc/self/smaps), whether or not the
// system had large pages to give.
inline std::size_t bytes_asked_for_large_pages(const void* start, std::size_t bytes) {
  const auto from = reinterpret_cast<std::uintptr_t>(start);
  const std::uintptr_t to = from + bytes;
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  std::uintptr_t vma_start = 0;
  std::uintptr_t vma_end = 0;
  std::size_t asked = 0;
  while (std::getline(smaps, line)) {
    const std::size_t dash = line.find('-');
    if (dash != std::string::npos && dash < line.find(' ') &&
        line.find_first_not_of("0123456789abcdef") == dash) {
      vma_start = std::stoull(line.substr(0, dash), nullptr, 16);
      vma_end = std::stoull(line.substr(dash + 1, line.find(' ') - dash - 1), nullptr, 16);
      continue;
    }
    if (line.rfind("VmFlags:", 0) != 0) continue;
    std::istringstream flags(line.substr(8));
    std::string flag;
    while (flags >> flag) {
      if (flag == "hg" && vma_end > from && vma_start < to) {
        asked += std::min(vma_end, to) - std::max(vma_start, from);
      }
    }
  }
  return asked;
}

}  // namespace large_page_mappings

}  // namespace wellio
