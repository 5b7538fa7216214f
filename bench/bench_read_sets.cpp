// Reads the static data of generated DLIS files into the store through
// OPNFIL and RDFILE, in two parts.
//
// Objects: one logical file of 10^4, 10^5 and 10^6 CHANNEL objects (sets of
// 10,000, and a FRAME of the first thousand), read, walked (every set,
// object and attribute, each attribute's first value read) and cleared.
// Three times: with every object's name and LONG-NAME distinct
// ("distinct": no shared prefixes, copy number 0), the values read by the
// core getter (SGTVL); with identifiers sharing a 26-character prefix; and
// with varied identifiers of 2 to 10 characters; the last two with each
// identifier under four copy numbers (so 10^6 objects carry 250,000
// identifiers) and the values read as text (CGTVL). Each row prints the
// objects per second and the time per object as a ratio to that of the
// 10^4 file read in the same run (1.0 is linear), the process's peak
// memory and the peak's growth since the start over the objects of the
// file ("B/obj": the peak only grows, so it speaks for the first kind's
// rows, the distinct ones); the smaller files are read several times
// (200,000 objects a row) and the times of a row are the mean of a
// reading. Times are the processor time of the reading (the
// machine is shared: waiting for a processor is not the reader's cost);
// "wall obj/s" gives the wall-clock rate beside it.
//
// Files: a storage set of logical files of about 100 KB each: its
// FILE-HEADER and ORIGIN, then CHANNEL, FRAME and PARAMETER sets of many
// objects (texts, integers, reals, dimensions, object names) and a few
// frames. Each file is cleared from the store once read, as a program that
// converts or lists file after file does; the pool holds one file at a time.
// Its MB/s and objects per second (processor time) at a quarter of the size
// and at the whole size should agree.
//
//   bench_read_sets [megabytes] [most objects] [least objects] [names]
//                                      (defaults 40, 1000000, 10000, all)
//
// `names` (distinct, prefix or varied) reads only the objects of that kind;
// 0 megabytes leaves the storage set out (both for a profiler's run).
//
// Build it in a Release folder of its own without sanitizers.

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_arguments.h"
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
#include "wellio/store/typed_value_getters.h"
#include "wellio/store/value_getter.h"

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
  const bench::InputUnit unit = bench::open_input_unit(path, 2);
  const int32_t lu = unit.lu;
  const int32_t context = unit.context;
  if (lu == 0) return reading;
  int32_t status = 0;
  for (;;) {
    bench::Stopwatch step;
    int32_t sequence = 0;
    TextBuffer<65> name;
    OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
    if (is_failure(status)) break;
    int32_t last_type = 0;
    RDFILE(context, lu, 2, last_type, status);
    reading.seconds += step.cpu_seconds();
    reading.objects += objects_of_file(context);
    ++reading.files;
    step.restart();
    CLRFIL(context, status);
    reading.seconds += step.cpu_seconds();
  }
  bench::close_input_unit(unit);
  return reading;
}


// ---- One file of many objects ----

constexpr int kObjectsPerChannelSet = 10000;
constexpr int kCopiesPerIdentifier = 4;
constexpr int kFrameChannels = 1000;
constexpr uint32_t kObjectsPerRow = 200000;

// The k-th identifier (from 0): a 26-character prefix and seven digits; or
// k in base 36, lowest digit first, a "." and 0 to 5 characters drawn from
// k, so 2 to 10 characters and distinct.
std::string identifier(uint32_t k, bool shared_prefix) {
  if (shared_prefix) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%07u", k);
    return std::string("WELL-SITE-LOGGING-CHANNEL-") + digits;
  }
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string text;
  uint32_t rest = k;
  do {
    text += kDigits[rest % 36];
    rest /= 36;
  } while (rest != 0);
  text += '.';
  uint32_t mixed = (k + 1) * 2654435761u;
  for (uint32_t c = 0; c < mixed % 6; ++c, mixed = mixed * 1103515245u + 12345u) {
    text += kDigits[(mixed >> 16) % 36];
  }
  return text;
}

// How a file's identifiers and long names are made.
enum class Names { prefix, varied, distinct };

const char* names_label(Names names) {
  switch (names) {
    case Names::prefix: return "prefix";
    case Names::varied: return "varied";
    case Names::distinct: return "distinct";
  }
  return "";
}

