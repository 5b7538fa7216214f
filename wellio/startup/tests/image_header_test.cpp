#include "wellio/startup/image_header.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pointer_value.h"
#include "wellio/record_io/rww_reading.h"
#include "wellio/record_io/standard_device.h"

namespace wellio {
namespace {

// The record as the utility layer reads it: each address through its word.
TEST(ImageHeader, TheRecordDescribesTheModule) {
  const int32_t* header = wellio_GetImageHeader();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(wellio_GetImageHeader(), header);
  for (const int word : {0, 5, 6}) EXPECT_EQ(header[word], 0) << word;

  const std::byte* name = pointer_value_bytes(header[1], 0, 7);
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(name), 7), std::string("wellio\0", 7));

  // No outside library's image header is imported: the list is its end.
  const std::byte* imported = pointer_value_bytes(header[2], 0, 4);
  ASSERT_NE(imported, nullptr);
  int32_t first = -1;
  std::memcpy(&first, imported, sizeof first);
  EXPECT_EQ(first, 0);

  const std::size_t pool_bytes = sizeof(int32_t) * kLibraryPoolWords;
  EXPECT_EQ(pointer_value_bytes(header[3], 0, 0), reinterpret_cast<std::byte*>(library_pool()));
  EXPECT_EQ(pointer_value_extent(header[3]), pool_bytes);
  EXPECT_EQ(pointer_value_owner(header[4]), header[3]);
  EXPECT_EQ(pointer_value_bytes(header[4], 0, 0),
            reinterpret_cast<std::byte*>(library_pool()) + pool_bytes);

  // The last word names the routine that refers to every by-value export.
  EXPECT_EQ(pointer_value_bytes(header[7], 0, 0),
            reinterpret_cast<std::byte*>(reinterpret_cast<void*>(&by_value_exports)));
  EXPECT_EQ(pointer_value_extent(header[7]), 0u);
  const std::span<const void* const> exports = by_value_exports();
  EXPECT_EQ(exports.size(), 7u);
  for (const void* routine : {reinterpret_cast<const void*>(&dls_StdRead),
                              reinterpret_cast<const void*>(&odl_RwwFileIsActive)}) {
    EXPECT_NE(std::find(exports.begin(), exports.end(), routine), exports.end());
  }
}

}  // namespace
}  // namespace wellio
