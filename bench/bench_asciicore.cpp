// The conversion server through its shared library, as asciiout and tolis
// reach it.
//
// The DLIS class's load (Open, then Validate: the static data and the first
// frame) must not grow with the frame data: a generated DLIS file with a few
// frames is the reference; the same static data followed by about
// `megabytes` MB of frames is loaded beside it, and the ratio of the two
// load times is printed (it should stay near 1). Each load is the best of
// several.
//
// The convert class converts generated files of about a quarter of
// `megabytes` and of `megabytes` MB to LAS 2.0 and to comma-delimited
// ASCII, a row per frame: frames of a depth and eight floats, and frames of
// a depth and an array of eight floats. Each conversion's rate (MB of the
// DLIS file a second) is printed beside framesrv's own rate of reading
// every frame of the same file, with their ratio, so that a slow conversion
// is placed; the rates of the two sizes should agree (linear). Each
// conversion's own memory is printed: the peak of the process's resident
// memory while it ran, less what was resident when it began (the peak is
// reset before it through /proc/self/clear_refs); it should not grow with
// the size (flat), and neither should the process's own peak, printed
// last.
//
// Each LAS output is then flipped by the LAS class (Fix into a new file,
// its rows reversed into decreasing depth): the flip's rate (MB of the LAS
// file a second) and its own memory, measured as the conversion's, are
// printed beside the conversion's; the rate should reach 200 MB/s.
//
// The files are read from the page cache (they were just written): the
// figures are those of the libraries, not of the disk. Each rate is the
// fastest of three runs, since the machine is shared and other work slows
// single runs at random; beside a conversion's rate on the clock its rate
// by the process's CPU time in that run (every thread of the conversion's,
// and the kernel's copies): above the rate on the clock it tells the time
// spent waiting (for a CPU, for the disk); below it, the conversion's
// threads working side by side.
//
//   bench_asciicore [megabytes]     (default 200)

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "asciicore/asciicore.h"
#include "bench/bench_arguments.h"
#include "bench/cpu_time.h"
#include "framesrv/objects/rp66.h"
#include "platform/com/class_table.h"
#include "platform/com/com_object.h"
#include "platform/com/com_ptr.h"
#include "platform/files/file.h"
#include "platform/files/file_system.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using platform::ComPtr;
using platform::HRESULT;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr std::size_t kFramesPerChunk = 50000;
constexpr int kLoads = 5;
constexpr int kCurves = 8;
// Runs of each timed conversion, reading and flip; the fastest counts.
constexpr int kRuns = 3;

const rp66::ObName kDepth{1, 0, "DEPT"};
const rp66::ObName kWave{1, 0, "WAVE"};
const rp66::ObName kArray{1, 0, "ARR"};
const rp66::ObName kMain{1, 0, "MAIN"};

rp66::ObName curve_name(int k) { return {1, 0, "C" + std::to_string(k + 1)}; }

// The frames of a generated file.
enum class Frames {
  wave,    // DEPT (FDOUBL) and WAVE (24 FSINGL): 104 bytes a frame
  curves,  // DEPT and eight FSINGL curves: 40 bytes a frame
  array,   // DEPT and ARR (8 FSINGL): 40 bytes a frame
};

Bytes samples(Frames frames, uint32_t k) {
  Bytes out;
  rp66::put_fdoubl(out, 1000.0 + 0.5 * k);
  const int count = frames == Frames::wave ? 24 : kCurves;
  for (int element = 0; element < count; ++element) {
    rp66::put_fsingl(out, static_cast<float>(k % 1000) + 0.125f * static_cast<float>(element));
  }
  return out;
}

