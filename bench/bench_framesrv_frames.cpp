// Reads every frame of generated DLIS files through framesrv's API as the
// programs do (the shared library, Rp66File and Rp66Frame::ReadNextFrame
// into a buffer of the frame's channels) and prints, for each layout, the
// file's MB/s, the frames/s, the samples' MiB/s, the most memory the
// reading added, and the rate's ratio to a reference measured in the same
// run:
//
//   scalars10    one frame type of 10 FSINGL channels      vs memcpy of the
//   scalars200   one frame type of 200 FSINGL channels        same sample
//   array256     one frame type of one FSINGL[256] channel    bytes
//   interleaved2 MAIN and FAST records in turn             vs MAIN alone
//   interleaved3 MAIN, FAST and SLOW records in turn          on the file
//
// An interleaved file is read per frame type with read-ahead on, as
// asciicore and plexmoor read (the first type to its end while the others'
// records are held, then the next), and in file order
// (ReadWhateverNextFrame); its reference is MAIN read alone from the same
// file (no other frame set up, nothing held). The memcpy reference copies
// each frame's sample bytes from an array of the file's size (at most
// 256 MiB) into one frame's buffer.
//
// Each layout is read at a tenth of the size and at the whole size: the
// rates of the two rows should agree (the cost stays linear as files grow)
// and, for one frame type, so should the memory added (it stays flat; the
// records an interleaved file's types hold grow with it). Each reading is
// made five times in this process and the fastest shown, with the page
// faults of both. The first reading of a process is shown beside it: it
// alone finds none of the memory an earlier reading freed, and it is the
// only one a program makes (interleaved types read per type hold the other
// types' records, by their places in the file). It is measured in fresh
// processes, this program started again for one reading each, nine for
// each order, the orders of a layout in turn, and the fastest kept, its
// system time shown beside it (the kernel's copies of the file: a type read
// back reads its records' span of the file again). On a shared virtual
// machine the CPU time of one reading scatters by a quarter either way with
// the host's other work, with no page faults, switches or migrations to
// account for it (MAIN alone's first reading of the 400 MB three-type file
// took 0.54 to 0.89 s in eight processes in a row); the fastest of three
// still moved a ratio by a tenth from one run to the next, the fastest of
// nine moves it less. Times are the process's CPU time (system time
// included), the reference's too: other work on the machine takes the
// processor from a reading without lengthening it. The files are read from
// the page cache (they were just written).
//
//   bench_framesrv_frames [megabytes [layout]]
//   bench_framesrv_frames --paths [megabytes [layout]]
//   bench_framesrv_frames --write path megabytes layout
//   bench_framesrv_frames --reading descriptor order path
//
// 400 MB by default (1000 reads 100 MB and 1 GB); a layout named reads that
// one only. --paths reads one file of an interleaved layout (interleaved3
// unless named) under paths of several lengths (links to it in folders of
// longer and longer names), MAIN alone and per type, each the fastest first
// reading of nine fresh processes: everything a program allocates before
// its reading (the path's copies among it) moves where the heap puts what
// comes after, and the reading's time should not move with it. --write only
// writes a layout's file, and --reading makes one reading (order 0 MAIN
// alone, 1 per type, 2 in file order) and writes its figures to the
// descriptor: what a profiler is pointed at.

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
#include "bench/cpu_time.h"
#include "bench/process_apart.h"
#include "framesrv/objects/rp66.h"
#include "platform/files/file.h"
#include "platform/files/paths.h"
#include "platform/files/temp_files.h"
#include "testsupport/fixtures.h"

namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr std::size_t kChunkBytes = 4 * kMegabyte;
constexpr std::size_t kLargestCopySource = 256 * kMegabyte;
constexpr int kReadings = 5;
constexpr int kFreshProcesses = 9;
constexpr const char* kChildSwitch = "--reading";
constexpr const char* kWriteSwitch = "--write";
constexpr const char* kPathsSwitch = "--paths";
// The lengths of the folder names --paths reads the file under.
constexpr int kPathFolderLengths[] = {1, 9, 17, 25, 33, 41, 49, 57};

