#pragma once
// DLIS storage units for plexmoor's tests, written with the fixture
// builder: logical files of CHANNEL sets with units, codes and PROPERTIES,
// FRAME sets with index type and spacing, and frame data of every frame
// type in turn (frame 1 of each type, then frame 2 ...). What plexmoor
// wrote is read back through framesrv as sets and frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "framesrv/objects/rp66.h"
#include "platform/files/tests/scoped_environment.h"
#include "platform/tape/sim_tape.h"
#include "converters/shell/text_format.h"
#include "plexmoor/application.h"
#include "plexmoor/plexmoor_texts.h"
#include "testsupport/fixtures.h"
#include "wellio/record_io/rww_marker.h"

namespace plexmoor::test {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

inline constexpr uint32_t kOrigin = 1;

struct Channel {
  std::string name;
  std::string units = "0.1 in";
  uint8_t code = rp66::FDOUBL;            // FDOUBL, FSINGL, SLONG or ULONG
  std::vector<std::string> properties{};  // empty: no PROPERTIES
  uint32_t dimension = 1;                 // the DIMENSION's one element
};

struct Frame {
  std::string name;
  std::vector<std::string> channels;         // names of the file's channels
  std::string indexType = "BOREHOLE-DEPTH";  // empty: no INDEX-TYPE
  double spacing = 60;
  std::string spacingUnits = "0.1 in";
  std::vector<std::vector<double>> rows{};  // one value per channel a frame
};

struct LogicalFile {
  uint32_t sequence = 1;
  std::string id = "MAIN";
  std::vector<Channel> channels{};
  std::vector<Frame> frames{};
  std::string wellName = "Well A";
};

inline dlis::Attribute value_of(const Bytes& bytes) { return {.value = bytes}; }

inline Bytes channel_set(const std::vector<Channel>& channels) {
  dlis::Eflr set;
  set.set("CHANNEL")
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT});
  for (const Channel& c : channels) {
    set.object({kOrigin, 0, c.name})
        .attribute(value_of(rp66::encode(rp66::UNITS, {c.units})))
        .attribute(value_of(rp66::encode(rp66::USHORT, {int64_t{c.code}})))
        .attribute(value_of(rp66::encode(rp66::UVARI, {int64_t{c.dimension}})));
    if (c.properties.empty()) {
      set.absent_attribute();
    } else {
      std::vector<rp66::Element> elements(c.properties.begin(), c.properties.end());
      set.attribute({.count = static_cast<uint32_t>(c.properties.size()),
                     .value = rp66::encode(rp66::IDENT, elements)});
    }
  }
  return set.bytes();
}

inline Bytes frame_set(const std::vector<Frame>& frames) {
  dlis::Eflr set;
  set.set("FRAME")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL});
  for (const Frame& f : frames) {
    Bytes names;
    for (const std::string& channel : f.channels) rp66::put_obname(names, {kOrigin, 0, channel});
    set.object({kOrigin, 0, f.name})
        .attribute({.count = static_cast<uint32_t>(f.channels.size()), .value = names});
    if (f.indexType.empty()) {
      set.absent_attribute();
    } else {
      set.attribute(value_of(rp66::encode(rp66::IDENT, {f.indexType})));
    }
    set.attribute({.units = f.spacingUnits, .value = rp66::encode(rp66::FDOUBL, {f.spacing})});
  }
  return set.bytes();
}

inline Bytes samples(const LogicalFile& file, const Frame& frame, const std::vector<double>& row) {
  Bytes out;
  for (std::size_t i = 0; i < frame.channels.size(); ++i) {
    uint8_t code = rp66::FDOUBL;
    for (const Channel& c : file.channels) {
      if (c.name == frame.channels[i]) code = c.code;
    }
    const double v = row.at(i);
    switch (code) {
      case rp66::FSINGL:
        rp66::put_fsingl(out, static_cast<float>(v));
        break;
      case rp66::SLONG:
        rp66::put_slong(out, static_cast<int32_t>(v));
        break;
      case rp66::ULONG:
        rp66::put_ulong(out, static_cast<uint32_t>(v));
        break;
      default:
        rp66::put_fdoubl(out, v);
    }
  }
  return out;
}

