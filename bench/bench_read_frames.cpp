// Reads the frames of generated DLIS and LIS files through NXTFRM into
// REAL variables bound to every channel, for three layouts of one frame
// type: an index and 9 more scalar channels, an index and 199 more, and
// an index and one array of 256 samples. DLIS channels are FSINGL (moved
// byte-reversed), LIS channels code 68 (decoded). Each layout is read at a
// tenth of the size and at the whole size; a row prints the frames per
// second, the MiB/s of samples (the bytes of every channel of every frame),
// the MiB/s of a memcpy of the same bytes in frame-sized pieces, the ratio
// of the two, the frame rate as a ratio to the smaller size's (1.0 is
// linear) and the process's peak memory while it read (the memcpy's source
// left out). The reading and the memcpy take turns, in blocks timed in
// processor time; a row's rates are the medians of the blocks' (below).
//
//   bench_read_frames [megabytes] [only]     (default 1000)
//
// With `only`, just the rows whose format and layout begin with it ("DLIS",
// "LIS 200", "DLIS array") are read, and nothing is written.
//
// Then it writes frames of a double depth and eight floats, bound as
// caller variables, through FMWRIT to a DLIS and to a LIS unit
// (bench/frame_output.h), at a quarter and at the whole of a tenth of the
// size, and prints the written file's MB/s and the frames written per
// second.
//
// Build it in a Release folder of its own without sanitizers.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/frame_output.h"
#include "bench/wellio_bench.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"


namespace {

namespace dlis = testsupport::dlis;
namespace lisb = testsupport::lis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr double kMebibyte = 1024.0 * 1024.0;
constexpr std::size_t kChunkBytes = 4u << 20;

// One frame type: an index channel and `scalars` more channels of one
// sample, then (when `array` is above 0) one channel of that many samples.
struct Layout {
  const char* name;
  int scalars;
  int array;
  int channels() const { return 1 + scalars + (array > 0 ? 1 : 0); }
  int samples() const { return 1 + scalars + array; }
  std::size_t sample_bytes() const { return 4 * static_cast<std::size_t>(samples()); }
};

constexpr std::array<Layout, 3> kLayouts = {
    Layout{"10 scalars", 9, 0}, Layout{"200 channels", 199, 0}, Layout{"array 256", 0, 256}};

std::string channel_name(int k) { return k == 0 ? std::string("DEPT") : "C" + std::to_string(k); }

// Elements of channel k (0 the index).
int elements_of(const Layout& layout, int k) {
  return layout.array > 0 && k == layout.channels() - 1 ? layout.array : 1;
}

// The value of sample s of frame f: exact in FSINGL and in LIS 68. The
// frame types have no spacing, so the index is not checked.
float sample(uint32_t f, int s) {
  const uint32_t step = s == 0 ? f % 100000 : (f + static_cast<uint32_t>(s)) % 1021;
  return (s == 0 ? 1000.0F : 0.0F) + 0.25F * static_cast<float>(step);
}

// ---- DLIS ----

Bytes dlis_channels(const Layout& layout) {
  std::vector<bench::GeneratedChannel> channels;
  for (int k = 0; k < layout.channels(); ++k) {
    channels.push_back({channel_name(k), rp66::FSINGL, k == 0 ? "m" : "gAPI", elements_of(layout, k)});
  }
  return bench::generated_channel_set(channels);
}

Bytes dlis_frames(const Layout& layout) {
  std::vector<rp66::Element> names;
  for (int k = 0; k < layout.channels(); ++k) names.push_back(rp66::ObName{1, 0, channel_name(k)});
  dlis::Eflr set;
  set.set("FRAME", "FRAMES")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT});
  set.object({1, 0, "MAIN"})
      .attribute({.count = static_cast<uint32_t>(names.size()),
                  .value = rp66::encode(rp66::OBNAME, names)})
      .attribute({.value = rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})});
  return set.bytes();
}

bool generate_dlis(const Layout& layout, const std::string& path, std::size_t megabytes,
                   std::size_t& file_bytes) {
  uint32_t frame = 0;
  const auto per_chunk = static_cast<uint32_t>(kChunkBytes / (layout.sample_bytes() + 16));
  return bench::write_generated_dlis(
      path, megabytes, dlis_channels(layout), dlis_frames(layout),
      [&](dlis::DlisFile& chunk) {
        for (uint32_t n = 0; n < per_chunk; ++n, ++frame) {
          Bytes body = dlis::frame_data_body({1, 0, "MAIN"}, frame + 1, {});
          for (int s = 0; s < layout.samples(); ++s) rp66::put_fsingl(body, sample(frame, s));
          chunk.iflr(dlis::kFrameDataType, body);
        }
      },
      "MAIN", file_bytes);
}

