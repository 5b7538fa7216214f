/*
 * Maps blocks of several sizes, with and without large pages, and checks their rounding,
 * alignment, zeroing and the request made to the kernel. The returned pointer tells nothing of
 * that request, so it is read back from /proc/self/smaps; the tests therefore need a Linux kernel
 * that reports VmFlags there.
 */
#include "platform/memory/aligned_blocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace aligned_blocks_tests {

// Whether the mapping that holds `address` was asked to take large pages
// (the "hg" flag of /proc/self/smaps).
bool asked_for_large_pages(const void* address) {
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    const std::size_t dash = line.find('-');
    const std::size_t space = line.find(' ');
    // Only a mapping's header line has nothing but hex digits before its first dash. In "1000-3000
    // rw-p" the dash is at 4 and the space at 9, so the end address is the 4 characters from
    // position 5.
    if (dash != std::string::npos && dash < space &&
        line.find_first_not_of("0123456789abcdef") == dash) {
      const std::uintptr_t start = std::stoull(line.substr(0, dash), nullptr, 16);
      const std::uintptr_t end = std::stoull(line.substr(dash + 1, space - dash - 1), nullptr, 16);
      // The end address is exclusive: it may be the start of the next mapping.
      inside = start <= at && at < end;
      continue;
    }
    if (!inside || line.rfind("VmFlags:", 0) != 0) continue;
    std::istringstream flags(line.substr(8));
    std::string flag;
    while (flags >> flag) {
      if (flag == "hg") return true;
    }
    return false;
  }
  return false;
}

TEST(AlignedBlocks, ABlockIsAlignedZeroedWholeAndTakesLargePagesOnlyWhenAsked) {
  const struct {
    std::size_t bytes;
    bool large_pages;
    // The size expected after rounding: one byte over a large page takes two.
    std::size_t whole;
  } cases[] = {
      {1, false, platform::kLargePageBytes},
      {1, true, platform::kLargePageBytes},
      {platform::kLargePageBytes, true, platform::kLargePageBytes},
      {platform::kLargePageBytes + 1, false, 2 * platform::kLargePageBytes},
      {3 * platform::kLargePageBytes - 5, true, 3 * platform::kLargePageBytes},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bytes << (c.large_pages ? " large" : " ordinary"));
    EXPECT_EQ(platform::whole_large_pages(c.bytes), c.whole);
    auto* block = static_cast<unsigned char*>(platform::map_aligned_block(c.bytes, c.large_pages));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % platform::kLargePageBytes, 0u);
    // Every byte of the whole large pages is there, zeroed, and writable.
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(block[c.whole - 1], 0);
    block[0] = 1;
    block[c.whole - 1] = 2;
    EXPECT_EQ(block[0] + block[c.whole - 1], 3);
    // Asked before the unmap, while smaps still lists the block's mapping.
    EXPECT_EQ(asked_for_large_pages(block), c.large_pages);
    platform::unmap_aligned_block(block, c.bytes);
  }
}

}  // namespace aligned_blocks_tests