inline void add_logical_file(dlis::DlisFile& unit, const LogicalFile& file) {
  unit.logical_file(file.sequence);
  unit.eflr(dlis::kFileHeaderType,
            dlis::file_header_body(file.sequence, file.id, {kOrigin, 0, "1"}));
  dlis::OriginFields origin;
  origin.name = {kOrigin, 0, "ORIGIN"};
  origin.file_id = file.id;
  origin.well_name = file.wellName;
  origin.company = "ACME";
  unit.eflr(dlis::kOriginType, dlis::origin_body({origin}));
  unit.eflr(dlis::kChannelType, channel_set(file.channels));
  unit.eflr(dlis::kFrameType, frame_set(file.frames));
  std::size_t longest = 0;
  for (const Frame& f : file.frames) longest = std::max(longest, f.rows.size());
  for (std::size_t k = 0; k < longest; ++k) {
    for (const Frame& f : file.frames) {
      if (k >= f.rows.size()) continue;
      unit.iflr(dlis::kFrameDataType,
                dlis::frame_data_body({kOrigin, 0, f.name}, static_cast<uint32_t>(k + 1),
                                      samples(file, f, f.rows[k])));
    }
  }
}

inline dlis::DlisFile storage_unit(const std::vector<LogicalFile>& files,
                                   std::string_view setId = "PLEXMOOR SET", int sequence = 1) {
  dlis::DlisFile unit({.max_visible_record_length = 1024, .segment_align = 2});
  unit.label(sequence, setId);
  for (const LogicalFile& file : files) add_logical_file(unit, file);
  return unit;
}

// A depth log in 0.1 in: TDEP (the index, `frames` values from `first` by
// `step`), GR classed Basic, CALI classed Customer, SP with no class.
inline LogicalFile depth_log(uint32_t sequence, const std::string& id, double first = 300000,
                             double step = 600, int frames = 5) {
  LogicalFile file{sequence, id};
  file.channels = {{"TDEP", "0.1 in", rp66::FDOUBL, {"372-BASIC"}},
                   {"GR", "gAPI", rp66::FSINGL, {"372-BASIC"}},
                   {"CALI", "in", rp66::FSINGL, {"372-CUSTOMER"}},
                   {"SP", "mV", rp66::FSINGL}};
  Frame frame{"MAIN", {"TDEP", "GR", "CALI", "SP"}};
  frame.spacing = step;
  for (int k = 0; k < frames; ++k) {
    const double depth = first + step * k;
    frame.rows.push_back({depth, 10.0 + k, 8.5, -20.0 - k});
  }
  file.frames = {frame};
  return file;
}

// One frame type as read back: its name and each frame's values, channel
// after channel, as doubles.
struct FrameContents {
  std::string name;
  std::vector<std::string> channels;
  std::vector<std::vector<double>> rows;
  bool operator==(const FrameContents&) const = default;
};

// One logical file as read back.
struct FileContents {
  int32_t sequence = 0;
  std::string id;                                              // trailing blanks removed
  std::map<std::string, std::vector<std::string>> objects;     // set type: object names
  std::map<std::string, std::vector<std::string>> properties;  // channel: PROPERTIES
  std::vector<FrameContents> frames;
  bool operator==(const FileContents&) const = default;
};