// ---- LIS ----

Bytes lis_specification(const Layout& layout) {
  const lisb::EntryBlock up_down{lisb::kUpDownFlagEntry, lisb::LIS66, {255}};
  std::vector<lisb::DatumSpec> specs;
  for (int k = 0; k < layout.channels(); ++k) {
    specs.push_back({.mnemonic = k == 0 ? "DEPT" : "C" + std::to_string(k), .service_id = "BENCH",
                     .units = "F", .file_number = 1,
                     .size = static_cast<int16_t>(4 * elements_of(layout, k))});
  }
  return lisb::dfsr_body({up_down}, specs);
}

bool generate_lis(const Layout& layout, const std::string& path, std::size_t megabytes,
                  std::size_t& file_bytes) {
  const std::size_t per_record = std::max<std::size_t>(1, 8000 / layout.sample_bytes());
  const std::size_t records_per_chunk = kChunkBytes / (per_record * layout.sample_bytes());
  uint32_t frame = 0;
  return bench::write_generated_lis(
      path, megabytes, 8192, lis_specification(layout),
      [&](lisb::LisFile& chunk) {
        for (std::size_t r = 0; r < records_per_chunk; ++r) {
          Bytes body;
          for (std::size_t f = 0; f < per_record; ++f, ++frame) {
            for (int s = 0; s < layout.samples(); ++s) lisb::put_lis68(body, sample(frame, s));
          }
          chunk.record(lisb::kNormalDataType, body);
        }
      },
      file_bytes);
}

// ---- Reading ----

// The memcpy the reading is compared with: pieces of a frame's sample
// bytes from a source larger than the caches into one frame's storage.
class Copier {
 public:
  static constexpr std::size_t kSourceBytes = 128u << 20;
  explicit Copier(std::size_t piece) : source_(kSourceBytes, 1), destination_(piece) {}
  void copy(std::size_t pieces) {
    const std::size_t piece = destination_.size();
    for (std::size_t k = 0; k < pieces; ++k) {
      if (at_ + piece > source_.size()) at_ = 0;
      std::memcpy(destination_.data(), source_.data() + at_, piece);
      at_ += piece;
      check_ += destination_[k % piece];
    }
  }
  uint64_t check() const { return check_; }

 private:
  std::vector<uint8_t> source_;
  std::vector<uint8_t> destination_;
  std::size_t at_ = 0;
  uint64_t check_ = 0;
};

// The frames are read in blocks of 4,096, each timed on its own, and after
// every 16 blocks the memcpy copies as many pieces, in blocks timed the same
// way: the medians of the blocks' rates are what a run gives with the
// moments another program took the processor, its caches or the memory
// left out, and the reading and the memcpy take turns through the run,
// meeting the machine in the same states.
constexpr std::size_t kBlock = 4096;
constexpr std::size_t kBlocksPerTurn = 16;

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

struct Reading {
  std::size_t frames = 0;
  int32_t end_status = 0;
  double rate = 0;       // frames per second
  double copy_rate = 0;  // pieces per second
  float check = 0;  // a value read, so that the reading is not idle
};

// Binds every channel of the LU's frame type "MAIN" (DLIS) or of its
// first frame type (LIS) as REAL storage, one after the other.
void bind_every_channel(int32_t lu, const Layout& layout, bool lis, std::vector<float>& storage) {
  using namespace wellio;
  int32_t status = 0;
  const int32_t d = at(lu_row(lu)->descriptor, lu_words::kFrameDescriptors);
  int32_t ftid = 0;
  if (lis) {
    ftid = frame_word(d, fd_words::kFtid);
    SFECRE(lu_row(lu)->descriptor, d, status);
  } else {
    ftid = IGTFT(lu, 1, 0, "MAIN", status);
  }
  std::size_t used = 0;
  for (int k = 0; k < layout.channels(); ++k) {
    const int32_t elements = elements_of(layout, k);
    status = bench::bind_slot_as_reals(lu, ftid, k + 1, storage.data() + used, elements);
    if (is_failure(status)) std::fprintf(stderr, "binding channel %d failed: %d\n", k, status);
    used += static_cast<std::size_t>(elements);
  }
}