rp66::ObName object_name(uint32_t n, Names names) {
  if (names == Names::distinct) return {1, 0, identifier(n, false)};
  return {1, n % kCopiesPerIdentifier,
          identifier(n / kCopiesPerIdentifier, names == Names::prefix)};
}

// Object n's LONG-NAME: one of 64 shared texts, or (distinct) its own,
// starting with n's digits lowest first.
std::string long_name(uint32_t n, Names names) {
  if (names != Names::distinct) return "curve of group " + std::to_string(n % 64);
  std::string digits = std::to_string(n);
  return std::string(digits.rbegin(), digits.rend()) + " curve " + identifier(n * 7 + 3, false);
}

Bytes channel_set_of(uint32_t first, uint32_t count, Names names) {
  static const char* const kUnits[] = {"m", "gAPI", "ohm.m", "us/ft", "g/cm3"};
  dlis::Eflr set;
  set.set("CHANNEL", "CHANNELS-" + std::to_string(first / kObjectsPerChannelSet))
      .attribute({.label = "LONG-NAME", .representation_code = rp66::ASCII})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI});
  for (uint32_t n = first; n < first + count; ++n) {
    set.object(object_name(n, names))
        .attribute({.value = rp66::encode(rp66::ASCII, {long_name(n, names)})})
        .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{n % 2 == 0 ? 2 : 7}})})
        .attribute({.value = rp66::encode(rp66::UNITS, {std::string(kUnits[n % 5])})})
        .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1 + n % 3}})});
  }
  return set.bytes();
}

// One logical file of `objects` CHANNEL objects and a FRAME of the first
// thousand.
bool generate_objects(const std::string& path, uint32_t objects, Names names) {
  platform::File out;
  if (!out.open(path, platform::OpenMode::write).ok()) return false;
  dlis::DlisFile head({.max_visible_record_length = 8192});
  head.label()
      .logical_file(1)
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "OBJECTS"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}));
  if (!bench::append_bytes(out, head.bytes())) return false;
  for (uint32_t first = 0; first < objects; first += kObjectsPerChannelSet) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    const uint32_t count = std::min<uint32_t>(kObjectsPerChannelSet, objects - first);
    chunk.eflr(dlis::kChannelType, channel_set_of(first, count, names));
    if (!bench::append_bytes(out, chunk.bytes())) return false;
  }
  std::vector<rp66::ObName> members;
  for (uint32_t n = 0; n < std::min<uint32_t>(objects, kFrameChannels); ++n) {
    members.push_back(object_name(n, names));
  }
  dlis::DlisFile tail({.max_visible_record_length = 8192});
  tail.eflr(dlis::kFrameType, dlis::frame_body({{.name = {1, 0, "F"}, .channels = members}}));
  if (!bench::append_bytes(out, tail.bytes())) return false;
  return out.close().ok();
}

struct ObjectReading {
  std::size_t objects = 0;
  std::size_t attributes = 0;
  // Processor seconds of the three steps, and the wall seconds of all.
  double read_seconds = 0;
  double walk_seconds = 0;
  double clear_seconds = 0;
  double wall_seconds = 0;
  int32_t status = 0;  // RDFILE's
  double seconds() const { return read_seconds + walk_seconds + clear_seconds; }
};

// Every set, object and attribute of the file at the block, each
// attribute's first value read: as text, or (`core`) by the core getter
// into the value cell.
void walk_every_attribute(int32_t context, bool core, ObjectReading& reading) {
  int32_t walker = -1;
  int32_t status = 0;
  wellio::ALLACX(context, walker, status);
  wellio::TextBuffer<64> text;
  for (wellio::SINSET(walker, status); status == 0; wellio::SNXSET(walker, status)) {
    int32_t step = 0;
    for (wellio::SINOBJ(walker, step); step == 0; wellio::SNXOBJ(walker, 0, step)) {
      ++reading.objects;
      int32_t attribute = 0;
      for (wellio::SINATB(walker, attribute); attribute == 0; wellio::SNXATB(walker, attribute)) {
        int32_t value_status = 0;
        if (core) {
          int32_t units_kind = 0;
          wellio::SGTVL(walker, "\"", 0, 1, units_kind, value_status);
        } else {
          wellio::CGTVL(text.text_arg(), walker, "\"", 0, "\"", 1, value_status);
        }
        ++reading.attributes;
      }
    }
  }
  wellio::DEAACX(walker, status);
}