void add_static_data(dlis::DlisFile& chunk, Frames frames) {
  std::vector<dlis::ChannelFields> channels = {{kDepth, "Depth", rp66::FDOUBL, "m", {1}}};
  std::vector<rp66::ObName> names = {kDepth};
  if (frames == Frames::wave) {
    channels.push_back({kWave, "Waveform", rp66::FSINGL, "mV", {24}});
    names.push_back(kWave);
  } else if (frames == Frames::array) {
    channels.push_back({kArray, "Array", rp66::FSINGL, "mV", {kCurves}});
    names.push_back(kArray);
  } else {
    for (int k = 0; k < kCurves; ++k) {
      channels.push_back({curve_name(k), "Curve", rp66::FSINGL, "gAPI", {1}});
      names.push_back(curve_name(k));
    }
  }
  // The frame with its spacing, which tells the index's direction.
  std::vector<rp66::Element> frame_channels(names.begin(), names.end());
  dlis::Eflr frame;
  frame.set("FRAME")
      .attribute({.label = "CHANNELS"})
      .attribute({.label = "INDEX-TYPE"})
      .attribute({.label = "SPACING"})
      .object(kMain)
      .attribute({.count = static_cast<uint32_t>(names.size()),
                  .representation_code = rp66::OBNAME,
                  .value = rp66::encode(rp66::OBNAME, frame_channels)})
      .attribute({.representation_code = rp66::ASCII,
                  .value = rp66::encode(rp66::ASCII, {std::string("BOREHOLE-DEPTH")})})
      .attribute({.representation_code = rp66::FDOUBL,
                  .units = "m",
                  .value = rp66::encode(rp66::FDOUBL, {0.5})});
  chunk.label(1, "BENCH")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "BENCH"))
      .eflr(dlis::kOriginType, dlis::origin_body({{.well_name = "Bench well"}}))
      .eflr(dlis::kChannelType, dlis::channel_body(channels))
      .eflr(dlis::kFrameType, frame.bytes());
}

// The static data, then frames until the file holds about `megabytes` MB
// (at least `frames` frames): its size, or 0 when it could not be written.
std::size_t generate(const std::string& path, Frames frames, std::size_t megabytes,
                     std::size_t count) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return 0;
  std::size_t file_bytes = 0;
  uint32_t number = 0;
  for (bool first = true; first || file_bytes < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) add_static_data(chunk, frames);
    const std::size_t chunk_frames = megabytes == 0 ? count : kFramesPerChunk;
    for (std::size_t n = 0; n < chunk_frames; ++n) {
      ++number;
      chunk.iflr(dlis::kFrameDataType,
                 dlis::frame_data_body(kMain, number, samples(frames, number)));
    }
    const Bytes bytes = chunk.bytes();
    std::size_t written = 0;
    if (!file.write(bytes.data(), bytes.size(), written).ok()) return 0;
    file_bytes += bytes.size();
  }
  return file.close().ok() ? file_bytes : 0;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"); -1 when absent.
long status_kb(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string name;
  long kb = -1;
  while (status >> name) {
    if (name == field + ":") {
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// Measures one step's own memory: the peak of the process's resident
// memory from its construction on, less what was resident then.
class StepMemory {
 public:
  StepMemory() {
    std::ofstream reset("/proc/self/clear_refs");
    reset << "5";
    reset.flush();
    start_kb_ = reset.good() ? status_kb("VmRSS") : -1;
  }
  // The step's MB, or "-" when it cannot be measured.
  std::string megabytes() const {
    const long peak_kb = status_kb("VmHWM");
    process_peak_kb_ = std::max(process_peak_kb_, peak_kb);
    if (start_kb_ < 0 || peak_kb < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(peak_kb - start_kb_) / 1024.0);
    return text;
  }

  // The highest peak of the steps measured so far (the process's peak
  // since the first of them).
  static double process_peak_mb() { return static_cast<double>(process_peak_kb_) / 1024.0; }

 private:
  static inline long process_peak_kb_ = 0;
  long start_kb_;
};

// ---- The DLIS class's load ----

// The best of several loads of the file by a new DLIS object, in seconds;
// negative when a load did not complete.
double load_seconds(const std::string& path) {
  double best = 1e9;
  for (int round = 0; round < kLoads; ++round) {
    const auto start = std::chrono::steady_clock::now();
    ComPtr<asciicore::IasciioutDLIS> object;
    if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_DLIS, object) !=
        platform::S_OK) {
      return -1;
    }
    HRESULT hr = 1;
    object->Open(path, &hr);
    std::string message;
    int16_t errors = -1;
    object->Validate(&message, &errors);
    if (hr != platform::S_OK || errors != 0) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), message.c_str());
      return -1;
    }
    best = std::min(best, seconds_since(start));
  }
  return best;
}

