#pragma once
// The DLIS and LIS inputs the model, scan and step tests read: one logical
// file of every set the model is built from, and LIS files of a constants
// table and frames.

#include <string>
#include <vector>

#include "dlispeek/op_dlis/tests/op_dlis_setup.h"

namespace odl_test {

inline const std::vector<std::string> kFrameLabels = {
    "DESCRIPTION", "CHANNELS", "INDEX-TYPE", "DIRECTION", "SPACING", "INDEX-MIN", "INDEX-MAX"};
inline const std::vector<std::string> kChannelLabels = {
    "LONG-NAME", "PROPERTIES", "REPRESENTATION-CODE", "UNITS", "DIMENSION", "ELEMENT-LIMIT"};

// A frame with only CHANNELS, INDEX-TYPE and SPACING (with its units).
inline Object frame_object(const rp66::ObName& name, const std::vector<rp66::ObName>& channels,
                           Cell index_type, Cell spacing, Cell direction = std::nullopt) {
  return {name,
          {std::nullopt, names(channels), index_type, direction, spacing, std::nullopt,
           std::nullopt}};
}

inline Object channel_object(const rp66::ObName& name, uint8_t code, const std::string& units,
                             std::vector<rp66::Element> properties = {},
                             std::vector<rp66::Element> dimension = {int64_t{1}}) {
  return {name,
          {text(name.identifier + " long"),
           properties.empty() ? Cell{} : Cell{Value{rp66::IDENT, properties}},
           number(code, rp66::USHORT), Value{rp66::UNITS, {units}}, Value{rp66::UVARI, dimension},
           Value{rp66::UVARI, dimension}}};
}

inline DlisRecord file_header(const std::string& id = "MAIN", uint32_t sequence = 1) {
  return {true, dlis::kFileHeaderType, dlis::file_header_body(sequence, id)};
}

inline DlisRecord origin(uint32_t number = 1, const std::string& file_id = "RUN ONE") {
  return {true, dlis::kOriginType,
          dlis::origin_body({{.name = {number, 0, "DEFINING"},
                              .file_id = file_id,
                              .file_set_name = "SET",
                              .file_set_number = 7,
                              .file_number = 3,
                              .file_type = "PLAYBACK",
                              .product = "PEEK",
                              .creation_time = {1999, 0, 3, 5, 14, 7, 9, 0},
                              .well_name = "WELL-A",
                              .company = "ACME"}})};
}

// Frame data of frame `frame` (origin 1): its number, then FSINGL values.
inline DlisRecord frame_data(const rp66::ObName& frame, uint32_t number,
                             const std::vector<double>& values) {
  std::vector<rp66::Element> elements(values.begin(), values.end());
  return {false, dlis::kFrameDataType,
          dlis::frame_data_body(frame, number, rp66::encode(rp66::FSINGL, elements))};
}

// One logical file with a frame "MAIN" (DEPT, GR and a channel no CHANNEL
// object defines), frames `frames` of (DEPT, GR) values.
inline std::vector<DlisRecord> two_channel_file(const std::vector<std::vector<double>>& frames,
                                                const std::string& id = "MAIN",
                                                uint32_t sequence = 1) {
  std::vector<DlisRecord> records = {
      file_header(id, sequence),
      origin(),
      {true, dlis::kChannelType,
       set_body("CHANNEL", kChannelLabels,
                {channel_object({1, 0, "DEPT"}, rp66::FSINGL, "m"),
                 channel_object({1, 0, "GR"}, rp66::FSINGL, "gAPI")})},
      {true, dlis::kFrameType,
       set_body("FRAME", kFrameLabels,
                {frame_object({1, 0, "MAIN"}, {{1, 0, "DEPT"}, {1, 0, "GR"}},
                              ident("BOREHOLE-DEPTH"), real(-0.5, "m"))})},
  };
  uint32_t number = 0;
  for (const std::vector<double>& values : frames) {
    records.push_back(frame_data({1, 0, "MAIN"}, ++number, values));
  }
  return records;
}

}  // namespace odl_test