inline double sample_value(const char* buffer, const framesrv::Rp66Channel& channel) {
  const char* at = buffer + channel.GetOffsetInBuffer();
  switch (channel.GetRepcode()) {
    case framesrv::Rp66ULong: {
      uint32_t v;
      std::memcpy(&v, at, 4);
      return v;
    }
    case framesrv::Rp66SLong: {
      int32_t v;
      std::memcpy(&v, at, 4);
      return v;
    }
    case framesrv::Rp66Float: {
      float v;
      std::memcpy(&v, at, 4);
      return v;
    }
    default: {
      double v;
      std::memcpy(&v, at, 8);
      return v;
    }
  }
}

// Every logical file of a storage set through framesrv; each frame type read
// to its end in turn.
inline std::vector<FileContents> read_back(const std::string& path) {
  std::vector<FileContents> contents;
  framesrv::Rp66File file;
  EXPECT_EQ(file.Open(path.c_str(), framesrv::Rp66File::Read, "", 0, nullptr), 1) << path;
  if (file.GetAccessType() == -1) return contents;
  do {
    FileContents& c = contents.emplace_back();
    c.sequence = file.GetFileNumber();
    file.GetFileId(c.id);
    c.id.erase(c.id.find_last_not_of(' ') + 1);
    EXPECT_EQ(file.ReadSets(), 1);
    for (const char* type : {"ORIGIN", "CHANNEL", "FRAME"})
      file.GetObjectNames(type, c.objects[type]);
    for (framesrv::Rp66Channel* channel : *file.ReadChannelObjects()) {
      std::string name;
      channel->GetName(name);
      channel->GetProperties(c.properties[name]);
    }
    // Every frame type set up first, reading ahead, so that each read to its
    // end in turn finds its records met while others were read.
    framesrv::Rp66File::FrameList& frames = *file.ReadFrameObjects();
    std::vector<std::vector<char>> buffers;
    for (framesrv::Rp66Frame* frame : frames) {
      int32_t size = 0;
      frame->SetupReadChannels(size, nullptr, 1);
      buffers.emplace_back(static_cast<std::size_t>(std::max(size, 1)));
      frame->SetUserBuffer(buffers.back().data());
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
      FrameContents& f = c.frames.emplace_back();
      frames[i]->GetName(f.name);
      for (framesrv::Rp66Channel* channel : *frames[i]->GetChannels()) {
        channel->GetName(f.channels.emplace_back());
      }
      int32_t number = 0;
      while (frames[i]->ReadNextFrame(number) == 1) {
        std::vector<double>& row = f.rows.emplace_back();
        for (framesrv::Rp66Channel* channel : *frames[i]->GetChannels()) {
          row.push_back(sample_value(buffers[i].data(), *channel));
        }
      }
    }
  } while (file.NextLogicalFile() == 1);
  file.Close();
  return contents;
}

// A private folder, settings kept in it, and an application whose console
// and errors are kept, in the order they came, for the test to read.
class PlexmoorTest : public ::testing::Test {
 protected:
  PlexmoorTest() : settings_("VELTRANE_CONFIG_ROOT", (folder_.path() / "config").string()) {
    app_.SetConsole(console_);
    app_.SetErrors(console_);
  }