int bench_loads(const std::string& folder, std::size_t megabytes) {
  const std::string small = platform::join_path(folder, "small.dlis");
  const std::string large = platform::join_path(folder, "large.dlis");
  const std::size_t small_bytes = generate(small, Frames::wave, 0, 10);
  const std::size_t large_bytes = generate(large, Frames::wave, megabytes, 0);
  if (small_bytes == 0 || large_bytes == 0) {
    std::fprintf(stderr, "could not write the files\n");
    return 1;
  }
  const double reference = load_seconds(small);
  const double loaded = load_seconds(large);
  // Room on the disk for the conversions' files.
  if (!platform::remove_file(large).ok()) std::fprintf(stderr, "%s stays\n", large.c_str());
  if (reference < 0 || loaded < 0) return 1;
  std::printf("DLIS class load (Open and Validate), best of %d\n", kLoads);
  std::printf("%-10s %12s %10s %8s\n", "file", "MB", "load ms", "ratio");
  std::printf("%-10s %12.3f %10.3f %8.2f\n", "reference",
              static_cast<double>(small_bytes) / kMegabyte, reference * 1000, 1.0);
  std::printf("%-10s %12.1f %10.3f %8.2f\n\n", "large",
              static_cast<double>(large_bytes) / kMegabyte, loaded * 1000, loaded / reference);
  return 0;
}

// ---- Conversions ----

// A timed step: its seconds on the clock (negative when it did not end
// well) and the process's CPU seconds meanwhile.
struct Timing {
  double wall = -1;
  double cpu = 0;
};

// The fastest of kRuns runs of `step` (which gives its seconds on the
// clock, negative when it did not end well); none when a run failed.
template <typename Step>
Timing fastest(Step step) {
  Timing best;
  for (int run = 0; run < kRuns; ++run) {
    const double cpu_start = bench::cpu_seconds();
    const double wall = step();
    const double cpu = bench::cpu_seconds() - cpu_start;
    if (wall < 0) return {};
    if (best.wall < 0 || wall < best.wall) best = {wall, cpu};
  }
  return best;
}

// framesrv's own reading of every frame of the file into a buffer, in
// seconds; negative when it failed.
double framesrv_read_seconds(const std::string& path) {
  try {
    framesrv::Rp66File file;
    const auto start = std::chrono::steady_clock::now();
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return -1;
    file.ReadSets();
    file.ReadChannelObjects();
    framesrv::Rp66Frame& frame = *file.ReadFrameObjects()->front();
    int32_t size = 0;
    frame.SetupReadChannels(size, nullptr, 1);
    std::vector<char> buffer(static_cast<std::size_t>(size));
    frame.SetUserBuffer(buffer.data());
    int32_t number = 0;
    while (frame.ReadNextFrame(number) == 1) {
    }
    return seconds_since(start);
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
    return -1;
  }
}

// Hears the end of a conversion.
class Completion final : public platform::ComObject<asciicore::_IasciioutConvertEvents> {
 public:
  Completion() : ComObject(module_) {}
  HRESULT OnConvertComplete(HRESULT) override {
    {
      std::lock_guard<std::mutex> guard(lock_);
      heard_ = true;
    }
    signal_.notify_all();
    return platform::S_OK;
  }
  void wait() {
    std::unique_lock<std::mutex> guard(lock_);
    signal_.wait(guard, [&] { return heard_; });
  }

 private:
  static inline platform::ServerModule module_;
  std::mutex lock_;
  std::condition_variable signal_;
  bool heard_ = false;
};

// One conversion of the file to `output` in the style, every curve a
// column, in seconds; negative when it did not end well.
double convert_seconds(const std::string& path, Frames frames, const std::string& style,
                       const std::string& output) {
  std::vector<ComPtr<asciicore::IasciioutChannel>> channels;
  platform::UnknownList list;
  std::vector<std::string> names;
  if (frames == Frames::array) {
    names.push_back("ARR[0-7]");
  } else {
    for (int k = 0; k < kCurves; ++k) names.push_back(curve_name(k).identifier);
  }
  for (const std::string& name : names) {
    ComPtr<asciicore::IasciioutChannel> channel;
    platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_Channel, channel);
    asciicore::tChannel record;
    record.Name = name;
    record.Precision = "F10.3";
    HRESULT hr = 1;
    channel->SetChannel(&record, &hr);
    list.emplace_back(static_cast<platform::IUnknown*>(channel.get()));
  }
  const auto start = std::chrono::steady_clock::now();
  ComPtr<asciicore::IasciioutConvert> object;
  if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_convert, object) !=
      platform::S_OK) {
    return -1;
  }
  ComPtr<asciicore::IasciioutConvertEventSource> source;
  object.query(source);
  ComPtr<Completion> sink(new Completion());
  uint32_t cookie = 0;
  source->Advise(sink.get(), &cookie);
  HRESULT hr = 1;
  object->Initialize(path, style, 0, output, "F10.3", -999.25, -999.25, "M", 0.5, "M", 0, {},
                     static_cast<int16_t>(list.size()), list, 0, {}, 0, {}, 1, -999.25, &hr);
  object->Start(&hr);
  if (hr != platform::S_OK) return -1;
  sink->wait();
  object->Close();
  HRESULT status = 1;
  object->get_Status(&status);
  return status == platform::S_OK ? seconds_since(start) : -1;
}

