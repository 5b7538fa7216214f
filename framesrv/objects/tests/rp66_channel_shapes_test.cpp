// Frames whose channels take the shapes a FRAME and its CHANNEL objects may
// give them beyond the plain one: a channel without DIMENSION (a scalar), a
// channel listed twice in CHANNELS, an explicitly sized channel written
// through a plain write setup. Each is read, and written and read back,
// through the API.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framesrv/objects/tests/api_test_support.h"

namespace framesrv::api_test {
namespace {

// One CHANNEL object: FDOUBL, FSINGL or SLONG samples of `elements`
// elements; DIMENSION absent when `dimension` is empty. Explicitly sized
// channels (RP66 V2) state DIMENSION-LIMIT 1 and an ELEMENT-LIMIT of their
// elements and carry each record's size.
struct ChannelSpec {
  rp66::ObName name;
  uint8_t code;
  uint32_t elements;
  bool with_dimension = true;
  bool explicitly_sized = false;
};

// A FRAME object "SHAPES" naming `listed` (a channel may come twice), of
// CHANNEL objects of a template with or without a DIMENSION attribute.
struct Shapes {
  std::vector<ChannelSpec> channels;
  std::vector<std::string> listed;
  bool dimension_in_template = true;
};

const rp66::ObName kShapes{kOrigin, 0, "SHAPES"};
constexpr uint32_t kFrames = 3;

const ChannelSpec& spec_of(const Shapes& shapes, const std::string& name) {
  for (const ChannelSpec& c : shapes.channels) {
    if (c.name.identifier == name) return c;
  }
  throw std::logic_error("no channel " + name);
}

// The value of element e of the channel in slot k of CHANNELS in frame n:
// every slot its own.
double sample(uint32_t n, std::size_t k, uint32_t e) { return 100.0 * n + 10.0 * k + e; }

uint32_t native_size(uint8_t code) { return code == rp66::FDOUBL ? 8 : 4; }

void put_sample(Bytes& out, uint8_t code, double v) {
  if (code == rp66::FDOUBL) {
    rp66::put_fdoubl(out, v);
  } else if (code == rp66::FSINGL) {
    rp66::put_fsingl(out, static_cast<float>(v));
  } else {
    rp66::put_slong(out, static_cast<int32_t>(v));
  }
}

// Frame n's record data: (RP66 V2) the size of each explicitly sized
// channel, then every slot's samples.
Bytes frame_data(const Shapes& shapes, uint32_t n, int version) {
  Bytes out;
  if (version == 2) {
    for (const std::string& name : shapes.listed) {
      const ChannelSpec& c = spec_of(shapes, name);
      if (!c.explicitly_sized) continue;
      testsupport::put_be32(out, 1);
      testsupport::put_be32(out, c.elements);
    }
  }
  for (std::size_t k = 0; k < shapes.listed.size(); ++k) {
    const ChannelSpec& c = spec_of(shapes, shapes.listed[k]);
    for (uint32_t e = 0; e < c.elements; ++e) put_sample(out, c.code, sample(n, k, e));
  }
  return out;
}

dlis::DlisFile shapes_unit(const Shapes& shapes, int version) {
  const auto numbers = static_cast<rp66::RepCode>(version == 2 ? rp66::ULONG : rp66::UVARI);
  auto number = [numbers](uint32_t n) -> std::optional<dlis::Attribute> {
    return value(rp66::encode(numbers, {int64_t{n}}));
  };
  test::SetSpec channels{dlis::kChannelType, "CHANNEL", {}, {}};
  channels.columns.push_back({"REPRESENTATION-CODE", std::nullopt, rp66::USHORT});
  if (shapes.dimension_in_template)
    channels.columns.push_back({"DIMENSION", std::nullopt, numbers});
  channels.columns.push_back({"DIMENSION-LIMIT", std::nullopt, numbers});
  channels.columns.push_back({"ELEMENT-LIMIT", std::nullopt, numbers});
  channels.columns.push_back({"FLAGS", std::nullopt, rp66::IDENT});
  for (const ChannelSpec& c : shapes.channels) {
    test::Row row{c.name, {value(rp66::encode(rp66::USHORT, {int64_t{c.code}}))}};
    if (shapes.dimension_in_template) {
      row.attributes.push_back(c.with_dimension ? number(c.elements) : std::nullopt);
    }
    if (c.explicitly_sized) {
      row.attributes.push_back(number(1));
      row.attributes.push_back(number(c.elements));
      row.attributes.push_back(value(rp66::encode(rp66::IDENT, {std::string("EXPLICIT-SIZE")})));
    } else {
      row.attributes.insert(row.attributes.end(), 3, std::nullopt);
    }
    channels.objects.push_back(row);
  }
  std::vector<rp66::ObName> listed;
  for (const std::string& name : shapes.listed) listed.push_back(spec_of(shapes, name).name);
  dlis::Attribute names = value(test::names_of(listed, version));
  names.count = static_cast<uint32_t>(listed.size());
  const test::SetSpec frames{
      dlis::kFrameType, "FRAME", {{"CHANNELS", std::nullopt, rp66::OBNAME}}, {{kShapes, {names}}}};

  dlis::DlisFile unit({.max_visible_record_length = 8192, .version = version});
  unit.label(1, "SHAPES").logical_file(1);
  unit.eflr(dlis::kFileHeaderType, header_body({.sequence = 1, .id = kFileId}, version));
  unit.eflr(dlis::kOriginType, set_body(origin_set(version), version));
  unit.eflr(dlis::kChannelType, set_body(channels, version));
  unit.eflr(dlis::kFrameType, set_body(frames, version));
  for (uint32_t n = 1; n <= kFrames; ++n) {
    const Bytes data = frame_data(shapes, n, version);
    unit.iflr(dlis::kFrameDataType, version == 2 ? dlis::frame_data_body_v2(kShapes, {n}, data)
                                                 : dlis::frame_data_body(kShapes, n, data));
  }
  return unit;
}

// Frame n as the buffer of a setup of every channel holds it: each slot's
// elements in order, the slots one after the other.
std::vector<double> expected_frame(const Shapes& shapes, uint32_t n) {
  std::vector<double> values;
  for (std::size_t k = 0; k < shapes.listed.size(); ++k) {
    const ChannelSpec& c = spec_of(shapes, shapes.listed[k]);
    for (uint32_t e = 0; e < c.elements; ++e) values.push_back(sample(n, k, e));
  }
  return values;
}

std::vector<double> buffer_values(const Shapes& shapes, const std::vector<char>& buffer) {
  std::vector<double> values;
  std::size_t offset = 0;
  for (const std::string& name : shapes.listed) {
    const ChannelSpec& c = spec_of(shapes, name);
    for (uint32_t e = 0; e < c.elements; ++e, offset += native_size(c.code)) {
      if (offset + native_size(c.code) > buffer.size()) return values;
      const char* at = buffer.data() + offset;
      if (c.code == rp66::FDOUBL) {
        double v = 0;
        std::memcpy(&v, at, sizeof v);
        values.push_back(v);
      } else if (c.code == rp66::FSINGL) {
        float v = 0;
        std::memcpy(&v, at, sizeof v);
        values.push_back(v);
      } else {
        int32_t v = 0;
        std::memcpy(&v, at, sizeof v);
        values.push_back(v);
      }
    }
  }
  return values;
}

int32_t buffer_size(const Shapes& shapes) {
  int32_t size = 0;
  for (const std::string& name : shapes.listed) {
    const ChannelSpec& c = spec_of(shapes, name);
    size += static_cast<int32_t>(c.elements * native_size(c.code));
  }
  return size;
}

class ChannelShapes : public ApiTest {
 protected:
  std::string unit_path(const Shapes& shapes, int version, const char* name) {
    return version == 1 ? disk_unit(name, shapes_unit(shapes, 1))
                        : tape_unit(name, shapes_unit(shapes, 2));
  }

