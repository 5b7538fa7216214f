#pragma once
// The inputs of the round trips between the two converters, written by the
// fixture builder: a LIS unit of every kind of record the LIS-to-DLIS side
// carries, and a DLIS unit of every kind of set the DLIS-to-LIS side
// converts.

#include <algorithm>
#include <string>
#include <vector>

#include "wellio/convert/tests/lis_to_dlis_frame_files.h"

namespace wellio::test {

// ---- LIS ------------------------------------------------------------------

inline constexpr int kRoundTripLisRecords = 50;
inline constexpr int kRoundTripLisFramesPerRecord = 4;

// The channels after the external index: three LIS 68 channels, one LIS
// 73 channel, one LIS 68 channel of 4 samples; API codes on each.
inline std::vector<lisf::DatumSpec> round_trip_lis_channels() {
  std::vector<lisf::DatumSpec> specs = {lis_channel("GR", 1, 1, "GAPI"), lis_channel("SP", 1, 1, "MV"),
                                        lis_channel("RES", 1, 1, "OHMM"),
                                        lis_channel("CNT", 1, 1, "CPS"), lis_channel("WAVE", 1, 4, "US")};
  specs[3].representation_code = lisf::LIS73;
  const int32_t api[] = {45310001, 7010001, 12020001, 42000001, 60000004};
  for (std::size_t k = 0; k < specs.size(); ++k) specs[k].api_codes = api[k];
  return specs;
}

// The value of channel c (0-based after the index) sample s in LIS frame
// f: exact in LIS 68, whole for the LIS 73 channel.
inline double round_trip_lis_value(int f, int c, int s) { return f * 10.0 + c + s * 0.25; }

inline Bytes round_trip_lis_record(int record) {
  Bytes body;
  const int first = record * kRoundTripLisFramesPerRecord;
  lisf::put_lis68(body, static_cast<float>(5000.0 + first * 0.5));
  for (int f = first; f < first + kRoundTripLisFramesPerRecord; ++f) {
    for (int c = 0; c < 5; ++c) {
      const int samples = c == 4 ? 4 : 1;
      for (int s = 0; s < samples; ++s) {
        if (c == 3) {
          lisf::put_lis73(body, f * 10 + c);
        } else {
          lisf::put_lis68(body, static_cast<float>(round_trip_lis_value(f, c, s)));
        }
      }
    }
  }
  return body;
}

// Reel, tape and file headers, CONS (FN, WN, a value with TUNI), TOOL, CMEA
// and OUTP tables, an operator command and a comment, a data format
// specification of an external depth index in feet, spacing 0.5 ft, absent
// value -999.25, depth-scale units 1 and a data reference point, then the
// data records.
inline Bytes round_trip_lis_unit() {
  LisRecords records = {
      {34, lis_table("CONS", {{"FN", {lis::text_component("VALU", "NORTH FIELD")}},
                              {"WN", {lis::text_component("VALU", "WELL 7")}},
                              {"BHT", {lis::real_component("VALU", 150.5f),
                                       lis::text_component("TUNI", "DEGF"),
                                       lis::text_component("DESC", "BOTTOM HOLE TEMP")}}})},
      {34, lis_table("TOOL", {{"GRT", {lis::text_component("DESC", "GAMMA TOOL"),
                                       lis::text_component("STAT", "ALLO"),
                                       lis::real_component("HEIG", 4.0f),
                                       lis::real_component("LENG", 120.0f)}}})},
      {34, lis_table("CMEA", {{"C1", {lis::text_component("DESC", "GRCAL"),
                                      lis::text_component("PHAS", "BEFO"),
                                      lis::text_component("CHAN", "GR"),
                                      lis::real_component("MEAS", 150.0f),
                                      lis::text_component("TUNI", "GAPI"),
                                      integer_component("BTIM", 946782245),
                                      integer_component("DURA", 30)}}})},
      {34, lis_table("OUTP", {{"GR", {lis::text_component("DESC", "GAMMA RAY")}},
                              {"RES", {lis::text_component("DESC", "DEEP RESISTIVITY")}}})},
      {224, text_body("SET SPEED 1800")},
      {232, text_body("LOGGED DOWN")}};
  lisf::EntryBlock absent{lisf::kAbsentValueEntry, lisf::LIS68, {}};
  lisf::put_lis68(absent.value, -999.25F);
  lisf::EntryBlock reference{lisf::kDataReferencePointEntry, lisf::LIS73, {}};
  lisf::put_lis73(reference.value, 60);
  std::vector<lisf::EntryBlock> entries = external_index_entries();
  entries.push_back({lisf::kOpticalDepthUnitsEntry, lisf::LIS66, {1}});
  entries.push_back(reference);
  entries.push_back(absent);
  records.push_back({lisf::kDataFormatSpecificationType,
                     lisf::dfsr_body(entries, round_trip_lis_channels())});
  for (int r = 0; r < kRoundTripLisRecords; ++r) {
    records.push_back({lisf::kNormalDataType, round_trip_lis_record(r)});
  }
  return lis_input({{.name = "MAIN  .001", .records = records, .data = false}});
}


// ---- DLIS -----------------------------------------------------------------

inline constexpr int kRoundTripDlisFrames = 200;

// The value of a channel in frame k of the first frame type.
inline double gamma_ray_at(int k) { return 10.0 * k; }
inline int32_t count_at(int k) { return 100 + k; }
inline double array_at(int k, int e) { return k + e * 0.25; }
inline double resistivity_at(int k) { return 2.0 * k; }
inline double tension_at(int k) { return 1000.0 + k / 3.0; }
// The value of FAST in frame j of the second frame type.
inline double fast_at(int j) { return 5.0 * j; }

inline Bytes round_trip_tools() {
  dlis::Eflr body;
  body.set("TOOL").attribute(column("STATUS", rp66::STATUS)).attribute(column("PARTS", rp66::OBNAME));
  body.object({1, 0, "GRTOOL"})
      .attribute(values(rp66::STATUS, {int64_t{1}}))
      .attribute(values(rp66::OBNAME, {rp66::ObName{1, 0, "GRSONDE"}}));
  return body.bytes();
}

inline Bytes round_trip_equipment() {
  dlis::Eflr body;
  body.set("EQUIPMENT")
      .attribute(column("HEIGHT", rp66::FSINGL, "in"))
      .attribute(column("LENGTH", rp66::FSINGL, "in"))
      .object({1, 0, "GRSONDE"})
      .attribute(values_in(rp66::FSINGL, {4.0}, "in"))
      .attribute(values_in(rp66::FSINGL, {120.0}, "in"));
  return body.bytes();
}

inline Bytes round_trip_parameters() {
  dlis::Eflr body;
  body.set("PARAMETER")
      .attribute(column("LONG-NAME", rp66::ASCII))
      .attribute(dlis::Attribute{.label = "VALUES"});
  body.object({1, 0, "BOTTOMHOLETEMPR"})
      .absent_attribute()
      .attribute(values_in(rp66::FSINGL, {150.5}, "degF"));
  body.object({1, 0, "BS"})
      .attribute(values(rp66::ASCII, {std::string("BIT SIZE")}))
      .attribute(values_in(rp66::FSINGL, {8.5}, "in"));
  return body.bytes();
}

inline Bytes round_trip_calibration() {
  dlis::Eflr body;
  body.set("CALIBRATION-MEASUREMENT")
      .attribute(column("PHASE", rp66::IDENT))
      .attribute(dlis::Attribute{.label = "MEASUREMENT-SOURCE", .representation_code = 24})
      .attribute(column("MEASUREMENT", rp66::FSINGL))
      .attribute(column("DURATION", rp66::FSINGL))
      .attribute(column("BEGIN-TIME", rp66::DTIME))
      .object({1, 0, "GRCAL"})
      .attribute(values(rp66::IDENT, {std::string("BEFORE")}))
      .attribute(channel_reference("GR"))
      .attribute(values_in(rp66::FSINGL, {148.0, 152.0}, "gAPI"))
      .attribute(values_in(rp66::FSINGL, {30.0}, "s"))
      .attribute(values(rp66::DTIME, {rp66::DateTime{2000, 0, 1, 2, 3, 4, 5, 0}}));
  return body.bytes();
}

inline Bytes round_trip_comment() {
  dlis::Eflr body;
  body.set("COMMENT")
      .attribute(column("TEXT", rp66::ASCII))
      .object({1, 0, "K1"})
      .attribute(values(rp66::ASCII, {std::string("LOGGED UP")}));
  return body.bytes();
}

// ORIGIN (field and well names), TOOL and EQUIPMENT, PARAMETERs (one of a
// 15-character name, one with a LONG-NAME), a CALIBRATION-MEASUREMENT, a
// COMMENT, and two depth frame types: F1 (FSINGL depth in feet, spacing
// 0.5 ft; FSINGL, SLONG, a 3-element FSINGL channel, a channel of a
// 9-character name, an FDOUBL channel; `frame_count` frames) and F2 at half the
// spacing, over the same depths.
inline Bytes round_trip_dlis_unit(int frame_count = kRoundTripDlisFrames) {
  const std::vector<ChannelSpec> channels = {
      {{1, 0, "DEPT"}, rp66::FSINGL, "ft"},       {{1, 0, "GR"}, rp66::FSINGL, "gAPI"},
      {{1, 0, "CNT"}, rp66::SLONG, ""},           {{1, 0, "ARR"}, rp66::FSINGL, "mV", {3}, {3}},
      {{1, 0, "DEEPRESIS"}, rp66::FSINGL, "ohm.m"}, {{1, 0, "TENS"}, rp66::FDOUBL, "lbf"},
      {{1, 0, "DEPF"}, rp66::FSINGL, "ft"},       {{1, 0, "FAST"}, rp66::FSINGL, "mV"}};
  const std::vector<FrameSpec> frames = {
      {{1, 0, "F1"},
       {{1, 0, "DEPT"}, {1, 0, "GR"}, {1, 0, "CNT"}, {1, 0, "ARR"}, {1, 0, "DEEPRESIS"}, {1, 0, "TENS"}},
       "BOREHOLE-DEPTH", "INCREASING", 0.5, "ft"},
      {{1, 0, "F2"}, {{1, 0, "DEPF"}, {1, 0, "FAST"}}, "BOREHOLE-DEPTH", "INCREASING", 0.25, "ft"}};
  std::vector<std::pair<double, Bytes>> records;
  for (int k = 0; k < frame_count; ++k) {
    Bytes body = frame_record_head("F1", static_cast<uint32_t>(k + 1));
    rp66::put_fsingl(body, static_cast<float>(1000.0 + 0.5 * k));
    rp66::put_fsingl(body, static_cast<float>(gamma_ray_at(k)));
    rp66::put_slong(body, count_at(k));
    for (int e = 0; e < 3; ++e) rp66::put_fsingl(body, static_cast<float>(array_at(k, e)));
    rp66::put_fsingl(body, static_cast<float>(resistivity_at(k)));
    rp66::put_fdoubl(body, tension_at(k));
    records.emplace_back(1000.0 + 0.5 * k, body);
  }
  for (int j = 0; j < 2 * frame_count; ++j) {
    Bytes body = frame_record_head("F2", static_cast<uint32_t>(j + 1));
    rp66::put_fsingl(body, static_cast<float>(999.75 + 0.25 * j));
    rp66::put_fsingl(body, static_cast<float>(fast_at(j)));
    records.emplace_back(999.75 + 0.25 * j, body);
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  dlis::DlisFile unit({.max_visible_record_length = 8192});
  unit.label();
  unit.logical_file(1);
  unit.eflr(dlis::kFileHeaderType, dlis::file_header_body(1, "MAIN"));
  unit.eflr(dlis::kOriginType, origin_with_names());
  unit.eflr(5, round_trip_tools());
  unit.eflr(5, round_trip_equipment());
  unit.eflr(5, round_trip_parameters());
  unit.eflr(5, round_trip_calibration());
  unit.eflr(6, round_trip_comment());
  unit.eflr(dlis::kChannelType, channel_set(channels));
  unit.eflr(dlis::kFrameType, frame_set(frames));
  for (const auto& record : records) unit.iflr(dlis::kFrameDataType, record.second);
  unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F1"}));
  unit.iflr(dlis::kEndOfDataType, dlis::end_of_data_body({1, 0, "F2"}));
  return unit.bytes();
}

}  // namespace wellio::test
