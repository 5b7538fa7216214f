// Inputs whose framing is whole but one byte of their contents is changed:
// in the second logical file's ORIGIN set, in a channel's units of its
// CHANNEL set, in the frame name of a frame data record. A program that
// reads the damaged part with errors fails, saying so and naming the file;
// one that does not use that part succeeds as it would on the whole file:
// plexmoor copies the bytes unchanged, asciiout converts only the first
// logical file and names the second as left out. asciiout's reading passes
// a frame record of a frame no FRAME set describes over: it keeps no
// output, and says so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "suite_tests/demo_folder_run.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace suite_test {
namespace one_damaged_byte_tests {
namespace {

namespace fs = std::filesystem;
using testsupport::Bytes;

// Where `pattern` first begins in `unit` (the end when it is not there).
std::size_t place_of(const Bytes& unit, std::string_view pattern, std::size_t from = 0) {
  const auto found =
      std::search(unit.begin() + static_cast<std::ptrdiff_t>(from), unit.end(), pattern.begin(),
                  pattern.end(), [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); });
  return static_cast<std::size_t>(found - unit.begin());
}

Bytes with_byte(Bytes unit, std::size_t at, uint8_t byte) {
  if (at < unit.size()) unit[at] = byte;
  return unit;
}

// The ORIGIN object's name in REPEAT.2 says its identifier is 255
// characters long where it is 1: the identifier takes in the set's values,
// which are then missing.
Bytes origin_damaged(const Bytes& unit) {
  using namespace std::string_literals;
  return with_byte(unit,
                   place_of(unit,
                            "\x00\x01"s
                            "1!\x08REPEAT.2") +
                       1,
                   0xFF);
}

// GR's units in REPEAT.2's CHANNEL set 251 bytes long where 4 are.
Bytes units_damaged(const Bytes& unit) {
  const std::size_t first = place_of(unit, "GR!\x04gAPI");
  return with_byte(unit, place_of(unit, "GR!\x04gAPI", first + 1) + 3, 0xFB);
}

// The first frame data record of MAIN.1 names the frame MAIX, which no
// FRAME set describes.
Bytes frame_name_damaged(const Bytes& unit) {
  using namespace std::string_literals;
  return with_byte(unit, place_of(unit, "\x01\x00\x04MAIN\x01G"s) + 6, 'X');
}

// How one program's run on a damaged file ends.
struct Outcome {
  int status;
  // What standard error must hold besides the input's name (on a clean
  // run: nothing to hold, empty).
  std::string said;
  // What the run leaves beside its inputs.
  std::vector<std::string> made;
};

struct DamagedRun {
  std::string name;
  // The program and its words, run in a folder that holds the input
  // "in.dlis", the demo's alias file and output description.
  std::vector<std::string> words;
  Bytes input;
  Outcome outcome;
};

void PrintTo(const DamagedRun& c, std::ostream* out) { *out << c.name; }

class OneDamagedByteTest : public testing::TestWithParam<DamagedRun> {};

TEST_P(OneDamagedByteTest, FailsWhereItReadsTheDamageAndSaysSo) {
  const DamagedRun& c = GetParam();
  const Outcome& expected = c.outcome;
  testsupport::TempFolder folder;
  const ProgramRun run = run_in_demo_folder(c.words, folder.path(), c.input);
  ASSERT_TRUE(run.exited) << run.err;
  EXPECT_EQ(run.code, expected.status) << run.out << run.err;
  if (!expected.said.empty()) {
    EXPECT_NE(run.err.find("in.dlis"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(expected.said), std::string::npos) << run.err;
  }
  if (expected.status != 0) {
    EXPECT_EQ(run.out.find("uccessful conversion"), std::string::npos) << run.out;
  }
  EXPECT_TRUE(testsupport::read_file(folder.path() / "in.dlis") == c.input);
  std::vector<std::string> made;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    if (name != "in.dlis" && name != "demo.alias" && name != "demo.odf" && name != "list.txt")
      made.push_back(name);
  }
  std::sort(made.begin(), made.end());
  EXPECT_EQ(made, expected.made);
}

// tolis's failure for an input whose reader reported errors, and for a
// logical file none of whose frames could be set up; dlispeek's for an
// input listed with errors; asciiout's warning on the logical file it
// leaves out.
const Outcome kTolisReadWithErrors{53,
                                   "Result Code 12,\nsee conversion /log file written to out.log.\n"
                                   "Reason: Error on input during RDFILE.",
                                   {"out.log"}};
const Outcome kTolisNoFrames{53, "Reason: No candidate Frame Types.", {"out.log"}};
const Outcome kAsciioutFirstFileConverted{0, "REPEAT.2 left out", {"out.las"}};
const Outcome kAsciioutFrameRecordPassedOver{
    2219 & 0xFF,
    "in.dlis is damaged: one of its frame data records names a frame type that no FRAME object of "
    "it describes; its frames cannot be read. Nothing was converted.",
    {}};
const Outcome kPlexmoorCopied{0, "", {"out"}};
const Outcome kDlispeekReadWithErrors{1, "the input was read with errors", {"in.html"}};

// The runs of every program on one damaged file.
std::vector<DamagedRun> every_program(const std::string& damage, const Bytes& input,
                                      const Outcome& tolis, const Outcome& asciiout,
                                      const Outcome& plexmoor, const Outcome& dlispeek) {
  return {{"Tolis" + damage,
           {TOLIS_PROGRAM, "/dlis", "in.dlis", "/alias", "demo.alias", "/lis", "out.lis"},
           input,
           tolis},
          {"Plexmoor" + damage, {PLEXMOOR_PROGRAM, "/i", "in.dlis", "/o", "out/"}, input, plexmoor},
          {"Dlispeek" + damage, {DLISPEEK_PROGRAM, "-os", "list.txt"}, input, dlispeek},
          {"Asciiout" + damage,
           {ASCIIOUT_PROGRAM, "/dlis", "in.dlis", "/odf", "demo.odf", "/ascii", "out.las"},
           input,
           asciiout}};
}

std::vector<DamagedRun> every_damaged_run() {
  const Bytes demo = testsupport::demo_dlis();
  std::vector<DamagedRun> runs;
  for (const std::vector<DamagedRun>& file :
       {every_program("Origin", origin_damaged(demo), kTolisReadWithErrors,
                      kAsciioutFirstFileConverted, kPlexmoorCopied, kDlispeekReadWithErrors),
        every_program("Units", units_damaged(demo), kTolisNoFrames, kAsciioutFirstFileConverted,
                      kPlexmoorCopied, kDlispeekReadWithErrors),
        every_program("FrameName", frame_name_damaged(demo), kTolisReadWithErrors,
                      kAsciioutFrameRecordPassedOver, kPlexmoorCopied, kDlispeekReadWithErrors)}) {
    runs.insert(runs.end(), file.begin(), file.end());
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, OneDamagedByteTest, testing::ValuesIn(every_damaged_run()),
                         [](const testing::TestParamInfo<DamagedRun>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace one_damaged_byte_tests
}  // namespace suite_test
