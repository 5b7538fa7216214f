// Files too large for the first level of the string-item table: every object
// is stored, or the open fails with one status and one message.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "testsupport/heap_in_use.h"
#include "wellio/foundation/memory_codes.h"
#include "wellio/foundation/memory_pool.h"
#include "wellio/foundation/pool_layout.h"
#include "wellio/foundation/string_space.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/readwrite/tests/reader_setup.h"
#include "wellio/store/store_clearing.h"

namespace wellio {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;

constexpr int kObjectsPerSet = 10000;

// A name of its own for each k, differing in its first characters (names
// sharing a prefix would all hash to one bucket).
std::string distinct_name(int k) {
  std::string name;
  for (int n = k + 1; n > 0; n /= 26) name += static_cast<char>('A' + n % 26);
  return name + std::to_string(k);
}

// One logical file of `channels` CHANNELs with distinct names and long
// names (two texts an object), in sets of 10,000, and a FRAME of the first
// thousand.
testsupport::Bytes file_of_channels(int channels) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1)
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MANY"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}));
  for (int first = 0; first < channels; first += kObjectsPerSet) {
    dlis::Eflr set;
    set.set("CHANNEL").attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII});
    for (int k = first; k < std::min(channels, first + kObjectsPerSet); ++k) {
      const std::string name = distinct_name(k);
      set.object({1, 0, name})
          .attribute({.value = rp66::encode(rp66::ASCII, {"long name of channel " + name})});
    }
    unit.eflr(dlis::kChannelType, set.bytes());
  }
  std::vector<rp66::ObName> members;
  for (int k = 0; k < std::min(channels, 1000); ++k) members.push_back({1, 0, distinct_name(k)});
  unit.eflr(dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "F"}, .channels = members}}));
  return unit.bytes();
}

class LargeFilesTest : public test::ReaderTest {};

// 135,000 objects hold 270,000 texts, past the first level's 262,143 (the
// old limit dropped every object from the 131,058th on); a million take
// minutes in a checked build.
TEST_F(LargeFilesTest, EveryObjectOfAFileBeyondTheFirstLevelIsStored) {
  constexpr int kChannels = 135000;
  const int32_t lu = open_input(file_of_channels(kChannels));
  const int32_t context = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  int32_t status = -1;
  OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
  ASSERT_EQ(status, 0);
  int32_t last_type = 0;
  RDFILE(context, lu, 2, last_type, status);
  int channels = 0;
  int frames = 0;
  for (const test::StoredSet& set : test::sets_of_file(context)) {
    if (set.type == "CHANNEL") channels += set.objects;
    if (set.type == "FRAME") frames += set.objects;
  }
  EXPECT_EQ(channels, kChannels);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(console.text().size(), 0u) << console.text().substr(0, 2000);
}

// The library's pool laid out at a fixed size (it grows no more) that the
// file does not fit in: the reading stops at the first object the pool
// cannot hold, with one status.
class FullPoolTest : public test::ReaderTest {
 protected:
  void SetUp() override {
    test::start_foundation();
    test::record_signals();
    int32_t status = -1;
    library_pool()[pool_layout::kSize] = 0;
    MMINI(library_pool(), 300000, status);
    ASSERT_EQ(status, 0);
    GDBINI(status);
    ASSERT_EQ(status, 0);
    register_store_services();
    IDMODE(0);
    test::signalled.clear();
  }
};

TEST_F(FullPoolTest, AFileThePoolCannotHoldFailsOnce) {
  const int32_t lu = open_input(file_of_channels(30000));
  const int32_t context = new_context();
  int32_t sequence = 0;
  TextBuffer<65> name;
  int32_t status = -1;
  OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
  ASSERT_EQ(status, 0);
  int32_t last_type = 0;
  RDFILE(context, lu, 2, last_type, status);
  EXPECT_EQ(status, memory_codes::kInsufficientMemory);
  // The pool's report of the request it refused and the refused routine's
  // (the store's or the string items', by where the pool ran out); no line
  // an object, no later set read.
  const std::string printed = console.text();
  EXPECT_LE(std::count(printed.begin(), printed.end(), '\n'), 3) << printed.substr(0, 3000);
  EXPECT_EQ(printed.find("CRTOBJ"), std::string::npos) << printed.substr(0, 3000);
  EXPECT_EQ(printed.find(" %EXCEPT-E-MMALMB, INSUFFICIENT MM TO ALLOCATE BLOCK OF SIZE "), 0u)
      << printed.substr(0, 3000);
  EXPECT_EQ(printed.find("GENSET"), std::string::npos);
}

// A listing batch reads file after file in one process, each cleared once
// read: ALLSSB's chain cache has an entry a string group of the pool's
// chunk-head table, all made by the hundredth file, and the heap holds no
// more after the last than after the hundredth. Each file has an ID of its
// own: the LU's file-header table once kept every ID as a string item of the
// library's group, about 120 heap bytes a file for as long as the process
// ran.
TEST_F(LargeFilesTest, FileAfterFileAddsNothingToTheHeapAfterTheHundredth) {
  int32_t shown = -1;
  WRTLOG(-1, 6, shown);  // the captured console's text is heap too
  const int32_t context = new_context();
  auto read_one = [&](int k) {
    const std::string tag = std::to_string(k);
    dlis::Eflr set;
    set.set("CHANNEL").attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII});
    for (int c = 0; c < 4; ++c) {
      set.object({1, 0, distinct_name(k * 4 + c)})
          .attribute({.value = rp66::encode(rp66::ASCII, {"channel " + tag + " of a small file"})});
    }
    test::FileContents file{.number = static_cast<uint32_t>(k), .id = "SMALL" + tag};
    file.sets.emplace_back(dlis::kChannelType, set.bytes());
    const int32_t lu = open_input(test::unit_of({file}).bytes(), "small" + tag + ".dlis");
    int32_t sequence = 0;
    TextBuffer<65> name;
    int32_t status = -1;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    ASSERT_EQ(status, 0) << k;
    int32_t last_type = 0;
    RDFILE(context, lu, 2, last_type, status);
    CLRFIL(context, status);
    CLSSU(lu, 0, status);
    RETDLU(lu, status);
    std::filesystem::remove(folder.path() / ("small" + tag + ".dlis"));
    test::signalled.clear();  // what the test records is not the reader's
  };
  // 500 files show a growth of a byte a file (the IDs took 120).
  constexpr int kFiles = 500;
  std::size_t entries_at_hundredth = 0;
  int64_t heap_at_hundredth = 0;
  for (int k = 1; k <= kFiles; ++k) {
    read_one(k);
    if (k == 100) {
      entries_at_hundredth = chunk_chain_cache_entries();
      heap_at_hundredth = testsupport::heap_in_use();
    }
  }
  EXPECT_LE(entries_at_hundredth, static_cast<std::size_t>(library_pool()[pool_layout::kGroupEntries]));
  EXPECT_EQ(chunk_chain_cache_entries(), entries_at_hundredth);
  // Each entry holds its table and its chain's chunk list: a chain of one
  // or two chunks here.
  EXPECT_LE(chunk_chain_cache_bytes(), entries_at_hundredth * (2 * 1024 + 256));
  EXPECT_LT(testsupport::heap_in_use() - heap_at_hundredth, kFiles - 100);
}

}  // namespace
}  // namespace wellio
