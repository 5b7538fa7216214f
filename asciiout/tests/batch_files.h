#pragma once
// What asciiout's tests convert: small DLIS files of one depth log, written
// with the fixture builder, and output descriptions written as text; and
// the data rows of an output read back.

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testsupport/fixtures.h"

namespace asciiout_test {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// A logical file of one frame type: the depth DEPT in feet, from `first`
// by `step` (a negative step: a decreasing file, its FRAME's SPACING
// negative too), then GR and the curves C2, C3 ... up to `curves` log
// curves. Curve k of frame f holds 10 k + f.
struct LogFile {
  double first = 1000.0;
  double step = 100.0;
  int frames = 11;
  int curves = 1;
  // Elements of an array channel WAVE after the curves; 0: none.
  int waveElements = 0;
  // The index's units and type ("ms" and "TIME" for a time log).
  std::string indexUnits = "ft";
  std::string indexType = "BOREHOLE-DEPTH";
  std::string fileId = "MAIN.1";
  std::string wellName = "TEST WELL";
  // The frame states its first and last index (INDEX-MIN, INDEX-MAX).
  bool statesIndexBounds = false;
  // Frame records of a frame GHOST, which no FRAME object describes, after
  // MAIN's frame `ghostAfter` (from 0).
  int ghostRecords = 0;
  int ghostAfter = 0;
  // The frame (from 0) whose record lacks its last byte; none below 0.
  int shortFrame = -1;
  // The frame (from 0) whose record holds the next frame's samples after
  // its own (two frames in one record); none below 0.
  int doubledFrame = -1;
  // The frame (from 0) whose index is damaged into 3e38, far ahead of the
  // others; none below 0.
  int wildIndexFrame = -1;
  // The FRAME object is written (without it the frames are not); the
  // index's representation (a text one is no number).
  bool frameObject = true;
  rp66::RepCode indexCode = rp66::FDOUBL;
};

inline std::string curve_name(int k) { return k == 0 ? "GR" : "C" + std::to_string(k + 1); }

// The CHANNEL set's template: UNITS, REPRESENTATION-CODE, DIMENSION.
inline dlis::Eflr channel_set() {
  dlis::Eflr channels;
  channels.set("CHANNEL")
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI});
  return channels;
}

// The FRAME set's template: CHANNELS, INDEX-TYPE, SPACING.
inline dlis::Eflr frame_set() {
  dlis::Eflr frame;
  frame.set("FRAME")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL});
  return frame;
}

inline void add_logical_file(dlis::DlisFile& unit, const LogFile& log, uint32_t sequence) {
  std::vector<std::string> names{"DEPT"};
  for (int k = 0; k < log.curves; ++k) names.push_back(curve_name(k));
  if (log.waveElements > 0) names.push_back("WAVE");

  dlis::Eflr channels = channel_set();
  std::vector<rp66::Element> frame_channels;
  for (const std::string& name : names) {
    const bool index = name == "DEPT";
    const int64_t elements = name == "WAVE" ? log.waveElements : 1;
    channels.object({1, 0, name})
        .attribute({.value = rp66::encode(rp66::UNITS, {index ? log.indexUnits : std::string("gAPI")})})
        .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{index ? log.indexCode : rp66::FSINGL}})})
        .attribute({.value = rp66::encode(rp66::UVARI, {elements})});
    frame_channels.push_back(rp66::ObName{1, 0, name});
  }
  dlis::Eflr frame = frame_set();
  if (log.statesIndexBounds) {
    frame.attribute({.label = "INDEX-MIN", .representation_code = rp66::FDOUBL})
        .attribute({.label = "INDEX-MAX", .representation_code = rp66::FDOUBL});
  }
  frame.object({1, 0, "MAIN"})
      .attribute({.count = static_cast<uint32_t>(frame_channels.size()),
                  .value = rp66::encode(rp66::OBNAME, frame_channels)})
      .attribute({.value = rp66::encode(rp66::IDENT, {log.indexType})})
      .attribute({.units = log.indexUnits, .value = rp66::encode(rp66::FDOUBL, {log.step})});
  if (log.statesIndexBounds) {
    const double last = log.first + log.step * (log.frames - 1);
    frame.attribute({.units = log.indexUnits, .value = rp66::encode(rp66::FDOUBL, {std::min(log.first, last)})})
        .attribute({.units = log.indexUnits, .value = rp66::encode(rp66::FDOUBL, {std::max(log.first, last)})});
  }

  unit.logical_file(sequence);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(sequence, log.fileId));
  dlis::OriginFields origin;
  origin.file_id = log.fileId;
  origin.well_name = log.wellName;
  unit.eflr(dlis::kOriginType, dlis::origin_body({origin}));
  unit.eflr(dlis::kChannelType, channels.bytes());
  if (!log.frameObject) return;
  unit.eflr(dlis::kFrameType, frame.bytes());
  for (int f = 0; f < log.frames; ++f) {
    Bytes samples;
    rp66::put_fdoubl(samples, f == log.wildIndexFrame ? 3e38 : log.first + log.step * f);
    for (int k = 0; k < log.curves; ++k) rp66::put_fsingl(samples, static_cast<float>(10 * k + f));
    for (int e = 0; e < log.waveElements; ++e) rp66::put_fsingl(samples, static_cast<float>(e));
    if (f == log.shortFrame) samples.pop_back();
    if (f == log.doubledFrame) samples.insert(samples.end(), samples.begin(), samples.end());
    unit.iflr(dlis::kFrameDataType, dlis::frame_data_body({1, 0, "MAIN"}, static_cast<uint32_t>(f + 1), samples));
    for (int g = 0; f == log.ghostAfter && g < log.ghostRecords; ++g) {
      unit.iflr(dlis::kFrameDataType,
                dlis::frame_data_body({1, 0, "GHOST"}, static_cast<uint32_t>(g + 1), samples));
    }
  }
}

