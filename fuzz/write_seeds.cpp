// Writes small seed files for the fuzz targets from the fixture builder:
// the demo's DLIS storage set (version 1 and 2), and LIS files with a data
// format specification and frames in both depth modes, plain and in TIF;
// beside each, damaged copies (cut short, bytes flipped) that start the
// fuzzer on the readers' paths for bad files.
//
//   fuzz_write_seeds FOLDER     (writes FOLDER/dlis/*.dlis, FOLDER/lis/*.lis)

#include <sys/stat.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "testsupport/demo_samples.h"
#include "testsupport/fixtures.h"

namespace {

namespace lis = testsupport::lis;
using testsupport::Bytes;

bool write(const std::string& path, const Bytes& bytes) {
  platform::File out;
  std::size_t written = 0;
  if (!out.open(path, platform::OpenMode::write).ok() ||
      !out.write(bytes.data(), bytes.size(), written).ok() || !out.close().ok()) {
    std::fprintf(stderr, "fuzz_write_seeds: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

// The file cut at a few lengths (in the first record's header or the DLIS
// label, just past the label, a third, half, one byte short) and three
// copies with 4, 8 and 12 bits flipped, from a fixed seed so the seeds are
// the same every run.
bool write_damaged(const std::string& stem, const std::string& extension, const Bytes& bytes) {
  bool ok = true;
  for (const std::size_t cut : {std::size_t{6}, std::size_t{90}, bytes.size() / 3,
                                bytes.size() / 2, bytes.size() - 1}) {
    if (cut == 0 || cut >= bytes.size()) continue;
    ok = ok && write(stem + ".cut" + std::to_string(cut) + extension,
                     Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
  }
  std::mt19937 random(7);
  for (int copy = 1; copy <= 3; ++copy) {
    Bytes flipped = bytes;
    for (int flip = 0; flip < 4 * copy; ++flip) {
      flipped[random() % flipped.size()] ^= static_cast<uint8_t>(1u << (random() % 8));
    }
    ok = ok && write(stem + ".flip" + std::to_string(copy) + extension, flipped);
  }
  return ok;
}

// The file and its damaged copies.
bool write_seed(const std::string& stem, const std::string& extension, const Bytes& bytes) {
  return write(stem + extension, bytes) && write_damaged(stem, extension, bytes);
}

// A LIS logical file: headers, a data format specification of a depth
// (or index channel) and two curves, one of them two samples, and a few data
// records of frames.
lis::LisFile lis_file(bool depth_per_record) {
  std::vector<lis::EntryBlock> entries = {
      {.type = lis::kUpDownFlagEntry, .value = {1}},
      {.type = lis::kFrameSpacingEntry, .representation_code = lis::LIS66, .value = {5}},
      {.type = lis::kFrameSpacingUnitsEntry,
       .representation_code = lis::LIS65,
       .value = {'.', '1', 'I', 'N'}},
      {.type = lis::kAbsentValueEntry,
       .representation_code = lis::LIS68,
       .value = {0xBB, 0xB3, 0x80, 0x00}},
  };
  if (depth_per_record) {
    entries.push_back({.type = lis::kDepthRecordingModeEntry, .value = {1}});
    entries.push_back({.type = lis::kDepthRepresentationCodeEntry, .value = {68}});
  }
  std::vector<lis::DatumSpec> specs;
  if (!depth_per_record) specs.push_back({.mnemonic = "DEPT", .units = "FT"});
  specs.push_back({.mnemonic = "GR", .units = "GAPI"});
  specs.push_back({.mnemonic = "RHOB", .units = "G/C3", .size = 8, .samples = 2});
  lis::LisFile file({.max_physical_record_length = 256});
  file.record(lis::kReelHeaderType, lis::reel_tape_body({.name = "REEL01"}))
      .record(lis::kTapeHeaderType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kFileHeaderType,
              lis::file_header_body({.name = "MAIN  .001", .max_record_length = "1024"}))
      .record(lis::kDataFormatSpecificationType, lis::dfsr_body(entries, specs));
  for (int record = 0; record < 3; ++record) {
    Bytes body;
    if (depth_per_record) lis::put_lis68(body, 1000.0f + record * 2.0f);
    for (int frame = 0; frame < 4; ++frame) {
      if (!depth_per_record) lis::put_lis68(body, 1000.0f + record * 2.0f + frame * 0.5f);
      lis::put_lis68(body, 50.0f + frame);
      lis::put_lis68(body, 2.3f);
      lis::put_lis68(body, 2.4f);
    }
    file.record(lis::kNormalDataType, body);
  }
  file.record(lis::kFileTrailerType, lis::file_header_body({.name = "MAIN  .001"}))
      .record(lis::kTapeTrailerType, lis::reel_tape_body({.name = "TAPE01"}))
      .record(lis::kReelTrailerType, lis::reel_tape_body({.name = "REEL01"}));
  return file;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_write_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  for (const char* kind : {"", "/dlis", "/lis"}) mkdir((folder + kind).c_str(), 0700);
  bool ok = write_seed(folder + "/dlis/demo", ".dlis", testsupport::demo_dlis(4)) &&
            write_seed(folder + "/dlis/demo_v2", ".dlis",
                       testsupport::demo_dlis_v2(testsupport::DemoSets::version2));
  for (const bool depth_per_record : {false, true}) {
    const lis::LisFile file = lis_file(depth_per_record);
    const std::string name = depth_per_record ? "/lis/depth_mode" : "/lis/index_channel";
    ok = ok && write_seed(folder + name, ".lis", file.bytes()) &&
         write_seed(folder + name, ".tif", testsupport::tif(file.blocks()));
  }
  return ok ? 0 : 1;
}