// One flip of the LAS file `input` into `flipped` (rows reversed into
// decreasing index) by a new LAS object, in seconds; negative when it did
// not end well.
double flip_seconds(const std::string& input, const std::string& flipped) {
  const auto start = std::chrono::steady_clock::now();
  ComPtr<asciicore::IasciioutLAS> object;
  if (platform::create_instance(asciicore::DllGetClassObject, asciicore::CLSID_asciioutLAS,
                                object) != platform::S_OK) {
    return -1;
  }
  HRESULT hr = 1;
  object->Open(input, &hr);
  if (hr != platform::S_OK) return -1;
  object->Fix(flipped, "DECREASING", &hr);
  if (hr != platform::S_OK) return -1;
  object->Close(&hr);
  return seconds_since(start);
}

int bench_conversions(const std::string& folder, std::size_t megabytes) {
  std::printf("Conversions, a row per frame; framesrv: its reading of every frame;\n"
              "flip: the LAS output's rows reversed into a new file\n");
  std::printf("%-8s %-6s %8s %9s %8s %8s %9s %6s %9s %8s %8s %8s\n", "frames", "style",
              "file MB", "output MB", "MB/s", "cpu MB/s", "framesrv", "ratio", "flip MB/s",
              "conv MB", "flip MB", "peak MB");
  const std::string path = platform::join_path(folder, "frames.dlis");
  const std::string output = platform::join_path(folder, "frames.las");
  const std::string flipped = platform::join_path(folder, "flipped.las");
  for (const Frames frames : {Frames::curves, Frames::array}) {
    for (const std::size_t size : {megabytes / 4, megabytes}) {
      const std::size_t file_bytes = generate(path, frames, size, 0);
      if (file_bytes == 0) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
      }
      const double file_mb = static_cast<double>(file_bytes) / kMegabyte;
      const double bare = fastest([&] { return framesrv_read_seconds(path); }).wall;
      for (const char* style : {"LAS20", "SSCOM"}) {
        const StepMemory conversion_memory;
        const Timing conversion =
            fastest([&] { return convert_seconds(path, frames, style, output); });
        const std::string conversion_mb = conversion_memory.megabytes();
        const double seconds = conversion.wall;
        int64_t output_bytes = 0;
        platform::File written;
        if (seconds < 0 || bare < 0 || !written.open(output, platform::OpenMode::read).ok() ||
            !written.size(output_bytes).ok()) {
          std::fprintf(stderr, "the conversion of %s failed\n", path.c_str());
          return 1;
        }
        const double output_mb = static_cast<double>(output_bytes) / kMegabyte;
        std::string flip_rate = "-";
        std::string flip_mb = "-";
        if (std::string_view(style) == "LAS20") {
          const StepMemory flip_memory;
          const double flip = fastest([&] { return flip_seconds(output, flipped); }).wall;
          flip_mb = flip_memory.megabytes();
          if (flip < 0) {
            std::fprintf(stderr, "the flip of %s failed\n", output.c_str());
            return 1;
          }
          char rate[32];
          std::snprintf(rate, sizeof rate, "%.1f", output_mb / flip);
          flip_rate = rate;
          if (!platform::remove_file(flipped).ok()) {
            std::fprintf(stderr, "%s stays\n", flipped.c_str());
          }
        }
        std::printf("%-8s %-6s %8.1f %9.1f %8.1f %8.1f %9.1f %6.2f %9s %8s %8s %8.1f\n",
                    frames == Frames::array ? "array" : "curves", style, file_mb, output_mb,
                    file_mb / seconds, file_mb / conversion.cpu, file_mb / bare, bare / seconds,
                    flip_rate.c_str(),
                    conversion_mb.c_str(), flip_mb.c_str(), StepMemory::process_peak_mb());
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(argc, argv, "usage: bench_asciicore [megabytes]     (default 200)\n", 1);
  const std::size_t megabytes = arguments.number(0, 200);
  platform::PrivateTempDir folder;
  if (!folder.create("bench-asciicore").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  if (const int failed = bench_loads(folder.path(), megabytes)) return failed;
  return bench_conversions(folder.path(), megabytes);
}
