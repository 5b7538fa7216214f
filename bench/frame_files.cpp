/*
 * Generates DLIS and LIS files of synthetic frames and times wellio's reading of every frame in
 * them. For DLIS, one set of channel lists serves both the sets that are written and the binding
 * of storage, which keeps names, order and element counts in step. The writers put out a head of
 * headers and descriptions, then chunks of data until the size is reached. The readers share one
 * template that opens the file, calls the binder it was given and then runs the timed loop, which
 * fills the bound storage.
 */
#include "bench/frame_files.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/wellio_bench.h"
#include "platform/files/file.h"
#include "testsupport/fixtures.h"
#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/frames/frame_descriptors.h"
#include "wellio/frames/frame_layout.h"
#include "wellio/frames/frame_maps.h"
#include "wellio/frames/frame_reading.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/record_descriptors.h"
#include "wellio/store/context_blocks.h"

namespace bench {
namespace {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

constexpr std::size_t kMegabyte = 1u << 20;
constexpr int kDepthFloats = 8;
constexpr int kWaveSamples = 64;
constexpr int kStatIntegers = 4;
constexpr int kStepsPerChunk = 4096;

// A channel of the generated file.
struct BenchChannel {
  std::string name;
  uint8_t code;
  std::string units;
  // Written as both the dimension and the element limit, and the number of floats the channel
  // takes in the bound storage.
  uint32_t elements = 1;
};

// The order here is the order of the values in a DEPTH frame, so add_step has to write the index
// first and then C1 to C8.
std::vector<BenchChannel> depth_channels() {
  std::vector<BenchChannel> channels = {{"DEPT", rp66::FDOUBL, "m"}};
  for (int k = 1; k <= kDepthFloats; ++k) channels.push_back({"C" + std::to_string(k), rp66::FSINGL, "gAPI"});
  return channels;
}
std::vector<BenchChannel> wave_channels() {
  return {{"TIME", rp66::FSINGL, "ms"}, {"W", rp66::FSINGL, "mV", kWaveSamples}};
}
std::vector<BenchChannel> stat_channels() {
  std::vector<BenchChannel> channels;
  for (int k = 1; k <= kStatIntegers; ++k) channels.push_back({"Q" + std::to_string(k), rp66::SLONG, ""});
  return channels;
}

// The template fixes the order of the attributes, and the values of each object follow it by
// position: code, units, dimension, element limit.
Bytes bench_channel_set() {
  dlis::Eflr set;
  set.set("CHANNEL", "CHANNELS")
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI});
  for (const auto& group : {depth_channels(), wave_channels(), stat_channels()}) {
    for (const BenchChannel& c : group) {
      set.object({1, 0, c.name})
          .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{c.code}})});
      if (c.units.empty()) {
        // The place of UNITS has to be filled, or the dimension that follows would be taken for
        // the units.
        set.absent_attribute();
      } else {
        set.attribute({.value = rp66::encode(rp66::UNITS, {c.units})});
      }
      set.attribute({.value = rp66::encode(rp66::UVARI, {int64_t{c.elements}})})
          .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{c.elements}})});
    }
  }
  return set.bytes();
}

// Origin 1 and copy 0 are the ones bench_channel_set gives its objects; a frame refers to a
// channel by all three parts of the name.
std::vector<rp66::ObName> names_of(const std::vector<BenchChannel>& channels) {
  std::vector<rp66::ObName> names;
  for (const BenchChannel& c : channels) names.push_back({1, 0, c.name});
  return names;
}

Bytes bench_frame_set() {
  dlis::Eflr set;
  set.set("FRAME", "FRAMES")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL});
  const auto frame = [&set](const char* name, const std::vector<BenchChannel>& channels,
                            const char* index_type, double spacing, const char* units) {
    const std::vector<rp66::ObName> names = names_of(channels);
    set.object({1, 0, name})
        .attribute({.count = static_cast<uint32_t>(names.size()),
                    .value = rp66::encode(rp66::OBNAME, {names.begin(), names.end()})});
    if (index_type[0] == '\0') {
      set.absent_attribute();
    } else {
      set.attribute({.value = rp66::encode(rp66::IDENT, {std::string(index_type)})});
    }
    dlis::Attribute spacing_value{.value = rp66::encode(rp66::FDOUBL, {spacing})};
    if (units[0] != '\0') spacing_value.units = units;
    set.attribute(spacing_value);
  };
  // The spacings agree with the index values of add_step: 0.1 m from one step to the next, and 2
  // ms from one WAVE frame to the next, which is two steps.
  frame("DEPTH", depth_channels(), "BOREHOLE-DEPTH", 0.1, "m");
  frame("WAVE", wave_channels(), "TIME", 2.0, "ms");
  frame("STAT", stat_channels(), "", 1.0, "");
  return set.bytes();
}

