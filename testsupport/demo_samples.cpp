/*
 * Builds the demo's storage units in memory, with the same two logical files in each. demo_dlis
 * and demo_dlis_v2 pick the layout of the unit and call add_file twice; add_file writes a header,
 * an origin, the channel and frame sets and then the frame records. kCurves ties these together:
 * the channel objects, the frame's channel list and the four samples of a frame follow its order.
 * The `version` passed down picks the form of the record bodies alone, apart from the layout of
 * the unit.
 */
#include "testsupport/demo_samples.h"

#include <string>
#include <vector>

#include "testsupport/fixtures.h"

namespace testsupport {

namespace {

namespace dlis = testsupport::dlis;

constexpr double kStep = 60;  // 0.5 ft in 0.1 in

struct Curve {
  const char* name;
  const char* units;
};
// The first curve is the depth index. add_file puts the samples of a frame in this order, one
// FSINGL for each curve, so a curve added or moved here needs the same change there.
constexpr Curve kCurves[] = {{"TDEP", "0.1 in"}, {"GR", "gAPI"}, {"RHOB", "g/cm3"}, {"NPHI", "%"}};

// A set component of `type`, in the form of the unit's version (V2: the
// type tagged with the origin of the demo's objects).
dlis::Eflr& begin_set(dlis::Eflr& set, int version, const char* type) {
  return version == 2 ? set.set_v2({.tag = 1, .type = type}) : set.set(type);
}

dlis::Eflr& object(dlis::Eflr& set, int version, const rp66::ObName& name) {
  return version == 2 ? set.object_v2(name) : set.object(name);
}

Bytes channel_set(int version) {
  dlis::Eflr set;
  begin_set(set, version, "CHANNEL")
      .attribute({.label = "UNITS", .representation_code = rp66::UNITS})
      .attribute({.label = "REPRESENTATION-CODE", .representation_code = rp66::USHORT})
      .attribute({.label = "DIMENSION", .representation_code = rp66::UVARI})
      .attribute({.label = "ELEMENT-LIMIT", .representation_code = rp66::UVARI})
      .attribute({.label = "PROPERTIES", .representation_code = rp66::IDENT});
  for (const Curve& curve : kCurves) {
    // An object's attributes are matched to the template by position and carry no label, so these
    // follow the order of the labels above.
    object(set, version, {1, 0, curve.name})
        .attribute({.value = rp66::encode(rp66::UNITS, {std::string(curve.units)})})
        .attribute({.value = rp66::encode(rp66::USHORT, {int64_t{rp66::FSINGL}})})
        .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1}})})
        .attribute({.value = rp66::encode(rp66::UVARI, {int64_t{1}})})
        .attribute({.value = rp66::encode(rp66::IDENT, {std::string("372-BASIC")})});
  }
  return set.bytes();
}

Bytes frame_set(int version) {
  std::vector<rp66::Element> channels;
  for (const Curve& curve : kCurves) channels.push_back(rp66::ObName{1, 0, curve.name});
  dlis::Eflr set;
  begin_set(set, version, "FRAME")
      .attribute({.label = "CHANNELS", .representation_code = rp66::OBNAME})
      .attribute({.label = "INDEX-TYPE", .representation_code = rp66::IDENT})
      .attribute({.label = "SPACING", .representation_code = rp66::FDOUBL});
  // CHANNELS holds one name for each curve, so the object gives its own count, 4 here. The name
  // MAIN with origin 1 and copy 0 is the one the frame records repeat; they find their frame type
  // by it.
  object(set, version, {1, 0, "MAIN"})
      .attribute({.count = static_cast<uint32_t>(channels.size()),
                  .value = rp66::encode(rp66::OBNAME, channels)})
      .attribute({.value = rp66::encode(rp66::IDENT, {std::string("BOREHOLE-DEPTH")})})
      .attribute({.units = "0.1 in", .value = rp66::encode(rp66::FDOUBL, {kStep})});
  return set.bytes();
}

// One logical file: its headers and sets, then frames from `first` (in
// 0.1 in) down the hole.
void add_file(dlis::DlisFile& unit, int version, uint32_t sequence, const std::string& id,
              double first, float gammaBase, int frames) {
  unit.logical_file(sequence);
  const dlis::FileHeaderV2Fields header{
      .name = {1, 0, "FILE-HEADER"}, .sequence_number = sequence, .id = id, .further_number = 1};
  unit.eflr(dlis::kFileHeaderType, version == 2 ? dlis::file_header_body_v2(header)
                                                : dlis::file_header_body(sequence, id));
  dlis::OriginFields origin;
  origin.file_id = id;
  origin.file_number = sequence;
  origin.well_name = "VELTRANE DEMO 1";
  origin.company = "VELTRANE";
  origin.creation_time = {2024, 0, 5, 14, 10, 30, 0, 0};
  if (version == 2) {
    // Sets of other types than ORIGIN and FILE-HEADER are taken by schema 0.
    origin.schema_code = 0;
    unit.eflr(dlis::kOriginType, dlis::origin_body_v2(1, {origin}));
  } else {
    unit.eflr(dlis::kOriginType, dlis::origin_body({origin}));
  }
  unit.eflr(dlis::kChannelType, channel_set(version));
  unit.eflr(dlis::kFrameType, frame_set(version));
  for (int k = 0; k < frames; ++k) {
    Bytes samples;
    // For the first file k = 19 gives depth 120000 + 60 * 19 = 121140 and curves of 62.5, 2.55 and
    // 22.5. The remainders make the curves repeat after 7, 5 and 4 frames, so the samples depend
    // on nothing but the arguments.
    rp66::put_fsingl(samples, static_cast<float>(first + kStep * k));
    rp66::put_fsingl(samples, gammaBase + static_cast<float>(k % 7) * 4.5f);
    rp66::put_fsingl(samples, 2.35f + static_cast<float>(k % 5) * 0.05f);
    rp66::put_fsingl(samples, 18.0f + static_cast<float>(k % 4) * 1.5f);
    // Frame numbers count from 1 in each logical file.
    const uint32_t number = static_cast<uint32_t>(k + 1);
    unit.iflr(dlis::kFrameDataType,
              version == 2 ? dlis::frame_data_body_v2({1, 0, "MAIN"}, {number}, samples)
                           : dlis::frame_data_body({1, 0, "MAIN"}, number, samples));
  }
}

}  // namespace

Bytes demo_dlis(int frames) {
  dlis::DlisFile unit({.max_visible_record_length = 1024});
  unit.label(1, "VELTRANE DEMO SET");
  add_file(unit, 1, 1, "MAIN.1", 120000, 40.0f, frames);
  add_file(unit, 1, 2, "REPEAT.2", 120600, 42.0f, frames);
  return unit.bytes();
}

Bytes demo_dlis_v2(DemoSets sets) {
  dlis::DlisFile unit({.max_visible_record_length = 1024, .version = 2});
  unit.label(1, "VELTRANE DEMO SET");
  const int version = sets == DemoSets::version2 ? 2 : 1;
  add_file(unit, version, 1, "MAIN.1", 120000, 40.0f, kDemoFrames);
  add_file(unit, version, 2, "REPEAT.2", 120600, 42.0f, kDemoFrames);
  return unit.bytes();
}

}  // namespace testsupport
