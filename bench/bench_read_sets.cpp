// Reads the static data of a generated DLIS file into the store through
// OPNFIL and RDFILE and prints the file's MB/s and the objects stored per
// second, at a quarter of the size and at the whole size: the two rows'
// rates should agree (the cost is linear in what the file holds).
//
// The file is a storage set of logical files of about 100 KB each: its
// FILE-HEADER and ORIGIN, then CHANNEL, FRAME and PARAMETER sets of many
// objects (texts, integers, reals, dimensions, object names) and a few
// frames. Each file is cleared from the store once read, as a program that
// converts or lists file after file does; the pool holds one file at a time.
//
//   bench_read_sets [megabytes]     (default 40)
//
// Build it in a Release folder of its own without sanitizers.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/wellio_bench.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/store/context_blocks.h"
#include "wellio/store/store_clearing.h"
#include "wellio/store/store_walks.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr int kChannelSets = 4;
constexpr int kObjectsPerSet = 60;

// One logical file's records after its FILE-HEADER and ORIGIN.
void add_sets(dlis::DlisFile& file, uint32_t number) {
  for (int s = 0; s < kChannelSets; ++s) {
    std::vector<dlis::ChannelFields> channels;
    for (int k = 0; k < kObjectsPerSet; ++k) {
      const std::string name = "C" + std::to_string(s) + "-" + std::to_string(k);
      channels.push_back({.name = {1, 0, name},
                          .long_name = "channel " + name + " of file " + std::to_string(number),
                          .units = k % 2 == 0 ? "m" : "gAPI",
                          .dimension = {static_cast<uint32_t>(1 + k % 3), 2}});
    }
    file.eflr(dlis::kChannelType, dlis::channel_body(channels));
  }
  std::vector<rp66::ObName> members;
  for (int k = 0; k < kObjectsPerSet; ++k) members.push_back({1, 0, "C0-" + std::to_string(k)});
  file.eflr(dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "F"}, .channels = members}}));
  dlis::Eflr parameters;
  parameters.set("PARAMETER", "P" + std::to_string(number))
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "VALUES", .count = 4, .representation_code = rp66::FDOUBL,
                  .units = "ft"})
      .attribute({.label = "ZONES", .representation_code = rp66::OBNAME});
  for (int k = 0; k < kObjectsPerSet; ++k) {
    parameters.object({1, 0, "P" + std::to_string(k)})
        .attribute({.value = rp66::encode(rp66::ASCII, {"parameter " + std::to_string(k)})})
        .attribute({.value = rp66::encode(rp66::FDOUBL, {1.0 * k, 2.5, -3.25, 1e6})})
        .attribute({.value = rp66::encode(rp66::OBNAME, {rp66::ObName{1, 0, "Z"}})});
  }
  file.eflr(dlis::kStaticType, parameters.bytes());
  for (int k = 0; k < 8; ++k) {
    Bytes frame{0x01, 0x00, 0x01, 'F'};
    frame.resize(400, static_cast<uint8_t>(k));
    file.iflr(0, frame);
  }
}

// About `megabytes` MB of logical files; their number.
bool generate(const std::string& path, std::size_t megabytes, std::size_t& file_bytes) {
  platform::File out;
  if (!out.open(path, platform::OpenMode::write).ok()) return false;
  dlis::DlisFile label;
  label.label();
  if (!bench::append_bytes(out, label.bytes())) return false;
  file_bytes = label.bytes().size();
  for (uint32_t number = 1; file_bytes < megabytes * kMegabyte; ++number) {
    dlis::DlisFile file({.max_visible_record_length = 8192});
    file.logical_file(number)
        .eflr(dlis::kFileHeaderType, dlis::file_header_body(number, "FILE " + std::to_string(number)))
        .eflr(dlis::kOriginType, dlis::origin_body({{}}));
    add_sets(file, number);
    const Bytes bytes = file.bytes();
    if (!bench::append_bytes(out, bytes)) return false;
    file_bytes += bytes.size();
  }
  return out.close().ok();
}

struct Reading {
  std::size_t files = 0;
  std::size_t objects = 0;
  double seconds = 0;
};

std::size_t objects_of_file(int32_t context) {
  std::size_t objects = 0;
  int32_t walker = -1;
  int32_t status = 0;
  wellio::ALLACX(context, walker, status);
  for (wellio::SINSET(walker, status); status == 0; wellio::SNXSET(walker, status)) {
    int32_t step = 0;
    for (wellio::SINOBJ(walker, step); step == 0; wellio::SNXOBJ(walker, 0, step)) ++objects;
  }
  wellio::DEAACX(walker, status);
  return objects;
}

// Opens the unit and reads file after file, clearing each once read.
Reading read_all(const std::string& path) {
  using namespace wellio;
  Reading reading;
  const int32_t lu = bench::open_dlis_input(path);
  if (lu == 0) return reading;
  int32_t status = 0;
  int32_t context = -1;
  ALLACX(-1, context, status);
  using Clock = std::chrono::steady_clock;
  Clock::duration spent{};
  for (;;) {
    const auto start = Clock::now();
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    if (is_failure(status)) break;
    int32_t last_type = 0;
    RDFILE(context, lu, 2, last_type, status);
    spent += Clock::now() - start;
    reading.objects += objects_of_file(context);
    ++reading.files;
    const auto clearing = Clock::now();
    CLRFIL(context, status);
    spent += Clock::now() - clearing;
  }
  reading.seconds = std::chrono::duration<double>(spent).count();
  DEAACX(context, status);
  bench::release_input(lu);
  return reading;
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40;
  platform::PrivateTempDir folder;
  if (!bench::start_wellio(folder, "bench-sets")) return 1;
  std::printf("%10s %8s %10s %12s %14s\n", "size MB", "files", "file MB/s", "objects",
              "objects/s");
  for (const std::size_t size : bench::reading_sizes(megabytes)) {
    const std::string path = platform::join_path(folder.path(), "sets.dlis");
    std::size_t file_bytes = 0;
    if (!generate(path, size, file_bytes)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return 1;
    }
    const Reading r = read_all(path);
    const double mb = static_cast<double>(file_bytes) / static_cast<double>(kMegabyte);
    std::printf("%10.1f %8zu %10.1f %12zu %14.0f\n", mb, r.files, mb / r.seconds, r.objects,
                static_cast<double>(r.objects) / r.seconds);
  }
  return 0;
}