struct Channel {
  std::string name;
  uint8_t code;  // FSINGL or FDOUBL
  uint32_t elements;
};

struct FrameType {
  std::string name;
  std::vector<Channel> channels;
};

struct Layout {
  const char* name;
  std::vector<FrameType> types;  // their records follow one another in turn
  bool copy_reference;           // compared with memcpy, else with MAIN alone
};

std::vector<Channel> scalars(const char* prefix, int count) {
  std::vector<Channel> channels;
  for (int k = 0; k < count; ++k) {
    channels.push_back({std::string(prefix).append(std::to_string(k)), rp66::FSINGL, 1});
  }
  return channels;
}

std::vector<Layout> layouts() {
  const FrameType main{"MAIN", {{"DEPT", rp66::FDOUBL, 1}, {"WAVE", rp66::FSINGL, 24}}};
  const FrameType fast{"FAST", {{"TIME", rp66::FDOUBL, 1}, {"TENS", rp66::FSINGL, 1}}};
  const FrameType slow{"SLOW", {{"STIM", rp66::FDOUBL, 1}, {"TEMP", rp66::FSINGL, 4}}};
  return {
      {"scalars10", {{"S10", scalars("A", 10)}}, true},
      {"scalars200", {{"S200", scalars("B", 200)}}, true},
      {"array256", {{"ARR", {{"ARR", rp66::FSINGL, 256}}}}, true},
      {"interleaved2", {main, fast}, false},
      {"interleaved3", {main, fast, slow}, false},
  };
}

uint32_t frame_bytes(const FrameType& type) {
  uint32_t bytes = 0;
  for (const Channel& channel : type.channels) {
    bytes += channel.elements * (channel.code == rp66::FDOUBL ? 8 : 4);
  }
  return bytes;
}

rp66::ObName name_of(const std::string& identifier) { return {1, 0, identifier}; }

Bytes samples_of(const FrameType& type, uint32_t k) {
  Bytes out;
  for (const Channel& channel : type.channels) {
    for (uint32_t element = 0; element < channel.elements; ++element) {
      if (channel.code == rp66::FDOUBL) {
        rp66::put_fdoubl(out, 0.5 * k + element);
      } else {
        rp66::put_fsingl(out, static_cast<float>(k % 4096 + element));
      }
    }
  }
  return out;
}

void add_static_data(dlis::DlisFile& unit, const Layout& layout) {
  std::vector<dlis::ChannelFields> channels;
  std::vector<dlis::FrameFields> frames;
  for (const FrameType& type : layout.types) {
    dlis::FrameFields& frame = frames.emplace_back();
    frame.name = name_of(type.name);
    frame.index_type = "BOREHOLE-DEPTH";
    for (const Channel& channel : type.channels) {
      dlis::ChannelFields& fields = channels.emplace_back();
      fields.name = name_of(channel.name);
      fields.long_name = channel.name;
      fields.representation_code = channel.code;
      fields.units.assign(1, 'm');
      fields.dimension = {channel.elements};
      frame.channels.push_back(name_of(channel.name));
    }
  }
  unit.label(1, "BENCH")
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "BENCH"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, dlis::channel_body(channels))
      .eflr(dlis::kFrameType, dlis::frame_body(frames));
}

struct Generated {
  std::size_t frames = 0;
  std::size_t file_bytes = 0;
  std::size_t sample_bytes = 0;
};