  std::string path_of(const std::string& name) const { return (folder_.path() / name).string(); }
  std::string folder() const { return folder_.path().string() + "/"; }
  std::string write_unit(const std::string& name, const dlis::DlisFile& unit) const {
    return folder_.write(name, unit.bytes()).string();
  }
  // A storage unit of the logical files written in the test's folder.
  std::string write_dlis(const std::string& name, const std::vector<LogicalFile>& files) const {
    return write_unit(name, storage_unit(files));
  }
  // The unit (a DLIS or a LIS file of the fixture builder) as a tape image,
  // named as a tape.
  template <typename Unit>
  std::string write_tape(const std::string& name, const Unit& unit) const {
    const std::string image = path_of(name);
    platform::SimTape tape(image);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& block : unit.blocks()) {
      EXPECT_TRUE((block.mark ? tape.write_file_marks(1) : tape.write_block(block.data)).ok());
    }
    EXPECT_TRUE(tape.write_file_marks(2).ok());
    return "sim:" + image;
  }
  std::string printed() const { return console_.str(); }
  bool has_file(const std::string& name) const {
    return std::filesystem::exists(folder_.path() / name);
  }
  // What the read-while-write marker says of a data file, as a reader
  // learns it: rww::kComplete (no marker), kBeingWritten or kWriteFailed.
  static int32_t marker_state(const std::string& path) {
    rww::SmfMarker* marker = rww::smf_NewMarker(path.c_str(), rww::kReader);
    int32_t state = -1;
    EXPECT_TRUE(rww::smf_GetReaderState(marker, &state)) << path;
    rww::smf_FreeMarker(marker);
    return state;
  }

  // Nothing of a failed output on disk is left: neither the output, nor
  // its marker, nor the file written beside it (hidden, named after it).
  static bool left_nothing(const std::string& path) {
    return !std::filesystem::exists(path) && left_nothing_beside(path);
  }
  // Whatever is under the output's name, nothing was left beside it.
  static bool left_nothing_beside(const std::string& path) {
    if (std::filesystem::exists(path + "_smf")) return false;
    return files_beside(path).empty();
  }
  // The hidden files written beside an output, named after it.
  static std::vector<std::filesystem::path> files_beside(const std::string& path) {
    const std::filesystem::path output(path);
    const std::string beside = "." + output.filename().string();
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(output.parent_path())) {
      if (entry.path().filename().string().starts_with(beside)) found.push_back(entry.path());
    }
    return found;
  }

  // A DLIS combine's result, console and output bytes.
  struct CombineRun {
    int result = 0;
    std::string printed;
    testsupport::Bytes output;
  };
  // The combine of `pattern` into `output` (a file on disk, written anew):
  // as it runs (`asTape` false), or as it runs onto a tape (true), which
  // counts each input's logical files before it copies any of them. The
  // console without the lines only one of the two writes (the disk's free
  // space, the tape's rewind, what a tape keeps).
  CombineRun combine(const std::string& pattern, const std::string& output, bool asTape) {
    std::filesystem::remove(output);
    std::filesystem::remove(output + "_smf");
    console_.str("");
    app_.m_bOutputOnDisk = asTape ? 0 : 1;
    CombineRun run;
    run.result = app_.CombineDlisBatch(pattern, output);
    app_.m_bOutputOnDisk = 1;
    run.printed = printed();
    const std::string tapeKept =
        converters::format_text(texts::kTapeKeepsFailedOutput, output.c_str());
    for (const std::string_view line : {std::string_view("Have enough disk space to write output file.\n"),
                                        std::string_view("Could not rewind output tape.\n"),
                                        std::string_view(tapeKept)}) {
      for (std::size_t at; (at = run.printed.find(line)) != std::string::npos;) {
        run.printed.erase(at, line.size());
      }
    }
    if (std::filesystem::exists(output)) run.output = testsupport::read_file(output);
    return run;
  }
  // The combine as it runs gives the result, the console and the output
  // bytes it gives when every input is counted first.
  void expect_combine_as_counted_first(const std::string& pattern, const std::string& output) {
    const CombineRun counted = combine(pattern, output, true);
    const CombineRun run = combine(pattern, output, false);
    EXPECT_EQ(run.result, counted.result);
    EXPECT_EQ(run.printed, counted.printed);
    // A tape keeps what a failed combine wrote; a disk keeps nothing.
    if (run.result == 1) {
      EXPECT_TRUE(run.output == counted.output) << run.output.size() << " bytes written, "
                                                << counted.output.size() << " when counted first";
    } else {
      EXPECT_TRUE(left_nothing(output));
    }
  }

  testsupport::TempFolder folder_;
  platform::test_support::ScopedEnvironment settings_;
  std::ostringstream console_;
  CPlexmoorApp app_;
};

}  // namespace plexmoor::test