  // Every frame of SHAPES read with all its channels: the buffer's values.
  static std::vector<std::vector<double>> read_frames(const Shapes& shapes,
                                                      const std::string& path) {
    Rp66File file;
    EXPECT_EQ(file.Open(path.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    EXPECT_EQ(file.ReadSets(), 1);
    file.ReadChannelObjects();
    Rp66File::FrameList& frames = *file.ReadFrameObjects();
    EXPECT_EQ(frames.size(), 1u);
    if (frames.empty()) return {};
    EXPECT_EQ(frames[0]->GetChannels()->size(), shapes.listed.size());
    int32_t size = -1;
    EXPECT_EQ(frames[0]->SetupReadChannels(size, nullptr, 1), 1);
    EXPECT_EQ(size, buffer_size(shapes));
    std::vector<char> buffer(static_cast<std::size_t>(std::max(size, 0)));
    frames[0]->SetUserBuffer(buffer.data());
    std::vector<std::vector<double>> read;
    int32_t number = 0;
    while (frames[0]->ReadNextFrame(number) == 1) {
      EXPECT_EQ(number, static_cast<int32_t>(read.size() + 1));
      read.push_back(buffer_values(shapes, buffer));
    }
    return read;
  }

  // The source copied into `out` as a program writes frames of its own:
  // static data cloned, SHAPES set up for writing all its channels (or, with
  // `fromRead`, from the read buffer) and each frame read written from a
  // buffer of the write setup's layout.
  static void copy_frames(const std::string& in, const std::string& out, bool fromRead) {
    Rp66File input;
    ASSERT_EQ(input.Open(in.c_str(), Rp66File::Read, "", 0, nullptr), 1);
    ASSERT_EQ(input.ReadSets(), 1);
    input.ReadChannelObjects();
    Rp66File::FrameList& reads = *input.ReadFrameObjects();
    ASSERT_EQ(reads.size(), 1u);
    std::vector<std::vector<char>> read_buffers = set_up_frames(reads, 1);
    Rp66File output;
    ASSERT_EQ(output.Open(out.c_str(), Rp66File::Write, "COPY", 1, &input), 1);
    Rp66File::ChannelList* channels = nullptr;
    Rp66File::FrameList* writes = nullptr;
    output.CloneStaticData(input, channels, writes);
    ASSERT_EQ(writes->size(), 1u);
    Rp66Frame& write = *(*writes)[0];
    std::vector<char> buffer;
    if (fromRead) {
      EXPECT_EQ(write.SetupWriteChannelsFromReadBuffer(write.GetChannels(), reads[0]), 1);
    } else {
      int32_t size = -1;
      EXPECT_EQ(write.SetupWriteChannels(size, nullptr), 1);
      EXPECT_EQ(size, static_cast<int32_t>(read_buffers[0].size()));
      buffer.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
      write.SetUserBuffer(buffer.data());
    }
    output.WriteStaticData();
    int32_t number = 0;
    while (reads[0]->ReadNextFrame(number) == 1) {
      if (fromRead) {
        write.SetUserBuffer(reads[0]->GetUserBuffer());
      } else {
        std::memcpy(buffer.data(), read_buffers[0].data(),
                    std::min(buffer.size(), read_buffers[0].size()));
      }
      EXPECT_EQ(write.WriteNextFrame(), 1) << number;
    }
    output.Close();
  }
};

const ChannelSpec kIndex{{kOrigin, 0, "INDEX"}, rp66::FDOUBL, 1};
const ChannelSpec kPair{{kOrigin, 0, "PAIR"}, rp66::SLONG, 2};

TEST_F(ChannelShapes, AChannelWithoutDimensionIsAScalar) {
  const ChannelSpec scalar{{kOrigin, 0, "SCALAR"}, rp66::FSINGL, 1, false};
  struct Case {
    const char* what;
    Shapes shapes;
  };
  const Case cases[] = {
      {"DIMENSION absent in the object", {{kIndex, scalar, kPair}, {"INDEX", "SCALAR", "PAIR"}}},
      // Every channel a scalar.
      {"no DIMENSION in the template", {{kIndex, scalar}, {"SCALAR", "INDEX"}, false}}};
  for (const Case& c : cases) {
    for (int version : {1, 2}) {
      SCOPED_TRACE(std::string(c.what) + ", version " + std::to_string(version));
      const Shapes& shapes = c.shapes;
      const std::string source = unit_path(shapes, version, version == 1 ? "in.dlis" : "in.tap");
      {
        // The channel tells one element; GetAttribute tells the attribute
        // as the file holds it: none.
        Rp66File file;
        ASSERT_EQ(file.Open(source.c_str(), Rp66File::Read, "", 0, nullptr), 1);
        file.ReadSets();
        Rp66Channel* channel = file.ReadChannelObjects()->at(1);
        std::string name;
        channel->GetName(name);
        ASSERT_EQ(name, "SCALAR");
        EXPECT_EQ(channel->GetSize(), 1);
        EXPECT_EQ(channel->GetMaxSize(), 1);
        Rp66Repcode code = kRp66NoType;
        std::string units;
        std::vector<platform::Variant> values;
        EXPECT_EQ(file.GetAttribute("CHANNEL", "SCALAR", "DIMENSION", code, units, values), 0);
      }
      std::vector<std::vector<double>> expected;
      for (uint32_t n = 1; n <= kFrames; ++n) expected.push_back(expected_frame(shapes, n));
      EXPECT_EQ(read_frames(shapes, source), expected);
      for (bool from_read : {false, true}) {
        SCOPED_TRACE(from_read ? "written from the read buffer" : "written from its own buffer");
        const std::string copy = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
        copy_frames(source, copy, from_read);
        EXPECT_EQ(read_frames(shapes, copy), expected);
      }
    }
  }
}

TEST_F(ChannelShapes, EachPlaceOfAChannelListedTwiceReadsItsOwnSamples) {
  struct Case {
    std::vector<std::string> listed;
  };
  const Case cases[] = {{{"INDEX", "PAIR", "PAIR"}}, {{"PAIR", "INDEX", "PAIR"}}};
  for (const Case& c : cases) {
    for (int version : {1, 2}) {
      SCOPED_TRACE(c.listed[0] + " " + c.listed[1] + " " + c.listed[2] + ", version " +
                   std::to_string(version));
      const Shapes shapes{{kIndex, kPair}, c.listed};
      const std::string source = unit_path(shapes, version, version == 1 ? "in.dlis" : "in.tap");
      std::vector<std::vector<double>> expected;
      for (uint32_t n = 1; n <= kFrames; ++n) expected.push_back(expected_frame(shapes, n));
      EXPECT_EQ(read_frames(shapes, source), expected);
      for (bool from_read : {false, true}) {
        SCOPED_TRACE(from_read ? "written from the read buffer" : "written from its own buffer");
        const std::string copy = version == 1 ? path_of("copy.dlis") : "sim:" + path_of("copy.tap");
        copy_frames(source, copy, from_read);
        EXPECT_EQ(read_frames(shapes, copy), expected);
      }
    }
  }
}

TEST_F(ChannelShapes, AnExplicitlySizedChannelIsWrittenInItsStatedSize) {
  const ChannelSpec sized{{kOrigin, 0, "SIZED"}, rp66::FSINGL, 3, true, true};
  const Shapes shapes{{kIndex, sized}, {"INDEX", "SIZED"}};
  const std::string source = unit_path(shapes, 2, "in.tap");
  std::vector<std::vector<double>> expected;
  for (uint32_t n = 1; n <= kFrames; ++n) expected.push_back(expected_frame(shapes, n));
  EXPECT_EQ(read_frames(shapes, source), expected);
  for (bool from_read : {false, true}) {
    SCOPED_TRACE(from_read ? "written from the read buffer" : "written from its own buffer");
    const std::string copy = "sim:" + path_of("copy.tap");
    copy_frames(source, copy, from_read);
    EXPECT_EQ(read_frames(shapes, copy), expected);
  }
}

}  // namespace
}  // namespace framesrv::api_test
