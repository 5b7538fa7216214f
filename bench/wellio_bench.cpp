/*
 * Holds what the wellio benches share: timing, starting the library, writing DLIS and LIS files of
 * a given size, and opening, binding and closing input. The two writers work alike, with a head of
 * headers and descriptions first, then chunks filled by the caller's function until the size is
 * reached, the last one closed with an end record. On the reading side, open_for_frames builds on
 * open_input_unit, which returns a unit with LU 0 on failure; a successful one is bound slot by
 * slot and given back by close_input_unit.
 */
#include "bench/wellio_bench.h"

#include <time.h>

#include <cstdio>

#include "bench/cpu_time.h"
#include "testsupport/fixtures.h"

#include "wellio/foundation/exception_code.h"
#include "wellio/foundation/fixed_text.h"
#include "wellio/frames/channel_lookup.h"
#include "wellio/frames/channel_variables.h"
#include "wellio/readwrite/file_opening.h"
#include "wellio/readwrite/file_reading.h"
#include "wellio/record_io/lu_release.h"
#include "wellio/record_io/lu_table.h"
#include "wellio/record_io/storage_units.h"
#include "wellio/startup/library_startup.h"
#include "wellio/store/context_blocks.h"

namespace bench {
namespace {

// The monotonic clock does not jump when the system's time is set, so differences between two
// readings hold.
double wall_clock_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Closes the unit and gives the LU back.
void release_input(int32_t lu) {
  int32_t status = 0;
  wellio::CLSSU(lu, 0, status);
  wellio::RETDLU(lu, status);
}

// An input LU on the file; 0 (the LU given back) unless it holds the format.
int32_t open_input_of_format(const std::string& path, int32_t wanted) {
  int32_t lu = 0;
  int32_t status = 0;
  wellio::GETDLU(lu, 0, status);
  int32_t parameters[6] = {0x28000000, 16384, 6250, 128, 128, 2};
  int32_t format = 0;
  wellio::OPENSU(lu, parameters, path, "", format, status);
  // The format decides, not the status; it starts at 0, so an open that leaves it alone counts as
  // a mismatch too.
  if (format == wanted) return lu;
  release_input(lu);
  return 0;
}

}  // namespace

void Stopwatch::restart() {
  wall_ = wall_clock_seconds();
  // Qualified, since inside the class the plain name means the member function of the same name,
  // which would subtract the old start.
  cpu_ = bench::cpu_seconds();
}

// The stopwatch runs on; reading it changes nothing.
double Stopwatch::wall_seconds() const { return wall_clock_seconds() - wall_; }

// Without the qualifier this would call itself without end.
double Stopwatch::cpu_seconds() const { return bench::cpu_seconds() - cpu_; }

bool start_wellio(platform::PrivateTempDir& folder, const char* prefix) {
  int32_t status = 0;
  wellio::LISINI(wellio::kQuietStartUp, status);
  if (wellio::is_failure(status)) {
    std::fprintf(stderr, "the library did not start\n");
    return false;
  }
  // When this fails the library has already been started and stays so.
  if (!folder.create(prefix).ok()) {
    std::fprintf(stderr, "no temporary folder\n");
    return false;
  }
  return true;
}

std::array<std::size_t, 2> reading_sizes(std::size_t megabytes) {
  // The quarter is rounded down but kept at 1 or more: 64 gives 16 and 64, 3 gives 1 and 3.
  return {megabytes / 4 > 0 ? megabytes / 4 : 1, megabytes};
}

bool append_bytes(platform::File& out, const testsupport::Bytes& bytes) {
  std::size_t written = 0;
  return out.write(bytes.data(), bytes.size(), written).ok();
}

bool write_generated_dlis(const std::string& path, std::size_t megabytes,
                          const testsupport::Bytes& channels, const testsupport::Bytes& frame_types,
                          const std::function<void(testsupport::dlis::DlisFile&)>& frames,
                          const std::string& last_frame_type, std::size_t& file_bytes) {
  namespace dlis = testsupport::dlis;
  constexpr std::size_t kMegabyte = 1u << 20;
  platform::File out;
  if (!out.open(path, platform::OpenMode::write).ok()) return false;
  dlis::DlisFile head({.max_visible_record_length = 8192});
  // The sets come before the frames that depend on them: the channels, then the frame types that
  // name them.
  head.label()
      .logical_file(1)
      .eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "FRAMES"))
      .eflr(dlis::kOriginType, dlis::origin_body({{}}))
      .eflr(dlis::kChannelType, channels)
      .eflr(dlis::kFrameType, frame_types);
  testsupport::Bytes bytes = head.bytes();
  if (!append_bytes(out, bytes)) return false;
  file_bytes = bytes.size();
  while (file_bytes < megabytes * kMegabyte) {
    dlis::DlisFile chunk({.max_visible_record_length = 8192});
    // The function has to add something at each call, or the file would not grow and the loop
    // would not end. It also has to keep its own frame count, as each chunk starts empty.
    frames(chunk);
    // Tests ahead of time what the loop will test after the write, so the end-of-data record goes
    // once into the last chunk. With a size of 0 MB the loop does not run and there is none.
    if (file_bytes + chunk.bytes().size() >= megabytes * kMegabyte) {
      chunk.iflr(dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, last_frame_type}));
    }
    bytes = chunk.bytes();
    if (!append_bytes(out, bytes)) return false;
    file_bytes += bytes.size();
  }
  return out.close().ok();
}

