/*
 * Reads the process's own memory map from /proc/self/smaps and checks which mappings carry the
 * large-page flag. mappings() turns the text into one entry per mapping, in address order, and the
 * test judges each entry together with the one before it. It skips itself without AddressSanitizer
 * or on a kernel without transparent huge pages.
 */
#include "testsupport/large_zero_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testsupport::large_zero_pages_test {

struct Mapping {
  unsigned long begin = 0;
  unsigned long end = 0;
  std::string permissions;
  std::string name;
  bool large_pages_allowed = false;  // "hg" among the VmFlags
};

std::vector<Mapping> mappings() {
  std::vector<Mapping> all;
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  while (std::getline(smaps, line)) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    // The flags line comes after its mapping's header line, so the flag belongs to the entry added
    // last; all.back() relies on that order.
    if (first == "VmFlags:") {
      std::string flag;
      while (words >> flag) all.back().large_pages_allowed |= flag == "hg";
      continue;
    }
    const auto dash = first.find('-');
    // Header lines start with a hex range such as 7f00-7f10; detail lines start with a word ending
    // in a colon and are passed over.
    if (dash == std::string::npos || first.back() == ':') continue;
    Mapping m;
    m.begin = std::stoul(first.substr(0, dash), nullptr, 16);
    m.end = std::stoul(first.substr(dash + 1), nullptr, 16);
    std::string offset, device, inode;
    words >> m.permissions >> offset >> device >> inode;
    // The rest of the line is taken whole, so a path may hold spaces. An anonymous mapping has
    // nothing left here and keeps its empty name.
    std::getline(words >> std::ws, m.name);
    all.push_back(m);
  }
  return all;
}

// The test main has asked for large pages: only the zero-filled data that
// follows a module's file mapping takes them, the sanitizer runtime's among
// it; its shadow and every other mapping stay as they were.
TEST(LargeZeroPages, OnlyTheModulesZeroFilledDataMayTakeLargePages) {
#if !defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the test main asks for large pages only under AddressSanitizer";
#endif
  if (!std::filesystem::exists("/sys/kernel/mm/transparent_hugepage")) {
    GTEST_SKIP() << "this kernel has no large pages for ordinary memory";
  }
  const std::vector<Mapping> all = mappings();
  ASSERT_FALSE(all.empty());
  bool runtime_data_allowed = false;
  for (size_t k = 0; k < all.size(); ++k) {
    const Mapping& m = all[k];
    // Zero-filled data has no name of its own, so it is known by its place: it begins exactly
    // where a mapping with a file path ends.
    const bool after_file = k > 0 && all[k - 1].end == m.begin && all[k - 1].name.starts_with("/");
    const bool zero_data = m.name.empty() && m.permissions == "rw-p" && after_file;
    if (m.large_pages_allowed) {
      EXPECT_TRUE(zero_data) << std::hex << m.begin << "-" << m.end << " " << m.name;
    }
    if (zero_data && all[k - 1].name.find("libasan") != std::string::npos) {
      runtime_data_allowed |= m.large_pages_allowed;
    }
  }
  // Without this the test would also pass if no mapping had the flag at all.
  EXPECT_TRUE(runtime_data_allowed);
}

}  // namespace testsupport::large_zero_pages_test