// The frames of step s (from 0): DEPTH always, WAVE every second step,
// STAT every fourth; frame numbers from 1 per frame type.
void add_step(dlis::DlisFile& file, uint32_t s) {
  // Step 8, for example, writes DEPTH frame 9 at about 1000.8, WAVE frame 5 at 8 ms and STAT frame
  // 3.
  Bytes depth = dlis::frame_data_body({1, 0, "DEPTH"}, s + 1, {});
  rp66::put_fdoubl(depth, 1000.0 + 0.1 * s);
  for (int k = 0; k < kDepthFloats; ++k) rp66::put_fsingl(depth, static_cast<float>(s % 97 + k));
  file.iflr(dlis::kFrameDataType, depth);
  if (s % 2 == 0) {
    Bytes wave = dlis::frame_data_body({1, 0, "WAVE"}, s / 2 + 1, {});
    rp66::put_fsingl(wave, 2.0F * static_cast<float>(s / 2));
    for (int k = 0; k < kWaveSamples; ++k) rp66::put_fsingl(wave, static_cast<float>(k) * 0.5F);
    file.iflr(dlis::kFrameDataType, wave);
  }
  if (s % 4 == 0) {
    Bytes stat = dlis::frame_data_body({1, 0, "STAT"}, s / 4 + 1, {});
    for (int k = 0; k < kStatIntegers; ++k) rp66::put_slong(stat, static_cast<int32_t>(s) - k);
    file.iflr(dlis::kFrameDataType, stat);
  }
}

}  // namespace

bool write_frames_dlis(const std::string& path, std::size_t megabytes, std::size_t& file_bytes) {
  // Lives outside the callback so that frame numbers and index values run on from one chunk to the
  // next.
  uint32_t step = 0;
  return bench::write_generated_dlis(
      path, megabytes,
      bench_channel_set(), bench_frame_set(),
      [&step](dlis::DlisFile& chunk) {
        for (int k = 0; k < kStepsPerChunk; ++k) add_step(chunk, step++);
      },
      "DEPTH", file_bytes);
}


namespace {

// The storage every channel of the file is bound to, one frame type's
// channels side by side.
struct BoundValues {
  // The added 1 is the index channel's place, which bind_reals hands out first because the index
  // leads the channel list; STAT has no index and so no such place.
  std::array<float, 1 + kDepthFloats> depth{};
  std::array<float, 1 + kWaveSamples> wave{};
  std::array<float, kStatIntegers> stat{};
};

// Binds each channel of the frame type as REAL storage, one
// after the other from `storage` on.
void bind_reals(int32_t lu, const char* frame, const std::vector<BenchChannel>& channels,
                float* storage) {
  using namespace wellio;
  int32_t status = 0;
  // The FTID is looked up by name, so the file's frame types have to be known to the LU before
  // this runs.
  const int32_t ftid = IGTFT(lu, 1, 0, frame, status);
  for (const BenchChannel& c : channels) {
    const auto elements = static_cast<int32_t>(c.elements);
    DFCGVR(lu, ftid, 1, 0, c.name, 0, storage, "\"", 1, elements, nullptr, 42, 1, 0, status);
    if (is_failure(status)) std::fprintf(stderr, "binding %s failed: %d\n", c.name.c_str(), status);
    // Advances even after a failure, so each channel keeps its own place: for WAVE, TIME takes
    // float 0 and W floats 1 to 64.
    storage += elements;
  }
}

// Opens the unit (of the format: 2 DLIS, 1 LIS) and its first file, binds
// its channels and reads every frame.
template <class Bind>
FrameReading read_frames(const std::string& path, int32_t format, Bind bind) {
  using namespace wellio;
  FrameReading reading;
  const int32_t lu = bench::open_input_of_format(path, format);
  // A file that does not open as the wanted format gives a reading of no frames in no time, with
  // end status 0.
  if (lu == 0) return reading;
  int32_t status = 0;
  int32_t context = -1;
  ALLACX(-1, context, status);
  int32_t sequence = 0;
  TextBuffer<65> name;
  OPNFIL(context, lu, "*", "*", sequence, name.text_arg(), status);
  int32_t last_type = 0;
  RDFILE(context, lu, 1, last_type, status);
  // Binding needs the frame types of the opened file, and it stays outside the time measured
  // below.
  bind(lu);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  for (;;) {
    int32_t ftid = 0;
    int32_t number = 0;
    NXTFRM(lu, ftid, number, status);
    // Any failing status ends the loop, the end of the file as well as an error; the caller tells
    // them apart by end_status.
    if (is_failure(status)) break;
    ++reading.frames;
  }
  reading.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  // Kept before DEAACX reuses the variable.
  reading.end_status = status;
  DEAACX(context, status);
  bench::release_input(lu);
  return reading;
}

}  // namespace

