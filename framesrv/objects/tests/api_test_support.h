#pragma once
// Helpers of the API tests (Rp66File and its classes): the library started
// as at load, its notifier and the executive's messages recorded, and
// fixture units of logical files whose sets hold what the API reads:
// ORIGIN, PARAMETER, CHANNEL and FRAME sets, and frame data of two frame
// types in turn.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framesrv/engine/e66_executive.h"
#include "framesrv/objects/rp66.h"
#include "framesrv/objects/tests/objects_test_support.h"
#include "testsupport/fixtures.h"

namespace platform {

// Variants as test failures show them.
inline void PrintTo(const Variant& v, std::ostream* out) {
  *out << "VT " << v.type() << " " << v.integer() << " " << v.real() << " '" << v.text() << "'";
}

}  // namespace platform

namespace framesrv::api_test {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using testsupport::Bytes;

// The origin of every object of the fixture files but one ORIGIN.
inline constexpr uint32_t kOrigin = 2;
inline constexpr uint32_t kOtherOrigin = 7;

using test::Column;
using test::Row;
using test::SetSpec;

// The set's body in that version: in V2 the set's type carries the origin
// as its tag, and no object count.
inline Bytes set_body(const SetSpec& set, int version) {
  return test::set_body(set, version, kOrigin, false);
}

inline dlis::Attribute value(const Bytes& bytes) { return {.value = bytes}; }
inline dlis::Attribute text(const std::string& characters) {
  return value(rp66::encode(rp66::ASCII, {characters}));
}
// An attribute of its own count, code and units.
inline dlis::Attribute own_value(uint32_t count, uint8_t code, std::optional<std::string> units,
                                 const Bytes& bytes) {
  return {.count = count, .representation_code = code, .units = units, .value = bytes};
}

using test::names_of;

inline Bytes objref(const std::string& type, const rp66::ObName& name, int version) {
  Bytes out;
  rp66::put_ident(out, type);
  testsupport::put_bytes(out, names_of({name}, version));
  return out;
}

inline Bytes fsingls(const std::vector<float>& values) {
  Bytes out;
  for (float v : values) rp66::put_fsingl(out, v);
  return out;
}

// The channels of the two frame types, MAIN (DEPT, GR, TEMP, WAVE) and
// FAST (TIME, TENS).
inline const rp66::ObName kDept{kOrigin, 0, "DEPT"};
inline const rp66::ObName kGr{kOrigin, 0, "GR"};
inline const rp66::ObName kTemp{kOrigin, 0, "TEMP"};
inline const rp66::ObName kWave{kOrigin, 0, "WAVE"};
inline const rp66::ObName kTime{kOrigin, 0, "TIME"};
inline const rp66::ObName kTens{kOrigin, 0, "TENS"};
inline const rp66::ObName kMainFrame{kOrigin, 0, "MAIN"};
inline const rp66::ObName kFastFrame{kOrigin, 0, "FAST"};

// The FILE-ID of the defining ORIGIN: 10 characters.
inline constexpr const char* kFileId = "FILE-ID-10";

inline SetSpec origin_set(int version) {
  const uint8_t numbers = version == 2 ? rp66::ULONG : rp66::UVARI;
  auto origin = [numbers](const rp66::ObName& name, const std::string& file_id,
                          const std::string& well) {
    return Row{name,
               {text(file_id), text(well), text("ACME"), text("North"),
                value(rp66::encode(rp66::DTIME, {rp66::DateTime{2000, 0, 2, 1, 1, 0, 0, 0}})),
                value(rp66::encode(static_cast<rp66::RepCode>(numbers), {int64_t{0}}))}};
  };
  return {dlis::kOriginType,
          "ORIGIN",
          {{"FILE-ID", std::nullopt, rp66::ASCII},
           {"WELL-NAME", std::nullopt, rp66::ASCII},
           {"COMPANY", std::nullopt, rp66::ASCII},
           {"FIELD-NAME", std::nullopt, rp66::ASCII},
           {"CREATION-TIME", std::nullopt, rp66::DTIME},
           {"SCHEMA-CODE", std::nullopt, numbers}},
          {origin({kOrigin, 0, "WELL"}, kFileId, "Well A   "),
           origin({kOtherOrigin, 0, "well"}, "OTHER", "lower case")}};
}

inline SetSpec parameter_set() {
  return {dlis::kStaticType,
          "PARAMETER",
          {{"LONG-NAME", std::nullopt, rp66::ASCII}, {"VALUES"}},
          {{{kOrigin, 0, "BHT"},
            {text("Bottom hole temperature"),
             own_value(1, rp66::FDOUBL, "degC", rp66::encode(rp66::FDOUBL, {150.5}))}},
           {{kOrigin, 0, "CN"},
            {text("Company"), own_value(1, rp66::ASCII, std::nullopt,
                                        rp66::encode(rp66::ASCII, {std::string("ACME    ")}))}},
           {{kOrigin, 0, "MUD"},
            {text("Mud density"), own_value(1, rp66::FSINGL, "g/cm3", fsingls({1.25f}))}},
           {{kOrigin, 0, "DEPTHS"},
            {text("Depths"), own_value(2, rp66::SLONG, "m",
                                       rp66::encode(rp66::SLONG, {int64_t{100}, int64_t{200}}))}},
           {{kOrigin, 0, "FN"},
            {text("Field"), own_value(1, rp66::ASCII, std::nullopt,
                                      rp66::encode(rp66::ASCII, {std::string("South")}))}},
           {{kOrigin, 0, "NOVAL"}, {text("Nothing"), std::nullopt}}}};
}

// One CHANNEL column set: LONG-NAME, UNITS, REPRESENTATION-CODE, DIMENSION,
// ELEMENT-LIMIT, AXIS, PROPERTIES, SOURCE.
struct ChannelRow {
  rp66::ObName name;
  std::string long_name;
  std::string units;
  uint8_t code;
  std::vector<uint32_t> dimension;
  std::vector<uint32_t> element_limit;  // empty: absent
  std::vector<std::string> properties;  // empty: absent
  bool with_axis_and_source = false;
};

inline std::vector<ChannelRow> fixture_channels() {
  return {
      {kDept, "Depth", "m", rp66::FDOUBL, {1}, {1}, {"372-BASIC"}},
      // An ELEMENT-LIMIT below the DIMENSION: its samples still take three.
      {kGr, "Gamma ray", "gAPI", rp66::FSINGL, {3}, {2}, {"LOCALLY-DEFINED", "372-CUSTOMER"}, true},
      {kTemp, "Temperature", "degC", rp66::SSHORT, {1}, {}, {}},
      {kWave, "Waveform", "mV", rp66::FSINGL, {4}, {10}, {}},
      {kTime, "Time", "s", rp66::FDOUBL, {1}, {1}, {}},
      {kTens, "Tension", "lbf", rp66::UNORM, {1}, {1}, {}},
  };
}

inline SetSpec channel_set(int version) {
  const auto numbers = static_cast<rp66::RepCode>(version == 2 ? rp66::ULONG : rp66::UVARI);
  SetSpec set{dlis::kChannelType,
              "CHANNEL",
              {{"LONG-NAME", std::nullopt, rp66::ASCII},
               {"UNITS", std::nullopt, rp66::UNITS},
               {"REPRESENTATION-CODE", std::nullopt, rp66::USHORT},
               {"DIMENSION", std::nullopt, numbers},
               {"ELEMENT-LIMIT", std::nullopt, numbers},
               {"AXIS", std::nullopt, rp66::OBNAME},
               {"PROPERTIES", std::nullopt, rp66::IDENT},
               {"SOURCE", std::nullopt, 24}},
              {}};
  for (const ChannelRow& c : fixture_channels()) {
    auto counted = [numbers](const std::vector<uint32_t>& list) -> std::optional<dlis::Attribute> {
      if (list.empty()) return std::nullopt;
      std::vector<rp66::Element> elements(list.begin(), list.end());
      dlis::Attribute attribute = value(rp66::encode(numbers, elements));
      if (list.size() != 1) attribute.count = static_cast<uint32_t>(list.size());
      return attribute;
    };
    std::optional<dlis::Attribute> properties;
    if (!c.properties.empty()) {
      std::vector<rp66::Element> elements(c.properties.begin(), c.properties.end());
      properties = value(rp66::encode(rp66::IDENT, elements));
      properties->count = static_cast<uint32_t>(c.properties.size());
    }
    std::optional<dlis::Attribute> axis;
    std::optional<dlis::Attribute> source;
    if (c.with_axis_and_source) {
      axis = value(names_of({{kOrigin, 0, "AX"}}, version));
      source = value(objref("TOOL", {kOrigin, 0, "SONDE"}, version));
    }
    set.objects.push_back(
        {c.name,
         {text(c.long_name), value(rp66::encode(rp66::UNITS, {c.units})),
          value(rp66::encode(rp66::USHORT, {int64_t{c.code}})), counted(c.dimension),
          counted(c.element_limit), axis, properties, source}});
  }
  return set;
}

inline SetSpec frame_set(int version) {
  auto real = [](double v, const char* units) -> std::optional<dlis::Attribute> {
    return dlis::Attribute{.units = std::string(units), .value = rp66::encode(rp66::FDOUBL, {v})};
  };
  auto ident = [](const char* t) -> std::optional<dlis::Attribute> {
    return value(rp66::encode(rp66::IDENT, {std::string(t)}));
  };
  auto channels = [version](const std::vector<rp66::ObName>& list) {
    dlis::Attribute attribute = value(names_of(list, version));
    attribute.count = static_cast<uint32_t>(list.size());
    return std::optional<dlis::Attribute>(attribute);
  };
  // RP66 V2: MAIN's records hold two frames.
  const std::optional<dlis::Attribute> limit =
      version == 2 ? std::optional<dlis::Attribute>(value(rp66::encode(rp66::ULONG, {int64_t{2}})))
                   : std::nullopt;
  return {dlis::kFrameType,
          "FRAME",
          {{"CHANNELS", std::nullopt, rp66::OBNAME},
           {"DESCRIPTION", std::nullopt, rp66::ASCII},
           {"INDEX-TYPE", std::nullopt, rp66::IDENT},
           {"DIRECTION", std::nullopt, rp66::IDENT},
           {"SPACING", std::nullopt, rp66::FDOUBL},
           {"ENCRYPTED", std::nullopt, rp66::USHORT},
           {"INDEX-MIN", std::nullopt, rp66::FDOUBL},
           {"INDEX-MAX", std::nullopt, rp66::FDOUBL},
           {"FRAMES-PER-IFLR-LIMIT", std::nullopt, rp66::ULONG}},
          {{kMainFrame,
            {channels({kDept, kGr, kTemp, kWave}), text("Main pass"), ident("BOREHOLE-DEPTH"),
             ident("DECREASING"), real(-2.7, "m"), value(rp66::encode(rp66::USHORT, {int64_t{0}})),
             real(9.9, "m"), real(100.5, "m"), limit}},
           {kFastFrame,
            {channels({kTime, kTens}), text("Fast"), ident("TIME"), ident("INCREASING"),
             real(0.5, "s"), std::nullopt, real(0.0, "s"), real(10.0, "s"), std::nullopt}}}};
}

// The samples of frame k (from 1) of MAIN and FAST, as the records hold
// them (WAVE its four elements).
struct MainSample {
  double dept;
  std::vector<float> gr;
  int8_t temp;
  std::vector<float> wave;
};
inline MainSample main_sample(uint32_t k) {
  const float f = static_cast<float>(k);
  return {100.0 - 2.5 * k,
          {f, f + 0.5f, f + 0.25f},
          static_cast<int8_t>(-10 + static_cast<int>(k)),
          {f, -f, 2 * f, 0.5f}};
}
struct FastSample {
  double time;
  uint16_t tens;
};
inline FastSample fast_sample(uint32_t k) { return {0.5 * k, static_cast<uint16_t>(1000 + k)}; }

inline Bytes main_channels(uint32_t k) {
  const MainSample s = main_sample(k);
  Bytes out;
  rp66::put_fdoubl(out, s.dept);
  testsupport::put_bytes(out, fsingls(s.gr));
  rp66::put_sshort(out, s.temp);
  testsupport::put_bytes(out, fsingls(s.wave));
  return out;
}
inline Bytes fast_channels(uint32_t k) {
  const FastSample s = fast_sample(k);
  Bytes out;
  rp66::put_fdoubl(out, s.time);
  rp66::put_unorm(out, s.tens);
  return out;
}

// The samples of MAIN's frames, channel after channel, as an RP66 V2
// record of those frames holds them.
inline Bytes main_channels_v2(const std::vector<uint32_t>& numbers) {
  Bytes out;
  for (uint32_t k : numbers) rp66::put_fdoubl(out, main_sample(k).dept);
  for (uint32_t k : numbers) testsupport::put_bytes(out, fsingls(main_sample(k).gr));
  for (uint32_t k : numbers) rp66::put_sshort(out, main_sample(k).temp);
  for (uint32_t k : numbers) testsupport::put_bytes(out, fsingls(main_sample(k).wave));
  return out;
}

// One logical file of a fixture unit: its header, its sets, and frames of
// MAIN and FAST in turn, MAIN first, as many as asked (RP66 V2: MAIN's
// records of two frames).
struct FileSpec {
  uint32_t sequence = 1;
  std::string id = "MAIN";
  uint32_t main_frames = 3;
  uint32_t fast_frames = 2;
};

inline Bytes header_body(const FileSpec& file, int version) {
  if (version == 2) {
    return dlis::file_header_body_v2(
        {.name = {kOrigin, 0, "FILE-HEADER"}, .sequence_number = file.sequence, .id = file.id});
  }
  return dlis::file_header_body(file.sequence, file.id, {kOrigin, 0, "1"});
}

// Visible records of at most maxVisibleRecord bytes.
inline dlis::DlisFile fixture_unit(int version, const std::vector<FileSpec>& files = {FileSpec{}},
                                   std::size_t maxVisibleRecord = 8192) {
  dlis::DlisFile unit({.max_visible_record_length = maxVisibleRecord, .version = version});
  unit.label(1, "API SET");
  for (const FileSpec& file : files) {
    unit.logical_file(file.sequence);
    unit.eflr(dlis::kFileHeaderType, header_body(file, version));
    for (const SetSpec& set :
         {origin_set(version), parameter_set(), channel_set(version), frame_set(version)}) {
      unit.eflr(set.record_type, set_body(set, version));
    }
    if (version == 2) {
      for (uint32_t record = 0; 2 * record < std::max(file.main_frames, 2 * file.fast_frames);
           ++record) {
        std::vector<uint32_t> numbers;
        for (uint32_t k = 2 * record + 1; k <= std::min(2 * record + 2, file.main_frames); ++k) {
          numbers.push_back(k);
        }
        if (!numbers.empty()) {
          unit.iflr(dlis::kFrameDataType,
                    dlis::frame_data_body_v2(kMainFrame, numbers, main_channels_v2(numbers)));
        }
        if (record + 1 <= file.fast_frames) {
          unit.iflr(dlis::kFrameDataType,
                    dlis::frame_data_body_v2(kFastFrame, {record + 1}, fast_channels(record + 1)));
        }
      }
      continue;
    }
    for (uint32_t k = 1; k <= std::max(file.main_frames, file.fast_frames); ++k) {
      if (k <= file.main_frames) {
        unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kMainFrame, k, main_channels(k)));
      }
      if (k <= file.fast_frames) {
        unit.iflr(dlis::kFrameDataType, dlis::frame_data_body(kFastFrame, k, fast_channels(k)));
      }
    }
  }
  return unit;
}

