#pragma once
// What the DLIS class's tests share: DLIS files written with the fixture
// builder (one logical file whose sets the tests change one at a time),
// DLIS objects made as clients make them or over file readers of the
// tests' own, and a wait for reader threads left to end by themselves.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "asciicore/asciicore.h"
#include "asciicore/dlis_class.h"
#include "asciicore/server.h"
#include "asciicore/unit_table.h"
#include "framesrv/objects/rp66.h"
#include "platform/com/class_table.h"
#include "platform/com/com_ptr.h"
#include "platform/random/random_source.h"
#include "testsupport/fixtures.h"

namespace platform {

inline void PrintTo(const Variant& v, std::ostream* out) {
  *out << "VT " << v.type() << " " << v.integer() << " " << v.real() << " '" << v.text() << "'";
}

}  // namespace platform

namespace asciicore {

// Records as test failures show them.
inline void PrintTo(const Parameter& p, std::ostream* out) {
  *out << "{" << p.Name << "|" << p.OtherName[0] << "|" << p.DLISUnit << "|" << p.LISUnit << "|"
       << p.Description << "|" << p.Tool << "|" << p.OBName << "|" << p.Origin << " " << p.Copy
       << "|";
  platform::PrintTo(p.Value, out);
  *out << "}";
}

inline void PrintTo(const tChannel& c, std::ostream* out) {
  *out << "{" << c.Name << "|" << c.OtherName[0] << "|" << c.DLISUnit << "|" << c.LISUnit << "|"
       << c.Description << "|" << c.Tool << "|" << c.Attributes << "|" << c.Dimensions << "|"
       << c.Axis << "|" << c.OBName << "|" << c.Origin << " " << c.Copy << "|" << c.Size << " "
       << c.DimSize << "}";
}

}  // namespace asciicore

namespace asciicore::dlis_test {

namespace dlis = testsupport::dlis;
namespace rp66 = testsupport::rp66;
using platform::ComPtr;
using testsupport::Bytes;

// The test program links framesrv's objects, not its library: started here
// as the library starts itself when it is loaded.
inline const bool kFramesrvStarted = [] {
  framesrv::Rp66InitDLL();
  return true;
}();

// The origin of every object of the files but the second ORIGIN.
inline constexpr uint32_t kOrigin = 2;
inline rp66::ObName named(const std::string& identifier) { return {kOrigin, 0, identifier}; }

// An object's attribute with its own count (when not 1), code and units.
inline dlis::Attribute values(rp66::RepCode code, const std::vector<rp66::Element>& elements,
                              std::optional<std::string> units = std::nullopt) {
  dlis::Attribute attribute{.representation_code = code,
                            .units = std::move(units),
                            .value = rp66::encode(code, elements)};
  if (elements.size() != 1) attribute.count = static_cast<uint32_t>(elements.size());
  return attribute;
}
inline dlis::Attribute text(const std::string& characters) {
  return values(rp66::ASCII, {characters});
}
inline dlis::Attribute names(const std::vector<std::string>& identifiers) {
  std::vector<rp66::Element> elements;
  for (const std::string& identifier : identifiers) elements.emplace_back(named(identifier));
  return values(rp66::OBNAME, elements);
}
// An OBJREF: the object's type, then its name.
inline dlis::Attribute reference(const std::string& type, const std::string& identifier) {
  Bytes bytes;
  rp66::put_ident(bytes, type);
  rp66::put_obname(bytes, named(identifier));
  return {.representation_code = 24, .value = bytes};
}

// An object and one attribute per label of its set (none: absent).
struct Object {
  rp66::ObName name;
  std::vector<std::optional<dlis::Attribute>> attributes;
};

struct Set {
  uint8_t record_type;
  std::string type;
  std::vector<std::string> labels;
  std::vector<Object> objects;
};

inline Bytes set_body(const Set& set) {
  dlis::Eflr body;
  body.set(set.type);
  for (const std::string& label : set.labels) body.attribute({.label = label});
  for (const Object& object : set.objects) {
    body.object(object.name);
    for (const std::optional<dlis::Attribute>& attribute : object.attributes) {
      if (attribute) {
        body.attribute(*attribute);
      } else {
        body.absent_attribute();
      }
    }
  }
  return body.bytes();
}

// One frame data record.
struct FrameRecord {
  rp66::ObName frame;
  uint32_t number;
  Bytes samples;
};

struct FileSpec {
  std::vector<Set> sets;  // after the FILE-HEADER, in order
  std::vector<FrameRecord> records;
  std::size_t visible_record_length = 8192;