Reading read_frames(const std::string& path, const Layout& layout, bool lis) {
  using namespace wellio;
  Reading reading;
  const bench::InputUnit unit = bench::open_for_frames(path, lis ? 1 : 2);
  const int32_t lu = unit.lu;
  if (lu == 0) return reading;
  int32_t status = 0;
  std::vector<float> values(static_cast<std::size_t>(layout.samples()));
  bind_every_channel(lu, layout, lis, values);
  Copier copier(layout.sample_bytes());
  std::vector<double> rates;
  std::vector<double> copy_rates;
  bench::Stopwatch watch;
  for (std::size_t in_block = 0;;) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    if (is_failure(status)) break;
    ++reading.frames;
    reading.check += values.back();
    if (++in_block < kBlock) continue;
    rates.push_back(kBlock / watch.cpu_seconds());
    in_block = 0;
    if (rates.size() % kBlocksPerTurn == 0) {
      for (std::size_t k = 0; k < kBlocksPerTurn; ++k) {
        watch.restart();
        copier.copy(kBlock);
        copy_rates.push_back(kBlock / watch.cpu_seconds());
      }
    }
    watch.restart();
  }
  // The last turn's memcpy, and one at least.
  for (std::size_t k = copy_rates.size(); k < std::max<std::size_t>(rates.size(), 1); ++k) {
    watch.restart();
    copier.copy(kBlock);
    copy_rates.push_back(kBlock / watch.cpu_seconds());
  }
  reading.rate = median(rates);
  reading.copy_rate = median(copy_rates);
  if (copier.check() == 1) std::printf(" ");
  reading.end_status = status;
  bench::close_input_unit(unit);
  return reading;
}

// The process's peak resident memory since the last reset_peak_memory(),
// in MB (0 when the system does not say).
void reset_peak_memory() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}
double peak_megabytes() {
  double kilobytes = 0;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) {
      if (std::strncmp(line, "VmHWM:", 6) == 0) kilobytes = std::strtod(line + 6, nullptr);
    }
    std::fclose(f);
  }
  return kilobytes / 1024.0;
}

bool measure(const Layout& layout, bool lis, const std::string& folder, std::size_t megabytes) {
  const std::string path = platform::join_path(folder, lis ? "frames.lis" : "frames.dlis");
  double small_rate = 0;
  for (const std::size_t size : {std::max<std::size_t>(megabytes / 10, 1), megabytes}) {
    std::size_t file_bytes = 0;
    const bool written = lis ? generate_lis(layout, path, size, file_bytes)
                             : generate_dlis(layout, path, size, file_bytes);
    if (!written) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return false;
    }
    reset_peak_memory();
    const Reading r = read_frames(path, layout, lis);
    const double peak = peak_megabytes() - static_cast<double>(Copier::kSourceBytes) / kMegabyte;
    std::filesystem::remove(path);
    const double frame_mebibytes = static_cast<double>(layout.sample_bytes()) / kMebibyte;
    if (small_rate == 0) small_rate = r.rate;
    std::printf("%-5s %-13s %8.1f %11zu %11.0f %9.1f %9.1f %7.3f %7.2f %8.1f %6d\n",
                lis ? "LIS" : "DLIS", layout.name, static_cast<double>(file_bytes) / kMegabyte,
                r.frames, r.rate, r.rate * frame_mebibytes, r.copy_rate * frame_mebibytes,
                r.rate / r.copy_rate, r.rate / small_rate, peak, r.end_status);
    std::fflush(stdout);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_read_frames [megabytes] [only]     (default 1000)\n", 2);
  const std::size_t megabytes = arguments.number(0, 1000);
  const std::string only = arguments.word(1);
  platform::PrivateTempDir folder;
  if (!bench::start_wellio(folder, "bench-frames")) return 1;
  std::printf("%-5s %-13s %8s %11s %11s %9s %9s %7s %7s %8s %6s\n", "file", "layout", "size MB",
              "frames", "frames/s", "MiB/s", "memcpy", "x copy", "x small", "peak MB", "end");
  for (const bool lis : {false, true}) {
    for (const Layout& layout : kLayouts) {
      const std::string row = std::string(lis ? "LIS " : "DLIS ") + layout.name;
      if (row.rfind(only, 0) != 0) continue;
      if (!measure(layout, lis, folder.path(), megabytes)) return 1;
    }
  }
  if (!only.empty()) return 0;
  std::printf("\n%6s %10s %12s %10s %12s %8s\n", "write", "size MB", "frames", "file MB/s",
              "frames/s", "status");
  for (const bool lis : {false, true}) {
    for (const std::size_t size : bench::reading_sizes(std::max<std::size_t>(megabytes / 10, 1))) {
      const std::string path = platform::join_path(folder.path(), lis ? "out.lis" : "out.dlis");
      const bench::Writing w = bench::write_frames(path, size, lis);
      std::filesystem::remove(path);
      const double mb = static_cast<double>(w.file_bytes) / static_cast<double>(kMegabyte);
      std::printf("%6s %10.1f %12zu %10.1f %12.0f %8d\n", lis ? "LIS" : "DLIS", mb, w.frames,
                  mb / w.seconds, static_cast<double>(w.frames) / w.seconds, w.status);
    }
  }
  return 0;
}
