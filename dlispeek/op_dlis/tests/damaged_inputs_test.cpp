// Damaged inputs: cut, bit-flipped and overwritten copies of a DLIS and a
// LIS input (fixed seed) are opened, read, built, scanned and freed logical
// file by logical file. Each run ends in statuses and the layer's messages,
// gives its LU back and leaves the layer as usable as before.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dlispeek/op_dlis/frame_scan.h"
#include "dlispeek/op_dlis/tests/model_inputs.h"
#include "platform/random/random_source.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"

namespace odl_test {
namespace {

// A damaged copy: 0 cut short, 1 up to eight bits flipped, 2 a run of up
// to 16 bytes overwritten.
Bytes damaged(Bytes bytes, platform::SeededRandom& random) {
  switch (random.below(3)) {
    case 0:
      bytes.resize(random.below(bytes.size()));
      break;
    case 1:
      for (uint64_t flips = 1 + random.below(8); flips > 0; --flips) {
        bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
      }
      break;
    default: {
      const size_t at = random.below(bytes.size());
      const size_t end = std::min(bytes.size(), at + 1 + random.below(16));
      for (size_t k = at; k < end; ++k) bytes[k] = static_cast<uint8_t>(random.below(256));
    }
  }
  return bytes;
}

// The lines the layer may print: its messages and its diagnostics.
bool a_line_of_the_layer(const std::string& line) {
  for (const char* start :
       {"%ODL-", "Non-existent channel referenced by frame object.",
        "odl_Build: unmapped value type (", "Parameter ",
        "ODL_ScanFrames-W- FMGRCH error. Continuing", "DLIS_UTIL:UNKNOWN channel rep-code "}) {
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

// Reads the input as the listing does, every logical file to its scan;
// the number of files listed.
int list_all(const std::string& path) {
  odl_StorageSet_t* set = dlu_NewStorageSet();
  int files = 0;
  bool more = dlu_OpenStorageSet(set, path.c_str());
  while (more && files < 50) {
    ++files;
    if (!dlu_ReadNextFile(set, nullptr)) break;
    const uint8_t stop = 0;
    int32_t errors = -1, outcome = -1;
    dlu_ScanStep(file_at(set, platform::yx_LengthList(set->logical_files) - 1), &stop, &errors,
                 &outcome);
    EXPECT_GE(errors, 0);
    EXPECT_LE(errors, kOdlScanErrorLimit);
    EXPECT_GE(outcome, kOdlScanEndOfFile);
    EXPECT_LE(outcome, kOdlScanOtherStatus);
    more =
        (outcome == kOdlScanEndOfFile || outcome == kOdlScanOtherStatus) && dlu_OpenNextFile(set);
  }
  dlu_CloseStorageSet(set);
  dlu_FreeStorageSet(set);
  return files;
}

class DamagedInputsTest : public OdlTest {};

TEST_F(DamagedInputsTest, EndInStatusesAndMessages) {
  platform::SeededRandom random(20240611);
  const std::vector<Bytes> sound = {
      dlis_unit({rich_file(), two_channel_file({{3, 1}, {2.5, 2}}, "TWO", 2)}),
      testsupport::unencapsulated(lis_input(2, 100))};
  int listed = 0, refused = 0;
  for (int run = 0; run < 120; ++run) {
    const Bytes& input = sound[run % sound.size()];
    const std::string path =
        folder.write("damaged" + std::to_string(run), damaged(input, random)).string();
    platform::StandardOutputCapture printed;
    (list_all(path) > 0 ? listed : refused) += 1;
    std::istringstream lines(printed.text());
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == ' ') continue;  // continuation lines of a message
      EXPECT_TRUE(a_line_of_the_layer(line)) << run << ": " << line;
    }
    // The unit went back with its LU, and the lock is free.
    int32_t lu = 0, status = 0;
    wellio::GETDLU(lu, kOdlInputMode, status);
    EXPECT_EQ(lu, 1) << run;
    wellio::RETDLU(lu, status);
    EXPECT_EQ(odl_Lock->count, 0u) << run;
  }
  // The damage reaches both the opening and what comes after it.
  EXPECT_GT(listed, 0);
  EXPECT_GT(refused, 0);
  // The layer still lists a sound input whole.
  EXPECT_EQ(list_all(folder.write("sound.dlis", sound[0]).string()), 2);
}

}  // namespace
}  // namespace odl_test