  Set& set(const std::string& type) {
    for (Set& s : sets) {
      if (s.type == type) return s;
    }
    throw std::invalid_argument("no set " + type);
  }
};

inline Bytes file_bytes(const FileSpec& spec) {
  dlis::DlisFile file({.max_visible_record_length = spec.visible_record_length});
  file.label().eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  for (const Set& set : spec.sets) file.eflr(set.record_type, set_body(set));
  for (const FrameRecord& record : spec.records) {
    file.iflr(dlis::kFrameDataType,
              dlis::frame_data_body(record.frame, record.number, record.samples));
  }
  return file.bytes();
}

// MAIN's samples: DEPT (FDOUBL), GR (FSINGL), WAVE (three FSINGL).
inline Bytes main_samples(double depth) {
  Bytes out;
  rp66::put_fdoubl(out, depth);
  rp66::put_fsingl(out, 75.5f);
  for (float element : {1.0f, 2.0f, 3.0f}) rp66::put_fsingl(out, element);
  return out;
}

inline const std::vector<std::string> kFrameLabels = {"CHANNELS", "INDEX-TYPE", "SPACING",
                                                      "INDEX-MIN", "INDEX-MAX"};

// The frame MAIN over DEPT, GR and WAVE, its index in metres.
inline Object main_frame(std::optional<double> spacing, double index_min, double index_max) {
  std::optional<dlis::Attribute> spacing_attribute;
  if (spacing) spacing_attribute = values(rp66::FDOUBL, {*spacing}, "m");
  return {named("MAIN"),
          {names({"DEPT", "GR", "WAVE"}), text("BOREHOLE-DEPTH"), spacing_attribute,
           values(rp66::FDOUBL, {index_min}, "m"), values(rp66::FDOUBL, {index_max}, "m")}};
}

// The file most tests start from, the same in every part but what a test
// changes:
// - ORIGIN DEFINING (well "Well A", created 2001-03-05 14:07:30, "PLAYBACK",
//   "LOGGER", "7.2"), then an ORIGIN of another origin;
// - TOOL SONDE (PARAMETERS BHT, MUD) and GUN (PARAMETERS MUD);
// - PARAMETER BHT (150.5 degC), MUD (1.25 g/cm3, a single), CN ("ACME", no
//   long name), FAR (origin 30000);
// - CHANNEL DEPT (m), GR (gAPI, PROPRIETARY, from TOOL SONDE), WAVE (3
//   elements, axis AX1, PROPERTIES LOCALLY-DEFINED and BASIC), SPARE (in no
//   frame);
// - AXIS AX1; FRAME MAIN (spacing 0.5 m, 1000 to 1234.9 m) and three
//   frames from 1000 m.
inline FileSpec standard_file() {
  FileSpec spec;
  spec.sets.push_back(
      {dlis::kOriginType,
       "ORIGIN",
       {"WELL-NAME", "CREATION-TIME", "FILE-TYPE", "PRODUCT", "VERSION"},
       {{named("DEFINING"),
         {text("Well A"), values(rp66::DTIME, {rp66::DateTime{2001, 0, 3, 5, 14, 7, 30, 0}}),
          text("PLAYBACK"), text("LOGGER"), text("7.2")}},
        {{3, 0, "OTHER"}, {text("Well B"), std::nullopt, text("FIELD"), text("X"), text("1")}}}});
  spec.sets.push_back(
      {dlis::kStaticType,
       "TOOL",
       {"PARAMETERS"},
       {{named("SONDE"), {names({"BHT", "MUD"})}}, {named("GUN"), {names({"MUD"})}}}});
  spec.sets.push_back(
      {dlis::kStaticType,
       "PARAMETER",
       {"LONG-NAME", "VALUES"},
       {{named("BHT"), {text("Bottom hole temperature"), values(rp66::FDOUBL, {150.5}, "degC")}},
        {named("MUD"), {text("Mud density"), values(rp66::FSINGL, {1.25}, "g/cm3")}},
        {named("CN"), {std::nullopt, text("ACME")}},
        {{30000, 0, "FAR"}, {text("Far away"), values(rp66::SLONG, {int64_t{7}})}}}});
  spec.sets.push_back(
      {dlis::kChannelType,
       "CHANNEL",
       {"LONG-NAME", "REPRESENTATION-CODE", "UNITS", "DIMENSION", "AXIS", "PROPERTIES", "SOURCE"},
       {{named("DEPT"),
         {text("Depth"), values(rp66::USHORT, {int64_t{rp66::FDOUBL}}), values(rp66::UNITS, {"m"}),
          values(rp66::UVARI, {int64_t{1}}), std::nullopt, std::nullopt, std::nullopt}},
        {named("GR"),
         {text("Gamma ray"), values(rp66::USHORT, {int64_t{rp66::FSINGL}}),
          values(rp66::UNITS, {"gAPI"}), values(rp66::UVARI, {int64_t{1}}), std::nullopt,
          values(rp66::IDENT, {"PROPRIETARY"}), reference("TOOL", "SONDE")}},
        {named("WAVE"),
         {text("Waveform"), values(rp66::USHORT, {int64_t{rp66::FSINGL}}),
          values(rp66::UNITS, {"mV"}), values(rp66::UVARI, {int64_t{3}}), names({"AX1"}),
          values(rp66::IDENT, {"LOCALLY-DEFINED", "BASIC"}), reference("PARAMETER", "BHT")}},
        {named("SPARE"),
         {text("Spare"), values(rp66::USHORT, {int64_t{rp66::FSINGL}}),
          values(rp66::UNITS, {"ohm.m"}), values(rp66::UVARI, {int64_t{1}}), std::nullopt,
          std::nullopt, std::nullopt}}}});
  spec.sets.push_back(
      {dlis::kAxisType,
       "AXIS",
       {"AXIS-ID", "COORDINATES", "SPACING"},
       {{named("AX1"),
         {text("RECEIVER"), values(rp66::FDOUBL, {1.5}), values(rp66::FDOUBL, {2.7}, "in")}}}});
  spec.sets.push_back({dlis::kFrameType, "FRAME", kFrameLabels, {main_frame(0.5, 1000, 1234.9)}});
  for (uint32_t number = 1; number <= 3; ++number) {
    spec.records.push_back({named("MAIN"), number, main_samples(999.5 + 0.5 * number)});
  }
  return spec;
}

inline ComPtr<IasciioutDLIS> new_dlis() {
  ComPtr<IasciioutDLIS> object;
  EXPECT_EQ(platform::create_instance(DllGetClassObject, CLSID_DLIS, object), platform::S_OK);
  return object;
}

inline ComPtr<IasciioutDLIS> new_dlis(DlisFileMaker make_file) {
  ComPtr<IasciioutDLIS> object;
  EXPECT_EQ(make_dlis(server_module(), IasciioutDLIS::iid, object.put_void(), std::move(make_file)),
            platform::S_OK);
  return object;
}

// A DLIS object named after the file, opened.
inline ComPtr<IasciioutDLIS> opened_dlis(const std::string& path) {
  ComPtr<IasciioutDLIS> object = new_dlis();
  platform::HRESULT hr = platform::E_FAIL;
  EXPECT_EQ(object->Open(path, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK) << path;
  return object;
}

struct Validation {
  std::string message;
  int16_t count = -1;
};

inline Validation validate(const ComPtr<IasciioutDLIS>& object) {
  Validation v;
  EXPECT_EQ(object->Validate(&v.message, &v.count), platform::S_OK);
  return v;
}

inline double start_index(const ComPtr<IasciioutDLIS>& object) {
  double value = 0;
  EXPECT_EQ(object->get_StartIndex(&value), platform::S_OK);
  return value;
}

inline double stop_index(const ComPtr<IasciioutDLIS>& object) {
  double value = 0;
  EXPECT_EQ(object->get_StopIndex(&value), platform::S_OK);
  return value;
}

inline std::string direction(const ComPtr<IasciioutDLIS>& object) {
  std::string value;
  EXPECT_EQ(object->get_IndexDirection(&value), platform::S_OK);
  return value;
}

// The records of the objects a list member (GetParameters, GetChannels)
// hands out, each read with its interface's `read`.
template <class Interface, class Record>
std::vector<Record> records(const ComPtr<IasciioutDLIS>& object,
                            platform::HRESULT (IasciioutDLIS::*list_member)(
                                int16_t*, platform::UnknownList*, platform::HRESULT*),
                            platform::HRESULT (Interface::*read)(Record*)) {
  int16_t count = -1;
  platform::UnknownList list;
  platform::HRESULT hr = platform::E_FAIL;
  EXPECT_EQ(((*object.get()).*list_member)(&count, &list, &hr), platform::S_OK);
  EXPECT_EQ(hr, platform::S_OK);
  EXPECT_EQ(static_cast<size_t>(count), list.size());
  std::vector<Record> out;
  for (const ComPtr<platform::IUnknown>& element : list) {
    ComPtr<Interface> held;
    EXPECT_EQ(element.query(held), platform::S_OK);
    out.emplace_back();
    ((*held.get()).*read)(&out.back());
  }
  return out;
}

inline std::vector<Parameter> parameters(const ComPtr<IasciioutDLIS>& object) {
  return records(object, &IasciioutDLIS::GetParameters, &IasciioutParam::GetParam);
}

inline std::vector<tChannel> channels(const ComPtr<IasciioutDLIS>& object) {
  return records(object, &IasciioutDLIS::GetChannels, &IasciioutChannel::GetChannel);
}

// The file cut short (every third round) or with one to four bits flipped.
inline Bytes damaged(const Bytes& whole, platform::RandomSource& random, int round) {
  Bytes bytes = whole;
  if (round % 3 == 0) {
    bytes.resize(random.below(whole.size()));
  } else {
    const int flips = 1 + static_cast<int>(random.below(4));
    for (int flip = 0; flip < flips; ++flip) {
      bytes[random.below(bytes.size())] ^= static_cast<uint8_t>(1u << random.below(8));
    }
  }
  return bytes;
}

// Reader threads left to end by themselves hold a lock on the server;
// waits (a real time, bounded) until every one has ended.
inline bool reader_threads_ended() {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server_module().locks() != 0) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    std::this_thread::yield();
  }
  return true;
}

}  // namespace asciicore::dlis_test