// Writes about `megabytes` MB of the layout's records, its frame types in
// turn, a few MB at a time.
bool generate(const std::string& path, std::size_t megabytes, const Layout& layout,
              Generated& out) {
  platform::File file;
  if (!file.open(path, platform::OpenMode::write).ok()) return false;
  out = {};
  std::size_t round_bytes = 0;
  for (const FrameType& type : layout.types) round_bytes += frame_bytes(type);
  const std::size_t rounds_per_chunk = std::max<std::size_t>(1, kChunkBytes / round_bytes);
  uint32_t number = 0;
  for (bool first = true; out.file_bytes < megabytes * kMegabyte; first = false) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    if (first) add_static_data(chunk, layout);
    for (std::size_t round = 0; round < rounds_per_chunk; ++round) {
      ++number;
      for (const FrameType& type : layout.types) {
        chunk.iflr(dlis::kFrameDataType,
                   dlis::frame_data_body(name_of(type.name), number, samples_of(type, number)));
        ++out.frames;
        out.sample_bytes += frame_bytes(type);
      }
    }
    const Bytes bytes = chunk.bytes();
    std::size_t written = 0;
    if (!file.write(bytes.data(), bytes.size(), written).ok()) return false;
    out.file_bytes += bytes.size();
  }
  return file.close().ok();
}

// A field of /proc/self/status in KiB: VmRSS now, VmHWM the peak since the
// last reset.
long status_kib(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::size_t length = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, length, field) == 0) return std::strtol(line.c_str() + length, nullptr, 10);
  }
  return 0;
}

void reset_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

enum class Order { main_alone, per_type, file_order };

struct Reading {
  std::size_t frames = 0;
  double seconds = 0;
  long added_kib = 0;  // the peak resident memory over that before
  // The fastest first reading of a fresh process (add_first_readings).
  double first_seconds = 0;
  // Page faults (thousands) of the reading and of the first.
  long faults = 0;
  long first_faults = 0;
  // The system time of the reading (the kernel's copies of the file, its
  // page faults) and of the first.
  double system_seconds = 0;
  double first_system_seconds = 0;
};

// What the kernel counts for this process so far.
struct KernelCounts {
  long faults = 0;
  double system_seconds = 0;
};

KernelCounts kernel_counts() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return {usage.ru_minflt + usage.ru_majflt,
          static_cast<double>(usage.ru_stime.tv_sec) +
              static_cast<double>(usage.ru_stime.tv_usec) * 1e-6};
}

Reading read_once(const std::string& path, Order order) {
  Reading reading;
  reset_peak_memory();
  const long before = status_kib("VmRSS:");
  const KernelCounts counts_before = kernel_counts();
  try {
    const double start = bench::cpu_seconds();
    framesrv::Rp66File file;
    if (file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr) != 1) return reading;
    file.ReadSets();
    file.ReadChannelObjects();
    framesrv::Rp66File::FrameList& frames = *file.ReadFrameObjects();
    // MAIN alone: the only frame set up and read.
    const std::size_t read = order == Order::main_alone ? std::min<std::size_t>(1, frames.size())
                                                        : frames.size();
    std::vector<std::vector<char>> buffers(read);
    for (std::size_t index = 0; index < read; ++index) {
      int32_t size = 0;
      frames[index]->SetupReadChannels(size, nullptr, 1);
      buffers[index].resize(static_cast<std::size_t>(size));
      frames[index]->SetUserBuffer(buffers[index].data());
    }
    int32_t number = 0;
    if (order == Order::file_order) {
      while (read > 0 && frames[0]->ReadWhateverNextFrame(number) != nullptr) ++reading.frames;
    } else {
      for (std::size_t index = 0; index < read; ++index) {
        while (frames[index]->ReadNextFrame(number) == 1) ++reading.frames;
      }
    }
    reading.seconds = bench::cpu_seconds() - start;
    const KernelCounts counts = kernel_counts();
    reading.faults = counts.faults - counts_before.faults;
    reading.system_seconds = counts.system_seconds - counts_before.system_seconds;
  } catch (const framesrv::e66_Exception& thrown) {
    std::fprintf(stderr, "reading %s ended in 0x%08x\n", path.c_str(), thrown.id());
  }
  reading.added_kib = status_kib("VmHWM:") - before;
  return reading;
}