// A storage set of the logical files in order.
inline Bytes log_set(const std::vector<LogFile>& logs) {
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "ASCIIOUT TEST");
  for (size_t k = 0; k < logs.size(); ++k) add_logical_file(unit, logs[k], static_cast<uint32_t>(k + 1));
  return unit.bytes();
}

inline Bytes log_file(const LogFile& log) { return log_set({log}); }

// A logical file of three frame types, their records taking turns: DEPTH
// (DEPT in feet from 1000 by 100, and GR), TAGS (an IDENT first, then C2)
// and FAST (TDEP in feet from 1000 by 50, and C3), `frames` records each.
inline Bytes three_frame_types(int frames = 11) {
  struct Type {
    std::string name;
    std::vector<std::string> channels;
    double step;
    std::string units;
  };
  const std::vector<Type> types{{"DEPTH", {"DEPT", "GR"}, 100.0, "ft"}, {"TAGS", {"TAG", "C2"}, 0.0, "ft"},
                                {"FAST", {"TDEP", "C3"}, 50.0, "ms"}};
  dlis::Eflr channels = channel_set();
  dlis::Eflr frame = frame_set();
  for (const Type& type : types) {
    std::vector<rp66::Element> members;
    for (size_t k = 0; k < type.channels.size(); ++k) {
      const bool index = k == 0;
      const int64_t code = !index ? rp66::FSINGL : type.step == 0 ? rp66::IDENT : rp66::FDOUBL;
      channels.object({1, 0, type.channels[k]})
          .attribute({.value = rp66::encode(rp66::UNITS, {index ? type.units : std::string("gAPI")})})
          .attribute({.value = rp66::encode(rp66::USHORT, {code})})
          .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1}})});
      members.push_back(rp66::ObName{1, 0, type.channels[k]});
    }
    frame.object({1, 0, type.name})
        .attribute({.count = static_cast<uint32_t>(members.size()), .value = rp66::encode(rp66::OBNAME, members)})
        .attribute({.value = rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})})
        .attribute({.units = type.units, .value = rp66::encode(rp66::FDOUBL, {type.step == 0 ? 100.0 : type.step})});
  }
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label(1, "ASCIIOUT TEST");
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN.1"));
  dlis::OriginFields origin;
  origin.file_id = "MAIN.1";
  origin.well_name = "TEST WELL";
  unit.eflr(dlis::kOriginType, dlis::origin_body({origin}));
  unit.eflr(dlis::kChannelType, channels.bytes());
  unit.eflr(dlis::kFrameType, frame.bytes());
  for (int f = 0; f < frames; ++f) {
    for (const Type& type : types) {
      Bytes samples;
      if (type.step == 0) {
        rp66::put_ident(samples, "T" + std::to_string(f));
      } else {
        rp66::put_fdoubl(samples, 1000.0 + type.step * f);
      }
      rp66::put_fsingl(samples, static_cast<float>(f));
      unit.iflr(dlis::kFrameDataType,
                dlis::frame_data_body({1, 0, type.name}, static_cast<uint32_t>(f + 1), samples));
    }
  }
  return unit.bytes();
}

// An output description: the step line (or lines, a zone each after the
// first) and the settings given, then the curves GR and C2 ... up to
// `curves`.
struct Odf {
  std::vector<std::string> steps{"100 in F"};
  std::string format = "LAS20";
  std::string precision = "F12.1";
  std::string direction{};
  std::string wrap = "FALSE";
  int curves = 1;
  std::vector<std::string> extra{};  // further lines, as written
};

inline Bytes odf_file(const Odf& odf) {
  std::string text = "# written by a test\n";
  for (const std::string& step : odf.steps) text += "$set_step_rate_to " + step + "\n";
  if (!odf.format.empty()) text += "$set_format_to " + odf.format + "\n";
  if (!odf.precision.empty()) text += "$set_index_precision_to " + odf.precision + "\n";
  if (!odf.direction.empty()) text += "$set_direction_to " + odf.direction + "\n";
  text += "$set_allow_wrap_to " + odf.wrap + "\n";
  for (const std::string& line : odf.extra) text += line + "\n";
  text += "$select_curve\n";
  for (int k = 0; k < odf.curves; ++k) text += curve_name(k) + "\n";
  return testsupport::text_bytes(text);
}

// The lines of an output, their line ends (CR LF) taken off.
inline std::vector<std::string> lines_of(const Bytes& output) {
  std::vector<std::string> lines;
  std::string_view text(reinterpret_cast<const char*>(output.data()), output.size());
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

// The data lines of an output: those after its "~A" line, or every line
// when it has none.
inline std::vector<std::string> data_lines(const Bytes& output) {
  std::vector<std::string> lines = lines_of(output);
  const auto data = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
    return line.starts_with("~A");
  });
  if (data != lines.rend()) lines.erase(lines.begin(), data.base());
  return lines;
}

// A line's first word.
inline std::string first_word(const std::string& line) {
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  return line.substr(start, line.find_first_of(" \t", start) - start);
}

// The first number of each data line: the rows' indexes.
inline std::vector<double> row_indexes(const Bytes& output) {
  std::vector<double> indexes;
  for (const std::string& line : data_lines(output)) indexes.push_back(std::stod(line));
  return indexes;
}

}  // namespace asciiout_test