bool write_generated_lis(const std::string& path, std::size_t megabytes, std::size_t physical_bytes,
                         const testsupport::Bytes& specification,
                         const std::function<void(testsupport::lis::LisFile&)>& records,
                         std::size_t& file_bytes) {
  namespace lis = testsupport::lis;
  constexpr std::size_t kMegabyte = 1u << 20;
  const auto header = [physical_bytes](uint8_t type) {
    if (type == lis::kFileHeaderType || type == lis::kFileTrailerType) {
      return lis::file_header_body({.name = "BENCH .001", .date = "97/03/06",
                                    .max_record_length = std::to_string(physical_bytes),
                                    .file_type = "LO"});
    }
    return lis::reel_tape_body({.service_name = "BENCH", .date = "97/03/05", .origin = "ORIG",
                                .name = "BENCH01", .continuation = "01"});
  };
  platform::File out;
  if (!out.open(path, platform::OpenMode::write).ok()) return false;
  // The same figure limits the physical records and stands as text in the file header, so the file
  // tells its own layout.
  const lis::PhysicalLayout physical{.max_physical_record_length = physical_bytes};
  lis::LisFile head(physical);
  head.record(lis::kReelHeaderType, header(lis::kReelHeaderType))
      .record(lis::kTapeHeaderType, header(lis::kTapeHeaderType))
      .record(lis::kFileHeaderType, header(lis::kFileHeaderType))
      .record(lis::kDataFormatSpecificationType, specification);
  testsupport::Bytes bytes = head.bytes();
  if (!append_bytes(out, bytes)) return false;
  file_bytes = bytes.size();
  while (file_bytes < megabytes * kMegabyte) {
    lis::LisFile chunk(physical);
    records(chunk);
    if (file_bytes + chunk.bytes().size() >= megabytes * kMegabyte) {
      chunk.record(lis::kFileTrailerType, header(lis::kFileTrailerType));
    }
    bytes = chunk.bytes();
    if (!append_bytes(out, bytes)) return false;
    file_bytes += bytes.size();
  }
  return out.close().ok();
}


InputUnit open_input_unit(const std::string& path, int32_t format) {
  InputUnit unit;
  unit.lu = open_input_of_format(path, format);
  // Without an LU no context is allocated, so there is nothing for the caller to give back.
  if (unit.lu == 0) return unit;
  int32_t status = 0;
  wellio::ALLACX(-1, unit.context, status);
  return unit;
}

InputUnit open_for_frames(const std::string& path, int32_t format) {
  InputUnit unit = open_input_unit(path, format);
  if (unit.lu == 0) return unit;
  int32_t status = 0;
  int32_t sequence = 0;
  wellio::TextBuffer<65> name;
  wellio::OPNFIL(unit.context, unit.lu, "*", "*", sequence, name.text_arg(), status);
  int32_t last_type = 0;
  wellio::RDFILE(unit.context, unit.lu, 1, last_type, status);
  return unit;
}

void close_input_unit(const InputUnit& unit) {
  int32_t status = 0;
  wellio::DEAACX(unit.context, status);
  release_input(unit.lu);
}

int32_t bind_slot_as_reals(int32_t lu, int32_t ftid, int32_t slot, float* storage, int32_t elements) {
  wellio::TextBuffer<255> name;
  int32_t origin = 0;
  int32_t copy = 0;
  int32_t code = 0;
  wellio::TextBuffer<64> units;
  int32_t dimensions = 0;
  int32_t count = 0;
  int32_t limits = 0;
  int32_t maximum = 0;
  int32_t status = 0;
  // The slot is first turned into the channel's origin, copy and name, because DFCGVR binds by
  // name. The storage needs room for the given number of floats and has to stay in place while
  // frames are read.
  wellio::FMGCHI(lu, ftid, slot, origin, copy, name.text_arg(), code, units.text_arg(), dimensions,
                 count, limits, maximum, status);
  wellio::DFCGVR(lu, ftid, origin, copy, name.trimmed(), 0, storage, "\"", 1, elements, nullptr, 42,
                 1, 0, status);
  return status;
}

testsupport::Bytes generated_channel_set(const std::vector<GeneratedChannel>& channels) {
  namespace dlis = testsupport::dlis;
  namespace rp66 = testsupport::rp66;
  dlis::Eflr set;
  set.set("CHANNEL", "CHANNELS")
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI});
  for (const GeneratedChannel& c : channels) {
    // Every object has origin 1 and copy 0, which frame types have to use to refer to these
    // channels.
    set.object({1, 0, c.name}).attribute({.value = rp66::encode(rp66::USHORT, {int64_t{c.code}})});
    if (c.units.empty()) {
      set.absent_attribute();
    } else {
      set.attribute({.value = rp66::encode(rp66::UNITS, {c.units})});
    }
    set.attribute({.value = rp66::encode(rp66::UVARI, {c.elements})})
        .attribute({.value = rp66::encode(rp66::UVARI, {c.elements})});
  }
  return set.bytes();
}

}  // namespace bench