FrameReading read_frames_dlis(const std::string& path) {
  // Has to outlive the reading, since NXTFRM is given no storage and delivers into the addresses
  // bound here.
  BoundValues values;
  return read_frames(path, 2, [&values](int32_t lu) {
    bind_reals(lu, "DEPTH", depth_channels(), values.depth.data());
    bind_reals(lu, "WAVE", wave_channels(), values.wave.data());
    bind_reals(lu, "STAT", stat_channels(), values.stat.data());
  });
}

// ---- The LIS file ----

namespace {

namespace lisb = testsupport::lis;

constexpr int kLisFloats = 8;
constexpr int kLisSamples = 4;
// A frame is 13 values of 4 bytes, 52 bytes, so a record body is 1040 bytes and does not fit one
// physical record of 1024.
constexpr int kLisFramesPerRecord = 20;
constexpr int kLisRecordsPerChunk = 256;

// The size is in bytes a frame, 4 for each sample: the 4-sample WAVE takes 16.
lisb::DatumSpec lis_bench_channel(const std::string& name, uint8_t samples) {
  return {.mnemonic = name, .service_id = "BENCH", .units = "F", .file_number = 1,
          .size = static_cast<int16_t>(4 * samples), .samples = samples};
}

Bytes lis_bench_specification() {
  lisb::EntryBlock up_down{lisb::kUpDownFlagEntry, lisb::LIS66, {255}};
  lisb::EntryBlock spacing{lisb::kFrameSpacingEntry, lisb::LIS68, {}};
  lisb::put_lis68(spacing.value, 0.5F);
  const lisb::EntryBlock spacing_units{lisb::kFrameSpacingUnitsEntry, lisb::LIS65,
                                       testsupport::text_bytes("F   ")};
  std::vector<lisb::DatumSpec> specs = {lis_bench_channel("DEPT", 1)};
  for (int k = 1; k <= kLisFloats; ++k) specs.push_back(lis_bench_channel("C" + std::to_string(k), 1));
  specs.push_back(lis_bench_channel("WAVE", kLisSamples));
  return lisb::dfsr_body({up_down, spacing, spacing_units}, specs);
}

Bytes lis_bench_record(uint32_t first_frame) {
  Bytes body;
  for (int f = 0; f < kLisFramesPerRecord; ++f) {
    const uint32_t frame = first_frame + static_cast<uint32_t>(f);
    // Half a unit a frame, as the spacing entry says: the second record starts with frame 20, at
    // 1010.
    lisb::put_lis68(body, 1000.0F + 0.5F * static_cast<float>(frame));
    for (int k = 0; k < kLisFloats; ++k) lisb::put_lis68(body, static_cast<float>(frame % 97 + k));
    for (int k = 0; k < kLisSamples; ++k) lisb::put_lis68(body, static_cast<float>(k) * 0.5F);
  }
  return body;
}

Bytes lis_bench_header(uint8_t type) {
  if (type == lisb::kFileHeaderType || type == lisb::kFileTrailerType) {
    return lisb::file_header_body({.name = "BENCH .001", .date = "97/03/06",
                                   .max_record_length = "1024", .file_type = "LO"});
  }
  return lisb::reel_tape_body({.service_name = "BENCH", .date = "97/03/05", .origin = "ORIG",
                               .name = "BENCH01", .continuation = "01"});
}

}  // namespace

