// Inputs whose framing is damaged where the records are wrapped: a visible
// record whose header lacks its mark or names another version, bytes inside
// a TIF record behind the record it holds. Every program refuses such an
// input as it refuses bytes of a visible record that are no segment: its
// failure status, the file and the place named on standard error, nothing
// written, the input unchanged. dlispeek lists what it can and ends with 1.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "suite_tests/demo_folder_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/encapsulation.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace damaged_framing_tests {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;

// The demo with the header byte at `offset` of its visible record from
// byte 1088 (2: the mark, 3: the version) replaced.
Bytes demo_with_record_header_byte(std::size_t offset, uint8_t byte) {
  Bytes unit = testsupport::demo_dlis();
  unit[1088 + offset] = byte;
  return unit;
}

// The demo in TIF records: its label, then a visible record each; four
// bytes of junk behind the one from byte 1088 (in the TIF record from
// byte 1112, whose visible record ends at byte 1324).
Bytes demo_in_tif_with_junk() {
  const Bytes demo = testsupport::demo_dlis();
  std::vector<testsupport::Block> blocks{testsupport::data_block(Bytes(demo.begin(), demo.begin() + 80))};
  for (std::size_t at = 80; at < demo.size();) {
    const std::size_t length = (std::size_t{demo[at]} << 8) | demo[at + 1];
    Bytes record(demo.begin() + static_cast<std::ptrdiff_t>(at), demo.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (at == 1088) record.insert(record.end(), {'j', 'u', 'n', 'k'});
    blocks.push_back(testsupport::data_block(record));
    at += length;
  }
  return testsupport::tif(blocks);
}

// A LIS storage set in TIF records, a physical record each; four bytes of
// junk behind the file header's (its TIF record starts at byte 288, the
// junk at 362).
Bytes lis_in_tif_with_junk() {
  namespace lis = testsupport::lis;
  lis::LisFile unit;
  unit.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType, lis::file_header_body({.name = "MAIN  .001"}))
      .record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"}));
  std::vector<testsupport::Block> blocks = unit.blocks();
  blocks[2].data.insert(blocks[2].data.end(), {'j', 'u', 'n', 'k'});
  return testsupport::tif(blocks);
}

struct DamagedRun {
  const char* name;
  // The program and its words, run in a folder that holds the input
  // "in.dlis" (or "in.lis"), the demo's alias file and output description.
  std::vector<std::string> words;
  Bytes input;
  int status;
  // What standard error must hold besides the input's name: the place.
  std::string said;
};

void PrintTo(const DamagedRun& c, std::ostream* out) { *out << c.name; }

class DamagedFramingTest : public testing::TestWithParam<DamagedRun> {};

TEST_P(DamagedFramingTest, IsRefusedWithItsPlaceAndNothingWritten) {
  const DamagedRun& c = GetParam();
  testsupport::TempFolder folder;
  const std::string input = c.words[2].ends_with(".lis") ? "in.lis" : "in.dlis";
  const ProgramRun run = run_in_demo_folder(c.words, folder.path(), c.input, input);
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.code, c.status) << run.out << run.err;
  EXPECT_NE(run.err.find(input), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("is damaged: " + c.said), std::string::npos) << run.err;
  EXPECT_EQ(run.out.find("uccessful"), std::string::npos) << run.out;
  EXPECT_TRUE(testsupport::read_file(folder.path() / input) == c.input);
  std::vector<std::string> made;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != input && name != "demo.alias" && name != "demo.odf" && name != "list.txt") made.push_back(name);
  }
  // dlispeek's listing shows what could be read; the others write nothing.
  const std::vector<std::string> listing = c.words[0] == DLISPEEK_PROGRAM ? std::vector<std::string>{"in.html"}
                                                                          : std::vector<std::string>{};
  EXPECT_EQ(made, listing);
}

const std::string kUnmarked =
    "the header of the visible record from byte 1088 does not hold the mark 0xFF and the version 1";
const std::string kJunkInTif =
    "the 4 bytes from byte 1324, inside the TIF record from byte 1112, are no whole record";

INSTANTIATE_TEST_SUITE_P(
    EveryProgram, DamagedFramingTest,
    testing::Values(
        DamagedRun{"TolisUnmarked",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   demo_with_record_header_byte(2, 0), 53, kUnmarked},
        DamagedRun{"AsciioutUnmarked",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   demo_with_record_header_byte(2, 0), 2219 & 0xff, kUnmarked},
        DamagedRun{"PlexmoorOtherVersion", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"},
                   demo_with_record_header_byte(3, 2), 54, kUnmarked},
        DamagedRun{"DlispeekOtherVersion", {DLISPEEK_PROGRAM, "-os", "list.txt"}, demo_with_record_header_byte(3, 2), 1,
                   kUnmarked},
        DamagedRun{"TolisJunkInTif",
                   {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
                   demo_in_tif_with_junk(), 53, kJunkInTif},
        DamagedRun{"AsciioutJunkInTif",
                   {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
                   demo_in_tif_with_junk(), 2219 & 0xff, kJunkInTif},
        DamagedRun{"PlexmoorJunkInTif", {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"}, demo_in_tif_with_junk(), 54,
                   kJunkInTif},
        DamagedRun{"DlispeekJunkInTif", {DLISPEEK_PROGRAM, "-os", "list.txt"}, demo_in_tif_with_junk(), 1, kJunkInTif},
        DamagedRun{"TodlisJunkInTif", {TODLIS_PROGRAM, "/lis", "in.lis", "/dlis", "out.dlis"}, lis_in_tif_with_junk(),
                   53,
                   "the 4 bytes from byte 362, inside the TIF record from byte 288, are no whole record"}),
    [](const testing::TestParamInfo<DamagedRun>& info) { return info.param.name; });

}  // namespace
}  // namespace damaged_framing_tests
}  // namespace suite_test