ObjectReading read_objects(const std::string& path, bool core) {
  using namespace wellio;
  ObjectReading reading;
  const bench::InputUnit unit = bench::open_input_unit(path, 2);
  const int32_t lu = unit.lu;
  const int32_t context = unit.context;
  if (lu == 0) return reading;
  int32_t status = 0;
  const bench::Stopwatch whole;
  bench::Stopwatch step;
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
  int32_t last_type = 0;
  RDFILE(context, lu, 2, last_type, reading.status);
  reading.read_seconds = step.cpu_seconds();
  step.restart();
  walk_every_attribute(context, core, reading);
  reading.walk_seconds = step.cpu_seconds();
  step.restart();
  CLRFIL(context, status);
  reading.clear_seconds = step.cpu_seconds();
  reading.wall_seconds = whole.wall_seconds();
  bench::close_input_unit(unit);
  return reading;
}

double peak_megabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The rows of one kind of identifier; false when a file cannot be written.
// `start_megabytes`: the peak memory before any file was read.
bool measure_objects(const std::string& folder, uint32_t least, uint32_t most, Names names,
                     double start_megabytes) {
  double reference = 0;  // seconds per object of the smallest file
  for (uint32_t objects = least; objects <= most; objects *= 10) {
    const std::string path = platform::join_path(folder, "objects.dlis");
    if (!generate_objects(path, objects, names)) {
      std::fprintf(stderr, "could not write %s\n", path.c_str());
      return false;
    }
    // Smaller files are read again until 200,000 objects are read, so that
    // a moment's load on the machine weighs as little on them.
    const uint32_t readings = std::max<uint32_t>(1, kObjectsPerRow / objects);
    ObjectReading r;
    for (uint32_t k = 0; k < readings; ++k) {
      const ObjectReading one = read_objects(path, names == Names::distinct);
      r.objects += one.objects;
      r.attributes += one.attributes;
      r.read_seconds += one.read_seconds;
      r.walk_seconds += one.walk_seconds;
      r.clear_seconds += one.clear_seconds;
      r.wall_seconds += one.wall_seconds;
      r.status = one.status;
    }
    const double per_object = r.seconds() / static_cast<double>(std::max<std::size_t>(r.objects, 1));
    if (reference == 0) reference = per_object;
    const double peak = peak_megabytes();
    std::printf("%-8s %9u %9zu %10zu %7.2f %7.2f %7.2f %11.0f %11.0f %8.2f %9.2f %8.1f %6.0f %6d\n",
                names_label(names), objects, r.objects / readings, r.attributes / readings,
                r.read_seconds / readings, r.walk_seconds / readings, r.clear_seconds / readings,
                static_cast<double>(r.objects) / r.seconds(),
                static_cast<double>(r.objects) / r.wall_seconds, per_object * 1e6,
                per_object / reference, peak,
                (peak - start_megabytes) * 1048576.0 / static_cast<double>(objects), r.status);
    std::fflush(stdout);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const bench::Arguments arguments(
      argc, argv,
      "usage: bench_read_sets [megabytes] [most objects] [least objects] [names]\n"
      "       (defaults 40, 1000000, 10000; names: distinct, prefix or varied)\n",
      4);
  const std::size_t megabytes = arguments.number(0, 40);
  const auto most = static_cast<uint32_t>(arguments.number(1, 1000000));
  const auto least = static_cast<uint32_t>(arguments.number(2, 10000));
  const std::string only = arguments.word(3);
  if (!only.empty() && only != names_label(Names::distinct) && only != names_label(Names::prefix) &&
      only != names_label(Names::varied)) {
    arguments.refuse("\"" + only + "\" is not a kind of names of this bench");
  }
  platform::PrivateTempDir folder;
  if (!bench::start_wellio(folder, "bench-sets")) return 1;
  std::printf("%-8s %9s %9s %10s %7s %7s %7s %11s %11s %8s %9s %8s %6s %6s\n", "names",
              "in file", "objects", "attributes", "read s", "walk s", "clear s", "objects/s",
              "wall obj/s", "us/obj", "x 10^4", "peak MB", "B/obj", "status");
  const double start_megabytes = peak_megabytes();
  for (const Names names : {Names::distinct, Names::prefix, Names::varied}) {
    if (!only.empty() && only != names_label(names)) continue;
    if (!measure_objects(folder.path(), std::max<uint32_t>(least, 1), most, names,
                         start_megabytes)) {
      return 1;
    }
  }
  if (megabytes == 0) return 0;
  std::printf("\n");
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