// The fastest of the kReadings readings in this process (the memory
// added: the most of them).
Reading read_frames(const std::string& path, Order order) {
  Reading best = read_once(path, order);
  for (int again = 1; again < kReadings; ++again) {
    const Reading next = read_once(path, order);
    const long added = std::max(best.added_kib, next.added_kib);
    if (next.seconds < best.seconds) best = next;
    best.added_kib = added;
  }
  return best;
}

// One reading in this process (started again by bench::read_apart): its
// figures go to the descriptor given.
int reading_child(int argc, char** argv) {
  if (argc != 5) return 2;
  const auto order = static_cast<Order>(std::atoi(argv[3]));
  const Reading reading = read_once(argv[4], order);
  return bench::send_figures(argv[2], &reading, sizeof reading) ? 0 : 1;
}

// The first reading of a process of its own: its figures, or none (no
// frames) when it failed.
Reading read_apart(const std::string& path, Order order) {
  return bench::read_apart<Reading>(kChildSwitch,
                                    {std::to_string(static_cast<int>(order)), path});
}

// Each reading's first_seconds and first_faults: the fastest of
// kFreshProcesses first readings of fresh processes, the orders read in
// turn (so that the machine's other work falls on each alike); a reading
// that failed or read fewer frames than this process's does not count.
// The memory added is the most of all.
void add_first_readings(const std::string& path, const std::vector<Order>& orders,
                        const std::vector<Reading*>& readings) {
  std::vector<Reading> best(orders.size());
  for (int round = 0; round < kFreshProcesses; ++round) {
    for (std::size_t k = 0; k < orders.size(); ++k) {
      const Reading next = read_apart(path, orders[k]);
      if (next.frames == 0 || next.frames < readings[k]->frames) continue;
      readings[k]->added_kib = std::max(readings[k]->added_kib, next.added_kib);
      if (best[k].frames == 0 || next.seconds < best[k].seconds) best[k] = next;
    }
  }
  for (std::size_t k = 0; k < orders.size(); ++k) {
    readings[k]->first_seconds = best[k].seconds;
    readings[k]->first_faults = best[k].faults;
    readings[k]->first_system_seconds = best[k].system_seconds;
  }
}

// Seconds to copy each frame's sample bytes from a source the size of the
// samples (at most kLargestCopySource) into one frame's buffer.
double copy_seconds(const Layout& layout, const Generated& generated) {
  const std::size_t frame = frame_bytes(layout.types.front());
  const std::size_t source_bytes =
      std::max(frame, std::min(generated.sample_bytes, kLargestCopySource) / frame * frame);
  std::vector<char> source(source_bytes, 1);
  std::vector<char> buffer(frame);
  double best = 0;
  for (int time = 0; time < kReadings; ++time) {
    const double start = bench::cpu_seconds();
    std::size_t at = 0;
    for (std::size_t k = 0; k < generated.frames; ++k) {
      std::memcpy(buffer.data(), source.data() + at, frame);
      at = at + 2 * frame <= source_bytes ? at + frame : 0;
      // The copy is used, so that it is made.
      asm volatile("" : : "r"(buffer.data()) : "memory");
    }
    const double seconds = bench::cpu_seconds() - start;
    if (time == 0 || seconds < best) best = seconds;
  }
  return best;
}

double file_rate(const Generated& g, const Reading& r) {
  return static_cast<double>(g.file_bytes) / static_cast<double>(kMegabyte) / r.seconds;
}