bool write_frames_lis(const std::string& path, std::size_t megabytes, std::size_t& file_bytes) {
  platform::File out;
  if (!out.open(path, platform::OpenMode::write).ok()) return false;
  lisb::LisFile head({.max_physical_record_length = 1024});
  head.record(lisb::kReelHeaderType, lis_bench_header(lisb::kReelHeaderType))
      .record(lisb::kTapeHeaderType, lis_bench_header(lisb::kTapeHeaderType))
      .record(lisb::kFileHeaderType, lis_bench_header(lisb::kFileHeaderType))
      .record(lisb::kDataFormatSpecificationType, lis_bench_specification());
  Bytes bytes = head.bytes();
  if (!bench::append_bytes(out, bytes)) return false;
  file_bytes = bytes.size();
  uint32_t frame = 0;
  while (file_bytes < megabytes * kMegabyte) {
    lisb::LisFile chunk({.max_physical_record_length = 1024});
    for (int k = 0; k < kLisRecordsPerChunk; ++k, frame += kLisFramesPerRecord) {
      chunk.record(lisb::kNormalDataType, lis_bench_record(frame));
    }
    // The same test as the loop's: if this chunk reaches the size, no other follows, so the
    // trailer is added once and last.
    if (file_bytes + chunk.bytes().size() >= megabytes * kMegabyte) {
      chunk.record(lisb::kFileTrailerType, lis_bench_header(lisb::kFileTrailerType));
    }
    bytes = chunk.bytes();
    if (!bench::append_bytes(out, bytes)) return false;
    file_bytes += bytes.size();
  }
  return out.close().ok();
}

namespace {

// Binds every channel of every frame type of the LU as REAL storage.
void bind_every_lis_channel(int32_t lu, std::vector<float>& storage) {
  using namespace wellio;
  int32_t status = 0;
  std::size_t used = 0;
  // The descriptors form a list linked by kNext, ended by 0.
  for (int32_t d = at(lu_row(lu)->descriptor, lu_words::kFrameDescriptors); d != 0;
       d = frame_word(d, fd_words::kNext)) {
    const int32_t ftid = frame_word(d, fd_words::kFtid);
    SFECRE(lu_row(lu)->descriptor, d, status);
    for (int32_t slot = 1; slot <= frame_word(d, fd_words::kChannelCount); ++slot) {
      const int32_t entry = frame_map_entry(d, slot);
      const int32_t elements = frame_word(entry, fm_words::kElements);
      // Stops the whole binding when the next channel would not fit. The vector is not grown here,
      // since that could move the floats already bound.
      if (used + static_cast<std::size_t>(elements) > storage.size()) return;
      TextBuffer<255> name;
      int32_t origin = 0;
      int32_t copy = 0;
      int32_t code = 0;
      TextBuffer<64> units;
      int32_t dimensions = 0;
      int32_t count = 0;
      int32_t limits = 0;
      int32_t maximum = 0;
      // Only the origin, copy and name are used afterwards, to bind the channel by its full name;
      // the other results are just required by the call.
      FMGCHI(lu, ftid, slot, origin, copy, name.text_arg(), code, units.text_arg(), dimensions,
             count, limits, maximum, status);
      DFCGVR(lu, ftid, origin, copy, name.trimmed(), 0, storage.data() + used, "\"", 1, elements,
             nullptr, 42, 1, 0, status);
      if (is_failure(status)) std::fprintf(stderr, "binding slot %d failed: %d\n", slot, status);
      used += static_cast<std::size_t>(elements);
    }
  }
}

}  // namespace

FrameReading read_frames_lis(const std::string& path) {
  // Room for the elements of both frame types together, and kept alive until the reading is over.
  std::vector<float> values(64);
  return read_frames(path, 1, [&values](int32_t lu) { bind_every_lis_channel(lu, values); });
}

}  // namespace bench