// Every frame set up for all its channels (with that read-ahead) and given
// a buffer of its own: the buffers, in the frames' order.
inline std::vector<std::vector<char>> set_up_frames(Rp66File::FrameList& frames,
                                                    int32_t readAhead) {
  std::vector<std::vector<char>> buffers(frames.size());
  for (std::size_t index = 0; index < frames.size(); ++index) {
    int32_t size = -1;
    EXPECT_EQ(frames[index]->SetupReadChannels(size, nullptr, readAhead), 1);
    buffers[index].assign(static_cast<std::size_t>(size), 0);
    EXPECT_EQ(frames[index]->SetUserBuffer(buffers[index].data()), 1);
  }
  return buffers;
}

// The fixture of the API tests: the library started as when it is loaded,
// the texts of its notifier and the messages that reach the executive kept
// (off standard error), a private folder.
class ApiTest : public test::ObjectsTest {
 protected:
  void SetUp() override {
    test::ObjectsTest::SetUp();
    Rp66InitDLL();
    Rp66SetNotifier(&ApiTest::keep_note, &notes_);
    e66_GetExecutive()->SetMessageHook(&test::forward_to_recorder, &parent_);
  }
  void TearDown() override {
    Rp66SetNotifier(nullptr, nullptr);
    test::ObjectsTest::TearDown();
  }

  // The unit as a disk file, or as a tape image through its "sim:" name.
  std::string disk_unit(const char* name, const dlis::DlisFile& unit) {
    return write_unit(name, unit.bytes());
  }
  std::string tape_unit(const char* name, const dlis::DlisFile& unit) {
    const std::string image = path_of(name);
    platform::SimTape tape(image);
    EXPECT_TRUE(tape.open(platform::TapeMode::read_write).ok());
    for (const testsupport::Block& block : unit.blocks()) {
      EXPECT_TRUE((block.mark ? tape.write_file_marks(1) : tape.write_block(block.data)).ok());
    }
    return "sim:" + image;
  }
  // A fixture unit written as V1 to disk and V2 to a tape image.
  std::string fixture_path(int version, const std::vector<FileSpec>& files = {FileSpec{}}) {
    return version == 1 ? disk_unit("in.dlis", fixture_unit(1, files))
                        : tape_unit("in.tap", fixture_unit(2, files));
  }

  std::vector<std::string> notes_;

 private:
  static void keep_note(const char* text, void* notes) {
    static_cast<std::vector<std::string>*>(notes)->push_back(text);
  }
};

}  // namespace framesrv::api_test