// One row; `expected` frames (the file's, or MAIN's alone). `first_ratio`:
// the first reading's against the reference's first (0: the reference).
void print_row(const char* layout, const char* order, const Generated& g, const Reading& r,
               std::size_t expected, const char* reference, double ratio, double first_ratio = 0) {
  const double file_mb = static_cast<double>(g.file_bytes) / static_cast<double>(kMegabyte);
  const double sample_mib = static_cast<double>(g.sample_bytes) / static_cast<double>(kMegabyte);
  std::printf("%-13s %-11s %8.1f %9zu %7.3f %9.1f %10.0f %9.1f %6ld  %-6s %6.3f %7.3f", layout,
              order, file_mb, r.frames, r.seconds, file_mb / r.seconds,
              static_cast<double>(r.frames) / r.seconds, sample_mib / r.seconds, r.added_kib / 1024,
              reference, ratio, r.first_seconds);
  std::printf(" %6.3f %6.3f %6ld %6ld", first_ratio, r.first_system_seconds, r.first_faults / 1000,
              r.faults / 1000);
  std::printf("%s\n", r.frames == expected ? "" : "  (FRAME COUNT DIFFERS)");
}

// --paths: the first readings of one file under paths of several lengths,
// MAIN alone and per type, the machine's other work falling on each alike.
int read_under_paths(const platform::PrivateTempDir& folder, std::size_t megabytes,
                     const Layout& layout) {
  const std::string file = platform::join_path(folder.path(), "frames.dlis");
  Generated generated;
  if (!generate(file, megabytes, layout, generated)) {
    std::fprintf(stderr, "could not write %s\n", file.c_str());
    return 1;
  }
  std::vector<std::string> paths;
  for (const int length : kPathFolderLengths) {
    const std::string under = platform::join_path(folder.path(), std::string(length, 'p'));
    paths.push_back(platform::join_path(under, "frames.dlis"));
    if (mkdir(under.c_str(), 0700) != 0 || link(file.c_str(), paths.back().c_str()) != 0) {
      std::fprintf(stderr, "could not link %s\n", paths.back().c_str());
      return 1;
    }
  }
  const Order orders[] = {Order::main_alone, Order::per_type};
  std::vector<Reading> best(paths.size() * 2);
  for (int round = 0; round < kFreshProcesses; ++round) {
    for (std::size_t k = 0; k < best.size(); ++k) {
      const Reading next = read_apart(paths[k / 2], orders[k % 2]);
      if (next.frames == 0) continue;
      if (best[k].frames == 0 || next.seconds < best[k].seconds) best[k] = next;
    }
  }
  std::printf("%s, %.1f MB, the fastest first reading of %d fresh processes (cpu s)\n",
              layout.name, static_cast<double>(generated.file_bytes) / kMegabyte,
              kFreshProcesses);
  std::printf("%6s %10s %9s %6s\n", "path", "MAIN alone", "per type", "ratio");
  double fewest = 0;
  double most = 0;
  double lowest = 0;
  double highest = 0;
  for (std::size_t k = 0; k < paths.size(); ++k) {
    const Reading& alone = best[2 * k];
    const Reading& per_type = best[2 * k + 1];
    if (alone.frames == 0 || per_type.frames == 0) {
      std::printf("%6zu  (A READING FAILED)\n", paths[k].size());
      continue;
    }
    const double ratio = alone.seconds / per_type.seconds;
    std::printf("%6zu %10.3f %9.3f %6.3f\n", paths[k].size(), alone.seconds, per_type.seconds,
                ratio);
    if (k == 0 || per_type.seconds < fewest) fewest = per_type.seconds;
    if (k == 0 || per_type.seconds > most) most = per_type.seconds;
    if (k == 0 || ratio < lowest) lowest = ratio;
    if (k == 0 || ratio > highest) highest = ratio;
  }
  std::printf("per type %.3f-%.3f s (the slowest %.1f%% over the fastest); ratio %.3f-%.3f\n",
              fewest, most, (most / fewest - 1) * 100, lowest, highest);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == kChildSwitch) return reading_child(argc, argv);
  if (argc == 5 && std::string(argv[1]) == kWriteSwitch) {
    Generated generated;
    for (const Layout& layout : layouts()) {
      if (argv[4] == std::string(layout.name)) {
        return generate(argv[2], std::strtoul(argv[3], nullptr, 10), layout, generated) ? 0 : 1;
      }
    }
    return 2;
  }
  const bool under_paths = argc > 1 && std::string(argv[1]) == kPathsSwitch;
  const bench::Arguments arguments(argc, argv,
                                   "usage: bench_framesrv_frames [megabytes [layout]]\n"
                                   "       bench_framesrv_frames --paths [megabytes [layout]]\n"
                                   "       bench_framesrv_frames --write path megabytes layout\n"
                                   "       bench_framesrv_frames --reading descriptor order path\n",
                                   2, under_paths ? 2 : 1);
  const std::size_t megabytes = arguments.number(0, 400);
  const std::string only = arguments.word(1);
  const std::vector<Layout> known = layouts();
  if (!only.empty() && std::none_of(known.begin(), known.end(),
                                    [&only](const Layout& layout) { return only == layout.name; })) {
    arguments.refuse("\"" + only + "\" is not a layout of this bench");
  }
  platform::PrivateTempDir folder;
  if (!folder.create("bench-framesrv-frames").ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return 1;
  }
  if (under_paths) {
    for (const Layout& layout : layouts()) {
      if (layout.name == (only.empty() ? std::string("interleaved3") : only)) {
        if (layout.copy_reference) break;
        return read_under_paths(folder, megabytes, layout);
      }
    }
    std::fprintf(stderr, "--paths reads an interleaved layout\n");
    return 2;
  }
  const std::string path = platform::join_path(folder.path(), "frames.dlis");
  const std::size_t smaller = std::max<std::size_t>(1, megabytes / 10);
  std::printf("about %zu MB and %zu MB per layout; ratio: the rate over the reference's\n",
              smaller, megabytes);
  std::printf("first: the fastest first reading of %d fresh processes (cpu s, and its ratio to\n"
              "the reference's first); sys 1: that first reading's system time (s); kflt:\n"
              "thousands of page faults of that first reading and of the fastest\n",
              kFreshProcesses);
  std::printf("%-13s %-11s %8s %9s %7s %9s %10s %9s %6s  %-6s %6s %7s %6s %6s %6s %6s\n",
              "layout", "order", "file MB", "frames", "cpu s", "file MB/s", "frames/s", "sampMiB/s",
              "+MiB", "vs", "ratio", "first s", "first", "sys 1", "kflt 1", "kflt");
  for (const Layout& layout : layouts()) {
    if (!only.empty() && only != layout.name) continue;
    for (const std::size_t mb : {smaller, megabytes}) {
      Generated generated;
      if (!generate(path, mb, layout, generated)) {
        std::fprintf(stderr, "could not write %s\n", path.c_str());
        return 1;
      }
      if (layout.copy_reference) {
        Reading r = read_frames(path, Order::per_type);
        add_first_readings(path, {Order::per_type}, {&r});
        print_row(layout.name, "per-type", generated, r, generated.frames, "memcpy",
                  copy_seconds(layout, generated) / r.seconds);
        continue;
      }
      Reading alone = read_frames(path, Order::main_alone);
      Reading r = read_frames(path, Order::per_type);
      Reading in_order = read_frames(path, Order::file_order);
      add_first_readings(path, {Order::main_alone, Order::per_type, Order::file_order},
                         {&alone, &r, &in_order});
      print_row(layout.name, "MAIN alone", generated, alone,
                generated.frames / layout.types.size(), "-", 1.0);
      const double reference = file_rate(generated, alone);
      print_row(layout.name, "per-type", generated, r, generated.frames, "alone",
                file_rate(generated, r) / reference, alone.first_seconds / r.first_seconds);
      print_row(layout.name, "file-order", generated, in_order, generated.frames, "alone",
                file_rate(generated, in_order) / reference,
                alone.first_seconds / in_order.first_seconds);
    }
  }
  return 0;
}
